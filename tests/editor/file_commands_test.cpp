// The editor's file commands on files the format tests make: what a load or an import
// does to the editor besides the picture (view, border, last paint position, render),
// and that a refused file leaves every part of it alone.
#include "editor/file_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "editor/palette_controller.h"
#include "editor/zoom.h"
#include "formats/mg.h"
#include "formats/mgs.h"
#include "formats/zx_screen.h"
#include "render/palette_pictures.h"
#include "render/renderer.h"
#include "tests/editor/file_fixtures.h"
#include "tests/support/fixtures.h"

using namespace glimmer;
using glimmer::test::AsWritten;
using glimmer::test::EncodablePicture;
using glimmer::test::ExpectScreenFromBlock;
using glimmer::test::ScratchDir;
using glimmer::test::ScreenBlock;

namespace {

// Writes `bytes` to a scratch file `name` and checks with ExpectRefused that `load`
// refuses it; returns the file's path and the error's message.
struct Refusal {
    std::string path, message;
};
// The bytes are written once, then ExpectRefused prepares its own editor, runs load on it and
// compares the editor before and after. charHeight is that of the prepared editor, not of the
// file.
Refusal RefuseFile(int charHeight, const char* name, const Bytes& bytes,
                   const std::function<void(Editor&, const std::string&)>& load, const std::string& what) {
    ScratchDir dir;
    const std::string path = dir.file(name);
    test::WriteBytes(path, bytes);
    // Wrapped because ExpectRefused takes a command that knows only the editor; the path is bound
    // here.
    std::string message = test::ExpectRefused(
        charHeight, path, [&](Editor& e) { load(e, path); }, what);
    // Both strings are returned by value, so callers can look for the path in the message after
    // the scratch directory object is gone.
    return {path, std::move(message)};
}

TEST(Mgs, SaveAndOpenGiveBackThePicture) {
    for (int h : {1, 2, 4, 8}) {
        ScratchDir dir;
        Editor a;
        test::PrepareEditor(a, h);
        // PrepareEditor left the border at (4, 1); another cell shows that the file carries the
        // choice made last.
        SelectBorder(a, 7, 2);
        WriteMgsFile(a, dir.file("p.mgs"));
        // The size is the same for each char height, so the planes are stored in full whatever the
        // height.
        EXPECT_EQ(test::ReadBytes(dir.file("p.mgs")).size(), std::size_t(kMgsSize));

        Editor b;
        // Zoom and scroll are moved off their resting values first, otherwise the checks for a
        // reset would pass without one.
        SetZoom(b, 4);
        b.layout.scrollX = 100;
        LoadMgs(b, dir.file("p.mgs"));
        EXPECT_TRUE(b.picture.planes == a.picture.planes) << h;
        EXPECT_EQ(b.picture.CharHeight, h);
        EXPECT_EQ(b.border.BorderColumn, 7);
        EXPECT_EQ(b.border.BorderRow, 2);
        EXPECT_EQ(b.border.BorderPreviewColour, BorderCellColour(7, 2));
        EXPECT_EQ(b.view.ZoomLevel, 1);
        // At zoom level 1 a picture pixel is 4 canvas pixels wide, so level and scale are checked
        // separately.
        EXPECT_EQ(b.view.PixelScale, 4);
        EXPECT_EQ(b.layout.scrollX, 0);
        EXPECT_EQ(b.layout.scrollY, 0);
        EXPECT_EQ(b.LastPaintPosition.Ax, -1);
        // Rendered: the buffer holds the loaded picture.
        Picture rendered = b.picture;
        // A second, independent render to compare with. One pixel well inside the picture is
        // sampled, which shows that the load rendered, not that each pixel matches.
        RenderBuffers fresh;
        RenderPicture(rendered, fresh);
        EXPECT_EQ(b.buffers.MixedBuffer.pixel(200, 150), fresh.MixedBuffer.pixel(200, 150));
    }
}

TEST(Mgs, LoadMovesTheBorderMarker) {
    ScratchDir dir;
    Editor a;
    SelectBorder(a, 8, 1);
    WriteMgsFile(a, dir.file("p.mgs"));
    Editor b;
    // A different cell from the one in the file, so the marker has to be both removed and drawn.
    SelectBorder(b, 2, 0);
    LoadMgs(b, dir.file("p.mgs"));
    const Image& shown = b.palettes.Img_Palette_Border;
    // The marker (black outline, white inside) sits on the new cell; the old one is clean.
    EXPECT_EQ(shown.pixel(16 * 8 + 4, 16 * 1 + 4), kBlack);
    // Palette cells are 16 pixels square, so cell (8, 1) starts at (128, 16). Four pixels in is
    // the black outline, at (132, 20), and six pixels in is the white inside, at (134, 22).
    EXPECT_EQ(shown.pixel(16 * 8 + 6, 16 * 1 + 6), kWhite);
    // The old cell (2, 0) is compared with the unmarked source image at the same point, (38, 6).
    EXPECT_EQ(shown.pixel(16 * 2 + 6, 16 * 0 + 6), b.palettes.IMG_SRC_BORDER.pixel(16 * 2 + 6, 6));
    EXPECT_TRUE(b.border.previewPanelColoured);
}

TEST(Mgs, BorderLeftAloneWhenTheFileHasNoneOrAnUnknownPair) {
    Bytes full = MgsBytes(test::PatternedPicture(2), BorderCodes{1, 3});  // (1, 3) is not in the table
    Bytes noBorder = full;
    // Bytes 5 and 6 hold the border codes and byte 3 tells whether they are there, so both have to
    // change together. The file becomes two bytes shorter, 36869 instead of 36871, and the planes
    // move up to offset 5.
    noBorder.erase(noBorder.begin() + 5, noBorder.begin() + 7);
    noBorder[3] = 0;
    ASSERT_EQ(noBorder.size(), std::size_t(kMgsSizeWithoutBorder));
    for (const Bytes* file : {&full, &noBorder}) {
        ScratchDir dir;
        test::WriteBytes(dir.file("p.mgs"), *file);
        Editor e;
        SelectBorder(e, 3, 2);
        LoadMgs(e, dir.file("p.mgs"));
        // The border chosen before the load must survive, while the planes must still come from
        // the file.
        EXPECT_EQ(e.border.BorderColumn, 3);
        EXPECT_EQ(e.border.BorderRow, 2);
        EXPECT_TRUE(e.picture.planes == test::PatternedPicture(2).planes);
    }
}

TEST(Mgs, MagicIsNotLookedAt) {
    ScratchDir dir;
    Bytes file = MgsBytes(test::PatternedPicture(8), BorderCodes{0, 7});
    // The first three bytes are spoiled, yet the char height in byte 4 and the border codes after
    // it must still be read.
    file[0] = 'X';
    file[1] = 0;
    file[2] = 0xFF;
    file.push_back(0x99);  // bytes after the picture are not read
    test::WriteBytes(dir.file("p.mgs"), file);
    Editor e;
    LoadMgs(e, dir.file("p.mgs"));
    EXPECT_EQ(e.picture.CharHeight, 8);
    // The codes (0, 7) belong to a cell in row 1, so this also shows that the border was looked
    // up.
    EXPECT_EQ(e.border.BorderRow, 1);
}

TEST(Mgs, BadFilesChangeNothing) {
    const Bytes good = MgsBytes(test::PatternedPicture(2), BorderCodes{7, 7});
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "ends early"});
    cases.push_back(
        {"one short", Bytes(good.begin(), good.end() - 1), "36870 bytes, an MGS picture needs 36871"});
    // Three bytes fewer than the full file: without the two border bytes 36869 are needed and
    // 36868 are left, so it is just one short.
    Bytes noFlagShort(good.begin(), good.end() - 3);
    noFlagShort[3] = 0;
    cases.push_back({"no border, one short", noFlagShort, "needs 36869"});
    for (int h : {0, 3, 16, 255}) {
        Bytes b = good;
        // Byte 4 is the char height. The values lie below, between and above the allowed ones, and
        // 255 is the largest a byte can hold.
        b[4] = static_cast<std::uint8_t>(h);
        cases.push_back({"char height", b, "is not 1, 2, 4 or 8"});
    }
    Bytes last = good;
    last.back() = 15;  // the very last paper of Screen 1
    cases.push_back({"pair 15", last, "colour 15 of screen 1, line 191"});
    Bytes first = good;
    first[12295] = 200;
    cases.push_back({"pair 200", first, "colour 200 of screen 0, line 0"});

    for (const Case& c : cases) {
        // The editor is prepared at char height 4 while the good file has 2, so a header applied
        // before the error was found would show as a change.
        const auto [path, message] = RefuseFile(
            4, "bad.mgs", c.bytes, [](Editor& e, const std::string& p) { LoadMgs(e, p); }, c.what);
        EXPECT_NE(message.find(path + ": "), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

TEST(Mg, RoundTripEveryCharHeight) {
    for (int h : {1, 2, 4, 8}) {
        ScratchDir dir;
        Editor a;
        // The picture is one made for this format, and the check below compares with AsWritten,
        // the picture as the file keeps it, not with the original planes.
        a.picture = EncodablePicture(h);
        WriteMgFile(a, dir.file("p.mg"));
        Editor b;
        // The receiving editor gets a char height different from h (1 when h is 8, otherwise 8),
        // so the right height afterwards can only come from the file.
        test::PrepareEditor(b, h == 8 ? 1 : 8);
        const BorderPair border = b.border;
        ImportMgFile(b, dir.file("p.mg"));
        EXPECT_EQ(b.picture.CharHeight, h);
        EXPECT_TRUE(b.picture.planes == AsWritten(a.picture)) << h;
        EXPECT_EQ(b.view.ZoomLevel, 1);
        EXPECT_EQ(b.LastPaintPosition.Ax, -1);
        EXPECT_EQ(b.border.BorderColumn, border.BorderColumn);  // written, not read back
    }
}

TEST(Mg, BadFilesChangeNothing) {
    const Bytes good = MgBytes(EncodablePicture(2), {});
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;  // the whole message when `exact`
        bool exact;
    };
    std::vector<Case> cases;
    Bytes lower = good;
    lower[0] = 'm', lower[1] = 'g', lower[2] = 'h';
    cases.push_back({"lower-case magic", lower, "Error file format", true});
    cases.push_back({"empty", {}, "Error file format", true});
    cases.push_back({"MG only", {'M', 'G'}, "Error file format", true});
    // The magic is intact here, so this passes the first check and fails on the length of the
    // header, 100 bytes of 256.
    cases.push_back({"header cut", Bytes(good.begin(), good.begin() + 100), "needs 256", false});
    for (int h : {0, 3, 16}) {
        Bytes bad = good;
        bad[4] = std::uint8_t(h);
        cases.push_back({"byte 4", bad, "in the header is not 1, 2, 4 or 8", false});
    }
    cases.push_back(
        {"one short", Bytes(good.begin(), good.end() - 1), "18687 bytes, an MG2 file needs 18688", false});
    // A file for char height 1 needs 19456 bytes, more than the 18688 for height 2. Cut to 19000
    // it would satisfy the smaller size, so the refusal shows that the needed length follows the
    // char height.
    Bytes mg1Short = MgBytes(EncodablePicture(1), {});
    mg1Short.resize(19000);
    cases.push_back({"MG1 cut", mg1Short, "needs 19456", false});

    for (const Case& c : cases) {
        const auto [path, message] = RefuseFile(
            8, "bad.mg2", c.bytes, [](Editor& e, const std::string& p) { ImportMgFile(e, p); }, c.what);
        // A wrong magic gives a fixed message without the path; the other errors begin with the
        // path, as for MGS files.
        if (c.exact)
            EXPECT_EQ(message, c.message) << c.what;
        else
            EXPECT_NE(message.find(path + ": "), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

struct ImportCase {
    const char* name;
    bool withHeader;
    ZxScreenKind kind;
};

class ZxImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ZxImport, ReadsEachVariantAndResetsTheView) {
    const ImportCase& c = GetParam();
    ScratchDir dir;
    // The header is filled with a byte of its own, so a reader that failed to skip it would take
    // 0xAA for picture data.
    Bytes file(c.withHeader ? kHobetaHeaderSize : 0, 0xAA);
    // Two different blocks, so taking one screen for the other would be noticed.
    const Bytes a = ScreenBlock(1), b = ScreenBlock(77);
    file.insert(file.end(), a.begin(), a.end());
    if (c.kind == ZxScreenKind::IMG) file.insert(file.end(), b.begin(), b.end());
    file.insert(file.end(), 40, 0xFF);  // bytes after the body are ignored
    test::WriteBytes(dir.file(c.name), file);

    Editor e;
    // Prepared at char height 1, so the 8 expected below has to be set by the import.
    test::PrepareEditor(e, 1);
    const BorderPair border = e.border;
    ImportZxScreenFile(e, dir.file(c.name), c.withHeader, c.kind);
    EXPECT_EQ(e.picture.CharHeight, 8);
    EXPECT_EQ(e.view.ZoomLevel, 1);
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
    EXPECT_EQ(e.border.BorderColumn, border.BorderColumn);
    const std::size_t at = c.withHeader ? kHobetaHeaderSize : 0;
    ExpectScreenFromBlock(e.picture.screen(0), file, at);
    // An IMG file has a second block for screen 1. An SCR file has only one, and both screens are
    // read from it.
    ExpectScreenFromBlock(e.picture.screen(1), file,
                          c.kind == ZxScreenKind::IMG ? at + kZxScreenBlockSize : at);
    // The canvas shows the new picture.
    const Screen& s0 = e.picture.screen(0);
    const Screen& s1 = e.picture.screen(1);
    // Bit 0x80 is the leftmost pixel of the first byte, so this tests picture pixel (0, 0) on each
    // screen.
    const int bit0 = (s0.pixel(0, 0) & 0x80) != 0, bit1 = (s1.pixel(0, 0) & 0x80) != 0;
    // A set bit shows the ink and a clear one the paper; the two colours found then index
    // MixTable, screen 0 first. Checked against the buffer without calling the renderer again.
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(0, 0),
              MixTable[bit0 ? s0.ink(0, 0) : s0.paper(0, 0)][bit1 ? s1.ink(0, 0) : s1.paper(0, 0)]);
}

INSTANTIATE_TEST_SUITE_P(Variants, ZxImport,
                         ::testing::Values(ImportCase{"a.img", false, ZxScreenKind::IMG},
                                           ImportCase{"a.$img", true, ZxScreenKind::IMG},
                                           ImportCase{"a.scr", false, ZxScreenKind::SCR},
                                           ImportCase{"a.$scr", true, ZxScreenKind::SCR}));

TEST(ZxImport, ShortFilesChangeNothing) {
    // One screen takes 6144 + 768 = 6912 bytes and an IMG two of them, 13824. The sizes are one
    // byte short without a header, or exactly the body when a header is expected as well, so the
    // header must count towards the length needed.
    const struct {
        int size;
        bool withHeader;
        ZxScreenKind kind;
    } cases[] = {{6912, true, ZxScreenKind::SCR},
                 {6911, false, ZxScreenKind::SCR},
                 {13823, false, ZxScreenKind::IMG},
                 {13824, true, ZxScreenKind::IMG},
                 {0, false, ZxScreenKind::SCR}};
    for (const auto& c : cases) {
        const std::string message =
            RefuseFile(
                2, "s.scr", Bytes(static_cast<std::size_t>(c.size), 0x11),
                [&](Editor& e, const std::string& p) { ImportZxScreenFile(e, p, c.withHeader, c.kind); },
                std::to_string(c.size) + " bytes")
                .message;
        EXPECT_NE(message.find("ends early"), std::string::npos) << message;
    }
}

TEST(MissingFile, NoReaderChangesTheEditor) {
    ScratchDir dir;
    // The file is never created. ExpectRefused is therefore called directly, as RefuseFile would
    // write it first.
    const std::string path = dir.file("none.img");
    for (const auto& [what, command] :
         std::initializer_list<std::pair<const char*, std::function<void(Editor&)>>>{
             {"img", [&](Editor& e) { ImportZxScreenFile(e, path, false, ZxScreenKind::IMG); }},
             {"mgs", [&](Editor& e) { LoadMgs(e, path); }},
             {"mg", [&](Editor& e) { ImportMgFile(e, path); }}})
        test::ExpectRefused(4, path, command, what);
}

}  // namespace

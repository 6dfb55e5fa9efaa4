#include "formats/mgs.h"
#include "editor/file_commands.h"

#include "editor/palette_controller.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "render/palette_pictures.h"
#include "tests/formats/format_fixtures.h"
#include "tests/support/fixtures.h"

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

TEST(WithDefaultExtension, Names) {
    const struct {
        const char* name;
        const char* out;
    } cases[] = {{"/d/pic", "/d/pic.mgs"},         {"/d/pic.mgs", "/d/pic.mgs"},
                 {"/d/pic.MGS", "/d/pic.MGS.mgs"}, {"abcd", "abcd"},
                 {"abcde", "abcde.mgs"},           {".mgs", ".mgs"},
                 {"x.mgs.bak", "x.mgs.bak.mgs"}};
    for (const auto& c : cases) EXPECT_EQ(WithDefaultExtension(c.name, ".mgs"), c.out) << c.name;
    EXPECT_EQ(WithDefaultExtension("/d/pic.bmp", ".bmp"), "/d/pic.bmp");
}

TEST(Mgs, LayoutOfAWrittenFile) {
    Picture p = test::PatternedPicture(4);
    test::SetPair(p, 0, 5, 10, 3, 12);  // paper 3, ink 12 at column 5, line 10
    test::SetPair(p, 1, 31, 191, 14, 1);
    p.screen(0).pixel(7, 100) = 0xA5;
    p.screen(1).pixel(31, 191) = 0x3C;
    const Bytes b = MgsBytes(p, BorderCodes{5, 4});
    ASSERT_EQ(b.size(), std::size_t(kMgsSize));
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 7), (Bytes{0x4D, 0x47, 0x53, 0x01, 4, 5, 4}));
    EXPECT_EQ(b[7 + 32 * 100 + 7], 0xA5);
    EXPECT_EQ(b[6151 + 32 * 191 + 31], 0x3C);
    EXPECT_EQ(b[12295 + 64 * 10 + 2 * 5], 12);  // ink first
    EXPECT_EQ(b[12295 + 64 * 10 + 2 * 5 + 1], 3);
    EXPECT_EQ(b[24583 + 64 * 191 + 2 * 31], 1);
    EXPECT_EQ(b[24583 + 64 * 191 + 2 * 31 + 1], 14);
}

TEST(Mgs, SaveAndOpenGiveBackThePicture) {
    for (int h : {1, 2, 4, 8}) {
        ScratchDir dir;
        Editor a;
        test::PrepareEditor(a, h);
        SelectBorder(a, 7, 2);
        WriteMgsFile(a, dir.file("p.mgs"));
        EXPECT_EQ(test::ReadBytes(dir.file("p.mgs")).size(), std::size_t(kMgsSize));

        Editor b;
        SetZoom(b, 4);
        b.layout.scrollX = 100;
        LoadMgs(b, dir.file("p.mgs"));
        EXPECT_TRUE(b.picture.planes == a.picture.planes) << h;
        EXPECT_EQ(b.picture.CharHeight, h);
        EXPECT_EQ(b.border.BorderColumn, 7);
        EXPECT_EQ(b.border.BorderRow, 2);
        EXPECT_EQ(b.border.BorderPreviewColour, BorderCellColour(7, 2));
        EXPECT_EQ(b.view.ZoomLevel, 1);
        EXPECT_EQ(b.view.PixelScale, 4);
        EXPECT_EQ(b.layout.scrollX, 0);
        EXPECT_EQ(b.layout.scrollY, 0);
        EXPECT_EQ(b.LastPaintPosition.Ax, -1);
        // Rendered: the buffer holds the loaded picture.
        Picture rendered = b.picture;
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
    SelectBorder(b, 2, 0);
    LoadMgs(b, dir.file("p.mgs"));
    const Image& shown = b.palettes.Img_Palette_Border;
    // The marker (black outline, white inside) sits on the new cell; the old one is clean.
    EXPECT_EQ(shown.pixel(16 * 8 + 4, 16 * 1 + 4), kBlack);
    EXPECT_EQ(shown.pixel(16 * 8 + 6, 16 * 1 + 6), kWhite);
    EXPECT_EQ(shown.pixel(16 * 2 + 6, 16 * 0 + 6), b.palettes.IMG_SRC_BORDER.pixel(16 * 2 + 6, 6));
    EXPECT_TRUE(b.border.previewPanelColoured);
}

TEST(Mgs, BorderLeftAloneWhenTheFileHasNoneOrAnUnknownPair) {
    Bytes full = MgsBytes(test::PatternedPicture(2), BorderCodes{1, 3});  // (1, 3) is not in the table
    Bytes noBorder = full;
    noBorder.erase(noBorder.begin() + 5, noBorder.begin() + 7);
    noBorder[3] = 0;
    ASSERT_EQ(noBorder.size(), std::size_t(kMgsSizeWithoutBorder));
    for (const Bytes* file : {&full, &noBorder}) {
        ScratchDir dir;
        test::WriteBytes(dir.file("p.mgs"), *file);
        Editor e;
        SelectBorder(e, 3, 2);
        LoadMgs(e, dir.file("p.mgs"));
        EXPECT_EQ(e.border.BorderColumn, 3);
        EXPECT_EQ(e.border.BorderRow, 2);
        EXPECT_TRUE(e.picture.planes == test::PatternedPicture(2).planes);
    }
}

TEST(Mgs, MagicIsNotLookedAt) {
    ScratchDir dir;
    Bytes file = MgsBytes(test::PatternedPicture(8), BorderCodes{0, 7});
    file[0] = 'X';
    file[1] = 0;
    file[2] = 0xFF;
    file.push_back(0x99);  // bytes after the picture are not read
    test::WriteBytes(dir.file("p.mgs"), file);
    Editor e;
    LoadMgs(e, dir.file("p.mgs"));
    EXPECT_EQ(e.picture.CharHeight, 8);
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
    Bytes noFlagShort(good.begin(), good.end() - 3);
    noFlagShort[3] = 0;
    cases.push_back({"no border, one short", noFlagShort, "needs 36869"});
    for (int h : {0, 3, 16, 255}) {
        Bytes b = good;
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
        ScratchDir dir;
        const std::string path = dir.file("bad.mgs");
        test::WriteBytes(path, c.bytes);
        const std::string message = test::ExpectRefused(
            4, path, [&](Editor& e) { LoadMgs(e, path); }, c.what);
        EXPECT_NE(message.find(path + ": "), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

TEST(Mgs, FailedSaveLeavesNoFile) {
    ScratchDir dir;
    Editor e;
    test::PrepareEditor(e, 8);
    EXPECT_THROW(WriteMgsFile(e, dir.file("no/such/folder/p.mgs")), FileError);
    EXPECT_TRUE(dir.names().empty());
}

}  // namespace

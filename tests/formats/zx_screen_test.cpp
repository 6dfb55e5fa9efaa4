#include "formats/zx_screen.h"

#include "editor/file_commands.h"
#include "editor/zoom.h"
#include "formats/mgs.h"
#include "tests/formats/format_fixtures.h"
#include "tests/support/fixtures.h"

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

TEST(ZxScreen, LineOffsets) {
    const struct {
        int y, offset;
    } cases[] = {{0, 0}, {1, 256}, {7, 1792}, {8, 32}, {63, 2016}, {64, 2048}, {191, 6112}};
    for (const auto& c : cases) EXPECT_EQ(ZxLineOffset(c.y), c.offset) << "line " << c.y;
    // Every byte of the block belongs to exactly one (line, column).
    std::vector<int> seen(kZxPixelBytes, 0);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 32; ++x) ++seen[static_cast<std::size_t>(ZxLineOffset(y) + x)];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), kZxPixelBytes);
}

TEST(ZxScreen, DecodeAttrByte) {
    const struct {
        std::uint8_t byte;
        ZxColor paper, ink;
    } cases[] = {{0x47, 0, 14},      {0x38, 13, 0},        {0x0F, 1, 13}, {0x4F, 2, 14},
                 {0xC0, 0, 0},       {0x80 | 0x16, 3, 11},  // flash ignored: red paper, yellow ink
                 {0x40 | 0x21, 8, 2}};
    for (const auto& c : cases) {
        const AttrPair a = DecodeAttrByte(c.byte);
        EXPECT_EQ(int(a.paper), int(c.paper)) << std::hex << int(c.byte);
        EXPECT_EQ(int(a.ink), int(c.ink)) << std::hex << int(c.byte);
    }
    // It undoes the encoding wherever both colours agree in brightness.
    for (int p = 0; p < kZxColourCount; ++p) {
        for (int i = 0; i < kZxColourCount; ++i) {
            if (p != 0 && i != 0 && IsBright(ZxColor(p)) != IsBright(ZxColor(i))) continue;
            EXPECT_EQ(DecodeAttrByte(AttrByte(ZxColor(p), ZxColor(i))), (AttrPair{ZxColor(p), ZxColor(i)}));
        }
    }
}

// A screen block whose bytes say where they are: pixel byte k holds k's low byte
// mixed with the screen number, attribute bytes are distinct and valid.
Bytes ScreenBlock(int salt) {
    Bytes b(kZxScreenBlockSize);
    for (int k = 0; k < kZxPixelBytes; ++k)
        b[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k * 3 + salt);
    for (int k = 0; k < kZxAttrBytes; ++k)
        b[static_cast<std::size_t>(kZxPixelBytes + k)] = static_cast<std::uint8_t>((k + salt) & 0x7F);
    return b;
}

void ExpectScreenFromBlock(const Screen& s, const Bytes& block, std::size_t at) {
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(s.pixel(x, y), block[at + static_cast<std::size_t>(ZxLineOffset(y) + x)])
                << x << "," << y;
    for (int r = 0; r < 24; ++r) {
        for (int c = 0; c < 32; ++c) {
            const AttrPair a =
                DecodeAttrByte(block[at + static_cast<std::size_t>(kZxPixelBytes + 32 * r + c)]);
            for (int y = 8 * r; y < 8 * r + 8; ++y) {
                ASSERT_EQ(s.paper(c, y), a.paper);
                ASSERT_EQ(s.ink(c, y), a.ink);
            }
        }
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
    Bytes file(c.withHeader ? kHobetaHeaderSize : 0, 0xAA);
    const Bytes a = ScreenBlock(1), b = ScreenBlock(77);
    file.insert(file.end(), a.begin(), a.end());
    if (c.kind == ZxScreenKind::IMG) file.insert(file.end(), b.begin(), b.end());
    file.insert(file.end(), 40, 0xFF);  // bytes after the body are ignored
    test::WriteBytes(dir.file(c.name), file);

    Editor e;
    test::PrepareEditor(e, 1);
    const BorderPair border = e.border;
    ImportZxScreenFile(e, dir.file(c.name), c.withHeader, c.kind);
    EXPECT_EQ(e.picture.CharHeight, 8);
    EXPECT_EQ(e.view.ZoomLevel, 1);
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
    EXPECT_EQ(e.border.BorderColumn, border.BorderColumn);
    const std::size_t at = c.withHeader ? kHobetaHeaderSize : 0;
    ExpectScreenFromBlock(e.picture.screen(0), file, at);
    ExpectScreenFromBlock(e.picture.screen(1), file,
                          c.kind == ZxScreenKind::IMG ? at + kZxScreenBlockSize : at);
    // The canvas shows the new picture.
    const Screen& s0 = e.picture.screen(0);
    const Screen& s1 = e.picture.screen(1);
    const int bit0 = (s0.pixel(0, 0) & 0x80) != 0, bit1 = (s1.pixel(0, 0) & 0x80) != 0;
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(0, 0),
              MixTable[bit0 ? s0.ink(0, 0) : s0.paper(0, 0)][bit1 ? s1.ink(0, 0) : s1.paper(0, 0)]);
}

INSTANTIATE_TEST_SUITE_P(Variants, ZxImport,
                         ::testing::Values(ImportCase{"a.img", false, ZxScreenKind::IMG},
                                           ImportCase{"a.$img", true, ZxScreenKind::IMG},
                                           ImportCase{"a.scr", false, ZxScreenKind::SCR},
                                           ImportCase{"a.$scr", true, ZxScreenKind::SCR}));

TEST(ZxImport, HobetaThroughThePlainCommandShiftsBy17) {
    ScratchDir dir;
    Bytes file(kHobetaHeaderSize, 0x5A);
    const Bytes a = ScreenBlock(9);
    file.insert(file.end(), a.begin(), a.end());
    test::WriteBytes(dir.file("h.$scr"), file);
    Editor e;
    ImportZxScreenFile(e, dir.file("h.$scr"), false, ZxScreenKind::SCR);
    ExpectScreenFromBlock(e.picture.screen(0), file, 0);
    EXPECT_EQ(e.picture.screen(0).pixel(0, 0), 0x5A);
    EXPECT_EQ(e.picture.planes.screen[0], e.picture.planes.screen[1]);
}

TEST(ZxImport, ShortFilesChangeNothing) {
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
        ScratchDir dir;
        const std::string path = dir.file("s.scr");
        test::WriteBytes(path, Bytes(static_cast<std::size_t>(c.size), 0x11));
        const std::string message = test::ExpectRefused(
            2, path, [&](Editor& e) { ImportZxScreenFile(e, path, c.withHeader, c.kind); },
            std::to_string(c.size) + " bytes");
        EXPECT_NE(message.find("ends early"), std::string::npos) << message;
    }
}

TEST(MissingFile, NoReaderChangesTheEditor) {
    ScratchDir dir;
    const std::string path = dir.file("none.img");
    for (const auto& [what, command] :
         std::initializer_list<std::pair<const char*, std::function<void(Editor&)>>>{
             {"img", [&](Editor& e) { ImportZxScreenFile(e, path, false, ZxScreenKind::IMG); }},
             {"mgs", [&](Editor& e) { LoadMgs(e, path); }},
             {"mg", [&](Editor& e) { ImportMgFile(e, path); }}})
        test::ExpectRefused(4, path, command, what);
}

}  // namespace

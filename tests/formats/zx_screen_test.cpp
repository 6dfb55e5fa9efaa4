/*
 * Checks the building blocks the format tests rely on: the screen line order and the attribute
 * decoding. ZxLineOffset is tested both at chosen lines and for covering the whole pixel block,
 * and DecodeAttrByte both on fixed bytes and as the inverse of AttrByte. The last test reads a
 * whole file through the plain SCR path.
 */
#include "formats/zx_screen.h"

#include "tests/formats/format_fixtures.h"
#include "tests/support/pictures.h"

using namespace glimmer;
using glimmer::test::ExpectScreenFromBlock;
using glimmer::test::ScratchDir;
using glimmer::test::ScreenBlock;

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
        // 0x4F has the bright bit, paper 1 and ink 7, which become colours 2 and 14. Black is 0
        // with or without that bit.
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
            // Mixed brightness cannot survive one shared bit, but black goes with either.
            if (p != 0 && i != 0 && IsBright(ZxColor(p)) != IsBright(ZxColor(i))) continue;
            EXPECT_EQ(DecodeAttrByte(AttrByte(ZxColor(p), ZxColor(i))), (AttrPair{ZxColor(p), ZxColor(i)}));
        }
    }
}

TEST(ZxImport, HobetaThroughThePlainCommandShiftsBy17) {
    ScratchDir dir;
    // The plain read does not skip the header, so its bytes become the first pixels and the real
    // block starts 17 bytes late.
    Bytes file(kHobetaHeaderSize, 0x5A);
    const Bytes a = ScreenBlock(9);
    file.insert(file.end(), a.begin(), a.end());
    test::WriteBytes(dir.file("h.$scr"), file);
    const ReadPicture read = ReadZxScreenFile(dir.file("h.$scr"), false, ZxScreenKind::SCR);
    ExpectScreenFromBlock(read.planes.screen[0], file, 0);
    EXPECT_EQ(read.planes.screen[0].pixel(0, 0), 0x5A);
    EXPECT_EQ(read.planes.screen[0], read.planes.screen[1]);
}

}  // namespace

/*
 * Writes pictures as IMG and checks the bytes, then reads the file back through the ZX screen
 * reader. Both tests show what the format loses: lines below a cell's top, and mixed brightness
 * within a pair.
 */
#include "formats/img.h"

#include "formats/zx_screen.h"
#include "tests/formats/format_fixtures.h"
#include "tests/support/pictures.h"

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

TEST(Img, EveryCharHeightGivesEightLineCellsOfTheTopLine) {
    for (int h : {1, 2, 4, 8}) {
        Picture p = test::PatternedPicture(h);
        test::SetPair(p, 0, 12, 8, 5, 6);   // top of char row 1, a centre column
        test::SetPair(p, 0, 12, 9, 14, 2);  // the line below: not written
        test::SetPair(p, 1, 31, 184, 9, 3);
        p.screen(1).pixel(10, 70) = 0xE7;
        const Bytes b = ImgBytes(p);
        ASSERT_EQ(b.size(), std::size_t(kImgSize));
        // Screen 0's attributes follow its 6144 pixel bytes, and screen 1 starts at 6912 with its
        // attributes at 6912 + 6144 = 13056.
        EXPECT_EQ(b[6144 + 32 * 1 + 12], AttrByte(5, 6));
        EXPECT_EQ(b[13056 + 32 * 23 + 31], AttrByte(9, 3));
        EXPECT_EQ(b[6912 + ZxLineOffset(70) + 10], 0xE7);

        ScratchDir dir;
        WriteImgFile(p, dir.file("p.img"));
        const ReadPicture back = ReadZxScreenFile(dir.file("p.img"), false, ZxScreenKind::IMG);
        EXPECT_EQ(back.CharHeight, 8);
        EXPECT_EQ(back.planes.screen[1].pixels, p.screen(1).pixels);
        // Only the ink is compared, because plain paper 5 beside bright ink 6 cannot come back as
        // 5.
        for (int y = 8; y < 16; ++y) EXPECT_EQ(back.screen(0).ink(12, y), 6) << h;
    }
}

TEST(Img, PlainBesideBrightComesBackBright) {
    Picture p;
    p.CharHeight = 8;
    // An attribute byte has one bright bit for both colours, so paper 3 returns as its bright form
    // 4.
    test::SetPair(p, 0, 0, 0, 3, 12);  // plain red paper, bright yellow ink
    ScratchDir dir;
    WriteImgFile(p, dir.file("p.img"));
    const ReadPicture back = ReadZxScreenFile(dir.file("p.img"), false, ZxScreenKind::IMG);
    EXPECT_EQ(back.screen(0).paper(0, 5), 4);
    EXPECT_EQ(back.screen(0).ink(0, 5), 12);
}

}  // namespace

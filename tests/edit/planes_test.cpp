// The algorithms on the planes alone, without an editor round them.
#include <gtest/gtest.h>

#include <random>

#include "edit/clipboard.h"
#include "edit/painting.h"
#include "edit/transforms.h"
#include "tests/support/pictures.h"

namespace glimmer {
namespace {

// Entry k paints Screen-0 bit k div 2 and Screen-1 bit k mod 2, and only that bit.
TEST(PaintPixelBits, WritesTheEntrysBitsAndNothingElse) {
    for (int entry = 0; entry < 4; ++entry) {
        Picture p;
        p.screen(0).pixel(3, 7) = 0b10100101;
        p.screen(1).pixel(3, 7) = 0b01011010;
        PaintPixelBits(p, 3, 2, 7, entry);
        const auto bit = static_cast<std::uint8_t>(0x80 >> 2);
        EXPECT_EQ(p.screen(0).pixel(3, 7), (entry & 2) ? (0b10100101 | bit) : (0b10100101 & ~bit)) << entry;
        EXPECT_EQ(p.screen(1).pixel(3, 7), (entry & 1) ? (0b01011010 | bit) : (0b01011010 & ~bit)) << entry;
        Picture other = p;
        other.screen(0).pixel(3, 7) = p.screen(0).pixel(3, 7);
        EXPECT_TRUE(p.planes == other.planes);
    }
}

// In an 8x1 outer column Fill Char still takes one line: the char height's.
TEST(FillCellLines, TakesTheCharHeightsLinesRoundTheLine) {
    const struct {
        int charHeight, column, line, first, last;
    } cases[] = {{8, 10, 13, 8, 15}, {4, 10, 13, 12, 15}, {2, 10, 13, 12, 13}, {1, 2, 13, 13, 13}};
    for (const auto& c : cases) {
        Picture p;
        p.CharHeight = static_cast<std::uint8_t>(c.charHeight);
        FillCellLines(p, c.column, c.line, 2);
        for (int y = 0; y < kPictureHeight; ++y) {
            const bool in = y >= c.first && y <= c.last;
            EXPECT_EQ(p.screen(0).pixel(c.column, y), in ? 0xFF : 0) << c.charHeight << " line " << y;
            EXPECT_EQ(p.screen(1).pixel(c.column, y), 0) << c.charHeight << " line " << y;
        }
    }
}

TEST(PasteCells, SkipsCellsOffThePictureAndSourceLinesPastTheLast) {
    const Picture source = test::PatternedPicture(8);
    Planes to{};
    // Two cells wide from the last column: only the first lands. Rows from 23 of char
    // height 8 reach line 191 and then past it.
    PasteCells(source.planes, {0, 23, 1, 2}, to, 31, 0, 8);
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(to.screen[0].pixel(31, y), source.planes.screen[0].pixel(0, 184 + y));
        EXPECT_EQ(to.screen[1].ink(31, y), source.planes.screen[1].ink(0, 184 + y));
    }
    for (int y = 8; y < 16; ++y) EXPECT_EQ(to.screen[0].pixel(31, y), 0) << y;  // no source line
    to.screen[0].pixels[static_cast<std::size_t>(PlaneIndex(31, 0))] = 0;
    Planes pasted = to;
    PasteCells(source.planes, {0, 0, 2, 1}, pasted, 32, 0, 8);  // wholly off the picture
    EXPECT_TRUE(pasted == to);
}

TEST(FillCellsSolid, GivesEveryLineThePairsAndTheEntrysBytes) {
    ColourState k;
    k.Pap0 = 1, k.Ink0 = 2, k.Pap1 = 3, k.Ink1 = 4;
    Planes p{};
    FillCellsSolid(p, 2, 4, 8, 16, k, 1);
    for (int c = 0; c < kByteColumns; ++c) {
        for (int y = 0; y < kPictureHeight; ++y) {
            const bool in = c >= 2 && c < 4 && y >= 8 && y < 16;
            EXPECT_EQ(p.screen[0].pixel(c, y), 0);
            EXPECT_EQ(p.screen[1].pixel(c, y), in ? 0xFF : 0);
            EXPECT_EQ(p.screen[0].paper(c, y), in ? 1 : 0);
            EXPECT_EQ(p.screen[1].ink(c, y), in ? 4 : 0);
        }
    }
}

// Flips and full turns come back to the start; they read only `from`.
TEST(PlaneTransforms, FlipsTwiceAndFourQuarterTurnsGiveThePictureBack) {
    const Picture start = test::PatternedPicture(8);
    const CellRect r = CellsInPicture(3, 2, 4, 4, 8);
    for (auto move : {&FlipHorizontal, &FlipVertical}) {
        Picture p = start;
        for (int i = 0; i < 2; ++i) {
            const Planes from = p.planes;
            move(from, p, r);
        }
        EXPECT_TRUE(p.planes == start.planes);
    }
    Picture p = start;
    for (int i = 0; i < 4; ++i) {
        const Planes from = p.planes;
        Rotate90cw(from, p, r);
    }
    EXPECT_TRUE(p.planes == start.planes);
}

// The quarter turn pixel by pixel: the rectangle's pixel (i, j) lands at (hp - 1 - j, i)
// from its top-left corner, what falls off the picture is lost, and every pixel outside
// the landing place stays. Random pictures at every char height; squares, wide and
// tall rectangles, some cut by the picture's edges, some whose turned width is not
// whole bytes.
TEST(PlaneTransforms, QuarterTurnMovesEveryPixelWhereTheDefinitionSays) {
    std::mt19937 random(5);
    struct Rectangle {
        int left, top, width, height;
    };
    const Rectangle rects[] = {{8, 4, 16, 16}, {0, 0, 32, 24},  {3, 1, 5, 9}, {20, 2, 12, 3},
                               {1, 5, 2, 7},   {30, 20, 4, 40}, {0, 0, 1, 1}, {7, 0, 3, 192}};
    for (int charHeight : {1, 2, 4, 8}) {
        Picture start;
        start.CharHeight = static_cast<std::uint8_t>(charHeight);
        auto* bytes = reinterpret_cast<std::uint8_t*>(&start.planes);
        for (std::size_t k = 0; k < sizeof(Planes); ++k) bytes[k] = static_cast<std::uint8_t>(random());
        for (const Rectangle& q : rects) {
            const CellRect r = CellsInPicture(q.left, q.top, q.width, q.height, charHeight);
            if (r.width == 0 || r.height == 0) continue;
            SCOPED_TRACE(testing::Message() << "char height " << charHeight << " cells " << r.left << ","
                                            << r.top << " " << r.width << "x" << r.height);
            Picture p = start;
            Rotate90cw(start.planes, p, r);
            const int x0 = 8 * r.left, y0 = charHeight * r.top;
            const int wp = 8 * r.width, hp = charHeight * r.height;
            for (int y = 0; y < kPictureHeight; ++y)
                for (int x = 0; x < kPictureWidth; ++x) {
                    const int i = x - x0, j = y - y0;  // in the turned block: hp wide, wp high
                    const bool landed = i >= 0 && i < hp && j >= 0 && j < wp;
                    const int want = landed ? PixelBitsAt(start.planes, x0 + j, y0 + hp - 1 - i)
                                            : PixelBitsAt(start.planes, x, y);
                    ASSERT_EQ(PixelBitsAt(p.planes, x, y), want) << x << "," << y;
                }
        }
    }
}

TEST(CellsInPicture, CutsTheRectangleToThePicture) {
    const CellRect r = CellsInPicture(-2, 20, 40, 10, 8);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.width, 32);
    EXPECT_EQ(r.height, 4);
    EXPECT_EQ(CellsInPicture(30, 30, 5, 5, 8).height, 0);
}

}  // namespace
}  // namespace glimmer

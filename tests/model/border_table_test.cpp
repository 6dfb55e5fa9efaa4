/*
 * Checks the border palette's table of colour code pairs and the palette pictures drawn from the
 * colour tables. The table is tested in both directions, from a cell to its pair and from a pair
 * back to its cell, and the cell colours are tested both as computed and as painted. The pictures
 * are sampled at two points in each 16-pixel cell, so a shifted or wrongly sized cell shows up.
 */
#include "model/border_table.h"

#include <gtest/gtest.h>

#include "render/palette_pictures.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

using test::Hex;

TEST(BorderTable, Pairs) {
    EXPECT_EQ(BorderTableAt(8, 2), (BorderCodes{6, 4}));
    EXPECT_EQ(BorderTableAt(7, 0), (BorderCodes{3, 1}));
    EXPECT_EQ(BorderTableAt(0, 1), (BorderCodes{0, 7}));
    EXPECT_EQ(BorderTableAt(3, 2), (BorderCodes{3, 7}));
    // Stored column by column.
    EXPECT_EQ(BorderTable[8 * 3 + 2], (BorderCodes{6, 4}));
}

TEST(BorderTable, CellColoursByRow) {
    // Indexed by row first, unlike the table itself. Column 7, row 0 holds the pair {3, 1}: red is
    // 0xCA in one and 0 in the other, which mixes to 0x73, while blue is 0xCA in both and stays,
    // giving (0x73, 0, 0xCA).
    const Rgb rows[3][9] = {
        {MakeRgb(0, 0, 0), MakeRgb(0, 0, 0x73), MakeRgb(0x73, 0, 0), MakeRgb(0x73, 0, 0x73), MakeRgb(0, 0x73, 0),
         MakeRgb(0, 0x73, 0x73), MakeRgb(0x73, 0x73, 0), MakeRgb(0x73, 0, 0xCA), MakeRgb(0, 0x73, 0xCA)},
        {MakeRgb(0x73, 0x73, 0x73), MakeRgb(0, 0, 0xCA), MakeRgb(0xCA, 0, 0), MakeRgb(0xCA, 0, 0xCA),
         MakeRgb(0, 0xCA, 0), MakeRgb(0, 0xCA, 0xCA), MakeRgb(0xCA, 0xCA, 0), MakeRgb(0xCA, 0, 0x73),
         MakeRgb(0xCA, 0x73, 0)},
        {MakeRgb(0xCA, 0xCA, 0xCA), MakeRgb(0x73, 0x73, 0xCA), MakeRgb(0xCA, 0x73, 0x73), MakeRgb(0xCA, 0x73, 0xCA),
         MakeRgb(0x73, 0xCA, 0x73), MakeRgb(0x73, 0xCA, 0xCA), MakeRgb(0xCA, 0xCA, 0x73), MakeRgb(0, 0xCA, 0x73),
         MakeRgb(0x73, 0xCA, 0)},
    };
    const Image picture = MakeBorderPalette();
    // Nine columns and three rows of 16-pixel cells.
    ASSERT_EQ(picture.width(), 144);
    ASSERT_EQ(picture.height(), 48);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 9; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
            EXPECT_EQ(Hex(BorderCellColour(c, r)), Hex(rows[r][c]));
            EXPECT_EQ(Hex(picture.pixel(16 * c, 16 * r)), Hex(rows[r][c]));
            // The opposite corner of the cell: the colour must fill it to its last pixel, with no
            // grid line between cells.
            EXPECT_EQ(Hex(picture.pixel(16 * c + 15, 16 * r + 15)), Hex(rows[r][c]));
        }
    }
}

TEST(BorderTable, FindCellComparesInOrder) {
    const auto cell = FindBorderCell({3, 1});
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->column, 7);
    EXPECT_EQ(cell->row, 0);
    // The same two codes the other way round are a different pair, and this one is not in the
    // table.
    EXPECT_FALSE(FindBorderCell({1, 3}).has_value());
    EXPECT_FALSE(FindBorderCell({9, 9}).has_value());
}

TEST(PalettePictures, StripAndFullPalette) {
    const Image strip = MakeZxPaletteStrip();
    ASSERT_EQ(strip.width(), 240);
    ASSERT_EQ(strip.height(), 16);
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(strip.pixel(16 * c, 0), ZxRgb[c]);
        EXPECT_EQ(strip.pixel(16 * c + 15, 15), ZxRgb[c]);
    }
    const Image full = MakeFullPalette();
    ASSERT_EQ(full.width(), 240);
    ASSERT_EQ(full.height(), 240);
    for (int a = 0; a < 15; ++a)
        for (int b = 0; b < 15; ++b) {
            // The first index of the mix table runs across the picture and the second one down.
            EXPECT_EQ(full.pixel(16 * a, 16 * b), MixTable[a][b]);
            EXPECT_EQ(full.pixel(16 * a + 9, 16 * b + 13), MixTable[a][b]);
        }
    // Sampling outside the picture gives the invalid colour, as row 15 holds.
    EXPECT_EQ(full.pixel(240, 0), kInvalidColour);
}

}  // namespace
}  // namespace glimmer

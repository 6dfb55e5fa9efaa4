/*
 * Pins the cell geometry and the memory layout of Picture. The first two tests feed fixed columns,
 * lines and char heights to CellTop and CellRows. The last two write through screen(n) and then
 * read the raw arrays, so a changed stride fails here.
 */
#include "model/picture.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

struct CellTopCase {
    // For heights above 1, top is y rounded down to a multiple of charHeight: height 4, y 6 gives
    // 4.
    int charHeight, x, y, top;
};

TEST(CellTop, EffectiveLineOfEachCell) {
    const CellTopCase cases[] = {
        {1, 0, 5, 0},      // outer column: 8x8 cell
        {1, 64, 5, 5},     // middle column: the line itself
        {1, 199, 5, 0},    // right outer column (byte column 24)
        {1, 63, 13, 8},    // byte column 7 is still outer
        {1, 191, 13, 13},  // byte column 23 is still middle
        {1, 255, 191, 184},
        {4, 17, 6, 4},
        {2, 9, 5, 4},
        {8, 100, 23, 16},
        {8, 0, 191, 184},
    };
    for (const CellTopCase& c : cases)
        EXPECT_EQ(CellTop(c.x / 8, c.y, c.charHeight), c.top)
            << "char height " << c.charHeight << " pixel (" << c.x << ", " << c.y << ")";
}

TEST(CellTop, CellRows) {
    EXPECT_EQ(CellRows(0, 1), 8);
    EXPECT_EQ(CellRows(31, 1), 8);
    EXPECT_EQ(CellRows(8, 1), 1);
    EXPECT_EQ(CellRows(8, 4), 4);
}

TEST(Picture, LayoutIsColumnMajor) {
    Picture p;
    p.screen(0).pixel(1, 2) = 0xAA;
    EXPECT_EQ(p.screen(0).pixels[1 * 192 + 2], 0xAA);
    p.screen(1).setPair(3, 4, 5, 6);
    // Attributes take two bytes a line: (3 * 192 + 4) * 2 = 1160 holds the pair's first value,
    // 1161 its second.
    EXPECT_EQ(p.screen(1).attrs[(3 * 192 + 4) * 2], 5);
    EXPECT_EQ(p.screen(1).attrs[(3 * 192 + 4) * 2 + 1], 6);
}

TEST(Picture, ClearKeepsCharHeight) {
    Picture p;
    p.CharHeight = 4;
    p.screen(0).pixel(0, 0) = 1;
    p.screen(1).setPair(31, 191, 14, 14);
    ClearPicture(p);
    EXPECT_EQ(p.planes, Planes{});
    EXPECT_EQ(p.CharHeight, 4);
}

}  // namespace
}  // namespace glimmer

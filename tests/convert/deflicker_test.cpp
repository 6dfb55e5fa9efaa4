// De-flicker: every pixel's mix stays within the tolerance of the one it showed, no cell
// flickers more, only the cells of the area change, and each cell is the exact optimum.
#include "convert/deflicker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "convert/cell_search.h"
#include "convert/convert.h"
#include "convert/dither.h"
#include "convert/quality.h"
#include "tests/convert/images.h"

namespace glimmer {
namespace {

// A photo converted for the closest colours alone, as an older conversion left it.
Picture Unsteady(int h) {
    ConvertOptions o;
    o.charHeight = h;
    // With no weight on flicker, neighbouring choices that swing hard between the two screens stay
    // in, which gives Deflicker something to improve.
    o.flickerWeight = 0;
    Picture picture;
    // The image is already 256 x 192, so the fit resamples nothing, and the fixed seed gives every
    // test the same photo for a given height.
    ConvertScreenImage(FitToScreen(test::PhotoLikeImage(256, 192, 7), FitMode::Fit), o, picture);
    return picture;
}

// Uses the default Shown() table even in the cases that mix with MixModel::Light. The sums are
// compared with the report, so the reported flicker has to be this same measure whatever the mix.
double SwingOf(const Picture& p, int x, int y) {
    return Swing(Shown(), ShownScreenColour(p, 0, x, y), ShownScreenColour(p, 1, x, y));
}

// One run: the character height of the conversion, the largest allowed move of a mix in OKLab, the
// table that defines the mixes, and the area in pixels, which need not lie on cell borders.
struct Case {
    int height;
    float tolerance;
    MixModel mix;
    Rect area;
};

TEST(Deflicker, KeepsEveryMixWithinTheToleranceAndNeverFlickersMore) {
    const Rect whole{0, 0, kPictureWidth, kPictureHeight};
    const Case cases[] = {
        {8, kDefaultDeflickerTolerance, MixModel::Table, whole},
        {8, 0.15f, MixModel::Table, whole},
        {4, 0.0f, MixModel::Table, whole},
        {2, 0.3f, MixModel::Light, whole},
        {1, 0.12f, MixModel::Table, {13, 21, 150, 30}},  // outer 8x8 cells and 8x1 ones
        {8, 1.0f, MixModel::Light, {100, 50, 1, 1}},     // one pixel: its cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "8x" << c.height << " tolerance " << c.tolerance);
        const Picture before = Unsteady(c.height);
        Picture after = before;
        DeflickerOptions o;
        o.tolerance = c.tolerance;
        o.mix = c.mix;
        const DeflickerReport report = Deflicker(after, c.area, o);
        // Distances must be read from the table Deflicker was told to use; another mix model would
        // measure a different move.
        const ShownColours& shown = Shown(c.mix);
        const Rect& cells = report.cells;
        // The cells the area touches (in 8x1 the outer ones are taller than the rest).
        std::vector<bool> touched(static_cast<std::size_t>(kPictureWidth * kPictureHeight));
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x) {
                // Two half-open row ranges overlap when each starts before the other ends. The
                // last column comes from right() - 1: the area from 13, 150 wide, ends at 163, so
                // 162 / 8 = 20 is its last column. An 8-row cell from 16 reaches down to row 21
                // and counts; among one-row cells the first is row 21 itself.
                const int top = CellTop(x / 8, y, c.height);
                touched[static_cast<std::size_t>(y * kPictureWidth + x)] =
                    x / 8 >= c.area.x / 8 && x / 8 <= (c.area.right() - 1) / 8 &&
                    top + CellRows(x / 8, c.height) > c.area.y && top < c.area.bottom();
            }
        // The whole cells the area touches, and nothing else.
        EXPECT_EQ(cells.x, c.area.x / 8 * 8);
        EXPECT_GE(cells.right(), c.area.right());
        EXPECT_LE(cells.y, c.area.y);
        EXPECT_GE(cells.bottom(), c.area.bottom());
        double was = 0, is = 0, pixels = 0;
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x) {
                const Oklab& m0 =
                    shown.mixed[ShownScreenColour(before, 0, x, y)][ShownScreenColour(before, 1, x, y)];
                const Oklab& m1 =
                    shown.mixed[ShownScreenColour(after, 0, x, y)][ShownScreenColour(after, 1, x, y)];
                // Both mixes are indexed by screen 0's colour, then screen 1's. The slack absorbs
                // rounding in the square root; at tolerance 0 the pair may still change, but not
                // its mix.
                ASSERT_LE(std::sqrt(SquaredDistance(m0, m1)), c.tolerance + 1e-6f) << x << "," << y;
                if (touched[static_cast<std::size_t>(y * kPictureWidth + x)]) {
                    ASSERT_TRUE(cells.contains(x, y)) << x << "," << y;
                    was += SwingOf(before, x, y);
                    is += SwingOf(after, x, y);
                    ++pixels;
                } else {
                    // Outside the touched cells the colours of both screens must match, since an
                    // equal mix could hide a changed pair.
                    ASSERT_EQ(ShownScreenColour(after, 0, x, y), ShownScreenColour(before, 0, x, y));
                    ASSERT_EQ(ShownScreenColour(after, 1, x, y), ShownScreenColour(before, 1, x, y));
                }
            }
        // The report gives means per pixel over the touched cells, not over the whole picture.
        EXPECT_NEAR(report.flickerBefore, was / pixels, 1e-5);
        EXPECT_NEAR(report.flickerAfter, is / pixels, 1e-5);
        EXPECT_LE(report.flickerAfter, report.flickerBefore);
        // Cell by cell, too: a cell changes only when it gets steadier.
        for (int cx = 0; cx < kByteColumns; ++cx)
            for (int top = 0; top < kPictureHeight; top += CellRows(cx, c.height)) {
                // This walks the whole picture, stepping by the column's own cell height. The
                // means above could hide one cell getting worse while others gain.
                double cellWas = 0, cellIs = 0;
                for (int y = top; y < top + CellRows(cx, c.height); ++y)
                    for (int x = 8 * cx; x < 8 * cx + 8; ++x) {
                        cellWas += SwingOf(before, x, y);
                        cellIs += SwingOf(after, x, y);
                    }
                ASSERT_LE(cellIs, cellWas + 1e-6) << cx << "," << top;
            }
        // New ink and paper pairs must still be ones the attribute format allows, checked for
        // every row because a pair can differ from row to row.
        for (int k = 0; k < 2; ++k)
            for (int cx = 0; cx < kByteColumns; ++cx)
                for (int y = 0; y < kPictureHeight; ++y)
                    ASSERT_TRUE(ObeysBrightRule({after.screen(k).paper(cx, y), after.screen(k).ink(cx, y)}));
        // A gain of over 5% is demanded just where there is room for it, such as tolerances 0.15
        // and 0.3 on the whole picture. The small areas could hold cells that are already steady.
        if (c.tolerance >= 0.12f && c.area == whole) {
            EXPECT_LT(report.flickerAfter, 0.95 * report.flickerBefore);
            EXPECT_GT(report.cellsChanged, 0);
        }
        if (c.tolerance == 0) {
            EXPECT_EQ(report.cellsChanged, 0);  // the conversion broke its ties already
        }
    }
}

// Each changed cell is the one the plain search finds for the de-flicker costs: the
// least sum of squared distance plus flicker term, mixes beyond the tolerance barred.
TEST(Deflicker, EachCellIsTheExhaustiveOptimum) {
    const float tolerance = 0.15f;
    const Picture before = Unsteady(8);
    Picture after = before;
    DeflickerOptions o;
    o.tolerance = tolerance;
    Deflicker(after, {0, 0, kPictureWidth, kPictureHeight}, o);
    const ShownColours& shown = Shown();
    CellCosts costs;
    int checked = 0;
    // A sample keeps the exhaustive search affordable: every third column and every fifth cell
    // row, so tops 0, 40, 80 and so on.
    for (int cx = 0; cx < kByteColumns; cx += 3)
        for (int top = 0; top < kPictureHeight; top += 8 * 5) {
            costs.count = 64;
            std::array<Oklab, 64> now{};
            for (int j = 0; j < 64; ++j) {
                // j counts the cell's pixels row by row: j = 13 is column 5 of row 1.
                const int x = 8 * cx + j % 8, y = top + j / 8;
                now[static_cast<std::size_t>(j)] =
                    shown.mixed[ShownScreenColour(before, 0, x, y)][ShownScreenColour(before, 1, x, y)];
                for (int u = 0; u < kSlots; ++u)
                    for (int v = 0; v < kSlots; ++v) {
                        // The distance runs from the mix shown before, not from the photo, which
                        // Deflicker is never given.
                        const float d =
                            SquaredDistance(now[static_cast<std::size_t>(j)],
                                            shown.mixed[kSlotColour[static_cast<std::size_t>(u)]]
                                                       [kSlotColour[static_cast<std::size_t>(v)]]);
                        // Squares are compared with squares, so 0.15 bars anything above 0.0225. u
                        // is the slot on screen 0 and v the one on screen 1.
                        costs.cost[j][u][v] = d > tolerance * tolerance
                                                  ? kImpossibleCost
                                                  : d + SlotSwing(u, v) * SlotSwing(u, v);
                    }
            }
            const CellChoice best = SearchCellExhaustive(costs);
            float shownCost = 0, swingAfter = 0, swingBefore = 0;
            for (int j = 0; j < 64; ++j) {
                const int x = 8 * cx + j % 8, y = top + j / 8;
                // The total is compared for exact equality below, so it is kept in float and added
                // in pixel order; double or another order could round differently.
                shownCost +=
                    costs.at(j, ShownScreenColour(after, 0, x, y), ShownScreenColour(after, 1, x, y));
                swingAfter += static_cast<float>(SwingOf(after, x, y));
                swingBefore += static_cast<float>(SwingOf(before, x, y));
            }
            // A cell that got no steadier may simply have kept its old look, whose cost can lie
            // above the optimum, so it is not compared.
            if (swingAfter < swingBefore) {
                EXPECT_EQ(shownCost, best.error) << cx << "," << top;
                ++checked;
            }
        }
    // Without this the test would pass even if no sampled cell had improved.
    EXPECT_GT(checked, 0);
}

TEST(Deflicker, RefusesABadToleranceOrAreaAndChangesNothing) {
    const Picture before = Unsteady(4);
    // One value below the range, one above it and NaN, which slips through a check written as t <
    // 0 || t > 1. The limits 0 and 1 themselves are accepted in the cases above.
    for (float t : {-0.1f, 1.5f, std::nanf("")}) {
        Picture p = before;
        DeflickerOptions o;
        o.tolerance = t;
        EXPECT_THROW(Deflicker(p, {0, 0, 256, 192}, o), std::invalid_argument) << t;
        EXPECT_EQ(p.planes, before.planes);
    }
    Picture p = before;
    // The first area starts right of the 256 columns, the second has no width. Both must be
    // refused before a byte of the planes is written.
    EXPECT_THROW(Deflicker(p, {300, 0, 10, 10}, {}), std::invalid_argument);
    EXPECT_THROW(Deflicker(p, {0, 0, 0, 10}, {}), std::invalid_argument);
    EXPECT_EQ(p.planes, before.planes);
}

}  // namespace
}  // namespace glimmer

/*
 * Checks the gradient palette from its tables up to its behaviour on clicks. The layout and the
 * swatch position tables are compared with MixTable, so each of the 225 colour pairs must lead to
 * a swatch of its own mix, and the drawn picture is sampled pixel by pixel. The Blink tests then
 * click swatches and drive the timer by hand: a click fills the hit list and starts the timer, and
 * ticks repaint those cells of the full palette. Hits, timer and palette image live in one Editor,
 * so a click also has to clean up after the blink before it.
 */
#include "editor/gradient_palette.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "editor/palette_controller.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

using test::Hex;

TEST(GradientPalette, OneSwatchForEveryDistinctMixedColour) {
    std::set<Rgb> mixes, shown;
    for (int a = 0; a < kZxColourCount; ++a)
        for (int b = 0; b < kZxColourCount; ++b) mixes.insert(MixTable[a][b]);
    // The set drops repeats, so reaching 102 places as well as 102 colours shows that no swatch
    // shares a grid place with another and hides it.
    std::set<std::pair<int, int>> places;
    for (const GradientSwatch& s : GradientLayout) {
        shown.insert(MixTable[s.a][s.b]);
        places.insert({s.column, s.row});
        EXPECT_LT(s.column, 8);
        EXPECT_LT(s.row, 25);
    }
    EXPECT_EQ(mixes.size(), 102u);
    EXPECT_EQ(shown, mixes);
    EXPECT_EQ(places.size(), 102u);
}

TEST(GradientPalette, SwatchTablesPointEveryCellAtItsColoursSwatch) {
    std::map<std::pair<int, int>, int> served;
    for (int c = 0; c < kZxColourCount; ++c) {
        for (int r = 0; r < kZxColourCount; ++r) {
            // The tables are indexed column first: cell (13, 0) is entry 195, cell (0, 13) entry
            // 13.
            const int x = GradientSwatchX[static_cast<std::size_t>(15 * c + r)];
            const int y = GradientSwatchY[static_cast<std::size_t>(15 * c + r)];
            ASSERT_NE(x, 0xFF) << c << "," << r;
            bool found = false;
            for (const GradientSwatch& s : GradientLayout) {
                // The tables hold pixel positions, the layout grid places. Swatches are 9 pixels
                // apart starting at 2, so column 1 is x = 11 and row 6 is y = 56.
                if (GradientSwatchLeft(s.column) == x && GradientSwatchTop(s.row) == y) {
                    EXPECT_EQ(Hex(MixTable[s.a][s.b]), Hex(MixTable[c][r])) << c << "," << r;
                    found = true;
                }
            }
            EXPECT_TRUE(found) << c << "," << r;
            ++served[{x, y}];
        }
    }
    // Counts swatches by how many cells they serve. The figures must cover the whole table: 15 + 2
    // * 73 + 4 * 12 + 8 * 2 = 225 cells, on 15 + 73 + 12 + 2 = 102 swatches.
    std::map<int, int> bySize;
    for (const auto& [place, n] : served) ++bySize[n];
    EXPECT_EQ(bySize, (std::map<int, int>{{1, 15}, {2, 73}, {4, 12}, {8, 2}}));
    EXPECT_EQ((served[{2, 56}]), 8);   // 0+13
    EXPECT_EQ((served[{11, 56}]), 8);  // 0+14
}

// The samples pin the geometry: (2, 56) and (10, 64) are opposite corners of one 9 x 9 swatch, and
// x = 11 already belongs to the next. The last column starts at 65 and ends at 73, which leaves
// the outline at 74 and a transparent edge at 75.
TEST(GradientPalette, PictureHoldsTheSwatchesInItsOwnLevels) {
    const Image img = MakeGradientPalette();
    ASSERT_EQ(img.width(), 76);
    ASSERT_EQ(img.height(), 229);
    const struct {
        Point at;
        Rgb want;
    } cases[] = {
        {{2, 56}, MakeRgb(0x75, 0x75, 0x75)},   // 0+13
        {{10, 64}, MakeRgb(0x75, 0x75, 0x75)},  // its last pixel
        {{11, 56}, MakeRgb(0x9E, 0x9E, 0x9E)},  // 0+14
        {{20, 56}, MakeRgb(0xCC, 0xCC, 0xCC)},  // 13+13
        {{29, 56}, MakeRgb(0xE8, 0xE8, 0xE8)},  // 13+14
        {{38, 56}, MakeRgb(0xFE, 0xFE, 0xFE)},  // 14+14
        {{47, 56}, MakeRgb(1, 2, 3)},           // black: not transparent
        {{29, 2}, GradientSwatchColour(MixTable[5][14])},
        {{65, 218}, GradientSwatchColour(MixTable[4][9])},
        {{1, 56}, MakeRgb(1, 2, 3)},  // outline left of the grey row
        {{28, 1}, MakeRgb(1, 2, 3)},  // outline corner above the top swatches
        {{28, 2}, MakeRgb(1, 2, 3)},
        {{0, 0}, kBlack},  // transparent
        {{2, 2}, kBlack},  // an empty grid place
        {{74, 83}, MakeRgb(1, 2, 3)},
        {{75, 83}, kBlack},
        {{40, 228}, kBlack},
        {{40, 227}, MakeRgb(1, 2, 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(img.pixel(c.at.x, c.at.y)), Hex(c.want)) << c.at.x << "," << c.at.y;
    // Only swatch colours, the outline and black occur.
    std::set<Rgb> allowed{kBlack, kGradientOutline};
    for (const GradientSwatch& s : GradientLayout) allowed.insert(GradientSwatchColour(MixTable[s.a][s.b]));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_TRUE(allowed.count(img.pixel(x, y))) << x << "," << y;
}

class Blink : public ::testing::Test {
  protected:
    Editor e;
    void SetUp() override {
        e.colours.Pap0 = 3;
        e.colours.Ink0 = 5;
        e.colours.Pap1 = 11;
        e.colours.Ink1 = 13;
        UpdatePaletteDisplays(e);
    }
    // Only the first hitCount entries count; what lies behind them in the array is not part of the
    // current blink.
    std::vector<Point> hits() const {
        return {e.gradient.GradientHits.begin(), e.gradient.GradientHits.begin() + e.gradient.hitCount};
    }
    // Palette cells are 16 x 16 pixels. The default offset (2, 2) reads the cell's own colour even
    // where a marker is drawn, since the marker pixels tested below are at (4, 4) and (6, 6).
    Rgb cell(int c, int r, int dx = 2, int dy = 2) const {
        return e.palettes.Img_Palette_full.pixel(16 * c + dx, 16 * r + dy);
    }
    // The two paper and ink choices of Screen 0 give the columns and those of Screen 1 the rows,
    // so SetUp marks (3, 11), (3, 13), (5, 11) and (5, 13). Testing a black and a white pixel
    // tells a marker from a cell that is merely flashing white.
    bool markersShown() const {
        const ColourState& k = e.colours;
        for (const auto& [c, r] :
             {std::pair{k.Pap0, k.Pap1}, {k.Pap0, k.Ink1}, {k.Ink0, k.Pap1}, {k.Ink0, k.Ink1}})
            if (cell(c, r, 4, 4) != kBlack || cell(c, r, 6, 6) != kWhite) return false;
        return true;
    }
};

TEST_F(Blink, SwatchHitsAreTheCellsOfItsColourInRowOrder) {
    const struct {
        Point click;
        std::vector<Point> cells;  // (column, row)
    } cases[] = {
        {{2, 56}, {{13, 0}, {11, 1}, {9, 3}, {7, 5}, {5, 7}, {3, 9}, {1, 11}, {0, 13}}},
        {{46, 64}, {{14, 14}}},
        {{47, 56}, {{0, 0}}},
        {{0, 0}, {}},
        {{1, 56}, {}},  // outline
        {{2, 2}, {}},   // empty grid place
    };
    for (const auto& c : cases) {
        GradientPaletteMouseDown(e, c.click.x, c.click.y);
        // Hits are the cells' top left pixels, so cell (13, 0) becomes (208, 0). Rows ascend, and
        // the order matters because the vectors are compared entry by entry.
        std::vector<Point> want;
        for (const Point p : c.cells) want.push_back({16 * p.x, 16 * p.y});
        EXPECT_EQ(hits(), want) << c.click.x << "," << c.click.y;
        EXPECT_EQ(e.gradient.Timer_GradPal, !want.empty());
        // Finish any blink before the next case.
        while (e.gradient.Timer_GradPal) GradientBlinkTick(e);
    }
}

TEST_F(Blink, TenWhiteFlashesEndingInTheOwnColourWithMarkersKept) {
    GradientPaletteMouseDown(e, 2, 110);  // 0+1: cells (0, 1) and (1, 0)
    ASSERT_EQ(hits(), (std::vector<Point>{{16, 0}, {0, 16}}));
    ASSERT_TRUE(e.gradient.Timer_GradPal);
    const Rgb own = MixTable[0][1];
    // Pap0 = 1 with Pap1 = 0 puts a marker on cell (1, 0), which is in the hit list. Each tick
    // repaints that whole cell, so the marker survives only if it is drawn again afterwards.
    e.colours.Pap0 = 1;  // a marker on one blinking cell
    e.colours.Pap1 = 0;
    UpdatePaletteDisplays(e);
    // Odd ticks paint white and even ticks the own colour, so twenty ticks make ten flashes and
    // leave the cells as they were. The timer is still on after the twentieth.
    for (int tick = 1; tick <= 20; ++tick) {
        GradientBlinkTick(e);
        const Rgb want = tick % 2 == 1 ? kWhite : own;
        EXPECT_EQ(Hex(cell(0, 1)), Hex(want)) << tick;
        EXPECT_EQ(Hex(cell(1, 0)), Hex(want)) << tick;
        EXPECT_EQ(Hex(cell(1, 0, 15, 15)), Hex(want)) << tick;
        EXPECT_TRUE(markersShown()) << tick;
        EXPECT_TRUE(e.gradient.Timer_GradPal) << tick;
    }
    EXPECT_EQ(e.gradient.BlinkColour, own);
    GradientBlinkTick(e);  // the twenty-first tick stops it, drawing nothing
    EXPECT_FALSE(e.gradient.Timer_GradPal);
    EXPECT_EQ(cell(0, 1), own);
}

TEST_F(Blink, SecondClickRestartsWithTheNewCellsAndGivesTheOldTheirColour) {
    GradientPaletteMouseDown(e, 2, 56);
    for (int i = 0; i < 5; ++i) GradientBlinkTick(e);  // odd count left: the cells are white
    ASSERT_EQ(cell(13, 0), kWhite);
    // The old cells are white at this moment and drop out of the hit list, so the click itself has
    // to repaint them; later ticks reach only the new cell, (14, 14) at pixel (224, 224).
    GradientPaletteMouseDown(e, 38, 56);
    EXPECT_EQ(e.gradient.BlinkCountdown, 20);
    EXPECT_EQ(hits(), (std::vector<Point>{{224, 224}}));
    for (const Point p : {Point{13, 0}, Point{0, 13}, Point{7, 5}})
        EXPECT_EQ(cell(p.x, p.y), MixTable[p.x][p.y]);
    EXPECT_TRUE(markersShown());
    GradientBlinkTick(e);
    EXPECT_EQ(cell(14, 14), kWhite);
    EXPECT_EQ(e.gradient.BlinkColour, MixTable[14][14]);
}

TEST_F(Blink, ClickOutsideStopsTheBlinkAndRestoresItsCells) {
    GradientPaletteMouseDown(e, 20, 56);  // 13+13
    GradientBlinkTick(e);
    ASSERT_EQ(cell(13, 13), kWhite);
    // A click on no swatch leaves an empty hit list and a stopped timer. No tick will follow to
    // end the flash, so the white cell must get its colour back within the click.
    GradientPaletteMouseDown(e, 0, 0);
    EXPECT_FALSE(e.gradient.Timer_GradPal);
    EXPECT_TRUE(hits().empty());
    EXPECT_EQ(cell(13, 13), MixTable[13][13]);
    EXPECT_TRUE(markersShown());
}

}  // namespace
}  // namespace glimmer

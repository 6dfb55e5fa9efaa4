// Whole pictures: each cell at its least error, pairs where a loaded picture keeps them,
// the BRIGHT rule, dithering inside the cell's colours, the flicker weight, the phase.
#include "convert/convert.h"

#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "convert/cell_search.h"
#include "convert/quality.h"
#include "tests/convert/images.h"

namespace glimmer {
namespace {

// Cell heights in pixel lines. Code that loops over these must ask CellRows for the real height of
// a cell, because the outer columns keep 8-line cells at height 1.
const int kHeights[] = {8, 4, 2, 1};

// The column counts bytes of 8 pixels, while top and rows count pixel lines: column 5 with top 16
// and rows 4 covers x 40 to 47 and y 16 to 19.
struct CellRef {
    int column, top, rows;
};

// Lists the cells column by column, each from top to bottom. The step down is CellRows and not h,
// so at h = 1 an outer column gives 24 cells and a middle one 192. Tests that sample every ninth
// cell count in this order.
std::vector<CellRef> Cells(int h) {
    std::vector<CellRef> cells;
    for (int c = 0; c < kByteColumns; ++c)
        for (int top = 0; top < kPictureHeight; top += CellRows(c, h))
            cells.push_back({c, top, CellRows(c, h)});
    return cells;
}

// Fills the cost table for one cell straight from the source. Pixels go in line by line, so pixel
// j is 8 * (y - top) + (x - 8 * column); ShownError counts j the same way, and the two orders must
// stay alike.
void CostsOf(const ScreenImage& source, const CellRef& cell, float flicker, CellCosts& costs) {
    std::vector<Oklab> pixels;
    for (int y = cell.top; y < cell.top + cell.rows; ++y)
        for (int x = 8 * cell.column; x < 8 * cell.column + 8; ++x)
            pixels.push_back(OklabOf(source.at(x, y)));
    // The pixel count follows the cell: 64 for 8 lines, 8 for a single line.
    BuildCellCosts(pixels.data(), static_cast<int>(pixels.size()), flicker, costs);
}

// The same against what the conversion aims each cell at (a dithered picture, with error
// diffusion), with the options' weights.
void GoalCostsOf(const std::vector<Oklab>& goal, const CellRef& cell, const ConvertOptions& o,
                 CellCosts& costs) {
    std::vector<Oklab> pixels;
    // The goal is one flat array in line order, the width of the picture, so the cell's pixels are
    // picked out by y * width + x.
    for (int y = cell.top; y < cell.top + cell.rows; ++y)
        for (int x = 8 * cell.column; x < 8 * cell.column + 8; ++x)
            pixels.push_back(goal[static_cast<std::size_t>(y * kPictureWidth + x)]);
    // All three settings must be those of the conversion under test. With another flicker weight,
    // hue weight or mix model the search would find the optimum of a different problem, and the
    // picture's pixels could fall outside its colours.
    CellCostOptions c;
    c.flickerWeight = o.flickerWeight;
    c.hueWeight = o.hueWeight;
    c.mix = o.mix;
    BuildCellCosts(pixels.data(), static_cast<int>(pixels.size()), c, costs);
}

// The four mixes a cell can show with the colours its search chose, either way round.
std::set<std::pair<ZxColor, ZxColor>> Allowed(const CellAttrs& a) {
    // At most eight entries: two colours of Screen 0 times two of Screen 1, each in both orders.
    // With pairs {1, 2} and {3, 4} these are (1,3), (1,4), (2,3), (2,4) and their reverses. Equal
    // colours simply merge in the set.
    std::set<std::pair<ZxColor, ZxColor>> allowed;
    for (ZxColor s0 : {a.screen[0].paper, a.screen[0].ink})
        for (ZxColor s1 : {a.screen[1].paper, a.screen[1].ink}) {
            allowed.insert({s0, s1});
            // The reverse is allowed because the conversion puts the lighter colours on Screen 0,
            // which may exchange the screens compared with the search's own answer.
            allowed.insert({s1, s0});
        }
    return allowed;
}

// The cell's error as the picture shows it, summed pixel by pixel like the searches sum.
float ShownError(const Picture& picture, const CellRef& cell, const CellCosts& costs) {
    // Kept in float and added in pixel order on purpose. The tests compare this sum with a
    // search's error by exact equality, and float sums change with the order and the precision of
    // the additions.
    float sum = 0;
    int j = 0;
    for (int y = cell.top; y < cell.top + cell.rows; ++y)
        for (int x = 8 * cell.column; x < 8 * cell.column + 8; ++x, ++j)
            sum += costs.at(j, ShownScreenColour(picture, 0, x, y), ShownScreenColour(picture, 1, x, y));
    return sum;
}

// The shared test picture, made at the screen's own 256 x 192 size.
ScreenImage Photo() {
    return FitToScreen(test::PhotoLikeImage(256, 192, 11), FitMode::Fit);
}

// The closest colours, without the flicker term: what the costs of CostsOf(..., 0, ...)
// measure.
ConvertOptions At(int h) {
    ConvertOptions o;
    o.charHeight = h;
    // The default weight is not zero, so it has to be cleared here. Otherwise the conversion would
    // trade colour for steadiness and its cells would no longer match costs built with flicker 0.
    o.flickerWeight = 0;
    return o;
}

// The parameter is the cell height; the suite is instantiated over kHeights further down.
class EveryHeight : public testing::TestWithParam<int> {};

// Ties the whole conversion to the search: the error read back from the finished picture's pixels
// must equal the least error found for that cell alone.
TEST_P(EveryHeight, EachCellHasTheExhaustiveLeastError) {
    const int h = GetParam();
    const ScreenImage source = Photo();
    Picture picture;
    ASSERT_TRUE(ConvertScreenImage(source, At(h), picture));
    EXPECT_EQ(picture.CharHeight, h);
    const std::vector<CellRef> cells = Cells(h);
    CellCosts costs;
    // Every cell against the fast search, every ninth against the plain one too.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        CostsOf(source, cells[i], 0, costs);
        const float shown = ShownError(picture, cells[i], costs);
        ASSERT_EQ(shown, SearchCell(costs).error) << cells[i].column << "," << cells[i].top;
        // The plain search guards against a mistake that the fast search and the conversion have
        // in common, which comparing those two could not show. Sampling keeps the time down: at
        // height 8 it runs on 86 of the 768 cells.
        if (i % 9 == 0) {
            ASSERT_EQ(shown, SearchCellExhaustive(costs).error) << cells[i].column << "," << cells[i].top;
        }
    }
}

// Pairs are stored for each line, so a cell is only real if all its lines repeat the same pair.
// Each line is compared with the first line of its cell.
TEST_P(EveryHeight, PairsAreOnEveryLineOfTheCellAndObeyTheBrightRule) {
    const int h = GetParam();
    Picture picture;
    ASSERT_TRUE(ConvertScreenImage(Photo(), At(h), picture));
    for (int k = 0; k < 2; ++k) {
        const Screen& s = picture.screen(k);
        for (int c = 0; c < kByteColumns; ++c)
            for (int y = 0; y < kPictureHeight; ++y) {
                const int top = CellTop(c, y, h);
                ASSERT_EQ(s.paper(c, y), s.paper(c, top)) << k << " " << c << "," << y;
                ASSERT_EQ(s.ink(c, y), s.ink(c, top)) << k << " " << c << "," << y;
                ASSERT_LT(s.paper(c, y), kZxColourCount);
                ASSERT_LT(s.ink(c, y), kZxColourCount);
                ASSERT_TRUE(ObeysBrightRule({s.paper(c, y), s.ink(c, y)})) << k << " " << c << "," << y;
            }
    }
}

// The rule holds for the cell as a whole, not for each pixel: the signed lightness differences are
// summed, and a few pixels may be lighter on Screen 1 as long as the sum is not negative.
TEST_P(EveryHeight, ScreenZeroShowsTheLighterColours) {
    const int h = GetParam();
    Picture picture;
    ASSERT_TRUE(ConvertScreenImage(Photo(), At(h), picture));
    const ShownColours& shown = Shown();
    for (const CellRef& cell : Cells(h)) {
        float lead = 0;
        for (int y = cell.top; y < cell.top + cell.rows; ++y)
            for (int x = 8 * cell.column; x < 8 * cell.column + 8; ++x)
                lead += shown.lightness[ShownScreenColour(picture, 0, x, y)] -
                        shown.lightness[ShownScreenColour(picture, 1, x, y)];
        // Zero is allowed, since a cell showing the same colours on both screens has no lighter
        // side.
        ASSERT_GE(lead, 0) << cell.column << "," << cell.top;
    }
}

// With error diffusion each cell's colours are the exact optimum for the picture diffused
// over every mix, with the flicker and hue weights: the fast search on every cell, the
// plain one on every ninth, and the pixels within those colours.
TEST_P(EveryHeight, DiffusedCellsHaveTheExhaustiveLeastErrorForTheirGoal) {
    const int h = GetParam();
    const ScreenImage source = Photo();
    // Both mix models are run, and the hue weight is switched on only with Light, so the costs are
    // tested with and without the hue term.
    for (const MixModel mix : {MixModel::Table, MixModel::Light}) {
        ConvertOptions o;
        o.charHeight = h;
        o.dither = Dither::FloydSteinberg;
        o.hueWeight = mix == MixModel::Light ? 2.0f : 0.0f;
        o.mix = mix;
        Picture picture;
        ASSERT_TRUE(ConvertScreenImage(source, o, picture));
        // Must get the same options as the conversion, as the goal depends on the dither.
        const std::vector<Oklab> goal = ConversionGoal(source, o);
        const std::vector<CellRef> cells = Cells(h);
        CellCosts costs;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            GoalCostsOf(goal, cells[i], o, costs);
            // The picture's own error is not compared here. Diffusion may give a pixel a colour
            // other than its nearest to make up for its neighbours, so only the cell's choice and
            // its set of colours can be checked.
            const CellChoice fast = SearchCell(costs);
            if (i % 9 == 0) {
                const CellChoice plain = SearchCellExhaustive(costs);
                ASSERT_EQ(fast.error, plain.error) << cells[i].column << "," << cells[i].top;
                ASSERT_EQ(fast.flicker, plain.flicker) << cells[i].column << "," << cells[i].top;
            }
            // The colours come from searching again, not from the picture, so the conversion has
            // to settle on the same pairs as SearchCell for this to pass.
            const std::set<std::pair<ZxColor, ZxColor>> allowed = Allowed(fast.attrs);
            for (int y = cells[i].top; y < cells[i].top + cells[i].rows; ++y)
                for (int x = 8 * cells[i].column; x < 8 * cells[i].column + 8; ++x)
                    ASSERT_TRUE(allowed.count(
                        {ShownScreenColour(picture, 0, x, y), ShownScreenColour(picture, 1, x, y)}))
                        << h << ": " << x << "," << y;
        }
    }
}

// The goal of a dithered conversion holds only colours some pair shows: the cells are
// chosen for what the dither makes. Without a dither it is the source.
TEST(Convert, TheDitheredGoalIsADitherOverEveryMix) {
    const ScreenImage source = FitToScreen(test::GradientImage(256, 192), FitMode::Fit);
    ConvertOptions o = At(8);
    const ShownColours& shown = Shown();
    for (Dither d : {Dither::FloydSteinberg, Dither::Atkinson, Dither::Bayer4, Dither::Bayer8}) {
        o.dither = d;
        const std::vector<Oklab> goal = ConversionGoal(source, o);
        for (const Oklab& g : goal) {
            bool shownByAPair = false;
            // An exact zero is expected, not a small distance: the goal must hold the very values
            // of the table of distinct shown colours. The loop stops at the first match.
            for (int i = 0; i < shown.distinctCount && !shownByAPair; ++i)
                shownByAPair = SquaredDistance(g, shown.distinct[static_cast<std::size_t>(i)]) == 0;
            ASSERT_TRUE(shownByAPair) << static_cast<int>(d);
        }
    }
    o.dither = Dither::None;
    const std::vector<Oklab> plain = ConversionGoal(source, o);
    // A sample of 507 pixels. The step 97 shares no factor with the width of 256, so the samples
    // move to other columns from line to line.
    for (std::size_t i = 0; i < plain.size(); i += 97) {
        const Oklab s = OklabOf(source.pixels[i]);
        ASSERT_EQ(SquaredDistance(plain[i], s), 0.0f);
    }
}

// Through a 1-pixel blur Floyd-Steinberg comes closer to the source with the cells chosen
// for it than the plain conversion does; the flicker term keeps the picture steadier.
TEST(Convert, DiffusionAndTheDefaultFlickerWeightDoWhatTheyAreFor) {
    // Both comparisons start from the same plain options and change one setting each, the dither
    // or the flicker weight, so a difference can only come from that setting.
    const ScreenImage source = Photo();
    for (int h : {8, 2}) {
        ConvertOptions plain = At(h);
        Picture none;
        ASSERT_TRUE(ConvertScreenImage(source, plain, none));
        ConvertOptions fs = plain;
        fs.dither = Dither::FloydSteinberg;
        Picture dithered;
        ASSERT_TRUE(ConvertScreenImage(source, fs, dithered));
        EXPECT_LT(BlurredError(source, dithered), BlurredError(source, none)) << h;
        ConvertOptions steady = plain;
        steady.flickerWeight = kDefaultFlickerWeight;
        Picture steadier;
        ASSERT_TRUE(ConvertScreenImage(source, steady, steadier));
        // Steadiness may cost some colour error, but less than a quarter more: with a plain error
        // of 0.0040 the steadier picture has to stay under 0.0050.
        EXPECT_LT(PictureFlicker(steadier).mean, PictureFlicker(none).mean) << h;
        // A few per cent on photographs; this generated one has more edges.
        EXPECT_LT(PictureError(source, steadier).meanSquared, 1.25 * PictureError(source, none).meanSquared)
            << h;
    }
    // Ties the option's default to the constant used above, so the result also speaks for callers
    // who never set the weight.
    EXPECT_EQ(ConvertOptions{}.flickerWeight, kDefaultFlickerWeight);
}

// The generator names each run after its cell size, such as 8x4. Test names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Heights, EveryHeight, testing::ValuesIn(kHeights),
                         [](const testing::TestParamInfo<int>& i) { return "8x" + std::to_string(i.param); });

TEST(Convert, OuterColumnsOf8x1KeepWholeCells) {
    // Eight lines of eight different colours, each a colour one pair shows exactly: the
    // middle columns show every line exactly, the outer ones share one pair per 8 lines.
    RgbImage image{256, 192, std::vector<Rgb>(256 * 192)};
    const ZxColor lines[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x)
            image.pixels[static_cast<std::size_t>(y * 256 + x)] = MixTable[lines[y % 8]][0];
    const ScreenImage source = FitToScreen(image, FitMode::Fit);
    Picture picture;
    ASSERT_TRUE(ConvertScreenImage(source, At(1), picture));
    CellCosts costs;
    int outer = 0;
    for (const CellRef& cell : Cells(1)) {
        CostsOf(source, cell, 0, costs);
        const float shown = ShownError(picture, cell, costs);
        if (IsOuterColumn(cell.column)) {
            ASSERT_EQ(cell.rows, 8);
            // Two colours on each screen give at most four mixes, too few for eight different
            // lines, so some error must remain. It must still be the least possible.
            EXPECT_GT(shown, 0.0f);
            EXPECT_EQ(shown, SearchCell(costs).error);
            // There are 16 outer columns of 24 cells, 384 in all, so the plain search runs on 24
            // of them.
            if (outer++ % 16 == 0) {
                EXPECT_EQ(shown, SearchCellExhaustive(costs).error);
            }
        } else {
            EXPECT_EQ(shown, 0.0f) << cell.column << "," << cell.top;
        }
    }
}

TEST(Convert, ScreenPhaseIsTheSameInEveryPixelOfFlatMixes) {
    // Cell-wide stripes, each a mix of two different colours: every pixel puts the
    // lighter one on Screen 0.
    const std::pair<ZxColor, ZxColor> mixes[] = {{0, 14}, {1, 0},  {6, 8},  {13, 3},
                                                 {0, 9},  {4, 12}, {11, 5}, {7, 1}};
    RgbImage image{256, 192, std::vector<Rgb>(256 * 192)};
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            // The mix changes every 8 pixels both ways: block (1, 0) takes entry 1 and block (1,
            // 1) entry 2. Each block lines up with the 8 x 8 cells, so a cell of any tested height
            // holds a single mix.
            const auto& m = mixes[(x / 8 + y / 8) % 8];
            image.pixels[static_cast<std::size_t>(y * 256 + x)] = MixTable[m.first][m.second];
        }
    const ShownColours& shown = Shown();
    for (int h : kHeights) {
        Picture picture;
        ASSERT_TRUE(ConvertImage(image, At(h), picture));
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                const ZxColor a = ShownScreenColour(picture, 0, x, y);
                const ZxColor b = ShownScreenColour(picture, 1, x, y);
                // Compares the mixed colour and not the two indices, so another pair that gives
                // the same mix passes too.
                ASSERT_EQ(MixTable[a][b], image.at(x, y));
                // Stricter than the sum per cell in ScreenZeroShowsTheLighterColours: in a flat
                // cell every single pixel has to keep the order.
                ASSERT_GE(shown.lightness[a], shown.lightness[b]) << h << ": " << x << "," << y;
            }
    }
}

// Sum over the picture of the squared lightness difference between the screens; a picture with two
// equal screens gives 0. It is worked out here from the pixels, independently of PictureFlicker.
double Flicker(const Picture& picture) {
    const ShownColours& shown = Shown();
    double sum = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const double d = shown.lightness[ShownScreenColour(picture, 0, x, y)] -
                             shown.lightness[ShownScreenColour(picture, 1, x, y)];
            sum += d * d;
        }
    return sum;
}

TEST(Convert, FlickerWeightTradesColourForSteadiness) {
    const ScreenImage source = Photo();
    for (int h : kHeights) {
        // Starting values that let the first weight pass both comparisons; from then on each
        // weight is held against the one before.
        double lastFlicker = 1e30, lastError = 0;
        for (float w : {0.0f, 0.5f, 4.0f}) {
            ConvertOptions o = At(h);
            o.flickerWeight = w;
            Picture picture;
            ASSERT_TRUE(ConvertScreenImage(source, o, picture));
            const double flicker = Flicker(picture);
            const double error = PictureError(source, picture).meanSquared;
            // Flicker must fall strictly with each larger weight, while the error may stay equal
            // but never drop, since weight 0 already gives the least colour error.
            EXPECT_LT(flicker, lastFlicker) << h << " " << w;
            EXPECT_GE(error, lastError) << h << " " << w;
            lastFlicker = flicker;
            lastError = error;
        }
    }
}

// The mean light of each 8 x 8 block against the source's: what a dither is for.
double BlockMeanError(const ScreenImage& source, const Picture& picture) {
    const ShownColours& shown = Shown();
    double total = 0;
    for (int by = 0; by < 192; by += 8)
        for (int bx = 0; bx < 256; bx += 8) {
            // The differences keep their sign and are summed before squaring, so pixels that are
            // too light cancel those that are too dark: 32 pixels at +0.2 and 32 at -0.2 give 0.
            // Squaring each pixel first would punish the very pattern a dither makes.
            double dr = 0, dg = 0, db = 0;
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) {
                    // Linear light is used because it is light that averages over an area, not the
                    // encoded colour values.
                    const LinearRgb& s = source.at(x, y);
                    const LinearRgb& q = shown.linear(ShownScreenColour(picture, 0, x, y),
                                                      ShownScreenColour(picture, 1, x, y));
                    dr += q.r - s.r;
                    dg += q.g - s.g;
                    db += q.b - s.b;
                }
            // Dividing a sum by 64 gives the block's mean, hence 64 * 64 under the square: a red
            // sum of 6.4 is a mean of 0.1 and adds 0.01.
            total += (dr * dr + dg * dg + db * db) / (64.0 * 64.0);
        }
    return total;
}

// The name serves both as the end of the test's name and as the text printed when a test fails.
struct DitherCase {
    const char* name;
    Dither dither;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of DitherCase.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const DitherCase& c, std::ostream* os) {
    *os << c.name;
}
// Dither::None is left out because the test demands a picture that differs from the undithered
// one.
const DitherCase kDithers[] = {{"Bayer4", Dither::Bayer4},
                               {"Bayer8", Dither::Bayer8},
                               {"FloydSteinberg", Dither::FloydSteinberg},
                               {"Atkinson", Dither::Atkinson}};

class DitherTest : public testing::TestWithParam<DitherCase> {};

TEST_P(DitherTest, StaysInTheCellsColoursAndKeepsBlockMeansCloser) {
    const ScreenImage source = FitToScreen(test::GradientImage(256, 192), FitMode::Fit);
    for (int h : kHeights) {
        Picture plain;
        ASSERT_TRUE(ConvertScreenImage(source, At(h), plain));
        ConvertOptions o = At(h);
        o.dither = GetParam().dither;
        Picture dithered;
        ASSERT_TRUE(ConvertScreenImage(source, o, dithered));
        // Makes sure the dither did something at all; an ignored option would otherwise pass the
        // colour check below.
        EXPECT_NE(dithered.planes, plain.planes);
        EXPECT_LT(BlockMeanError(source, dithered), BlockMeanError(source, plain)) << h;
        // Ordered dithers work within the colours chosen for the picture undithered, error
        // diffusion within those chosen for the picture diffused over every mix.
        const std::vector<Oklab> goal = ConversionGoal(source, o);
        CellCosts costs;
        for (const CellRef& cell : Cells(h)) {
            GoalCostsOf(goal, cell, o, costs);
            const std::set<std::pair<ZxColor, ZxColor>> allowed = Allowed(SearchCell(costs).attrs);
            for (int y = cell.top; y < cell.top + cell.rows; ++y)
                for (int x = 8 * cell.column; x < 8 * cell.column + 8; ++x)
                    ASSERT_TRUE(allowed.count(
                        {ShownScreenColour(dithered, 0, x, y), ShownScreenColour(dithered, 1, x, y)}))
                        << h << ": " << x << "," << y;
        }
        // No strength is no dither.
        o.ditherStrength = 0;
        // The strength is cleared only now, after the goal and the costs have used the same
        // options. The planes must then equal those of the undithered picture byte for byte.
        Picture none;
        ASSERT_TRUE(ConvertScreenImage(source, o, none));
        EXPECT_EQ(none.planes, plain.planes);
    }
}

INSTANTIATE_TEST_SUITE_P(Dithers, DitherTest, testing::ValuesIn(kDithers),
                         [](const testing::TestParamInfo<DitherCase>& i) { return i.param.name; });

TEST(Convert, ReportsProgressAndTheFinalCount) {
    std::vector<std::pair<int, int>> calls;
    ConvertControl control;
    // The calls are gathered in a plain vector without a lock, which relies on progress reports
    // never overlapping.
    control.progress = [&](int done, int total) { calls.emplace_back(done, total); };
    Picture picture;
    ASSERT_TRUE(ConvertScreenImage(Photo(), At(2), picture, control));
    ASSERT_FALSE(calls.empty());
    // The count may repeat but must not go back.
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_LE(calls[i - 1].first, calls[i].first);
    EXPECT_EQ(calls.back(), std::make_pair(CellCount(2), CellCount(2)));
    // 32 columns of 24 cells.
    EXPECT_EQ(CellCount(8), 768);
    // 16 middle columns with a cell on each line and 16 outer ones with 24 cells each, 3456 in
    // all.
    EXPECT_EQ(CellCount(1), 16 * 192 + 16 * 24);
}

TEST(Convert, CancelledConversionLeavesThePictureAlone) {
    Picture before;
    // Height, pixels and pairs are all given contents of their own, so that a conversion which
    // clears or partly writes the picture before giving up would be noticed.
    before.CharHeight = 4;
    before.screen(0).pixel(3, 3) = 0x5A;
    before.screen(1).setPair(7, 9, 2, 4);
    // Cancelled before the start, and from the first progress report (on one thread, so
    // that the calling thread surely converts the first cells and reports).
    for (bool early : {true, false}) {
        // Atomic because the conversion can read the flag on its threads while the progress
        // callback sets it.
        std::atomic<bool> cancel{early};
        ConvertControl control;
        control.cancel = &cancel;
        int reports = 0;
        control.progress = [&](int, int) {
            ++reports;
            cancel = true;
        };
        // Height 1 has the most cells, so plenty of work is still left when the first report sets
        // the flag.
        ConvertOptions o = At(1);
        o.threads = early ? 0 : 1;
        Picture picture = before;
        EXPECT_FALSE(ConvertScreenImage(Photo(), o, picture, control));
        // Once cancelled, the conversion must not report again: no call when the flag was set
        // beforehand, and exactly one when that call sets it.
        EXPECT_EQ(reports, early ? 0 : 1);
        EXPECT_EQ(picture.planes, before.planes);
        EXPECT_EQ(picture.CharHeight, 4);
    }
}

TEST(Convert, ThreadCountDoesNotChangeTheResult) {
    const ScreenImage source = Photo();
    ConvertOptions o = At(4);
    o.threads = 1;
    Picture one;
    ASSERT_TRUE(ConvertScreenImage(source, o, one));
    // Seven threads cannot share the 1536 cells of this height evenly, so uneven shares are tested
    // as well.
    o.threads = 7;
    Picture seven;
    ASSERT_TRUE(ConvertScreenImage(source, o, seven));
    EXPECT_EQ(one.planes, seven.planes);
}

// The change is a plain function pointer, so the lambdas in the table cannot capture anything.
struct BadOption {
    const char* name;
    void (*spoil)(ConvertOptions&);
};
void PrintTo(const BadOption& c, std::ostream* os) {
    *os << c.name;
}

// Each row spoils one field of otherwise default options, so a refusal can only come from that
// field. NaN has its own row because every ordered comparison with it is false: a check written as
// weight < 0 would let it through.
const BadOption kBadOptions[] = {
    {"CharHeight3", [](ConvertOptions& o) { o.charHeight = 3; }},
    {"CharHeight0", [](ConvertOptions& o) { o.charHeight = 0; }},
    {"NegativeStrength", [](ConvertOptions& o) { o.ditherStrength = -0.5f; }},
    {"StrengthAboveOne", [](ConvertOptions& o) { o.ditherStrength = 1.5f; }},
    {"NegativeFlicker", [](ConvertOptions& o) { o.flickerWeight = -1; }},
    {"NanFlicker", [](ConvertOptions& o) { o.flickerWeight = std::nanf(""); }},
    {"BrightnessTwo", [](ConvertOptions& o) { o.adjustments.brightness = 2; }},
    {"NegativeContrast", [](ConvertOptions& o) { o.adjustments.contrast = -1; }},
    {"NegativeSaturation", [](ConvertOptions& o) { o.adjustments.saturation = -1; }},
    {"ZeroGamma", [](ConvertOptions& o) { o.adjustments.gamma = 0; }},
    {"NegativeHue", [](ConvertOptions& o) { o.hueWeight = -0.5f; }},
    {"HugeHue", [](ConvertOptions& o) { o.hueWeight = 1000; }},
};

class BadOptionTest : public testing::TestWithParam<BadOption> {};

// A bad option throws, unlike a cancelled conversion, which returns false. In both cases the
// caller's picture must stay as it was.
TEST_P(BadOptionTest, IsRefusedAndChangesNothing) {
    ConvertOptions o;
    GetParam().spoil(o);
    Picture picture;
    picture.CharHeight = 2;
    picture.screen(1).pixel(5, 5) = 0x81;
    // Copied after the picture has been given its marks, so the comparison covers them.
    const Picture before = picture;
    EXPECT_THROW(ConvertScreenImage(Photo(), o, picture), std::invalid_argument);
    EXPECT_EQ(picture.planes, before.planes);
    EXPECT_EQ(picture.CharHeight, 2);
}

INSTANTIATE_TEST_SUITE_P(Options, BadOptionTest, testing::ValuesIn(kBadOptions),
                         [](const testing::TestParamInfo<BadOption>& i) { return i.param.name; });

TEST(Convert, ErrorStaysAboveTheFloor) {
    const ScreenImage source = Photo();
    // The floor depends on the source alone and not on a cell height, so one value serves for all
    // heights.
    const double floor = FloorError(source).meanSquared;
    std::map<int, double> error;
    for (int h : kHeights) {
        Picture picture;
        ASSERT_TRUE(ConvertScreenImage(source, At(h), picture));
        error[h] = PictureError(source, picture).meanSquared;
        EXPECT_GE(error[h], floor) << h;
    }
    // Each smaller cell splits a larger one, so it never does worse; 8x1 keeps 8x8 cells
    // at the sides.
    EXPECT_LE(error[4], error[8]);
    EXPECT_LE(error[2], error[4]);
    // Compared with 8x8 and not with 8x2: the outer columns of 8x1 have cells of 8 lines, coarser
    // than the 2-line cells there, so 8x1 may do worse than 8x2 at the sides.
    EXPECT_LE(error[1], error[8]);
}

}  // namespace
}  // namespace glimmer

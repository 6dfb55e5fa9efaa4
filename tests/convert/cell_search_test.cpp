// The fast cell search against the plain exhaustive one: the same least error on every
// kind of cell at every cell size, and the same look wherever the best look is unique.
#include "convert/cell_search.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "convert/source_image.h"
#include "model/picture.h"
#include "tests/convert/images.h"

namespace glimmer {
namespace {

std::vector<ScreenPair> ValidPairs() {
    std::vector<ScreenPair> pairs;
    for (int p = 0; p < kZxColourCount; ++p)
        for (int i = 0; i < kZxColourCount; ++i)
            if (ObeysBrightRule({static_cast<ZxColor>(p), static_cast<ZxColor>(i)}))
                pairs.push_back({static_cast<ZxColor>(p), static_cast<ZxColor>(i)});
    return pairs;
}

Rgb MixOf(const CellAttrs& a, int k) {
    return MixTable[(k & 1) ? a.screen[0].ink : a.screen[0].paper]
                   [(k & 2) ? a.screen[1].ink : a.screen[1].paper];
}

// Every pixel's shown colour under attrs, or nothing when a pixel has two best mixes of
// different colour.
std::optional<std::vector<Rgb>> LookOf(const CellCosts& costs, const CellAttrs& attrs) {
    std::vector<Rgb> look;
    for (int j = 0; j < costs.count; ++j) {
        const Rgb chosen = MixOf(attrs, BestMix(costs, j, attrs));
        float best = 1e30f;
        for (int k = 0; k < 4; ++k)
            best = std::min(best, costs.at(j, (k & 1) ? attrs.screen[0].ink : attrs.screen[0].paper,
                                           (k & 2) ? attrs.screen[1].ink : attrs.screen[1].paper));
        for (int k = 0; k < 4; ++k) {
            const float c = costs.at(j, (k & 1) ? attrs.screen[0].ink : attrs.screen[0].paper,
                                     (k & 2) ? attrs.screen[1].ink : attrs.screen[1].paper);
            if (c == best && MixOf(attrs, k) != chosen) return std::nullopt;
        }
        look.push_back(chosen);
    }
    return look;
}

// The look every least-error combination shares, or nothing when they differ.
std::optional<std::vector<Rgb>> UniqueBestLook(const CellCosts& costs, float least) {
    static const std::vector<ScreenPair> pairs = ValidPairs();
    std::optional<std::vector<Rgb>> shared;
    for (const ScreenPair& p0 : pairs)
        for (const ScreenPair& p1 : pairs) {
            const CellAttrs attrs{{p0, p1}};
            if (CellError(costs, attrs) != least) continue;
            const std::optional<std::vector<Rgb>> look = LookOf(costs, attrs);
            if (!look || (shared && *shared != *look)) return std::nullopt;
            shared = look;
        }
    return shared;
}

enum class Source { Noise, FewColours, ExactMixes, Gradient, Photo };

struct Case {
    const char* name;
    Source source;
    int cellPixels;  // 64, 32, 16 or 8: an 8 x 8, 8 x 4, 8 x 2 or 8 x 1 cell
    int cells;
    float flicker;
    float hue = 0;
    MixModel mix = MixModel::Table;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string Name(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The cells of a case: random pixels, or the cells of a generated picture fitted to
// the screen, taken from all over it.
std::vector<std::vector<Oklab>> CellsOf(const Case& c) {
    std::mt19937 random(static_cast<std::uint32_t>(c.cellPixels * 131 + static_cast<int>(c.source)));
    std::vector<std::vector<Oklab>> cells;
    const int rows = c.cellPixels / 8;
    ScreenImage screen;
    if (c.source == Source::Gradient) screen = FitToScreen(test::GradientImage(256, 192), FitMode::Fit);
    if (c.source == Source::Photo) screen = FitToScreen(test::PhotoLikeImage(640, 480, 5), FitMode::Fill);
    static const std::vector<ScreenPair> pairs = ValidPairs();
    for (int n = 0; n < c.cells; ++n) {
        std::vector<Oklab> cell;
        if (c.source == Source::Gradient || c.source == Source::Photo) {
            const int column = static_cast<int>(random() % kByteColumns);
            const int top = rows * static_cast<int>(random() % static_cast<unsigned>(kPictureHeight / rows));
            for (int y = top; y < top + rows; ++y)
                for (int x = 8 * column; x < 8 * column + 8; ++x) cell.push_back(OklabOf(screen.at(x, y)));
        } else if (c.source == Source::Noise) {
            for (int j = 0; j < c.cellPixels; ++j)
                cell.push_back(OklabOf(static_cast<Rgb>(0xFF000000u | (random() & 0xFFFFFFu))));
        } else if (c.source == Source::FewColours) {
            Rgb palette[3];
            for (Rgb& p : palette) p = static_cast<Rgb>(0xFF000000u | (random() & 0xFFFFFFu));
            for (int j = 0; j < c.cellPixels; ++j) cell.push_back(OklabOf(palette[random() % 3]));
        } else {
            // Only colours one attribute choice shows: the least error is exactly 0.
            const CellAttrs a{{pairs[random() % pairs.size()], pairs[random() % pairs.size()]}};
            for (int j = 0; j < c.cellPixels; ++j)
                cell.push_back(OklabOf(MixOf(a, static_cast<int>(random() % 4))));
        }
        cells.push_back(cell);
    }
    return cells;
}

class CellSearchTest : public testing::TestWithParam<Case> {};

TEST_P(CellSearchTest, FastSearchFindsTheExhaustiveMinimum) {
    const Case& c = GetParam();
    CellCosts costs;
    int uniqueLooks = 0;
    for (const std::vector<Oklab>& cell : CellsOf(c)) {
        CellCostOptions options;
        options.flickerWeight = c.flicker;
        options.hueWeight = c.hue;
        options.mix = c.mix;
        BuildCellCosts(cell.data(), static_cast<int>(cell.size()), options, costs);
        const CellChoice exhaustive = SearchCellExhaustive(costs);
        const CellChoice fast = SearchCell(costs);
        ASSERT_EQ(fast.error, exhaustive.error);
        // Of the choices with that error, one as steady as the steadiest.
        ASSERT_EQ(fast.flicker, exhaustive.flicker);
        EXPECT_EQ(CellFlicker(costs, fast.attrs), fast.flicker);
        EXPECT_EQ(CellError(costs, fast.attrs), fast.error);
        for (const ScreenPair& p : fast.attrs.screen) EXPECT_TRUE(ObeysBrightRule(p));
        // Taking the first tie is as exact.
        const CellChoice first = SearchCell(costs, Ties::First);
        ASSERT_EQ(first.error, exhaustive.error);
        EXPECT_EQ(CellError(costs, first.attrs), first.error);
        for (const ScreenPair& p : first.attrs.screen) EXPECT_TRUE(ObeysBrightRule(p));
        if (c.source == Source::ExactMixes && c.flicker == 0 && c.mix == MixModel::Table) {
            EXPECT_EQ(fast.error, 0.0f);
        }
        const std::optional<std::vector<Rgb>> unique = UniqueBestLook(costs, exhaustive.error);
        if (unique) {
            ++uniqueLooks;
            EXPECT_EQ(LookOf(costs, fast.attrs), unique);
        }
    }
    // Ties are rare in cells that are not made of exact mixes: the look check must run.
    if (c.source == Source::Noise || c.source == Source::Photo) {
        EXPECT_GT(uniqueLooks, 0);
    }
}

// Enough cells of each size that every case checks some 600 to 800 pixels.
const Case kCases[] = {
    {"Noise8x8", Source::Noise, 64, 10, 0},
    {"Noise8x4", Source::Noise, 32, 20, 0},
    {"Noise8x2", Source::Noise, 16, 40, 0},
    {"Noise8x1", Source::Noise, 8, 80, 0},
    {"FewColours8x8", Source::FewColours, 64, 10, 0},
    {"FewColours8x1", Source::FewColours, 8, 80, 0},
    {"ExactMixes8x8", Source::ExactMixes, 64, 10, 0},
    {"ExactMixes8x2", Source::ExactMixes, 16, 40, 0},
    {"Gradient8x8", Source::Gradient, 64, 10, 0},
    {"Gradient8x4", Source::Gradient, 32, 20, 0},
    {"Gradient8x2", Source::Gradient, 16, 40, 0},
    {"Gradient8x1", Source::Gradient, 8, 80, 0},
    {"Photo8x8", Source::Photo, 64, 12, 0},
    {"Photo8x4", Source::Photo, 32, 24, 0},
    {"Photo8x2", Source::Photo, 16, 48, 0},
    {"Photo8x1", Source::Photo, 8, 96, 0},
    {"PhotoFlicker8x8", Source::Photo, 64, 10, 2.0f},
    {"PhotoFlicker8x1", Source::Photo, 8, 80, 0.5f},
    {"PhotoDefaultFlicker8x4", Source::Photo, 32, 20, 0.02f},
    {"PhotoHue8x8", Source::Photo, 64, 10, 0.02f, 3.0f},
    {"NoiseHue8x2", Source::Noise, 16, 40, 0, 20.0f},
    {"PhotoLight8x8", Source::Photo, 64, 10, 0.02f, 0, MixModel::Light},
    {"GradientLightHue8x1", Source::Gradient, 8, 80, 0.5f, 1.0f, MixModel::Light},
    {"ExactMixesFlicker8x8", Source::ExactMixes, 64, 10, 0.02f},
    {"FewColoursFlicker8x2", Source::FewColours, 16, 40, 0.02f},
};
INSTANTIATE_TEST_SUITE_P(Cells, CellSearchTest, testing::ValuesIn(kCases), Name);

TEST(CellSearch, PairsAlwaysObeyTheBrightRule) {
    // A cell of bright blue and normal red: no screen may hold both.
    std::vector<Oklab> cell;
    for (int j = 0; j < 64; ++j) cell.push_back(OklabOf(j % 2 ? ZxRgb[2] : ZxRgb[3]));
    CellCosts costs;
    BuildCellCosts(cell.data(), 64, 0, costs);
    const CellChoice choice = SearchCell(costs);
    for (const ScreenPair& p : choice.attrs.screen)
        EXPECT_TRUE(ObeysBrightRule(p)) << int(p.paper) << " " << int(p.ink);
    EXPECT_EQ(choice.error, SearchCellExhaustive(costs).error);
}

// Two pairs show one grey, (0x9D, 0x9D, 0x9D): black with bright white, and bright
// magenta with bright green. Without any flicker weight both searches take the steadier.
TEST(CellSearch, TiesGoToTheSteadierColours) {
    const Oklab grey = OklabOf(MixTable[0][14]);
    ASSERT_EQ(MixTable[6][8], MixTable[0][14]);
    for (int n : {64, 8}) {
        std::vector<Oklab> cell(static_cast<std::size_t>(n), grey);
        CellCosts costs;
        BuildCellCosts(cell.data(), n, 0.0f, costs);
        for (const CellChoice& choice : {SearchCell(costs), SearchCellExhaustive(costs)}) {
            EXPECT_EQ(choice.error, 0.0f);
            const ShownColours& shown = Shown();
            for (int j = 0; j < n; ++j) {
                const int k = BestMix(costs, j, choice.attrs);
                const ZxColor s0 = (k & 1) ? choice.attrs.screen[0].ink : choice.attrs.screen[0].paper;
                const ZxColor s1 = (k & 2) ? choice.attrs.screen[1].ink : choice.attrs.screen[1].paper;
                ASSERT_EQ(MixTable[s0][s1], MixTable[0][14]);
                ASSERT_LT(Swing(shown, s0, s1), 0.5f) << int(s0) << " " << int(s1);
            }
        }
    }
    // Within one choice, a pixel of two equal mixes takes the steadier too.
    std::vector<Oklab> cell(8, grey);
    CellCosts costs;
    BuildCellCosts(cell.data(), 8, 0.0f, costs);
    // Black with bright white would put the lighter colour on Screen 0.
    const CellAttrs both{{ScreenPair{14, 8}, ScreenPair{0, 6}}};
    EXPECT_EQ(BestMix(costs, 0, both), 1 | 2);  // bright green with bright magenta
}

}  // namespace
}  // namespace glimmer

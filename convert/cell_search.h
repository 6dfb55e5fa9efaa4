// The choice of one attribute cell's colours: Screen 0 paper and ink, Screen 1 paper and
// ink, each screen's pair under the BRIGHT rule, so that the cell's summed squared OKLab
// error is the smallest there is, and of the choices with that error the one whose pixels
// swing least in lightness between the screens. Two searches give the same choice: a plain
// one over every combination, and the fast one the converter uses.
#pragma once

#include <array>

#include "convert/colour_space.h"
#include "model/zx_colors.h"

namespace glimmer {

// The largest cell: 8 x 8 pixels.
constexpr int kMaxCellPixels = 64;

// Costs are indexed by slot: the plain group (black and the seven normal colours), then
// the BRIGHT group (black and the seven bright ones). A screen's pair always comes from
// one group, so its colours are two slots of one half.
constexpr int kSlots = 16;
constexpr std::array<ZxColor, kSlots> kSlotColour = {0, 1, 3, 5, 7, 9, 11, 13, 0, 2, 4, 6, 8, 10, 12, 14};
constexpr int SlotOf(ZxColor c) {
    return c == 0 ? 0 : (c % 2 == 1 ? (c + 1) / 2 : 8 + c / 2);
}

// The pixels of one cell and what each of them costs under every pair of screen colours.
struct CellCosts {
    int count = 0;
    // cost[j][SlotOf(a)][SlotOf(b)]: pixel j shown as MixTable[a][b], its squared OKLab
    // distance plus the flicker term. The mix and the term are the same either way round,
    // so each pixel's table is symmetric.
    alignas(64) float cost[kMaxCellPixels][kSlots][kSlots];

    float at(int j, ZxColor s0, ZxColor s1) const { return cost[j][SlotOf(s0)][SlotOf(s1)]; }
};

// What a pixel's cost is made of besides its distance to the shown colour.
struct CellCostOptions {
    // Adds weight * (L of the Screen-0 colour - L of the Screen-1 colour)^2.
    float flickerWeight = 0.0f;
    // The a and b differences (chroma and hue) count 1 + hueWeight times, for pictures
    // where hue matters more than lightness.
    float hueWeight = 0.0f;
    MixModel mix = MixModel::Table;
};

// A cost no choice should take: a mix a pixel may not show. Finite, so that sums stay
// ordered.
constexpr float kImpossibleCost = 1e30f;

// Pixel j (0..count-1) of the cell: flicker weight w adds w * (L of the Screen-0 colour -
// L of the Screen-1 colour)^2.
void BuildCellCosts(const Oklab* pixels, int count, float flickerWeight, CellCosts& costs);
void BuildCellCosts(const Oklab* pixels, int count, const CellCostOptions& options, CellCosts& costs);

// |L of the Screen-0 colour - L of the Screen-1 colour| by slot: a pixel's flicker.
float SlotSwing(int u, int v);

struct ScreenPair {
    ZxColor paper = 0;
    ZxColor ink = 0;
    friend bool operator==(const ScreenPair&, const ScreenPair&) = default;
};

struct CellAttrs {
    std::array<ScreenPair, 2> screen{};
    friend bool operator==(const CellAttrs&, const CellAttrs&) = default;
};

// A screen's pair obeys the BRIGHT rule when both colours share brightness (black fits both).
constexpr bool ObeysBrightRule(const ScreenPair& p) {
    return p.paper == 0 || p.ink == 0 || IsBright(p.paper) == IsBright(p.ink);
}

struct CellChoice {
    CellAttrs attrs;
    float error = 0;    // summed over the cell's pixels, pixel 0 first
    float flicker = 0;  // CellFlicker of attrs: what breaks ties of error
};

// The cell's error under the given colours, each pixel at its best of the four mixes.
// Summed pixel 0 first, as both searches sum, so that equal choices give equal floats.
float CellError(const CellCosts& costs, const CellAttrs& attrs);

// Which of the four mixes pixel j shows under attrs: bit 0 the Screen-0 ink, bit 1 the
// Screen-1 ink. Among equal costs it takes the one of least swing, then the lighter
// Screen-0 colour.
int BestMix(const CellCosts& costs, int j, const CellAttrs& attrs);

// The swings of the mixes BestMix picks, summed pixel 0 first.
float CellFlicker(const CellCosts& costs, const CellAttrs& attrs);

// Every BRIGHT-valid (paper, ink) pair of both screens, one by one; the least error, and
// among equal errors the least CellFlicker.
CellChoice SearchCellExhaustive(const CellCosts& costs);

// The same minimum, found fast: paper and ink of a screen are interchangeable, a lone
// colour never beats a pair that holds it, and all Screen-1 pairs of one group are summed
// side by side. Each Screen-0 pair with each group of Screen-1 pairs has a bound (every
// pixel at its best Screen-1 colour of the group); best bound first, whatever bound is
// above the best error so far is skipped (one equal to it may hold a steadier tie).
// Ties::First takes the first choice of least error found and skips the bounds equal
// to it: as exact, faster where many choices tie, and its flicker is left 0.
enum class Ties : bool { Steadiest, First };
CellChoice SearchCell(const CellCosts& costs, Ties ties = Ties::Steadiest);

}  // namespace glimmer

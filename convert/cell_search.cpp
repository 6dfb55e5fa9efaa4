#include "convert/cell_search.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace glimmer {

namespace {

// The shown colours laid out like a cost row, so that a row is one straight loop.
struct CostLayout {
    float L[kZxColourCount][kSlots];
    float a[kZxColourCount][kSlots];
    float b[kZxColourCount][kSlots];
    float flicker[kZxColourCount][kSlots];  // (L of a - L of b)^2
};

CostLayout BuildLayout() {
    const ShownColours& shown = Shown();
    CostLayout t{};
    for (int s0 = 0; s0 < kZxColourCount; ++s0) {
        for (int slot = 0; slot < kSlots; ++slot) {
            const ZxColor s1 = kSlotColour[static_cast<std::size_t>(slot)];
            const Oklab& m = shown.mixed[static_cast<std::size_t>(s0)][s1];
            t.L[s0][slot] = m.L;
            t.a[s0][slot] = m.a;
            t.b[s0][slot] = m.b;
            const float dL = shown.lightness[static_cast<std::size_t>(s0)] - shown.lightness[s1];
            t.flicker[s0][slot] = dL * dL;
        }
    }
    return t;
}

const CostLayout& Layout() {
    static const CostLayout layout = BuildLayout();
    return layout;
}

// Every pair a screen may hold: both colours plain, or both BRIGHT, black in either.
std::vector<ScreenPair> AllScreenPairs() {
    std::vector<ScreenPair> pairs;
    for (int p = 0; p < kZxColourCount; ++p)
        for (int i = 0; i < kZxColourCount; ++i) {
            const ScreenPair pair{static_cast<ZxColor>(p), static_cast<ZxColor>(i)};
            if (ObeysBrightRule(pair)) pairs.push_back(pair);
        }
    return pairs;
}

// The two-colour sets of one group: slots c < d of group g.
struct SlotSet {
    int g, c, d;
};
constexpr int kSetsPerGroup = 28;
constexpr int kSets = 2 * kSetsPerGroup;

constexpr std::array<SlotSet, kSets> BuildSets() {
    std::array<SlotSet, kSets> sets{};
    int n = 0;
    for (int g = 0; g < 2; ++g)
        for (int c = 0; c < 8; ++c)
            for (int d = c + 1; d < 8; ++d) sets[static_cast<std::size_t>(n++)] = {g, c, d};
    return sets;
}
constexpr std::array<SlotSet, kSets> kSetsOfSlots = BuildSets();

ZxColor ColourOf(int g, int c) {
    return kSlotColour[static_cast<std::size_t>(8 * g + c)];
}

}  // namespace

void BuildCellCosts(const Oklab* pixels, int count, float flickerWeight, CellCosts& costs) {
    const CostLayout& t = Layout();
    costs.count = count;
    for (int j = 0; j < count; ++j) {
        const Oklab p = pixels[j];
        for (int s0 = 0; s0 < kZxColourCount; ++s0) {
            float* row = costs.cost[j][s0];
            for (int slot = 0; slot < kSlots; ++slot) {
                const float dL = p.L - t.L[s0][slot];
                const float da = p.a - t.a[s0][slot];
                const float db = p.b - t.b[s0][slot];
                row[slot] = dL * dL + da * da + db * db + flickerWeight * t.flicker[s0][slot];
            }
        }
    }
}

namespace {
float PixelMin(const CellCosts& costs, int j, const CellAttrs& x) {
    const ScreenPair& p0 = x.screen[0];
    const ScreenPair& p1 = x.screen[1];
    return std::min(std::min(costs.at(j, p0.paper, p1.paper), costs.at(j, p0.paper, p1.ink)),
                    std::min(costs.at(j, p0.ink, p1.paper), costs.at(j, p0.ink, p1.ink)));
}
}  // namespace

float CellError(const CellCosts& costs, const CellAttrs& attrs) {
    float sum = 0;
    for (int j = 0; j < costs.count; ++j) sum += PixelMin(costs, j, attrs);
    return sum;
}

int BestMix(const CellCosts& costs, int j, const CellAttrs& attrs) {
    const ShownColours& shown = Shown();
    int best = 0;
    float bestCost = std::numeric_limits<float>::infinity();
    float bestLead = 0;
    for (int k = 0; k < 4; ++k) {
        const ZxColor s0 = (k & 1) ? attrs.screen[0].ink : attrs.screen[0].paper;
        const ZxColor s1 = (k & 2) ? attrs.screen[1].ink : attrs.screen[1].paper;
        const float cost = costs.at(j, s0, s1);
        const float lead = shown.lightness[s0] - shown.lightness[s1];
        if (cost < bestCost || (cost == bestCost && lead > bestLead)) {
            best = k;
            bestCost = cost;
            bestLead = lead;
        }
    }
    return best;
}

CellChoice SearchCellExhaustive(const CellCosts& costs) {
    static const std::vector<ScreenPair> pairs = AllScreenPairs();
    CellChoice best;
    best.error = std::numeric_limits<float>::infinity();
    for (const ScreenPair& p0 : pairs) {
        for (const ScreenPair& p1 : pairs) {
            const CellAttrs attrs{{p0, p1}};
            const float error = CellError(costs, attrs);
            if (error < best.error) best = {attrs, error};
        }
    }
    return best;
}

CellChoice SearchCell(const CellCosts& costs) {
    const int n = costs.count;
    // Each pixel's cheapest cost with a given Screen-0 colour, whatever Screen 1 shows.
    float rowMin[kMaxCellPixels][kZxColourCount];
    for (int j = 0; j < n; ++j)
        for (int s0 = 0; s0 < kZxColourCount; ++s0) {
            const float* row = costs.cost[j][s0];
            float m = row[0];
            for (int slot = 1; slot < kSlots; ++slot) m = std::min(m, row[slot]);
            rowMin[j][s0] = m;
        }

    // Every Screen-0 set's bound, summed pixel 0 first like the costs: float addition is
    // monotonic, so each bound stays at or below every error it bounds.
    struct Bounded {
        float bound;
        int set;
    };
    std::array<Bounded, kSets> order{};
    for (int s = 0; s < kSets; ++s) {
        const SlotSet& set = kSetsOfSlots[static_cast<std::size_t>(s)];
        const ZxColor a = ColourOf(set.g, set.c);
        const ZxColor b = ColourOf(set.g, set.d);
        float bound = 0;
        for (int j = 0; j < n; ++j) bound += std::min(rowMin[j][a], rowMin[j][b]);
        order[static_cast<std::size_t>(s)] = {bound, s};
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Bounded& x, const Bounded& y) { return x.bound < y.bound; });

    CellChoice best;
    best.error = std::numeric_limits<float>::infinity();
    for (const Bounded& candidate : order) {
        if (!(candidate.bound < best.error)) break;
        const SlotSet& set = kSetsOfSlots[static_cast<std::size_t>(candidate.set)];
        const ZxColor a = ColourOf(set.g, set.c);
        const ZxColor b = ColourOf(set.g, set.d);
        // acc[r][d]: the error with Screen-1 colours slot r and slot d of r's group.
        alignas(64) float acc[kSlots][8] = {};
        for (int j = 0; j < n; ++j) {
            const float* ra = costs.cost[j][a];
            const float* rb = costs.cost[j][b];
            alignas(64) float m[kSlots];
            for (int slot = 0; slot < kSlots; ++slot) m[slot] = std::min(ra[slot], rb[slot]);
            for (int r = 0; r < kSlots; ++r) {
                const float mr = m[r];
                const float* group = m + 8 * (r / 8);
                float* row = acc[r];
                for (int d = 0; d < 8; ++d) row[d] += std::min(mr, group[d]);
            }
        }
        for (int g = 0; g < 2; ++g)
            for (int c = 0; c < 8; ++c)
                for (int d = c + 1; d < 8; ++d) {
                    const float error = acc[8 * g + c][d];
                    if (error < best.error)
                        best = {CellAttrs{{ScreenPair{a, b}, ScreenPair{ColourOf(g, c), ColourOf(g, d)}}},
                                error};
                }
    }
    return best;
}

}  // namespace glimmer

#include "convert/cell_search.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace glimmer {

namespace {

// The shown colours laid out like a cost table, so that a row is one straight loop.
struct CostLayout {
    float L[kSlots][kSlots];
    float a[kSlots][kSlots];
    float b[kSlots][kSlots];
    float flicker[kSlots][kSlots];  // (L of the Screen-0 colour - L of the Screen-1 colour)^2
};

CostLayout BuildLayout(MixModel model) {
    const ShownColours& shown = Shown(model);
    CostLayout t{};
    for (int u = 0; u < kSlots; ++u) {
        for (int v = 0; v < kSlots; ++v) {
            const ZxColor s0 = kSlotColour[static_cast<std::size_t>(u)];
            const ZxColor s1 = kSlotColour[static_cast<std::size_t>(v)];
            const Oklab& m = shown.mixed[s0][s1];
            t.L[u][v] = m.L;
            t.a[u][v] = m.a;
            t.b[u][v] = m.b;
            const float dL = shown.lightness[s0] - shown.lightness[s1];
            t.flicker[u][v] = dL * dL;
        }
    }
    return t;
}

const CostLayout& Layout(MixModel model) {
    static const CostLayout table = BuildLayout(MixModel::Table);
    static const CostLayout light = BuildLayout(MixModel::Light);
    return model == MixModel::Light ? light : table;
}

struct SwingTable {
    float swing[kSlots][kSlots];
};

SwingTable BuildSwings() {
    const ShownColours& shown = Shown();
    SwingTable t{};
    for (int u = 0; u < kSlots; ++u)
        for (int v = 0; v < kSlots; ++v)
            t.swing[u][v] = Swing(shown, kSlotColour[static_cast<std::size_t>(u)],
                                  kSlotColour[static_cast<std::size_t>(v)]);
    return t;
}

const SwingTable& Swings() {
    static const SwingTable swings = BuildSwings();
    return swings;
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

ZxColor ColourOf(int g, int c) {
    return kSlotColour[static_cast<std::size_t>(8 * g + c)];
}

}  // namespace

float SlotSwing(int u, int v) {
    return Swings().swing[u][v];
}

void BuildCellCosts(const Oklab* pixels, int count, float flickerWeight, CellCosts& costs) {
    CellCostOptions options;
    options.flickerWeight = flickerWeight;
    BuildCellCosts(pixels, count, options, costs);
}

void BuildCellCosts(const Oklab* pixels, int count, const CellCostOptions& options, CellCosts& costs) {
    const CostLayout& t = Layout(options.mix);
    const float flickerWeight = options.flickerWeight;
    const float hue = 1.0f + options.hueWeight;
    const bool plain = options.hueWeight == 0.0f;
    costs.count = count;
    for (int j = 0; j < count; ++j) {
        const Oklab p = pixels[j];
        for (int u = 0; u < kSlots; ++u) {
            float* row = costs.cost[j][u];
            for (int v = 0; v < kSlots; ++v) {
                const float dL = p.L - t.L[u][v];
                const float da = p.a - t.a[u][v];
                const float db = p.b - t.b[u][v];
                const float distance =
                    plain ? dL * dL + da * da + db * db : dL * dL + hue * (da * da + db * db);
                row[v] = distance + flickerWeight * t.flicker[u][v];
            }
        }
    }
}

float CellError(const CellCosts& costs, const CellAttrs& attrs) {
    const int p0 = SlotOf(attrs.screen[0].paper), i0 = SlotOf(attrs.screen[0].ink);
    const int p1 = SlotOf(attrs.screen[1].paper), i1 = SlotOf(attrs.screen[1].ink);
    float sum = 0;
    for (int j = 0; j < costs.count; ++j) {
        const auto& t = costs.cost[j];
        sum += std::min(std::min(t[p0][p1], t[p0][i1]), std::min(t[i0][p1], t[i0][i1]));
    }
    return sum;
}

int BestMix(const CellCosts& costs, int j, const CellAttrs& attrs) {
    const ShownColours& shown = Shown();
    int best = 0;
    float bestCost = std::numeric_limits<float>::infinity();
    float bestSwing = 0;
    float bestLead = 0;
    for (int k = 0; k < 4; ++k) {
        const ZxColor s0 = (k & 1) ? attrs.screen[0].ink : attrs.screen[0].paper;
        const ZxColor s1 = (k & 2) ? attrs.screen[1].ink : attrs.screen[1].paper;
        const float cost = costs.at(j, s0, s1);
        const float lead = shown.lightness[s0] - shown.lightness[s1];
        const float swing = SlotSwing(SlotOf(s0), SlotOf(s1));
        if (cost < bestCost ||
            (cost == bestCost && (swing < bestSwing || (swing == bestSwing && lead > bestLead)))) {
            best = k;
            bestCost = cost;
            bestSwing = swing;
            bestLead = lead;
        }
    }
    return best;
}

float CellFlicker(const CellCosts& costs, const CellAttrs& attrs) {
    const int p[2] = {SlotOf(attrs.screen[0].paper), SlotOf(attrs.screen[0].ink)};
    const int q[2] = {SlotOf(attrs.screen[1].paper), SlotOf(attrs.screen[1].ink)};
    const SwingTable& swings = Swings();
    float sum = 0;
    for (int j = 0; j < costs.count; ++j) {
        const auto& t = costs.cost[j];
        float bestCost = std::numeric_limits<float>::infinity();
        float bestSwing = 0;
        for (int k = 0; k < 4; ++k) {
            const int u = p[k & 1], v = q[(k >> 1) & 1];
            const float cost = t[u][v];
            const float swing = swings.swing[u][v];
            if (cost < bestCost || (cost == bestCost && swing < bestSwing)) {
                bestCost = cost;
                bestSwing = swing;
            }
        }
        sum += bestSwing;
    }
    return sum;
}

namespace {
// Less error, or as much with less flicker.
bool Better(float error, float flicker, const CellChoice& than) {
    return error < than.error || (error == than.error && flicker < than.flicker);
}
}  // namespace

CellChoice SearchCellExhaustive(const CellCosts& costs) {
    static const std::vector<ScreenPair> pairs = AllScreenPairs();
    CellChoice best;
    best.error = std::numeric_limits<float>::infinity();
    for (const ScreenPair& p0 : pairs) {
        for (const ScreenPair& p1 : pairs) {
            const CellAttrs attrs{{p0, p1}};
            const float error = CellError(costs, attrs);
            if (error > best.error) continue;
            const float flicker = CellFlicker(costs, attrs);
            if (Better(error, flicker, best)) best = {attrs, error, flicker};
        }
    }
    return best;
}

namespace {

// Four lanes side by side (one SSE register, or two NEON ones): min and add are exact in
// every lane, so the sums are the same floats the plain search adds up.
typedef float Lanes __attribute__((vector_size(16)));

inline Lanes Load(const float* p) {
    Lanes v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline Lanes Min(Lanes a, Lanes b) {
    return a < b ? a : b;
}
inline Lanes Broadcast(float x) {
    return Lanes{x, x, x, x};
}

// The Screen-0 set {c, d} of group g0 with the Screen-1 sets of group g.
struct Candidate {
    float bound;
    int g0, c, d, g;
};

}  // namespace

CellChoice SearchCell(const CellCosts& costs, Ties ties) {
    const int n = costs.count;
    // bound[g0][g][c][d]: every pixel at its best Screen-1 colour of group g under the
    // Screen-0 colours c and d of group g0; lanes d = 0..3 and 4..7. Summed pixel 0 first
    // like the errors: float addition is monotonic, so no bound exceeds an error it bounds.
    Lanes bound[2][2][8][2] = {};
    for (int j = 0; j < n; ++j) {
        // best[g][u]: the pixel's cheapest cost with Screen-0 slot u and a Screen-1 colour
        // of group g (the table is symmetric, so a column is a row).
        alignas(16) float best[2][kSlots];
        for (int g = 0; g < 2; ++g)
            for (int q = 0; q < kSlots; q += 4) {
                Lanes m = Load(&costs.cost[j][8 * g][q]);
                for (int t = 1; t < 8; ++t) m = Min(m, Load(&costs.cost[j][8 * g + t][q]));
                __builtin_memcpy(&best[g][q], &m, sizeof m);
            }
        for (int g0 = 0; g0 < 2; ++g0)
            for (int g = 0; g < 2; ++g) {
                const float* m = best[g] + 8 * g0;
                const Lanes low = Load(m);
                const Lanes high = Load(m + 4);
                for (int c = 0; c < 8; ++c) {
                    const Lanes mc = Broadcast(m[c]);
                    bound[g0][g][c][0] += Min(mc, low);
                    bound[g0][g][c][1] += Min(mc, high);
                }
            }
    }
    std::array<Candidate, 2 * 2 * 28> candidates{};
    int count = 0;
    for (int g0 = 0; g0 < 2; ++g0)
        for (int c = 0; c < 8; ++c)
            for (int d = c + 1; d < 8; ++d)
                for (int g = 0; g < 2; ++g)
                    candidates[static_cast<std::size_t>(count++)] = {bound[g0][g][c][d / 4][d % 4], g0, c, d,
                                                                     g};

    // Best bound first; a bound above the best error found cannot hold a better one, a
    // bound equal to it only a tie that may flicker less. Few candidates survive the
    // first, so picking the least each time beats a sort.
    constexpr float kDone = std::numeric_limits<float>::infinity();
    const bool steadiest = ties == Ties::Steadiest;
    CellChoice result;
    result.error = kDone;
    for (;;) {
        int pick = -1;
        for (int k = 0; k < count; ++k) {
            const float bound = candidates[static_cast<std::size_t>(k)].bound;
            if (bound < kDone && (bound < result.error || (steadiest && bound == result.error)) &&
                (pick < 0 || bound < candidates[static_cast<std::size_t>(pick)].bound))
                pick = k;
        }
        if (pick < 0) break;
        const Candidate cand = candidates[static_cast<std::size_t>(pick)];
        candidates[static_cast<std::size_t>(pick)].bound = kDone;
        const int ua = 8 * cand.g0 + cand.c;
        const int ub = 8 * cand.g0 + cand.d;
        // acc[c][d]: the error with Screen-1 colours c and d of group g, all 64 summed side
        // by side.
        Lanes acc[8][2] = {};
        for (int j = 0; j < n; ++j) {
            const float* ra = &costs.cost[j][ua][8 * cand.g];
            const float* rb = &costs.cost[j][ub][8 * cand.g];
            const Lanes low = Min(Load(ra), Load(rb));
            const Lanes high = Min(Load(ra + 4), Load(rb + 4));
            alignas(16) float m[8];
            __builtin_memcpy(m, &low, sizeof low);
            __builtin_memcpy(m + 4, &high, sizeof high);
            for (int c = 0; c < 8; ++c) {
                const Lanes mc = Broadcast(m[c]);
                acc[c][0] += Min(mc, low);
                acc[c][1] += Min(mc, high);
            }
        }
        for (int c = 0; c < 8; ++c)
            for (int d = c + 1; d < 8; ++d) {
                const float error = acc[c][d / 4][d % 4];
                if (error > result.error || (!steadiest && error == result.error)) continue;
                const CellAttrs attrs{{ScreenPair{ColourOf(cand.g0, cand.c), ColourOf(cand.g0, cand.d)},
                                       ScreenPair{ColourOf(cand.g, c), ColourOf(cand.g, d)}}};
                if (!steadiest) {
                    result = {attrs, error, 0};
                    continue;
                }
                const float flicker = CellFlicker(costs, attrs);
                if (Better(error, flicker, result)) result = {attrs, error, flicker};
            }
    }
    return result;
}

}  // namespace glimmer

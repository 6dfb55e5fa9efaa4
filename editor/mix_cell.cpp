#include "editor/mix_cell.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace glimmer {

namespace {

// Any choice that shows every held pixel beats every choice that does not: the costs of
// the other pixels are squared OKLab distances, well below 1 each.
constexpr float kUnshown = 1.0e6f;

using CostRow = float[kSlots][kSlots];

// 0 where the slot pair shows `mix` exactly, kUnshown elsewhere. Mixes are compared as
// the display colours of the mix table, so that every pair showing the colour will do.
void HeldRow(Rgb mix, CostRow& row) {
    for (int u = 0; u < kSlots; ++u)
        for (int v = 0; v < kSlots; ++v)
            row[u][v] = MixTable[kSlotColour[static_cast<std::size_t>(u)]]
                                [kSlotColour[static_cast<std::size_t>(v)]] == mix
                            ? 0.0f
                            : kUnshown;
}

// The tables are large; each thread keeps its own.
CellCosts& CellScratch() {
    static thread_local CellCosts costs;
    return costs;
}
CellCosts& ProbeScratch() {
    static thread_local CellCosts costs;
    return costs;
}

// Whether one cell can show all of `mixes` at once, asked of the same search.
bool CanShowAll(const std::vector<Rgb>& mixes) {
    if (mixes.size() > 4) return false;
    if (mixes.size() == 1) return IsShowableMix(mixes[0]);
    CellCosts& probe = ProbeScratch();
    probe.count = static_cast<int>(mixes.size());
    for (std::size_t k = 0; k < mixes.size(); ++k) HeldRow(mixes[k], probe.cost[k]);
    return SearchCell(probe).error < kUnshown;
}

}  // namespace

Oklab MixOklab(unsigned a, unsigned b) {
    if (a < kZxColourCount && b < kZxColourCount) return Shown().mixed[a][b];
    return OklabOf(kInvalidColour);
}

bool IsShowableMix(Rgb mix) {
    for (int a = 0; a < kZxColourCount; ++a)
        for (int b = 0; b < kZxColourCount; ++b)
            if (MixTable[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] == mix) return true;
    return false;
}

MixCellResult SolveMixCell(const Oklab* before, int count, std::span<const HeldMix> held) {
    // The held mixes, newest first by their newest pixel.
    std::vector<HeldMix> byAge(held.begin(), held.end());
    std::sort(byAge.begin(), byAge.end(),
              [](const HeldMix& x, const HeldMix& y) { return x.order > y.order; });
    std::vector<Rgb> distinct;
    for (const HeldMix& h : byAge)
        if (std::find(distinct.begin(), distinct.end(), h.mix) == distinct.end()) distinct.push_back(h.mix);
    // The newest mixes win: take them while the cell can still show every one taken.
    std::vector<Rgb> taken;
    for (Rgb mix : distinct) {
        taken.push_back(mix);
        if (!CanShowAll(taken)) {
            taken.pop_back();
            break;
        }
    }

    MixCellResult result;
    result.allHeld = taken.size() == distinct.size();
    CellCosts& costs = CellScratch();
    BuildCellCosts(before, count, 0.0f, costs);
    CostRow rows[4];
    for (std::size_t k = 0; k < taken.size(); ++k) HeldRow(taken[k], rows[k]);
    for (const HeldMix& h : held) {
        const auto it = std::find(taken.begin(), taken.end(), h.mix);
        if (it == taken.end() || h.pixel < 0 || h.pixel >= count) continue;
        std::memcpy(costs.cost[h.pixel], rows[it - taken.begin()], sizeof(CostRow));
    }
    const CellChoice choice = SearchCell(costs);
    result.attrs = choice.attrs;
    result.error = choice.error;
    for (int j = 0; j < count; ++j)
        result.shown[static_cast<std::size_t>(j)] =
            static_cast<std::uint8_t>(BestMix(costs, j, choice.attrs));
    return result;
}

}  // namespace glimmer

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
struct HeldRows {
    std::vector<Rgb> mixes;  // every colour the mix table holds, ascending
    std::vector<std::array<float, kSlots * kSlots>> rows;
    HeldRows() {
        for (int a = 0; a < kZxColourCount; ++a)
            for (int b = 0; b < kZxColourCount; ++b)
                mixes.push_back(MixTable[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]);
        std::sort(mixes.begin(), mixes.end());
        mixes.erase(std::unique(mixes.begin(), mixes.end()), mixes.end());
        rows.resize(mixes.size());
        for (std::size_t k = 0; k < mixes.size(); ++k)
            for (int u = 0; u < kSlots; ++u)
                for (int v = 0; v < kSlots; ++v)
                    rows[k][static_cast<std::size_t>(kSlots * u + v)] =
                        MixTable[kSlotColour[static_cast<std::size_t>(u)]]
                                [kSlotColour[static_cast<std::size_t>(v)]] == mixes[k]
                            ? 0.0f
                            : kUnshown;
    }
};
const HeldRows& TheHeldRows() {
    static const HeldRows rows;
    return rows;
}

void HeldRow(Rgb mix, CostRow& row) {
    const HeldRows& t = TheHeldRows();
    const auto it = std::lower_bound(t.mixes.begin(), t.mixes.end(), mix);
    if (it == t.mixes.end() || *it != mix) {
        // No pair shows it.
        for (auto& r : row)
            for (float& c : r) c = kUnshown;
        return;
    }
    std::memcpy(row, t.rows[static_cast<std::size_t>(it - t.mixes.begin())].data(), sizeof(CostRow));
}

// Whether one cell can show all of `mixes` at once, asked of the same search.
bool CanShowAll(const std::vector<Rgb>& mixes, CellCosts& probe) {
    if (mixes.size() > 4) return false;
    if (mixes.size() == 1) return IsShowableMix(mixes[0]);
    probe.count = static_cast<int>(mixes.size());
    for (std::size_t k = 0; k < mixes.size(); ++k) HeldRow(mixes[k], probe.cost[k]);
    return SearchCell(probe, Ties::First).error < kUnshown;
}

}  // namespace

Oklab MixOklab(unsigned a, unsigned b) {
    if (a < kZxColourCount && b < kZxColourCount) return Shown().mixed[a][b];
    return OklabOf(kInvalidColour);
}

bool IsShowableMix(Rgb mix) {
    const HeldRows& t = TheHeldRows();
    return std::binary_search(t.mixes.begin(), t.mixes.end(), mix);
}

namespace {

// The cell's problem in few rows: pixels of one colour before are one row, its costs
// times their number (the least of four costs scales with them), and each held mix is
// one row. A cell shows at most four colours, so there are at most eight rows.
struct CompactCell {
    int rowOf[kMaxCellPixels];  // each pixel's row
};

CellChoice SolveCompact(const Oklab* before, int count, std::span<const HeldMix> held,
                        const std::vector<Rgb>& taken, CompactCell& compact, CellCosts& costs) {
    int heldRow[kMaxCellPixels];
    std::fill(heldRow, heldRow + count, -1);
    for (const HeldMix& h : held) {
        if (h.pixel < 0 || h.pixel >= count) continue;
        const auto it = std::find(taken.begin(), taken.end(), h.mix);
        if (it != taken.end()) heldRow[h.pixel] = static_cast<int>(it - taken.begin());
    }
    Oklab targets[kMaxCellPixels];
    float weight[kMaxCellPixels];
    int n = 0;
    for (int j = 0; j < count; ++j) {
        if (heldRow[j] >= 0) continue;
        const Oklab& t = before[j];
        int k = 0;
        while (k < n && !(targets[k].L == t.L && targets[k].a == t.a && targets[k].b == t.b)) ++k;
        if (k == n) {
            targets[n] = t;
            weight[n++] = 0;
        }
        weight[k] += 1;
        compact.rowOf[j] = k;
    }
    BuildCellCosts(targets, n, 0.0f, costs);
    for (int k = 0; k < n; ++k)
        for (auto& row : costs.cost[k])
            for (float& c : row) c *= weight[k];
    for (std::size_t k = 0; k < taken.size(); ++k) HeldRow(taken[k], costs.cost[n + static_cast<int>(k)]);
    costs.count = n + static_cast<int>(taken.size());
    for (int j = 0; j < count; ++j)
        if (heldRow[j] >= 0) compact.rowOf[j] = n + heldRow[j];
    // Any choice of least change will do: the first found, not the steadiest.
    return SearchCell(costs, Ties::First);
}

}  // namespace

MixCellResult SolveMixCell(const Oklab* before, int count, std::span<const HeldMix> held,
                           CellCosts& scratch) {
    // The held mixes, newest first by their newest pixel.
    std::vector<std::pair<std::uint32_t, Rgb>> newest;
    for (const HeldMix& h : held) {
        auto it =
            std::find_if(newest.begin(), newest.end(), [&h](const auto& m) { return m.second == h.mix; });
        if (it == newest.end()) {
            newest.emplace_back(h.order, h.mix);
        } else {
            it->first = std::max(it->first, h.order);
        }
    }
    std::sort(newest.begin(), newest.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<Rgb> distinct;
    distinct.reserve(newest.size());
    for (const auto& m : newest) distinct.push_back(m.second);

    MixCellResult result;
    CompactCell compact{};
    CellCosts* const costs = &scratch;
    CellChoice choice;
    bool solved = false;
    // Mostly the cell can show them all: one search says so.
    if (distinct.size() <= 4) {
        choice = SolveCompact(before, count, held, distinct, compact, *costs);
        solved = choice.error < kUnshown;
    }
    if (!solved) {
        // The newest mixes win: take them while the cell can still show every one taken.
        std::vector<Rgb> taken;
        for (Rgb mix : distinct) {
            taken.push_back(mix);
            if (!CanShowAll(taken, *costs)) {
                taken.pop_back();
                break;
            }
        }
        result.allHeld = false;
        choice = SolveCompact(before, count, held, taken, compact, *costs);
    }
    result.attrs = choice.attrs;
    result.error = choice.error;
    // Pixels of one row show alike.
    std::array<std::uint8_t, kMaxCellPixels + 4> shownOfRow{};
    for (int k = 0; k < costs->count; ++k)
        shownOfRow[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(BestMix(*costs, k, choice.attrs));
    for (int j = 0; j < count; ++j)
        result.shown[static_cast<std::size_t>(j)] = shownOfRow[static_cast<std::size_t>(compact.rowOf[j])];
    return result;
}

}  // namespace glimmer

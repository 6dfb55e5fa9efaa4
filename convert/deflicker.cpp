/*
 * Lowers the lightness difference between the two screens in a finished picture, one attribute
 * cell at a time. For each cell the area touches, the colours shown now are read, turned into a
 * table of costs and given to the cell search, and the answer is written back only if the cell's
 * summed swing falls. Distances are measured in the mix model of the options, while the swing that
 * decides and is reported uses the lightness values of the default one. Tolerance and area are
 * checked before the first write, so a throw leaves the picture as it was.
 */
#include "convert/deflicker.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "convert/cell_search.h"
#include "convert/dither.h"
#include "convert/quality.h"

namespace glimmer {

namespace {

// Flicker counts far above the distance: within the tolerance the steadiest mixes win,
// and of equally steady ones the nearest.
constexpr float kFlickerWeight = 1.0f;

// The cell as its pixels show it now: Screen-0 and Screen-1 colour per pixel, row by row.
struct ShownCell {
    int count = 0;
    ZxColor s0[kMaxCellPixels];
    ZxColor s1[kMaxCellPixels];
};

// On false the cell is only partly filled and its count stops at the offending pixel, so it must
// not be used. The check matters because these colours later index the tables of mixes and
// lightness.
bool ReadCell(const Picture& picture, int column, int top, int rows, ShownCell& cell) {
    cell.count = 0;
    for (int y = top; y < top + rows; ++y)
        for (int x = 8 * column; x < 8 * column + 8; ++x, ++cell.count) {
            cell.s0[cell.count] = ShownScreenColour(picture, 0, x, y);
            cell.s1[cell.count] = ShownScreenColour(picture, 1, x, y);
            // A colour a file may hold but no screen shows: left as it is.
            if (cell.s0[cell.count] >= kZxColourCount || cell.s1[cell.count] >= kZxColourCount) return false;
        }
    return true;
}

float SwingSum(const ShownColours& shown, const ShownCell& cell) {
    float sum = 0;
    for (int j = 0; j < cell.count; ++j) sum += Swing(shown, cell.s0[j], cell.s1[j]);
    return sum;
}

// Costs against the pixels' present mixes, the mixes beyond the tolerance impossible.
void BuildDeflickerCosts(const ShownCell& cell, const DeflickerOptions& o, CellCosts& costs) {
    const ShownColours& shown = Shown(o.mix);
    // Squared once here to compare with squared distances: a tolerance of 0.08 gives 0.0064. A
    // tolerance of 0 still admits mixes that look exactly the same.
    const float limit = o.tolerance * o.tolerance;
    costs.count = cell.count;
    for (int j = 0; j < cell.count; ++j) {
        const Oklab& now = shown.mixed[cell.s0[j]][cell.s1[j]];
        for (int u = 0; u < kSlots; ++u)
            for (int v = 0; v < kSlots; ++v) {
                const Oklab& m = shown.mixed[kSlotColour[static_cast<std::size_t>(u)]]
                                            [kSlotColour[static_cast<std::size_t>(v)]];
                const float d = SquaredDistance(now, m);
                const float swing = SlotSwing(u, v);
                // A mix that keeps the look but swings by 0.5 costs 0.25; one 0.05 away that
                // swings by 0.1 costs 0.0025 + 0.01 = 0.0125 and wins.
                costs.cost[j][u][v] = d > limit ? kImpossibleCost : d + kFlickerWeight * swing * swing;
            }
    }
}

// Each colour in the cell must be the paper or ink of its screen's pair: whatever differs from the
// paper becomes a set bit and so shows as ink.
void WriteCell(Picture& picture, int column, int top, int rows, const CellAttrs& attrs,
               const ShownCell& cell) {
    for (int k = 0; k < 2; ++k) {
        const ScreenPair& pair = attrs.screen[static_cast<std::size_t>(k)];
        Screen& screen = picture.screen(k);
        int j = 0;
        for (int y = top; y < top + rows; ++y) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit, ++j) {
                const ZxColor c = k == 0 ? cell.s0[j] : cell.s1[j];
                if (c != pair.paper) byte |= BitMask[static_cast<std::size_t>(bit)];
            }
            screen.pixel(column, y) = byte;
            screen.setPair(column, y, pair.paper, pair.ink);
        }
    }
}

}  // namespace

DeflickerReport Deflicker(Picture& picture, const Rect& area, const DeflickerOptions& options) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(options.tolerance >= 0.0f && options.tolerance <= kMaxDeflickerTolerance))
        throw std::invalid_argument("tolerance " + std::to_string(options.tolerance) + " is outside 0 .. " +
                                    std::to_string(kMaxDeflickerTolerance));
    const Rect screen{0, 0, kPictureWidth, kPictureHeight};
    const Rect a = area.intersected(screen);
    if (a.empty()) throw std::invalid_argument("the area holds no pixel of the picture");

    const ShownColours& lights = Shown();
    const int h = picture.CharHeight;
    DeflickerReport report;
    double before = 0, after = 0;
    int pixels = 0;
    const auto costs = std::make_unique<CellCosts>();
    ShownCell cell, next;
    for (int c = a.x / 8; c <= (a.right() - 1) / 8; ++c) {
        const int rows = CellRows(c, h);
        // Starts from the top of the cell that holds the area's first line, so whole cells are
        // solved even where the area cuts through them. The row count is asked per column because
        // it may differ between columns.
        for (int top = CellTop(c, a.y, h); top < a.bottom(); top += rows) {
            const Rect r{8 * c, top, 8, rows};
            report.cells = report.cells.empty() ? r : report.cells.united(r);
            // Cells that cannot be read count here as well, but add nothing to either flicker sum.
            pixels += 8 * rows;
            const bool readable = ReadCell(picture, c, top, rows, cell);
            const float was = readable ? SwingSum(lights, cell) : 0.0f;
            before += was;
            if (!readable) continue;
            BuildDeflickerCosts(cell, options, *costs);
            const CellChoice choice = SearchCell(*costs);
            float now = was;
            // At this cost or above, no choice of attributes keeps every pixel within the
            // tolerance, and the cell stays as it is.
            if (choice.error < kImpossibleCost) {
                next.count = cell.count;
                for (int j = 0; j < cell.count; ++j) {
                    const int k = BestMix(*costs, j, choice.attrs);
                    next.s0[j] = Screen0Colour(choice.attrs, k);
                    next.s1[j] = Screen1Colour(choice.attrs, k);
                }
                const float steadier = SwingSum(lights, next);
                // The search minimises squared swings plus distance, not this sum, so its answer
                // can be worse here: swings of 0.3 and 0.3 have smaller squares than 0 and 0.5,
                // yet add up to more.
                if (steadier < was) {
                    WriteCell(picture, c, top, rows, choice.attrs, next);
                    ++report.cellsChanged;
                    now = steadier;
                }
            }
            after += now;
        }
    }
    report.flickerBefore = before / pixels;
    report.flickerAfter = after / pixels;
    return report;
}

}  // namespace glimmer

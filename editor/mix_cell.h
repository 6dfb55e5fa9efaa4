// The mixed-colour brush's choice for one cell: which colours both screens take and which
// bits every pixel gets, so that the pixels painted show exactly their mixes and every
// other pixel stays as close as it can to the mix it showed before. The measure and the
// search are the image converter's (summed squared OKLab distance, exact cell search).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "convert/cell_search.h"
#include "model/zx_colors.h"

namespace glimmer {

// A pixel that must show `mix`; a larger `order` was painted later.
struct HeldMix {
    int pixel = 0;  // index in the cell, line by line, leftmost first
    Rgb mix = kBlack;
    std::uint32_t order = 0;
};

struct MixCellResult {
    CellAttrs attrs;
    // Per pixel, which of the four colours it shows: bit 0 the Screen-0 ink, bit 1 the
    // Screen-1 ink (as BestMix gives it).
    std::array<std::uint8_t, kMaxCellPixels> shown{};
    // Every held pixel shows its mix. When the cell cannot show all the held mixes, the
    // mixes are taken newest first while the cell can still show all those taken, and
    // pixels of the others are treated like the rest.
    bool allHeld = true;
    float error = 0;  // over the pixels not held
};

// The OKLab colour the converter measures for Screen-0 colour a and Screen-1 colour b;
// colours that do not exist measure as the invalid colour.
Oklab MixOklab(unsigned a, unsigned b);

// Whether the pixel mix `mix` is what some cell pair shows: any screen pair of colours whose
// MixTable entry is exactly it.
bool IsShowableMix(Rgb mix);

// The cell of `count` pixels whose mixes before were `before`, with the pixels of `held`
// (each pixel at most once) that must show their mixes, worked out in a table of the
// caller's (it is large).
MixCellResult SolveMixCell(const Oklab* before, int count, std::span<const HeldMix> held, CellCosts& scratch);

}  // namespace glimmer

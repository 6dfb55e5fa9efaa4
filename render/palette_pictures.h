// The three palette pictures, drawn from the colour tables: every cell one flat
// 16 x 16 colour.
#pragma once

#include "render/image.h"

namespace glimmer {

constexpr int kPaletteCell = 16;

// 240 x 16: cell c shows ZxRgb[c].
Image MakeZxPaletteStrip();
// 240 x 240: cell (column a, row b) shows MixTable[a][b].
Image MakeFullPalette();
// 144 x 48: cell (c, r) shows the mix of the normal colours of BorderTable pair (c, r).
Image MakeBorderPalette();

}  // namespace glimmer

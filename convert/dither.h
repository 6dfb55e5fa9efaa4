// How a pixel picks one of its cell's four shown colours when the picture is dithered.
#pragma once

#include "convert/cell_search.h"
#include "convert/colour_space.h"

namespace glimmer {

// The colour of mix k (bit 0 the Screen-0 ink, bit 1 the Screen-1 ink) under attrs.
inline ZxColor Screen0Colour(const CellAttrs& attrs, int k) {
    return (k & 1) ? attrs.screen[0].ink : attrs.screen[0].paper;
}
inline ZxColor Screen1Colour(const CellAttrs& attrs, int k) {
    return (k & 2) ? attrs.screen[1].ink : attrs.screen[1].paper;
}

// The Bayer matrix of size 4 or 8 at (x, y), as a threshold in 0..1.
float BayerThreshold(int size, int x, int y);

// Ordered dither: the two shown colours whose blend (in linear light) comes nearest the
// pixel, and of those the one the threshold picks by the blend's share.
int OrderedMix(const LinearRgb& pixel, const CellAttrs& attrs, float threshold,
               MixModel model = MixModel::Table);

// The mix nearest in OKLab, with the flicker term; among equal costs the one of least
// swing, then the lighter Screen-0 colour.
int NearestMix(const Oklab& pixel, const CellAttrs& attrs, float flickerWeight);
int NearestMix(const Oklab& pixel, const CellAttrs& attrs, const CellCostOptions& options);

// The same among every distinct mixed colour, each at the least swing a pair gives it:
// what a pixel would show if its cell could show anything. Returns its index in
// Shown(options.mix).distinct.
int NearestFreeMix(const Oklab& pixel, const CellCostOptions& options);

// The cost BuildCellCosts gives a pixel shown as `shown` with the flicker term `swing`.
inline float MixCost(const Oklab& pixel, const Oklab& shown, float swing, const CellCostOptions& options) {
    const float dL = pixel.L - shown.L;
    const float da = pixel.a - shown.a;
    const float db = pixel.b - shown.b;
    const float distance = options.hueWeight == 0.0f
                               ? dL * dL + da * da + db * db
                               : dL * dL + (1.0f + options.hueWeight) * (da * da + db * db);
    return distance + options.flickerWeight * swing * swing;
}

}  // namespace glimmer

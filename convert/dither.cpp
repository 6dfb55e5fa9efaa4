/*
 * Chooses the mix of Screen-0 and Screen-1 colours that a pixel shows, either by a threshold
 * between two of its cell's mixes or by the lowest cost. The ordered choice works in linear light,
 * the nearest ones in OKLab through a shared cost. Within a cell the answer is a mix number from 0
 * to 3, whereas the free search answers with an index into the list of distinct mixes.
 */
#include "convert/dither.h"

#include <limits>

namespace glimmer {

// The size must be a power of two; only the low bits of x and y count, so the pattern repeats. For
// size 4, x = 1 and y = 0 give digits 2 and 0, index 8 and threshold 8.5 / 16 = 0.53125. The added
// half keeps results strictly between 0 and 1.
float BayerThreshold(int size, int x, int y) {
    // The recursive index matrix: the finest bit of x and y picks the most significant
    // digit, from the 2 x 2 matrix [0 2; 3 1].
    int index = 0;
    for (int bit = 1; bit < size; bit *= 2) {
        const int bx = (x & bit) ? 1 : 0;
        const int by = (y & bit) ? 1 : 0;
        index = 4 * index + (((bx ^ by) << 1) | by);
    }
    return (static_cast<float>(index) + 0.5f) / static_cast<float>(size * size);
}

// Finds the pair of mixes whose connecting segment passes closest to the pixel; the share is how
// far along it the closest point lies. A pixel a quarter of the way from u to v shows v at the 4
// of 16 Bayer thresholds below 0.25.
int OrderedMix(const LinearRgb& p, const CellAttrs& attrs, float threshold, MixModel model) {
    const ShownColours& shown = Shown(model);
    LinearRgb q[4];
    for (int k = 0; k < 4; ++k) q[k] = shown.linear(Screen0Colour(attrs, k), Screen1Colour(attrs, k));
    int bestLow = 0;
    int bestHigh = 0;
    float bestShare = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int u = 0; u < 4; ++u) {
        for (int v = u; v < 4; ++v) {
            const float er = q[v].r - q[u].r;
            const float eg = q[v].g - q[u].g;
            const float eb = q[v].b - q[u].b;
            const float length = er * er + eg * eg + eb * eb;
            float share = 0;
            // Equal mixes, as when u is v or paper equals ink, have no direction to project on and
            // would divide by zero.
            if (length > 0) {
                share = ((p.r - q[u].r) * er + (p.g - q[u].g) * eg + (p.b - q[u].b) * eb) / length;
                share = share < 0 ? 0 : (share > 1 ? 1 : share);
            }
            const float dr = q[u].r + share * er - p.r;
            const float dg = q[u].g + share * eg - p.g;
            const float db = q[u].b + share * eb - p.b;
            const float distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                bestLow = u;
                bestHigh = v;
                bestShare = share;
            }
        }
    }
    return bestShare > threshold ? bestHigh : bestLow;
}

// Everything but the flicker weight keeps its default, the mix model included.
int NearestMix(const Oklab& pixel, const CellAttrs& attrs, float flickerWeight) {
    CellCostOptions options;
    options.flickerWeight = flickerWeight;
    return NearestMix(pixel, attrs, options);
}

int NearestMix(const Oklab& pixel, const CellAttrs& attrs, const CellCostOptions& options) {
    const ShownColours& shown = Shown(options.mix);
    int best = 0;
    float bestCost = std::numeric_limits<float>::infinity();
    float bestSwing = 0;
    float bestLead = 0;
    for (int k = 0; k < 4; ++k) {
        const ZxColor s0 = Screen0Colour(attrs, k);
        const ZxColor s1 = Screen1Colour(attrs, k);
        const float lead = shown.lightness[s0] - shown.lightness[s1];
        const float swing = lead < 0 ? -lead : lead;
        const float cost = MixCost(pixel, shown.mixed[s0][s1], swing, options);
        // Equal costs are common, since swapping the screens' colours can leave the mix unchanged.
        // The smaller swing then wins, then the lighter Screen-0 colour, then the lower number.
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

// The result indexes the distinct mixes and is not a cell's mix number. Of equal costs the first
// in the list wins.
int NearestFreeMix(const Oklab& pixel, const CellCostOptions& options) {
    const ShownColours& shown = Shown(options.mix);
    int best = 0;
    float bestCost = std::numeric_limits<float>::infinity();
    for (int i = 0; i < shown.distinctCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const float cost = MixCost(pixel, shown.distinct[at], shown.distinctSwing[at], options);
        if (cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

}  // namespace glimmer

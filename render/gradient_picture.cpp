/*
 * Paints the swatches while noting their pixels in a coverage grid, then draws the outline from
 * that grid.
 */
#include "render/gradient_picture.h"

namespace glimmer {

Image MakeGradientPalette() {
    Image img(kGradientWidth, kGradientHeight, kBlack);
    // Where the swatches are, to lay the outline round their union.
    std::array<std::array<bool, kGradientWidth>, kGradientHeight> covered{};
    for (const GradientSwatch& s : GradientLayout) {
        const Rect r{GradientSwatchLeft(s.column), GradientSwatchTop(s.row), kGradientSwatch,
                     kGradientSwatch};
        img.fill(r, GradientSwatchColour(MixTable[s.a][s.b]));
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                covered[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
    }
    // Asks the grid and not the image, since a black swatch has the outline's own colour. The
    // range test comes first because a negative index would become a huge one in the cast.
    const auto isCovered = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kGradientWidth && y < kGradientHeight &&
               covered[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < kGradientHeight; ++y) {
        for (int x = 0; x < kGradientWidth; ++x) {
            if (isCovered(x, y)) continue;
            // Diagonal neighbours count, so corners close. Outline pixels never enter the grid,
            // which keeps the ring one pixel thick: beside a swatch in column 0, which starts at x
            // = 2, x = 1 is outlined and x = 0 stays black.
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx) touches = isCovered(x + dx, y + dy);
            if (touches) img.setPixel(x, y, kGradientOutline);
        }
    }
    return img;
}

}  // namespace glimmer

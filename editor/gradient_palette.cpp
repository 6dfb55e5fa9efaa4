/*
 * Finds the gradient swatch under a mouse press and blinks the matching cells of the full palette.
 * GradientPaletteMouseDown collects the cells and sets the timer flag; GradientBlinkTick then
 * paints one step per call and counts down until it clears the flag. Both share the hits, their
 * count and the countdown in the editor's gradient state.
 */
#include "editor/gradient_palette.h"

#include "editor/palette_controller.h"

namespace glimmer {

namespace {

constexpr int kCell = 16;

void FillHits(Editor& e, Rgb colour) {
    const GradientState& g = e.gradient;
    for (int i = 0; i < g.hitCount; ++i)
        e.palettes.Img_Palette_full.fill({g.GradientHits[static_cast<std::size_t>(i)].x,
                                          g.GradientHits[static_cast<std::size_t>(i)].y, kCell, kCell},
                                         colour);
}

}  // namespace

void GradientPaletteMouseDown(Editor& e, int x, int y) {
    GradientState& g = e.gradient;
    // A press during a blink may find the cells white, so each is refilled from the table before
    // the hits are replaced; a cell at 48, 32 takes MixTable entry 3, 2.
    if (g.Timer_GradPal) {
        g.Timer_GradPal = false;
        for (int i = 0; i < g.hitCount; ++i) {
            const Point p = g.GradientHits[static_cast<std::size_t>(i)];
            e.palettes.Img_Palette_full.fill(
                {p.x, p.y, kCell, kCell},
                MixTable.At(static_cast<unsigned>(p.x / kCell), static_cast<unsigned>(p.y / kCell)));
        }
        DrawFullPaletteMarkers(e);
    }
    g.hitCount = 0;
    g.BlinkCountdown = kBlinkTicks;
    // Row by row, then column by column; swatches do not overlap, so every hit
    // belongs to the one swatch under the point, at most eight cells.
    for (int r = 0; r < kZxColourCount; ++r) {
        for (int c = 0; c < kZxColourCount; ++c) {
            // The swatch tables run column by column: column 2, row 3 is entry 33.
            const std::size_t i = static_cast<std::size_t>(15 * c + r);
            const int sx = GradientSwatchX[i], sy = GradientSwatchY[i];
            if (x >= sx && x < sx + kGradientSwatch && y >= sy && y < sy + kGradientSwatch &&
                g.hitCount < static_cast<int>(g.GradientHits.size())) {
                g.GradientHits[static_cast<std::size_t>(g.hitCount++)] = {kCell * c, kCell * r};
            }
        }
    }
    g.Timer_GradPal = g.hitCount > 0;
}

void GradientBlinkTick(Editor& e) {
    GradientState& g = e.gradient;
    if (g.hitCount == 0) {
        g.Timer_GradPal = false;
        return;
    }
    if (g.BlinkCountdown == kBlinkTicks) {
        // The true colour, away from any marker.
        g.BlinkColour = e.palettes.Img_Palette_full.pixel(g.GradientHits[0].x + 2, g.GradientHits[0].y + 2);
    }
    if (g.BlinkCountdown == 0) {
        g.Timer_GradPal = false;
        return;
    }
    // Odd counts paint the true colour, so the last step, at count 1, leaves the cells restored,
    // and the next call stops the timer.
    FillHits(e, g.BlinkCountdown % 2 == 0 ? kWhite : g.BlinkColour);
    DrawFullPaletteMarkers(e);
    --g.BlinkCountdown;
}

}  // namespace glimmer

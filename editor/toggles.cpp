/*
 * Flips window, view and editing switches in the editor's state and does the follow-up each kind
 * needs. Grid and mix-model changes rebuild the canvas, while edit-flag and brush changes forget
 * the last paint position instead.
 */
#include "editor/toggles.h"

#include <algorithm>

#include "editor/corrector.h"
#include "editor/mouse_tools.h"
#include "editor/picture_commands.h"
#include "editor/preview.h"
#include "editor/refresh.h"

namespace glimmer {

void ToggleFullPaletteWindow(Editor& e) {
    e.windows.Panel_Color = !e.windows.Panel_Color;
}
void ToggleBorderPaletteWindow(Editor& e) {
    e.windows.Panel_Border = !e.windows.Panel_Border;
}

// Each toggle runs only while its window is hidden, since toggling a shown window would hide it.
void ShowAllToolWindows(Editor& e) {
    WindowState& w = e.windows;
    if (!w.Panel_Color) ToggleFullPaletteWindow(e);
    if (!w.Panel_Border) ToggleBorderPaletteWindow(e);
    if (!w.Panel_Preview) TogglePreviewWindow(e);
    if (!w.Panel_ZoomPreview) ToggleZoomPreviewWindow(e);
    if (!w.Panel_Corrector) ShowHideCorrector(e);
}

void ToggleCharGrid(Editor& e) {
    e.view.CharGridOn = !e.view.CharGridOn;
    RefreshCanvas(e, true);
}

void TogglePixelGrid(Editor& e) {
    e.view.PixelGridOn = !e.view.PixelGridOn;
    RefreshCanvas(e, true);
}

void SetMixModel(Editor& e, MixModel model) {
    // Choosing the current model again skips the canvas rebuild.
    if (e.view.mixModel == model) return;
    e.view.mixModel = model;
    RefreshCanvas(e, true);
    RefreshStatusSwatches(e);
}

void TogglePixFlag(Editor& e) {
    e.mode.pix = !e.mode.pix;
    ForgetLastPaintPosition(e);
}

void ToggleRgbFlag(Editor& e) {
    e.mode.rgb = !e.mode.rgb;
    ForgetLastPaintPosition(e);
}

void ToggleMixFlag(Editor& e) {
    e.mode.mix = !e.mode.mix;
    ForgetLastPaintPosition(e);
}

void ChangeBrushSize(Editor& e, int step) {
    // The sum is clamped, so a step of any sign fits: size 7 with step 3 gives 8, size 1 with step
    // -1 stays 1.
    e.brush.size = std::clamp(e.brush.size + step, 1, 8);
    ForgetLastPaintPosition(e);
}

void ToggleBrushShape(Editor& e) {
    e.brush.round = !e.brush.round;
    ForgetLastPaintPosition(e);
}

}  // namespace glimmer

// The switches of the tool bar and the keyboard that belong to no other window: the
// two palette windows, the two grids and the two edit flags.
#pragma once

#include "editor/editor.h"

namespace glimmer {

void ToggleFullPaletteWindow(Editor& e);
void ToggleBorderPaletteWindow(Editor& e);
// Every tool window that is hidden is shown, drawn as its own toggle draws it: the two
// palette windows, the preview, the zoom preview and the corrector.
void ShowAllToolWindows(Editor& e);
// The grids are drawn over the canvas, so the canvas is rebuilt.
void ToggleCharGrid(Editor& e);
void TogglePixelGrid(Editor& e);
// "Mix: table" and "Mix: light": the picture is shown again in that mix model.
void SetMixModel(Editor& e, MixModel model);
// Only what painting writes changes: nothing is redrawn.
void TogglePixFlag(Editor& e);
void ToggleRgbFlag(Editor& e);
void ToggleMixFlag(Editor& e);
// The brush of the Pencil and the Line: one pixel smaller or larger (1 to 8), square or round.
void ChangeBrushSize(Editor& e, int step);
void ToggleBrushShape(Editor& e);

}  // namespace glimmer

// The colour corrector, toolkit-free: both screens apart at 2:1, the chosen cell with
// its colours and its enlarged neighbourhood, the animated frame laid around it, and
// the exchange of the cell between the screens. The window only delivers clicks and
// shows the images drawn here.
#pragma once

#include "editor/editor.h"

namespace glimmer {

// The chosen cell, kept inside the picture: a row chosen at a small char height lies
// past the last line after a larger one, so it is clamped to the last row.
int CorrectorLastRow(int charHeight);
void ClampCorrectorCell(Editor& e);

// Redraw the four colour strips and both enlarged views for the chosen cell.
void DrawCorrector(Editor& e);

// Lay the marching-ants frame round the chosen cell over both large images at the
// current phase; the Timer1 tick calls it while the corrector is shown.
void DrawCorrectorFrame(Editor& e);

// The frame the corrector window lays over IMGCorrector0 and IMGCorrector1: none while
// the window is hidden or before the timer's first tick since the cell was chosen.
ImageFrames CorrectorFrames(const Editor& e);

// A press at image pixel (x, y) of either large image chooses that cell in both.
void ChooseCorrectorCell(Editor& e, int x, int y);

// Exchange the chosen cell's pixel bytes and attribute pairs between the screens.
void ExchangeCorrectorCell(Editor& e);

// Show or hide the corrector; showing sizes the enlarged views' panels to three cell
// rows and redraws everything.
void ShowHideCorrector(Editor& e);

// Height of PanelCorrChar0/1 for a char height: three cell rows, gaps and border.
constexpr int CorrectorCharPanelHeight(int charHeight) {
    return 12 * charHeight + 4;
}

}  // namespace glimmer

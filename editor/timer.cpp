/*
 * Advances the dash phase before drawing, so the selection frame uses the new value; 12 wraps to
 * 0.
 */
#include "editor/timer.h"

#include "editor/corrector.h"
#include "editor/selection_frame.h"

namespace glimmer {

void Timer1Tick(Editor& e) {
    e.FramePhase = (e.FramePhase + 4) % 16;
    if (e.selection.Active) DrawSelectionFrame(e);
    if (e.windows.Panel_Corrector) DrawCorrectorFrame(e);
}

}  // namespace glimmer

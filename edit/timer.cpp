/*
 * Steps the phase that both animated frames share before redrawing whichever of them is shown.
 */
#include "edit/timer.h"

#include "edit/selection_frame.h"
#include "ui/corrector.h"

namespace glimmer {

void Timer1Tick(Editor& e) {
    e.FramePhase = (e.FramePhase + 4) % 16;
    if (e.selection.Active) DrawSelectionFrame(e);
    if (e.windows.Panel_Corrector) DrawCorrectorFrame(e);
}

}  // namespace glimmer

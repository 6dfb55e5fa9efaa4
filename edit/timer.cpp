#include "edit/timer.h"

#include "edit/selection_frame.h"

namespace glimmer {

void Timer1Tick(Editor& e) {
    e.FramePhase = (e.FramePhase + 4) % 16;
    if (e.selection.Active) DrawSelectionFrame(e);
    if (e.windows.Panel_Corrector) {
        // LEAD: add `DrawCorrectorFrame(e);` here (and #include "ui/corrector.h") once the
        // colour corrector is on main.
    }
}

}  // namespace glimmer

// The 100 ms frame timer: it marches the selection's and the corrector's dashes.
#pragma once

#include "editor/editor.h"

namespace glimmer {

// Advance FramePhase by 4 (it repeats every 16, so every 400 ms), then redraw the
// selection frame when a selection is active and lay the corrector's frame when its
// window is shown.
void Timer1Tick(Editor& e);

}  // namespace glimmer

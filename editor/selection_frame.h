// The selection's marching-ants frame on the editing canvas.
#pragma once

#include "editor/editor.h"

namespace glimmer {

// Let the last frame go (a refresh without re-render) and lay the frame of the active
// selection at the current FramePhase. Nothing when no selection is active.
void DrawSelectionFrame(Editor& e);

}  // namespace glimmer

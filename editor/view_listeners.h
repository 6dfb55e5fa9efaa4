// The views that follow the document by themselves: whatever a change of the picture
// was, the zoom preview and the colour corrector, while shown, show the picture as it
// is now. No command asks them to.
#pragma once

#include "editor/document.h"

namespace glimmer {

struct Editor;

// Bring the zoom preview and the corrector up to date after `change`. Told after the
// render buffers and the canvas were (the editor listens in that order).
void ShowPictureChangeInViews(Editor& e, const PictureChange& change);

}  // namespace glimmer

// Zooming with the wheel keeps the picture pixel under the pointer where it is.
#pragma once

#include "editor/editor.h"
#include "editor/zoom.h"
#include "geometry/geometry.h"

namespace glimmer {

// Zoom to `level` (clamped to 1..4); `viewportPos` is the pointer in the scroll box's
// visible area. Ends with a fresh render.
void ZoomAround(Editor& e, int level, Point viewportPos);
// The same for any place of the zoom walk.
void ZoomAround(Editor& e, ZoomStep step, Point viewportPos);
// One place up (direction > 0) or down the zoom walk, around `viewportPos`.
void WalkZoomAround(Editor& e, int direction, Point viewportPos);

}  // namespace glimmer

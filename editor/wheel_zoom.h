// Zooming with the wheel keeps the picture pixel under the pointer where it is.
#pragma once

#include "editor/editor.h"
#include "geometry/geometry.h"

namespace glimmer {

// Zoom to `level` (clamped to 1..4); `viewportPos` is the pointer in the scroll box's
// visible area. Ends with a fresh render.
void ZoomAround(Editor& e, int level, Point viewportPos);

}  // namespace glimmer

// Zoom commands, centring the canvas in its scroll box, and the picture window's
// maximise/restore switch.
#pragma once

#include "editor/editor.h"

namespace glimmer {

// Zoom level 1..4: sizes, scroll back to the top-left, centre. It does not render;
// callers follow it with RefreshCanvas.
void SetZoom(Editor& e, int level);

// Centre the canvas panel in the scroll box where it is smaller, else put it at 0
// and scroll to 0; width first, then height.
void CentreCanvas(CanvasLayout& layout);

// The scroll box got a new outer size (the picture window was resized).
void SetScrollBoxSize(Editor& e, int width, int height);

// Switch the picture window between filling the work space and its own bounds.
void ToggleMaximise(Editor& e);

}  // namespace glimmer

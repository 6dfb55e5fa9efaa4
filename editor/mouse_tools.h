// The canvas's mouse tools: Pencil, Line, Fill Char and Selection, the right-button
// colour pick, the Line tool's rubber band, the selection drag and the status swatches.
#pragma once

#include "editor/editor.h"

namespace glimmer {

// The mouse buttons held during an event.
struct Buttons {
    bool left = false;
    bool right = false;
    bool middle = false;
};

// Choose the tool; a polyline in progress and the selection stay.
void SetTool(Editor& e, Tool t);

// A press at canvas point (x, y): start a stroke, a line segment or a selection, or pick colours.
void CanvasMouseDown(Editor& e, int x, int y, Buttons held);
// A move: paint on, draw the rubber band, drag the selection or show the cell under the pointer.
void CanvasMouseMove(Editor& e, int x, int y, Buttons held);
// A release of any button ends a selection drag.
void CanvasMouseUp(Editor& e);

// The four mixed colours of the cell under canvas point (x, y) into the status swatches.
void ShowCellColors(Editor& e, int x, int y);

}  // namespace glimmer

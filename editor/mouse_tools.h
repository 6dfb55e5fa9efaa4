// The canvas's mouse events, handed to the tool in hand (tool_box.h), and what every
// tool shares: the right-button colour pick and the status swatches.
#pragma once

#include "editor/canvas_tool.h"
#include "editor/editor.h"

namespace glimmer {

// The tool in hand.
inline Tool CurrentTool(const Editor& e) {
    return e.tools.currentId();
}

// Choose the tool; a polyline in progress and the selection stay.
void SetTool(Editor& e, Tool t);
// End the Line tool's polyline: its next press starts a new one.
void EndLine(Editor& e);

// A press at canvas point (x, y): start a stroke, a line segment or a selection, or pick colours.
void CanvasMouseDown(Editor& e, int x, int y, Buttons held);
// A move: paint on, draw the rubber band, drag the selection or show the cell under the pointer.
void CanvasMouseMove(Editor& e, int x, int y, Buttons held);
// A release of any button ends every tool's drag.
void CanvasMouseUp(Editor& e);

// The four mixed colours of the cell under canvas point (x, y) into the status swatches.
void ShowCellColors(Editor& e, int x, int y);
// The swatches' cell shown again as the picture and the mix model now show it.
void RefreshStatusSwatches(Editor& e);

}  // namespace glimmer

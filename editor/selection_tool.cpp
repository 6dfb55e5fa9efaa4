#include "editor/selection_tool.h"

#include "editor/editor.h"
#include "editor/painting.h"
#include "editor/refresh.h"
#include "editor/selection_frame.h"

namespace glimmer {

namespace {

// The cells between the anchor and the pointer's cell, both included.
void Span(int anchor, int at, int& first, int& size) {
    if (anchor <= at) {
        first = anchor;
        size = at - anchor + 1;
    } else {
        first = at;
        size = anchor - at + 1;
    }
}

}  // namespace

void SelectionTool::press(Editor& e, Point p, Buttons /*held*/) {
    RefreshCanvas(e, false);  // wipes the old frame; the timer draws the new one
    const int s = e.view.PixelScale;
    begin(e, p.x / (8 * s), p.y / (e.picture.CharHeight * s));
}

void SelectionTool::begin(Editor& e, int col, int row) {
    SelectionState& sel = e.selection;
    sel.Active = true;
    dragging_ = true;
    sel.Left = col;
    sel.Top = row;
    anchor_ = {col, row};
    sel.Width = sel.Height = 1;
}

void SelectionTool::move(Editor& e, Point p, Buttons /*held*/) {
    if (!dragging_ || !OnCanvas(e, p.x, p.y)) return;
    // The frame shows the rectangle of the previous event; it catches up at the next
    // move or timer tick.
    DrawSelectionFrame(e);
    const int s = e.view.PixelScale;
    SelectionState& sel = e.selection;
    Span(anchor_.x, p.x / (8 * s), sel.Left, sel.Width);
    Span(anchor_.y, p.y / (e.picture.CharHeight * s), sel.Top, sel.Height);
}

void SelectionTool::release(Editor& /*e*/) {
    dragging_ = false;
}

void SelectionTool::cancel(Editor& e) {
    release(e);
}

SelectionTool& SelectionToolOf(Editor& e) {
    return e.tools.get<SelectionTool>(Tool::Selection);
}

}  // namespace glimmer

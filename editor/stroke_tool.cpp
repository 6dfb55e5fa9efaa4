#include "editor/stroke_tool.h"

#include "editor/mouse_tools.h"
#include "editor/painting.h"
#include "editor/picture_commands.h"

namespace glimmer {

void StrokeTool::press(Editor& e, Point p, Buttons held) {
    if (!held.left) return;
    // One snapshot per stroke: the moves that follow paint without one.
    TakeUndoSnapshot(e);
    PaintAt(e, p.x, p.y);
    stroke_ = {p, true};
}

void StrokeTool::move(Editor& e, Point p, Buttons held) {
    // A stroke paints the whole way from the last position, also when the pointer
    // left the canvas in between: only the part on the canvas is painted.
    const bool stroking = held.left && stroke_.active;
    if (stroking) {
        PaintPath(e, stroke_.last, p);
        stroke_.last = p;
    }
    if (!OnCanvas(e, p.x, p.y)) return;
    if (held.left) {
        // Held down without a stroke (pressed off the canvas): each move is a step.
        if (!stroking) {
            TakeUndoSnapshot(e);
            PaintAt(e, p.x, p.y);
            CloseUndoStep(e);
        }
    } else {
        ShowCanvasPos(e, CanvasPos(e, p.x, p.y));
        ShowCellColors(e, p.x, p.y);
    }
}

// The stroke's undo step closes where the stroke ends.
void StrokeTool::release(Editor& e) {
    if (stroke_.active) CloseUndoStep(e);
    stroke_.active = false;
}

void StrokeTool::cancel(Editor& e) {
    release(e);
}

}  // namespace glimmer

#include "editor/line_tool.h"

#include "editor/painting.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"

namespace glimmer {

void LineTool::press(Editor& e, Point p, Buttons held) {
    if (!held.left) return;
    // Each segment is an undo step of its own.
    if (started_) {
        TakeUndoSnapshot(e);
        PaintLine(e, start_.x, start_.y, p.x, p.y);
        CloseUndoStep(e);
    }
    startAt(p);
}

void LineTool::move(Editor& e, Point p, Buttons /*held*/) {
    if (!started_ || !OnCanvas(e, p.x, p.y)) return;
    RefreshCanvas(e, false);  // the previous rubber band goes
    const Rgb colour = CharPaletteColour(e.colours, e.colours.CurrentColorIndex);
    e.canvas.drawLine(start_, p, e.view.PixelScale * e.brush.size, colour);
}

void LineTool::cancel(Editor& /*e*/) {
    started_ = false;
}

}  // namespace glimmer

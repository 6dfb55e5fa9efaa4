#include "editor/mouse_tools.h"

#include "editor/painting.h"
#include "editor/selection_frame.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"

namespace glimmer {

namespace {

bool Paints(Tool t) {
    return t == Tool::Pencil || t == Tool::FillChar;
}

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

void SetTool(Editor& e, Tool t) {
    e.CurrentTool = t;
    // Another tool writes otherwise: a click on the pixel painted last must paint.
    ForgetLastPaintPosition(e);
}

void CanvasMouseDown(Editor& e, int x, int y, Buttons held) {
    if (!OnCanvas(e, x, y)) return;
    e.LastCanvasPointer = {x, y};
    const int s = e.view.PixelScale;
    if (e.CurrentTool == Tool::Selection) {
        RefreshCanvas(e, false);  // wipes the old frame; the timer draws the new one
        SelectionState& sel = e.selection;
        sel.Active = true;
        sel.Dragging = true;
        sel.Left = sel.AnchorCol = x / (8 * s);
        sel.Top = sel.AnchorRow = y / (e.picture.CharHeight * s);
        sel.Width = sel.Height = 1;
    }
    if (Paints(e.CurrentTool) && held.left) {
        // One snapshot per stroke: the moves that follow paint without one.
        TakeUndoSnapshot(e);
        PaintAt(e, x, y);
        e.stroke = {{x, y}, true};
    }
    if (held.right) PickCellColors(e, x, y);
    if (e.CurrentTool == Tool::Line && held.left) {
        LineState& l = e.line;
        // Each segment is an undo step of its own.
        if (l.LineStarted) {
            TakeUndoSnapshot(e);
            PaintLine(e, l.LineStart.x, l.LineStart.y, x, y);
        }
        l.LineStart = {x, y};
        l.LineStarted = true;
    }
}

void CanvasMouseMove(Editor& e, int x, int y, Buttons held) {
    e.LastPointer = {x, y};
    // A stroke paints the whole way from the last position, also when the pointer
    // left the canvas in between: only the part on the canvas is painted.
    const bool stroking = Paints(e.CurrentTool) && held.left && e.stroke.active;
    if (stroking) {
        PaintPath(e, e.stroke.last, {x, y});
        e.stroke.last = {x, y};
    }
    if (!OnCanvas(e, x, y)) return;
    e.LastCanvasPointer = {x, y};
    const int s = e.view.PixelScale;
    if (e.CurrentTool == Tool::Line && e.line.LineStarted) {
        RefreshCanvas(e, false);  // wipes the previous rubber band
        const Rgb colour = CharPaletteColour(e.colours, e.colours.CurrentColorIndex);
        e.canvas.drawLine(e.line.LineStart, {x, y}, s, colour);
    }
    if (e.CurrentTool == Tool::Selection && e.selection.Dragging) {
        // The frame shows the rectangle of the previous event; it catches up at the
        // next move or timer tick.
        DrawSelectionFrame(e);
        SelectionState& sel = e.selection;
        Span(sel.AnchorCol, x / (8 * s), sel.Left, sel.Width);
        Span(sel.AnchorRow, y / (e.picture.CharHeight * s), sel.Top, sel.Height);
    }
    if (Paints(e.CurrentTool)) {
        if (held.left) {
            if (!stroking) PaintAt(e, x, y);
        } else {
            ShowCanvasPos(e, CanvasPos(e, x, y));
            ShowCellColors(e, x, y);
        }
    }
}

void CanvasMouseUp(Editor& e) {
    e.selection.Dragging = false;
    e.stroke.active = false;
}

void ShowCellColors(Editor& e, int x, int y) {
    if (!OnCanvas(e, x, y)) return;
    const CanvasPosition p = CanvasPos(e, x, y);
    const Screen& s0 = e.picture.screen(0);
    const Screen& s1 = e.picture.screen(1);
    const unsigned P0 = s0.paper(p.Ax, p.CellTop), I0 = s0.ink(p.Ax, p.CellTop);
    const unsigned P1 = s1.paper(p.Ax, p.CellTop), I1 = s1.ink(p.Ax, p.CellTop);
    Rgb* out = e.status.Status_Color;
    out[0] = MixTable.At(P0, P1);
    out[1] = MixTable.At(P0, I1);
    out[2] = MixTable.At(I0, P1);
    out[3] = MixTable.At(I0, I1);
}

}  // namespace glimmer

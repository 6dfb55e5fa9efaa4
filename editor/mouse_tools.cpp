/*
 * Routes canvas presses, moves and releases to the tools and adds what does not depend on the
 * tool, such as remembering the pointer and picking colours with the right button. Showing a
 * cell's colours stores its position in e.status, and the refresh works from that position alone,
 * so it can be repeated after the picture or the mix model changes.
 */
#include "editor/mouse_tools.h"

#include "editor/painting.h"
#include "editor/picture_commands.h"
#include "editor/status_texts.h"

namespace glimmer {

void SetTool(Editor& e, Tool t) {
    if (e.tools.find(t) == nullptr) return;
    // The old tool leaves while it is still current; choosing the same tool again skips this.
    if (t != e.tools.currentId()) e.tools.current().leave(e);
    e.tools.choose(t);
    // Another tool writes otherwise: a click on the pixel painted last must paint.
    ForgetLastPaintPosition(e);
}

void EndLine(Editor& e) {
    if (CanvasTool* line = e.tools.find(Tool::Line)) line->cancel(e);
}

void CanvasMouseDown(Editor& e, int x, int y, Buttons held) {
    NotePointer(e, x, y);
    if (!OnCanvas(e, x, y)) return;
    e.LastCanvasPointer = {x, y};
    CanvasTool& tool = e.tools.current();
    const bool pickFirst = tool.picksFirst();
    // The tool decides whether its press already uses the colours picked here or still the earlier
    // ones.
    if (held.right && pickFirst) PickCellColors(e, x, y);
    tool.press(e, {x, y}, held);
    if (held.right && !pickFirst) PickCellColors(e, x, y);
}

void CanvasMouseMove(Editor& e, int x, int y, Buttons held) {
    e.LastPointer = {x, y};
    NotePointer(e, x, y);
    if (OnCanvas(e, x, y)) e.LastCanvasPointer = {x, y};
    // Moves off the canvas are passed on too, so a tool must check the point itself.
    e.tools.current().move(e, {x, y}, held);
}

void CanvasMouseUp(Editor& e) {
    e.tools.forEach([&e](CanvasTool& t) { t.release(e); });
}

void ShowCellColors(Editor& e, int x, int y) {
    if (!OnCanvas(e, x, y)) return;
    const CanvasPosition p = CanvasPos(e, x, y);
    e.status.swatchColumn = p.Ax;
    e.status.swatchTop = p.CellTop;
    RefreshStatusSwatches(e);
}

void RefreshStatusSwatches(Editor& e) {
    StatusState& st = e.status;
    // A negative column means there is no cell to show.
    if (st.swatchColumn < 0) return;
    // The cell that holds the line now: the char height may have changed since.
    const int top = CellTop(st.swatchColumn, st.swatchTop, e.picture.CharHeight);
    const Screen& s0 = e.picture.screen(0);
    const Screen& s1 = e.picture.screen(1);
    const unsigned P0 = s0.paper(st.swatchColumn, top), I0 = s0.ink(st.swatchColumn, top);
    const unsigned P1 = s1.paper(st.swatchColumn, top), I1 = s1.ink(st.swatchColumn, top);
    Rgb* out = st.Status_Color;
    const MixModel m = e.view.mixModel;
    // The index is 2 * Screen-0 ink + Screen-1 ink, the reverse of the bit order in
    // MixCellResult::shown.
    out[0] = MixedColour(m, P0, P1);
    out[1] = MixedColour(m, P0, I1);
    out[2] = MixedColour(m, I0, P1);
    out[3] = MixedColour(m, I0, I1);
}

}  // namespace glimmer

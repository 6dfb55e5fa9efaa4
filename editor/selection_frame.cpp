#include "editor/selection_frame.h"

#include "editor/refresh.h"

namespace glimmer {

void DrawSelectionFrame(Editor& e) {
    const SelectionState& s = e.selection;
    if (!s.Active) return;
    RefreshCanvas(e, false);
    const int scale = e.view.PixelScale;
    const int cw = 8 * scale;
    const int ch = e.picture.CharHeight * scale;
    const int x0 = s.Left * cw, y0 = s.Top * ch, w = s.Width * cw, h = s.Height * ch;
    const int p = e.FramePhase;
    // Each edge is one block copy whose source offset is the phase, so the dashes
    // march clockwise: right along the top, down the right, left along the bottom.
    e.canvas.copyStrip(Canvas::Strip::Row, e.lines.AntLineH, {15 - p, 0}, w, {x0, y0});
    e.canvas.copyStrip(Canvas::Strip::Row, e.lines.AntLineH, {p, 0}, w, {x0, y0 + h - 1});
    e.canvas.copyStrip(Canvas::Strip::Column, e.lines.AntLineV, {0, p}, h, {x0, y0});
    e.canvas.copyStrip(Canvas::Strip::Column, e.lines.AntLineV, {0, 15 - p}, h, {x0 + w - 1, y0});
}

}  // namespace glimmer

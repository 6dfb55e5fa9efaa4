#include "editor/flood_fill_tool.h"

#include "edit/shapes.h"
#include "editor/mouse_tools.h"
#include "editor/paint_pixels.h"
#include "editor/painting.h"
#include "editor/picture_commands.h"

namespace glimmer {

void FloodFillTool::press(Editor& e, Point p, Buttons held) {
    if (!held.left) return;
    const CanvasPosition at = CanvasPos(e, p.x, p.y);
    // The area is found on the picture as it is, before any of it is painted.
    const std::vector<Point> area = FloodArea(e.picture, 8 * at.Ax + at.Bx, at.By);
    TakeUndoSnapshot(e);
    PaintPixels(e, area);
    CloseUndoStep(e);
    ForgetLastPaintPosition(e);
}

void FloodFillTool::move(Editor& e, Point p, Buttons held) {
    if (held.left || !OnCanvas(e, p.x, p.y)) return;
    ShowCanvasPos(e, CanvasPos(e, p.x, p.y));
    ShowCellColors(e, p.x, p.y);
}

}  // namespace glimmer

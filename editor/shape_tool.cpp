/*
 * Turns a left drag into two picture-pixel corners and shows the shape between them as a band
 * drawn straight on the canvas. Press and move store the corners and the square flag; pixels()
 * derives the shape from them on each call, so the band and the final painting agree. The shape is
 * painted only on release, inside one undo step.
 */
#include "editor/shape_tool.h"

#include <algorithm>

#include "edit/shapes.h"
#include "editor/mouse_tools.h"
#include "editor/paint_pixels.h"
#include "editor/painting.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"

namespace glimmer {

namespace {

Point PicturePixel(const Editor& e, Point p) {
    const int s = e.view.PixelScale;
    // Clamping keeps a corner inside the picture when the drag runs off it: at scale 3, x = -5
    // divides to -1 and becomes 0.
    return {std::clamp(p.x / s, 0, kPictureWidth - 1), std::clamp(p.y / s, 0, kPictureHeight - 1)};
}

// The band: each row's runs of the shape as one stroke of a pen a picture pixel wide.
void DrawBand(Editor& e, const std::vector<Point>& pixels) {
    const int s = e.view.PixelScale;
    const Rgb colour = CurrentMix(e);
    std::size_t k = 0;
    while (k < pixels.size()) {
        std::size_t end = k + 1;
        // Joins only neighbours in list order, so x = 3, 4, 5, 9 in one row gives two lines, 3 to
        // 5 and 9 to 9.
        while (end < pixels.size() && pixels[end].y == pixels[k].y && pixels[end].x == pixels[end - 1].x + 1)
            ++end;
        const int y = pixels[k].y * s + s / 2;
        e.canvas.drawLine({pixels[k].x * s + s / 2, y}, {pixels[end - 1].x * s + s / 2, y}, s, colour);
        k = end;
    }
}

}  // namespace

std::vector<Point> ShapeTool::pixels() const {
    const Rect box = ShapeBox(from_, to_, square_);
    const Rect clipped = box.intersected({0, 0, kPictureWidth, kPictureHeight});
    std::vector<Point> all =
        kind_ == ShapeKind::Rectangle ? RectanglePixels(box, filled_) : EllipsePixels(box, filled_);
    // The shape is built from the whole box and trimmed afterwards, because an ellipse fitted to
    // the clipped box would have a different curve.
    std::erase_if(all, [&clipped](Point p) { return !clipped.contains(p.x, p.y); });
    return all;
}

void ShapeTool::press(Editor& e, Point p, Buttons held) {
    if (!held.left) return;
    from_ = to_ = PicturePixel(e, p);
    square_ = held.shift;
    dragging_ = true;
    DrawBand(e, pixels());
}

void ShapeTool::move(Editor& e, Point p, Buttons held) {
    if (!dragging_) {
        if (!held.left && OnCanvas(e, p.x, p.y)) {
            ShowCanvasPos(e, CanvasPos(e, p.x, p.y));
            ShowCellColors(e, p.x, p.y);
        }
        return;
    }
    to_ = PicturePixel(e, p);
    square_ = held.shift;
    RefreshCanvas(e, false);  // wipes the previous band
    DrawBand(e, pixels());
}

void ShapeTool::release(Editor& e) {
    if (!dragging_) return;
    dragging_ = false;
    RefreshCanvas(e, false);
    TakeUndoSnapshot(e);
    PaintPixels(e, pixels());
    CloseUndoStep(e);
    ForgetLastPaintPosition(e);
}

void ShapeTool::cancel(Editor& e) {
    if (!dragging_) return;
    dragging_ = false;
    RefreshCanvas(e, false);
}

}  // namespace glimmer

#include "editor/painting.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "edit/painting.h"
#include "editor/paint_pixels.h"
#include "editor/palette_controller.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"

namespace glimmer {

bool OnCanvas(const Editor& e, int x, int y) {
    const int s = e.view.PixelScale;
    return x >= 0 && y >= 0 && x < kPictureWidth * s && y < kPictureHeight * s;
}

CanvasPosition CanvasPos(const Editor& e, int x, int y) {
    const int s = e.view.PixelScale;
    const int h = e.picture.CharHeight;
    CanvasPosition p;
    p.Ax = x / (8 * s);
    p.Ay = y / (s * h);
    p.Bx = x / s - 8 * p.Ax;
    p.By = y / s;
    p.CellTop = CellTop(p.Ax, p.By, h);
    return p;
}

void ShowCanvasPos(Editor& e, const CanvasPosition& p) {
    e.status.Status_Ax = std::to_string(p.Ax);
    e.status.Status_Ay = std::to_string(p.Ay);
    e.status.Status_Bx = std::to_string(p.Bx);
    e.status.Status_By = std::to_string(p.By);
}

namespace {

// The pixels Fill Char paints: the char-height lines round `line` in one byte column.
std::vector<Point> FillCellPixels(const Editor& e, int column, int line) {
    const int h = e.picture.CharHeight;
    const int first = (line / h) * h;
    std::vector<Point> out;
    for (int y = first; y < first + h; ++y)
        for (int b = 0; b < 8; ++b) out.push_back({8 * column + b, y});
    return out;
}

}  // namespace

void PaintAt(Editor& e, int x, int y) {
    // The mouse tools drop points off the canvas; anything else asking gets nothing.
    if (!OnCanvas(e, x, y)) return;
    const CanvasPosition p = CanvasPos(e, x, y);
    ShowCanvasPos(e, p);
    const PaintPosition here{p.Ax, p.Ay, p.Bx, p.By};
    // Many move events fall inside one picture pixel: only the first does any work.
    if (here == e.LastPaintPosition) return;
    e.LastPaintPosition = here;

    const PaintWrites writes = e.tools.current().writes();
    if (e.mode.mix || (writes == PaintWrites::PixelBits && e.brush.size > 1)) {
        PaintPixels(e, writes == PaintWrites::CellLines   ? FillCellPixels(e, p.Ax, p.By)
                       : writes == PaintWrites::PixelBits ? BrushPixels(e, 8 * p.Ax + p.Bx, p.By)
                                                          : std::vector<Point>{});
        return;
    }

    const ColourState& c = e.colours;
    const Screen& s0 = e.picture.screen(0);
    const Screen& s1 = e.picture.screen(1);
    const bool coloursChange =
        e.mode.rgb && !(s0.paper(p.Ax, p.CellTop) == c.Pap0 && s0.ink(p.Ax, p.CellTop) == c.Ink0 &&
                        s1.paper(p.Ax, p.CellTop) == c.Pap1 && s1.ink(p.Ax, p.CellTop) == c.Ink1);
    const bool bits = e.mode.pix && writes == PaintWrites::PixelBits;
    if (e.mode.rgb) PaintCellPairs(e.picture, p.Ax, p.CellTop, c);
    if (bits) PaintPixelBits(e.picture, p.Ax, p.Bx, p.By, c.CurrentColorIndex);
    if (writes == PaintWrites::CellLines) FillCellLines(e.picture, p.Ax, p.By, c.CurrentColorIndex);
    // Only a pixel's bits changed: only its block is drawn again.
    if (bits && !coloursChange) {
        e.tell(PixelsChanged({8 * p.Ax + p.Bx, p.By, 1, 1}));
    } else {
        e.tell(CellsChanged({8 * p.Ax, p.CellTop, 8, CellRows(p.Ax, e.picture.CharHeight)}));
    }
}

void RedrawPixel(Editor& e, int x, int y) {
    DrawMixedPixel(e.picture, x, y, e.buffers, e.preview.Editor_IMG_Preview);
    e.canvas.redrawPicturePixels({x, y, 1, 1});
}

void PaintPixel(Editor& e, int px, int py) {
    const int s = e.view.PixelScale;
    PaintAt(e, px * s, py * s);
}

void PaintLine(Editor& e, int x0, int y0, int x1, int y1) {
    const int s = e.view.PixelScale;
    const int X0 = x0 / s, Y0 = y0 / s, X1 = x1 / s, Y1 = y1 / s;
    int dx = std::abs(X0 - X1), dy = std::abs(Y0 - Y1);
    const int sx = (X1 > X0) - (X1 < X0);
    const int sy = (Y1 > Y0) - (Y1 < Y0);
    int x = X0, y = Y0;
    const bool steep = dy > dx;
    if (steep) std::swap(dx, dy);
    int err = 2 * dy - dx;
    for (int i = 0; i < dx; ++i) {
        PaintPixel(e, x, y);
        if (err >= 0) {
            if (steep) {
                x += sx;
            } else {
                y += sy;
            }
            err -= 2 * dx;
        }
        if (steep) {
            y += sy;
        } else {
            x += sx;
        }
        err += 2 * dy;
    }
}

void PaintPath(Editor& e, Point a, Point b) {
    const int s = e.view.PixelScale;
    // Rounded down, so that a point left of or above the canvas is off it.
    const auto pixel = [s](int v) { return v >= 0 ? v / s : -((-v + s - 1) / s); };
    int x = pixel(a.x), y = pixel(a.y);
    const int x1 = pixel(b.x), y1 = pixel(b.y);
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x >= 0 && x < kPictureWidth && y >= 0 && y < kPictureHeight) PaintPixel(e, x, y);
        if (x == x1 && y == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void PickCellColors(Editor& e, int x, int y) {
    if (!OnCanvas(e, x, y)) return;
    const CanvasPosition p = CanvasPos(e, x, y);
    const Screen& s0 = e.picture.screen(0);
    const Screen& s1 = e.picture.screen(1);
    ColourState& c = e.colours;
    c.Pap0 = s0.paper(p.Ax, p.CellTop);
    c.Ink0 = s0.ink(p.Ax, p.CellTop);
    c.Pap1 = s1.paper(p.Ax, p.CellTop);
    c.Ink1 = s1.ink(p.Ax, p.CellTop);
    // New colours: the pixel painted last must take them at the next click.
    ForgetLastPaintPosition(e);
    UpdatePaletteDisplays(e);
    // MIX paints one mixed colour: the pixel's own, its entry among the cell's four.
    if (e.mode.mix) {
        const int mask = 0x80 >> p.Bx;
        const bool b0 = (s0.pixel(p.Ax, p.By) & mask) != 0;
        const bool b1 = (s1.pixel(p.Ax, p.By) & mask) != 0;
        SelectCharPaletteEntry(e, 2 * static_cast<int>(b0) + static_cast<int>(b1));
    }
}

void RedrawCell(Editor& e, int Ax, int /*Ay*/, int cellTop) {
    const Rect cell = DrawMixedCell(e.picture, Ax, cellTop, e.buffers, e.preview.Editor_IMG_Preview);
    // The canvas draws the cell and its grid lines exactly as a full refresh would.
    e.canvas.redrawPicturePixels(cell);
}

}  // namespace glimmer

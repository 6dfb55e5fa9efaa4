/*
 * Turns canvas points into changes of the picture and redraws the cells they touch. CanvasPos
 * splits a point into cell and pixel, PaintAt writes colour pairs and bits there, and RedrawCell
 * refreshes the buffers from the result. PaintLine and PaintPath only choose pixels and send them
 * through PaintPixel to PaintAt. LastPaintPosition ties the calls together: a repeat of the same
 * pixel is ignored until another is painted or the position is forgotten.
 */
#include "edit/painting.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "model/picture_commands.h"
#include "render/preview.h"
#include "render/renderer.h"
#include "ui/palette_controller.h"

namespace glimmer {

bool OnCanvas(const Editor& e, int x, int y) {
    const int s = e.view.PixelScale;
    return x >= 0 && y >= 0 && x < kPictureWidth * s && y < kPictureHeight * s;
}

// At scale 3 and char height 8, point (100, 50) gives Ax 4, Ay 2, Bx 1 and By 16. The divisions
// truncate toward zero, so negative points must be rejected beforehand. CellTop is asked
// separately because it depends on the column as well as the line.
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

void PaintAt(Editor& e, int x, int y) {
    // The mouse tools drop points off the canvas; anything else asking gets nothing.
    if (!OnCanvas(e, x, y)) return;
    const CanvasPosition p = CanvasPos(e, x, y);
    // The status is updated before the repeat test, so it is current even when nothing is painted.
    ShowCanvasPos(e, p);
    const PaintPosition here{p.Ax, p.Ay, p.Bx, p.By};
    // Many move events fall inside one picture pixel: only the first does any work.
    if (here == e.LastPaintPosition) return;
    // Tool, mode and colours are not part of the remembered position. Code that changes them must
    // forget it if the next click on the same pixel is to have an effect.
    e.LastPaintPosition = here;

    Screen& s0 = e.picture.screen(0);
    Screen& s1 = e.picture.screen(1);
    const ColourState& c = e.colours;
    // The pair belongs to the whole cell, so this recolours its other pixels too, whatever the
    // tool.
    if (e.mode.rgb) {
        s0.setPair(p.Ax, p.CellTop, c.Pap0, c.Ink0);
        s1.setPair(p.Ax, p.CellTop, c.Pap1, c.Ink1);
    }
    // Bit 1 of the index chooses ink on screen 0 and bit 0 ink on screen 1: index 2 means ink on
    // screen 0 and paper on screen 1. RedrawCell orders its four colours the same way.
    const bool b0 = (c.CurrentColorIndex & 2) != 0;
    const bool b1 = (c.CurrentColorIndex & 1) != 0;
    if (e.mode.pix && (e.CurrentTool == Tool::Pencil || e.CurrentTool == Tool::Line)) {
        // The leftmost pixel is the highest bit, so Bx = 1 gives 0x40.
        const auto mask = static_cast<std::uint8_t>(0x80 >> p.Bx);
        std::uint8_t& byte0 = s0.pixel(p.Ax, p.By);
        std::uint8_t& byte1 = s1.pixel(p.Ax, p.By);
        byte0 = static_cast<std::uint8_t>(b0 ? byte0 | mask : byte0 & ~mask);
        byte1 = static_cast<std::uint8_t>(b1 ? byte1 | mask : byte1 & ~mask);
    }
    if (e.CurrentTool == Tool::FillChar) {
        // The fill takes char-height lines even in the outer columns of 8x1 pictures:
        // only the line under the pointer, while its colours come from the 8-line cell.
        const int h = e.picture.CharHeight;
        const int first = (p.By / h) * h;
        for (int line = first; line < first + h; ++line) {
            s0.pixel(p.Ax, line) = b0 ? 0xFF : 0x00;
            s1.pixel(p.Ax, line) = b1 ? 0xFF : 0x00;
        }
    }
    // The redraw starts from CellTop and covers the colour cell, since a new pair can alter lines
    // whose bits did not change.
    RedrawCell(e, p.Ax, p.Ay, p.CellTop);
}

// Scales up to the pixel's top-left canvas point, which CanvasPos divides back to the same pixel.
void PaintPixel(Editor& e, int px, int py) {
    const int s = e.view.PixelScale;
    PaintAt(e, px * s, py * s);
}

// Integer line stepping that leaves out the end pixel. From (0, 0) to (4, 2) at scale 1 it paints
// (0, 0), (1, 1), (2, 1) and (3, 2); a line within one pixel paints nothing.
void PaintLine(Editor& e, int x0, int y0, int x1, int y1) {
    const int s = e.view.PixelScale;
    const int X0 = x0 / s, Y0 = y0 / s, X1 = x1 / s, Y1 = y1 / s;
    int dx = std::abs(X0 - X1), dy = std::abs(Y0 - Y1);
    const int sx = (X1 > X0) - (X1 < X0);
    const int sy = (Y1 > Y0) - (Y1 < Y0);
    int x = X0, y = Y0;
    const bool steep = dy > dx;
    // After the swap dx is the longer side, so the loop takes one step along the main axis per
    // pass and err decides when the other axis moves.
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

// Unlike PaintLine, this paints both ends, so equal points still give one pixel.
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
        // Clipping is done per pixel, not on the end points, so a path that leaves the canvas and
        // returns keeps its exact course.
        if (x >= 0 && x < kPictureWidth && y >= 0 && y < kPictureHeight) PaintPixel(e, x, y);
        if (x == x1 && y == y1) break;
        // Both tests use the value from before either update, and both may pass, giving a diagonal
        // step. From (0, 0) to (2, 1) the path is (0, 0), (1, 1), (2, 1).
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
    // All four colours are taken from the cell's top line, where PaintAt stores them.
    c.Pap0 = s0.paper(p.Ax, p.CellTop);
    c.Ink0 = s0.ink(p.Ax, p.CellTop);
    c.Pap1 = s1.paper(p.Ax, p.CellTop);
    c.Ink1 = s1.ink(p.Ax, p.CellTop);
    // New colours: the pixel painted last must take them at the next click.
    ForgetLastPaintPosition(e);
    UpdatePaletteDisplays(e);
}

void RedrawCell(Editor& e, int Ax, int /*Ay*/, int cellTop) {
    const Picture& pic = e.picture;
    const int rows = CellRows(Ax, pic.CharHeight);
    const Screen& s0 = pic.screen(0);
    const Screen& s1 = pic.screen(1);
    const unsigned P0 = s0.paper(Ax, cellTop), I0 = s0.ink(Ax, cellTop);
    const unsigned P1 = s1.paper(Ax, cellTop), I1 = s1.ink(Ax, cellTop);
    // The order is paper-paper, paper-ink, ink-paper, ink-ink, with screen 0 first, to match the
    // index 2 * bit0 + bit1 below.
    const Rgb colour[4] = {MixTable.At(P0, P1), MixTable.At(P0, I1), MixTable.At(I0, P1),
                           MixTable.At(I0, I1)};
    Image& mixed = e.buffers.MixedBuffer;
    Image& mixed2x = e.buffers.MixedBuffer2x;
    Image& preview = e.preview.Editor_IMG_Preview;
    const int x0 = 8 * Ax;
    for (int l = 0; l < rows; ++l) {
        const int Y = cellTop + l;
        // A cell may reach past the last picture line, where the planes and buffers have no rows.
        if (Y >= kPictureHeight) break;
        const std::uint8_t byte0 = s0.pixel(Ax, Y), byte1 = s1.pixel(Ax, Y);
        Rgb* m = mixed.row(Y) + x0;
        Rgb* m2a = mixed2x.row(2 * Y) + 2 * x0;
        Rgb* m2b = mixed2x.row(2 * Y + 1) + 2 * x0;
        Rgb* pa = preview.row(2 * Y) + 2 * x0;
        Rgb* pb = preview.row(2 * Y + 1) + 2 * x0;
        for (int b = 0; b < 8; ++b) {
            const int bit0 = (byte0 >> (7 - b)) & 1, bit1 = (byte1 >> (7 - b)) & 1;
            const Rgb c = colour[2 * bit0 + bit1];
            m[b] = c;
            // Each picture pixel becomes a 2 x 2 block: pixel (11, 5) fills columns 22 and 23 of
            // rows 10 and 11.
            m2a[2 * b] = m2a[2 * b + 1] = m2b[2 * b] = m2b[2 * b + 1] = c;
            pa[2 * b] = pa[2 * b + 1] = pb[2 * b] = pb[2 * b + 1] = c;
        }
    }
    const Rect cell{x0, cellTop, 8, rows};
    // The buffers are written through raw row pointers, so the changed area has to be reported by
    // hand, in each buffer's own scale.
    mixed.markDirty(cell);
    const Rect cell2x{2 * x0, 2 * cellTop, 16, 2 * rows};
    mixed2x.markDirty(cell2x);
    preview.markDirty(cell2x);
    RedrawShownPreviewFrame(e);
    // The canvas draws the cell and its grid lines exactly as a full refresh would.
    e.canvas.redrawPicturePixels(cell);
}

}  // namespace glimmer

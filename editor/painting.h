// Painting a pixel or a cell with a gigascreen colour, and redrawing just that cell.
#pragma once

#include "editor/editor.h"

namespace glimmer {

// The picture coordinates of a canvas point.
struct CanvasPosition {
    int Ax = 0;       // byte column 0..31
    int Ay = 0;       // cell row in char-height units, no outer-column widening
    int Bx = 0;       // bit in the byte column, 0 = leftmost
    int By = 0;       // pixel line 0..191
    int CellTop = 0;  // first line of the attribute cell, outer columns of 8x1 keep 8x8 cells
};

// Whether a canvas point lies on the shown canvas.
bool OnCanvas(const Editor& e, int x, int y);

CanvasPosition CanvasPos(const Editor& e, int x, int y);

// Write the bare numbers of a position into the hidden status labels.
void ShowCanvasPos(Editor& e, const CanvasPosition& p);

// Paint the picture pixel (Pencil, Line) or the cell line (FillChar) under canvas point (x, y).
void PaintAt(Editor& e, int x, int y);
// Paint picture pixel (px, py).
void PaintPixel(Editor& e, int px, int py);
// Paint the straight line between two canvas points, without its end pixel.
void PaintLine(Editor& e, int x0, int y0, int x1, int y1);
// Paint every picture pixel on the straight path from canvas point a to b, both ends
// included; the parts off the canvas are skipped. A drag paints this way between
// successive pointer positions, so a fast stroke leaves no gaps.
void PaintPath(Editor& e, Point a, Point b);
// Take the cell's attribute pairs under canvas point (x, y) as the current colours.
void PickCellColors(Editor& e, int x, int y);
// Redraw one attribute cell on the mixed buffers, the canvas and the preview image.
void RedrawCell(Editor& e, int Ax, int Ay, int CellTop);
// RedrawCell for one picture pixel whose bits alone changed.
void RedrawPixel(Editor& e, int x, int y);

}  // namespace glimmer

// What the editing canvas shows over its picture until the next refresh: the
// selection frame's marching dashes and the rubber bands of the drawing tools. None of
// them is ever drawn into the canvas surface. Each is a small description laid over
// the surface's pixels wherever somebody looks (the widget's paint, a pixel read), so
// one that goes needs nothing put back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/geometry.h"
#include "geometry/pen_line.h"
#include "render/image.h"

namespace glimmer {

struct CanvasOverlay {
    enum class Kind : std::uint8_t { RowStrip, ColumnStrip, Line };
    Kind kind = Kind::RowStrip;
    // The canvas pixels it may cover, inside the shown part of the canvas.
    Rect extent;

    // A strip shows a pattern line: canvas pixel p along it (x of a row, y of a column)
    // is pixel p + shift of the pattern's row (column) `line`. The extent holds only
    // the part that has a source.
    const Image* pattern = nullptr;
    int line = 0;
    int shift = 0;

    // A line: the rows of a round pen, in one colour.
    PenLine pen{{0, 0}, {0, 0}, 0.5};
    Rgb colour = 0;
    // Its rows from rowsFrom on as worked out already, [xa, xb) each (xa >= xb: none):
    // the rows told to the shell are the rows it then draws.
    struct Span {
        int xa, xb;
    };
    std::vector<Span> rows;
    int rowsFrom = 0;

    // The rectangles told to the shell for it, and over what (the canvas drawn then).
    std::vector<Rect> outline;
    Rect outlineClip{-1, -1, 0, 0};

    // `length` pixels of `pattern` from `from` along a row (rightwards) or a column
    // (downwards), to the canvas point `to`; clipped to its source and to `shown`.
    void setStrip(bool alongRow, const Image& pattern, Point from, int length, Point to, const Rect& shown);
    // A straight line drawn with a round pen of the given width, clipped to `shown`.
    void setLine(Point from, Point to, int penWidth, Rgb colour, const Rect& shown);

    // Whether it may cover a pixel of the rectangle: a line only where its rows do.
    bool meets(const Rect& r) const;
    // The part of canvas row y it covers, [xa, xb), within the extent; false: none.
    bool rowSpan(int y, int& xa, int& xb) const;
    // Work out the rectangles that hold every pixel it covers inside `clip` (each
    // close around its pixels), unless they are known for that clip already.
    const std::vector<Rect>& outlineIn(const Rect& clip);
    // Its colour at canvas pixel (x, y) of the span [xa, xb) of row y, laid at out[0].
    void lay(int y, int xa, int xb, Rgb* out) const;
};

// Where the picture was drawn over the overlays laid before it: there those no longer show.
struct CanvasCut {
    Rect area;
    std::size_t hides;  // the overlays below this index
};

// The overlays, the later over the earlier, over the rectangle `r` whose pixels as the
// surface holds them are at `base` (rows `baseStride` apart), written to `out` (pixel
// (r.x, r.y) at out[0], rows `stride` apart). Base and out may be the same.
void ComposeOverlays(const std::vector<CanvasOverlay>& overlays, const std::vector<CanvasCut>& cuts,
                     const Rect& r, const Rgb* base, std::ptrdiff_t baseStride, Rgb* out,
                     std::ptrdiff_t stride);

}  // namespace glimmer

// The picture pixels of the flood fill and of the drawn shapes.
#pragma once

#include <vector>

#include "geometry/geometry.h"
#include "model/picture.h"

namespace glimmer {

// The colour picture pixel (x, y) shows: the mix of its two screens' colours.
Rgb ShownColour(const Picture& picture, int x, int y);

// The 4-connected area of pixels showing the same colour as (x, y), (x, y) first.
std::vector<Point> FloodArea(const Picture& picture, int x, int y);

// The box from picture pixel a to b (both included, any order); `square` makes it the
// square whose side is the longer one, grown from a towards b.
Rect ShapeBox(Point a, Point b, bool square);

// The rectangle's edge pixels, or all of it.
std::vector<Point> RectanglePixels(const Rect& box, bool filled);
// The ellipse that fills the box: a pixel is inside when its centre is; the outline is
// the inside pixels with a 4-neighbour outside.
std::vector<Point> EllipsePixels(const Rect& box, bool filled);

}  // namespace glimmer

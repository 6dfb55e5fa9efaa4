/*
 * Works out which pixels a flood fill or a drawn shape covers and returns them as a list; nothing
 * here writes to the picture. ShownColour decides where FloodArea spreads. For shapes, ShapeBox
 * turns two points into a box, which RectanglePixels and EllipsePixels scan row by row without
 * cutting it to the picture, so their points may lie outside.
 */
#include "edit/shapes.h"

#include <algorithm>
#include <cstdlib>

namespace glimmer {

Rgb ShownColour(const Picture& picture, int x, int y) {
    // The pixel's bit is read at line y itself, but paper and ink at the line CellTop gives.
    // Nothing is checked here: (x, y) must lie on the picture.
    const int column = x / 8, top = CellTop(column, y, picture.CharHeight);
    const int mask = 0x80 >> (x % 8);
    const Screen& s0 = picture.screen(0);
    const Screen& s1 = picture.screen(1);
    const unsigned a = (s0.pixel(column, y) & mask) ? s0.ink(column, top) : s0.paper(column, top);
    const unsigned b = (s1.pixel(column, y) & mask) ? s1.ink(column, top) : s1.paper(column, top);
    return MixTable.At(a, b);
}

std::vector<Point> FloodArea(const Picture& picture, int x, int y) {
    std::vector<Point> area;
    if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return area;
    // Mixed colours are compared, so pixels with different bits or pairs still join one area when
    // they look alike.
    const Rgb colour = ShownColour(picture, x, y);
    std::vector<bool> seen(static_cast<std::size_t>(kPictureWidth * kPictureHeight));
    const auto mark = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= kPictureWidth || py >= kPictureHeight) return;
        const auto at = static_cast<std::size_t>(py * kPictureWidth + px);
        if (seen[at] || ShownColour(picture, px, py) != colour) return;
        // Marked when queued, not when read, so no pixel enters twice and the loop below ends.
        seen[at] = true;
        area.push_back({px, py});
    };
    mark(x, y);
    // The area itself is the queue: by index, as it grows while it is read.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (std::size_t k = 0; k < area.size(); ++k) {
        // A copy, since mark may grow the vector and move its elements.
        const Point p = area[k];
        mark(p.x - 1, p.y);
        mark(p.x + 1, p.y);
        mark(p.x, p.y - 1);
        mark(p.x, p.y + 1);
    }
    return area;
}

Rect ShapeBox(Point a, Point b, bool square) {
    if (square) {
        // From a = (10, 10) to b = (4, 13) the side is 6, so b becomes (4, 16) and the box is 7 by
        // 7 from (4, 10).
        const int side = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        b = {a.x + (b.x < a.x ? -side : side), a.y + (b.y < a.y ? -side : side)};
    }
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::abs(b.x - a.x) + 1, std::abs(b.y - a.y) + 1};
}

std::vector<Point> RectanglePixels(const Rect& box, bool filled) {
    std::vector<Point> out;
    for (int y = box.y; y < box.bottom(); ++y)
        for (int x = box.x; x < box.right(); ++x)
            if (filled || y == box.y || y == box.bottom() - 1 || x == box.x || x == box.right() - 1)
                out.push_back({x, y});
    return out;
}

std::vector<Point> EllipsePixels(const Rect& box, bool filled) {
    // In doubled coordinates, so that half-pixel centres stay whole numbers.
    const long cx = 2L * box.x + box.w - 1, cy = 2L * box.y + box.h - 1;
    const long rx = box.w, ry = box.h;
    const auto inside = [&](int x, int y) {
        if (!box.contains(x, y)) return false;
        const long dx = 2L * x - cx, dy = 2L * y - cy;
        // The ellipse equation multiplied out to avoid division. In a 4 x 4 box a corner has dx =
        // dy = -3, and 288 > 256 leaves it out; in a 3 x 3 box 72 <= 81 keeps it.
        return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
    };
    std::vector<Point> out;
    for (int y = box.y; y < box.bottom(); ++y)
        for (int x = box.x; x < box.right(); ++x) {
            if (!inside(x, y)) continue;
            if (filled || !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1))
                out.push_back({x, y});
        }
    return out;
}

}  // namespace glimmer

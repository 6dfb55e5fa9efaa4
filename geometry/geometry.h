// Points and rectangles in whole pixels, the coordinates every level shares.
#pragma once

namespace glimmer {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr int right() const { return x + w; }   // one past the last column
    constexpr int bottom() const { return y + h; }  // one past the last row
    constexpr bool contains(int px, int py) const {
        return px >= x && py >= y && px < right() && py < bottom();
    }
    Rect intersected(const Rect& o) const;
    Rect united(const Rect& o) const;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace glimmer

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
    // Both are in every loop over rectangles: inline.
    constexpr Rect intersected(const Rect& o) const {
        const int l = x > o.x ? x : o.x;
        const int t = y > o.y ? y : o.y;
        const int r = right() < o.right() ? right() : o.right();
        const int b = bottom() < o.bottom() ? bottom() : o.bottom();
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    constexpr Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const int l = x < o.x ? x : o.x;
        const int t = y < o.y ? y : o.y;
        const int r = right() > o.right() ? right() : o.right();
        const int b = bottom() > o.bottom() ? bottom() : o.bottom();
        return {l, t, r - l, b - t};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace glimmer

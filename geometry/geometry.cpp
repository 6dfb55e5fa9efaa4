/*
 * Computes the overlap and the bounding box of two rectangles from their edges, with right and
 * bottom exclusive.
 */
#include "geometry/geometry.h"

#include <algorithm>

namespace glimmer {

Rect Rect::intersected(const Rect& o) const {
    const int l = std::max(x, o.x);
    const int t = std::max(y, o.y);
    const int r = std::min(right(), o.right());
    const int b = std::min(bottom(), o.bottom());
    // Rectangles that merely touch share no pixel: spans 0 to 4 and 4 to 6 give l = r = 4.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

Rect Rect::united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int l = std::min(x, o.x);
    const int t = std::min(y, o.y);
    const int r = std::max(right(), o.right());
    const int b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

}  // namespace glimmer

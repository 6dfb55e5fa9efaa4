/*
 * Turns a drag into new panel bounds: the zone becomes a set of moving sides, then width and
 * height are worked out separately. Both start from the bounds at the drag's start, so dx and dy
 * must be totals since then.
 */
#include "editor/resize_zones.h"

#include <algorithm>

namespace glimmer {

Rect ResizePanel(const Rect& start, PanelZone zone, int dx, int dy, int minWidth, int minHeight) {
    bool left = false, right = false, top = false, bottom = false;
    switch (zone) {
        case PanelZone::BottomRight:
            right = bottom = true;
            break;
        case PanelZone::TopLeft:
            left = top = true;
            break;
        case PanelZone::TopRight:
            right = top = true;
            break;
        case PanelZone::BottomLeft:
            left = bottom = true;
            break;
        case PanelZone::Right:
            right = true;
            break;
        case PanelZone::Left:
            left = true;
            break;
        case PanelZone::Bottom:
            bottom = true;
            break;
        case PanelZone::Top:
            top = true;
            break;
        case PanelZone::Client:
        case PanelZone::Caption:
            return start;
    }
    Rect r = start;
    if (right) r.w = std::max(minWidth, start.w + dx);
    if (left) {
        r.w = std::max(minWidth, start.w - dx);
        // The width is limited first, so the right edge holds even at the minimum: x 100, w 50, dx
        // 30 and minWidth 40 give w 40, x 110.
        r.x = start.right() - r.w;
    }
    if (bottom) r.h = std::max(minHeight, start.h + dy);
    if (top) {
        r.h = std::max(minHeight, start.h - dy);
        r.y = start.bottom() - r.h;
    }
    return r;
}

}  // namespace glimmer

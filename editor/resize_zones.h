// Which part of a resizable panel lies under the pointer, and the panel's new bounds
// when one of its edges or corners is dragged. Toolkit-free, so the rules are tested
// without windows.
#pragma once

#include <cstdint>

#include "render/image.h"

namespace glimmer {

enum class PanelAlign : std::uint8_t { None, Client, Left, Right, Top, Bottom };

enum class PanelZone : std::uint8_t {
    Client,   // no resize: the point belongs to the panel's contents
    Caption,  // a drag anywhere moves the panel
    BottomRight,
    TopLeft,
    TopRight,
    BottomLeft,
    Right,
    Left,
    Bottom,
    Top,
};

constexpr int kResizeBorder = 5;

// (x, y) in the panel's coordinates, w x h its outer size.
constexpr PanelZone HitTestPanel(int x, int y, int w, int h, PanelAlign align, bool moving) {
    if (align == PanelAlign::Client) return PanelZone::Client;
    if (moving && align == PanelAlign::None) return PanelZone::Caption;
    const bool free = align == PanelAlign::None;
    const bool nearRight = w - x <= kResizeBorder, nearLeft = x <= kResizeBorder;
    const bool nearBottom = h - y <= kResizeBorder, nearTop = y <= kResizeBorder;
    if (free) {
        if (nearRight && nearBottom) return PanelZone::BottomRight;
        if (nearLeft && nearTop) return PanelZone::TopLeft;
        if (nearRight && nearTop) return PanelZone::TopRight;
        if (nearLeft && nearBottom) return PanelZone::BottomLeft;
    }
    // An aligned panel can still be sized from the side that faces away from its edge;
    // where two edges are near (a tiny panel), the later test wins.
    PanelZone zone = PanelZone::Client;
    if (nearRight && (free || align == PanelAlign::Left)) zone = PanelZone::Right;
    if (nearLeft && (free || align == PanelAlign::Right)) zone = PanelZone::Left;
    if (nearBottom && (free || align == PanelAlign::Top)) zone = PanelZone::Bottom;
    if (nearTop && (free || align == PanelAlign::Bottom)) zone = PanelZone::Top;
    return zone;
}

// Bounds after dragging `zone` by (dx, dy) from `start`; the opposite sides stay put
// and the size never falls below the minimum.
Rect ResizePanel(const Rect& start, PanelZone zone, int dx, int dy, int minWidth, int minHeight);

}  // namespace glimmer

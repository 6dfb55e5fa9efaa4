/*
 * Checks the two steps of dragging a panel's border. HitTestPanel turns a pointer position inside
 * the panel into a zone, and ResizePanel turns a zone and a pointer shift into the new rectangle.
 * The zone links them, so both must mean the same side by it. Plain numbers go in and come out,
 * with no window needed.
 */
#include "editor/resize_zones.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

struct ZoneCase {
    int x, y;
    PanelAlign align;
    bool moving;
    PanelZone zone;
};

TEST(ResizeZones, ZonesOfA600By400Panel) {
    using enum PanelZone;
    // An edge is near up to 5 pixels in: x 5 and 595 of 600 hit, 6 and 594 do not. Two near edges
    // make a corner only on an unaligned panel; on a left-aligned one (597, 397) is still Right.
    const ZoneCase cases[] = {
        {300, 200, PanelAlign::None, false, Client},
        {595, 395, PanelAlign::None, false, BottomRight},
        {0, 0, PanelAlign::None, false, TopLeft},
        {5, 5, PanelAlign::None, false, TopLeft},
        {599, 2, PanelAlign::None, false, TopRight},
        {1, 399, PanelAlign::None, false, BottomLeft},
        {596, 200, PanelAlign::None, false, Right},
        {594, 200, PanelAlign::None, false, Client},
        {4, 200, PanelAlign::None, false, Left},
        {6, 200, PanelAlign::None, false, Client},
        {300, 396, PanelAlign::None, false, Bottom},
        {300, 3, PanelAlign::None, false, Top},
        {300, 3, PanelAlign::None, true, Caption},
        {595, 395, PanelAlign::Client, false, Client},
        {0, 0, PanelAlign::Client, true, Client},
        // Aligned panels: only the side facing away from the parent's edge.
        {597, 200, PanelAlign::Left, false, Right},
        {597, 397, PanelAlign::Left, false, Right},
        {2, 200, PanelAlign::Left, false, Client},
        {2, 2, PanelAlign::Right, false, Left},
        {300, 398, PanelAlign::Top, false, Bottom},
        {300, 1, PanelAlign::Bottom, false, Top},
        {300, 1, PanelAlign::Top, true, Client},
    };
    for (const ZoneCase& c : cases)
        EXPECT_EQ(HitTestPanel(c.x, c.y, 600, 400, c.align, c.moving), c.zone) << c.x << "," << c.y;
}

TEST(ResizeZones, OnATinyPanelTheLaterEdgeWins) {
    // Both the left and right edges are near at x = 4 of an 8-pixel wide panel.
    EXPECT_EQ(HitTestPanel(4, 20, 8, 40, PanelAlign::None, false), PanelZone::Left);
    EXPECT_EQ(HitTestPanel(20, 4, 40, 8, PanelAlign::None, false), PanelZone::Top);
}

struct ResizeCase {
    PanelZone zone;
    int dx, dy;
    Rect expected;
};

TEST(ResizeZones, ResizingKeepsTheOppositeSidesAndTheMinimum) {
    const Rect start{100, 50, 700, 500};
    using enum PanelZone;
    // The side opposite the dragged one stays put even at the minimum. TopLeft by 400, 400 would
    // leave 300 x 100, so the size becomes 524 x 414 and the origin is counted back from the fixed
    // corner: 800 - 524 = 276 and 550 - 414 = 136. A side zone ignores the shift along the other
    // axis, and x may go negative.
    const ResizeCase cases[] = {
        {BottomRight, 30, 20, {100, 50, 730, 520}},
        {BottomRight, -500, -500, {100, 50, 524, 414}},
        {TopLeft, -10, -20, {90, 30, 710, 520}},
        {TopLeft, 400, 400, {276, 136, 524, 414}},
        {TopRight, 10, 10, {100, 60, 710, 490}},
        {BottomLeft, 10, 10, {110, 50, 690, 510}},
        {Left, -1000, 7, {-900, 50, 1700, 500}},
        {Right, -1000, 7, {100, 50, 524, 500}},
        {Top, 3, 200, {100, 136, 700, 414}},
        {Bottom, 3, -200, {100, 50, 700, 414}},
        {Client, 40, 40, start},
        {Caption, 40, 40, start},
    };
    for (const ResizeCase& c : cases) {
        const Rect r = ResizePanel(start, c.zone, c.dx, c.dy, 524, 414);
        EXPECT_EQ(r, c.expected) << int(c.zone) << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

}  // namespace
}  // namespace glimmer

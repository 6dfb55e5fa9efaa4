#include "render/zoom.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(Zoom, SizesOfEveryLevel) {
    Editor e;
    for (int z = 1; z <= 4; ++z) {
        e.layout.scrollX = e.layout.scrollY = 99;
        SetZoom(e, z);
        EXPECT_EQ(e.view.ZoomLevel, z);
        EXPECT_EQ(e.view.PixelScale, 4 * z);
        EXPECT_EQ(e.layout.canvasWidth, 1024 * z);
        EXPECT_EQ(e.layout.canvasHeight, 768 * z);
        EXPECT_EQ(e.layout.panel.w, 1024 * z + 2);
        EXPECT_EQ(e.layout.panel.h, 768 * z + 2);
        EXPECT_EQ(e.layout.scrollX, 0);
        EXPECT_EQ(e.layout.scrollY, 0);
    }
}

TEST(Zoom, CentresInTheScrollBox) {
    Editor e;
    SetScrollBoxSize(e, 1100, 900);
    SetZoom(e, 1);
    EXPECT_EQ(e.layout.panel.x, 37);
    EXPECT_EQ(e.layout.panel.y, (900 - 770) / 2);
    SetZoom(e, 2);
    EXPECT_EQ(e.layout.panel.x, 0);
    EXPECT_EQ(e.layout.panel.y, 0);
    EXPECT_EQ(e.layout.scrollX, 0);
}

// Around the panel's own size: a panel exactly as wide as the scroll box is not
// centred but scrolled to the start, like a wider one.
TEST(Zoom, CentringAtTheScrollBoxsOwnSize) {
    CanvasLayout l;
    l.panel = {0, 0, 1026, 770};
    const struct {
        int extra;        // scroll box size minus panel size, in both directions
        int offset;       // the panel's place
        bool scrollKept;  // whether the scroll position stays
    } cases[] = {{-1, 0, false}, {0, 0, false}, {1, 0, true}, {2, 1, true}, {3, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        l.scrollBoxWidth = l.panel.w + c.extra;
        l.scrollBoxHeight = l.panel.h + c.extra;
        l.scrollX = l.scrollY = 50;
        l.panel.x = l.panel.y = 99;
        CentreCanvas(l);
        EXPECT_EQ(l.panel.x, c.offset);
        EXPECT_EQ(l.panel.y, c.offset);
        EXPECT_EQ(l.scrollX, c.scrollKept ? 50 : 0);
        EXPECT_EQ(l.scrollY, c.scrollKept ? 50 : 0);
    }
}

TEST(Zoom, MaximiseAndRestore) {
    Editor e;
    ASSERT_TRUE(e.layout.pictureMaximised);
    ToggleMaximise(e);
    EXPECT_FALSE(e.layout.pictureMaximised);
    EXPECT_EQ(e.layout.pictureBounds, (Rect{2, 42, 640, 480}));
    e.layout.pictureBounds = {50, 60, 700, 500};  // moved and resized by the user
    ToggleMaximise(e);
    EXPECT_TRUE(e.layout.pictureMaximised);
    ToggleMaximise(e);
    EXPECT_EQ(e.layout.pictureBounds, (Rect{50, 60, 700, 500}));
}

}  // namespace
}  // namespace glimmer

#include "editor/zoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/refresh.h"
#include "editor/wheel_zoom.h"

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

// The walk as text: "1 2 fit3 4 8 12 16".
std::string WalkText(const CanvasLayout& l) {
    std::string t;
    for (const ZoomStep& z : ZoomWalk(l))
        t += std::string(t.empty() ? "" : " ") + (z.fit ? "fit" : "") + std::to_string(z.scale);
    return t;
}

// Fit is the largest scale whose panel (the picture and a pixel of border each side)
// fits the scroll box, and sits in the walk before the first fixed scale not below it.
TEST(ZoomWalk, FitTakesItsPlaceByItsScale) {
    const struct {
        int boxWidth, boxHeight;
        int fit;
        const char* walk;
    } cases[] = {
        {100, 100, 1, "fit1 1 2 4 8 12 16"},      // not even 1:1 fits: Fit shows 1:1
        {258, 194, 1, "fit1 1 2 4 8 12 16"},      // exactly 1:1
        {514, 385, 1, "fit1 1 2 4 8 12 16"},      // one line short of 2:1
        {514, 386, 2, "1 fit2 2 4 8 12 16"},      // exactly 2:1
        {900, 620, 3, "1 2 fit3 4 8 12 16"},      // between 2:1 and the tool bar's first
        {1026, 770, 4, "1 2 fit4 4 8 12 16"},     // exactly the tool bar's first
        {2000, 1000, 5, "1 2 4 fit5 8 12 16"},    // the height decides
        {1600, 3000, 6, "1 2 4 fit6 8 12 16"},    // the width decides
        {4098, 3074, 16, "1 2 4 8 12 fit16 16"},  // the largest
        {9000, 9000, 16, "1 2 4 8 12 fit16 16"},  // never past the largest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.boxWidth) + " x " + std::to_string(c.boxHeight));
        CanvasLayout l;
        l.scrollBoxWidth = c.boxWidth;
        l.scrollBoxHeight = c.boxHeight;
        EXPECT_EQ(FitScale(l), c.fit);
        EXPECT_EQ(WalkText(l), c.walk);
    }
}

// Ctrl+plus and Ctrl+minus go one place along the walk, over places of the scale shown
// now, and stay at either end.
TEST(ZoomWalk, StepsUpAndDown) {
    const ZoomStep fit{3, true};
    const struct {
        ZoomStep from;
        int direction;
        ZoomStep to;
    } cases[] = {
        {{1, false}, -1, {1, false}},  // the smallest stays
        {{1, false}, 1, {2, false}},    {{2, false}, 1, fit},         {fit, 1, {4, false}},
        {{4, false}, 1, {8, false}},    {{8, false}, 1, {12, false}}, {{12, false}, 1, {16, false}},
        {{16, false}, 1, {16, false}},  // the largest stays
        {{16, false}, -1, {12, false}}, {{4, false}, -1, fit},        {fit, -1, {2, false}},
        {{2, false}, -1, {1, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ZoomSettingText(c.from) + (c.direction > 0 ? " up" : " down"));
        Editor e;
        SetScrollBoxSize(e, 900, 620);  // Fit is 3
        ApplyZoom(e, c.from);
        ASSERT_EQ(CurrentZoom(e), c.from);
        EXPECT_EQ(NextZoom(e, c.direction), c.to);
    }
}

// Where Fit equals a fixed scale, a step never lands on the scale shown already.
TEST(ZoomWalk, AFitEqualToAFixedScaleIsPassedOver) {
    Editor e;
    SetScrollBoxSize(e, 1026, 770);  // Fit is 4
    SetZoom(e, 1);
    EXPECT_EQ(NextZoom(e, -1), (ZoomStep{2, false}));
    EXPECT_EQ(NextZoom(e, 1), (ZoomStep{8, false}));
    SetPixelScale(e, 2);
    EXPECT_EQ(NextZoom(e, 1), (ZoomStep{4, true}));
    SetZoomToFit(e);
    EXPECT_EQ(NextZoom(e, 1), (ZoomStep{8, false}));
    EXPECT_EQ(NextZoom(e, -1), (ZoomStep{2, false}));
    // A window too small for 1:1: Fit shows 1:1 too, and Ctrl+minus at 1:1 stays.
    SetScrollBoxSize(e, 200, 150);
    SetPixelScale(e, 1);
    EXPECT_EQ(NextZoom(e, -1), (ZoomStep{1, false}));
}

TEST(Zoom, SizesBelowTheToolBarLevels) {
    for (int s : {1, 2}) {
        Editor e;
        SetScrollBoxSize(e, 1100, 900);
        e.layout.scrollX = e.layout.scrollY = 99;
        SetPixelScale(e, s);
        EXPECT_EQ(e.view.PixelScale, s);
        EXPECT_EQ(e.view.ZoomLevel, 0) << "no tool bar button is down";
        EXPECT_FALSE(e.view.ZoomToFit);
        EXPECT_EQ(e.layout.canvasWidth, 256 * s);
        EXPECT_EQ(e.layout.canvasHeight, 192 * s);
        EXPECT_EQ(e.layout.panel.w, 256 * s + 2);
        EXPECT_EQ(e.layout.panel.x, (1100 - (256 * s + 2)) / 2);
        EXPECT_EQ(e.layout.panel.y, (900 - (192 * s + 2)) / 2);
        EXPECT_EQ(e.layout.scrollX, 0);
        // A tool bar level is a fixed scale too.
        SetPixelScale(e, 12);
        EXPECT_EQ(e.view.ZoomLevel, 3);
    }
}

// Chosen, Fit follows the picture window's size; left, it does not.
TEST(Zoom, FitFollowsTheWindowWhileChosen) {
    Editor e;
    SetScrollBoxSize(e, 900, 620);
    SetZoomToFit(e);
    RefreshCanvas(e, true);
    EXPECT_EQ(e.view.PixelScale, 3);
    EXPECT_EQ(e.view.ZoomLevel, 0);
    EXPECT_EQ(e.canvas.scale(), 3);
    EXPECT_EQ(e.layout.panel.x, (900 - 770) / 2);
    SetScrollBoxSize(e, 1600, 1100);
    EXPECT_EQ(e.view.PixelScale, 5);
    EXPECT_EQ(e.canvas.scale(), 5) << "the canvas is drawn at the new scale";
    EXPECT_EQ(e.layout.canvasWidth, 1280);
    EXPECT_EQ(e.layout.panel.x, (1600 - 1282) / 2);
    EXPECT_TRUE(e.view.ZoomToFit);
    SetScrollBoxSize(e, 600, 450);
    EXPECT_EQ(e.view.PixelScale, 2);
    SetPixelScale(e, 2);
    SetScrollBoxSize(e, 1600, 1100);
    EXPECT_EQ(e.view.PixelScale, 2);
}

// The settings file keeps "fit" or "N:1"; files of the four tool bar levels alone keep
// the level, which is read as that level.
TEST(ZoomSetting, ReadsNewAndOldValues) {
    const struct {
        const char* text;
        bool valid;
        ZoomStep step;
    } cases[] = {
        {"1", true, {4, false}},   {"2", true, {8, false}},
        {"3", true, {12, false}},  {"4", true, {16, false}},
        {"1:1", true, {1, false}}, {"2:1", true, {2, false}},
        {"4:1", true, {4, false}}, {"16:1", true, {16, false}},
        {"fit", true, {1, true}},  {"0", false, {}},
        {"5", false, {}},          {"-1", false, {}},
        {"3:1", false, {}},        {"32:1", false, {}},
        {"4:2", false, {}},        {"4:1 ", false, {}},
        {"", false, {}},           {"Fit", false, {}},
        {"x", false, {}},          {"2:", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ZoomStep> read = ParseZoomSetting(c.text);
        ASSERT_EQ(read.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(read->fit, c.step.fit);
        if (!c.step.fit) {
            EXPECT_EQ(read->scale, c.step.scale);
        }
    }
    for (const int s : kFixedScales)
        EXPECT_EQ(ParseZoomSetting(ZoomSettingText({s, false})), (ZoomStep{s, false}));
    EXPECT_TRUE(ParseZoomSetting(ZoomSettingText({7, true}))->fit);
}

// The wheel walks the same places and keeps the picture pixel under the pointer, down
// to 1:1 and back, wherever the canvas can scroll that far.
TEST(WheelZoom, WalksEveryPlaceAroundThePointer) {
    Editor e;
    SetScrollBoxSize(e, 300, 250);  // 2:1 scrolls, 1:1 fits (and is Fit)
    SetZoom(e, 1);
    const Point pointer{150, 125};
    e.layout.scrollX = 128 * 4 + 1 - pointer.x;  // picture pixel (128, 96) under the pointer
    e.layout.scrollY = 96 * 4 + 1 - pointer.y;
    const auto pictureAt = [&](Point p) {
        const CanvasLayout& l = e.layout;
        return std::pair{(p.x + l.scrollX - l.panel.x - 1) / double(e.view.PixelScale),
                         (p.y + l.scrollY - l.panel.y - 1) / double(e.view.PixelScale)};
    };
    std::vector<std::string> seen;
    for (int turn : {-1, -1, -1, 1, 1, 1}) {
        WalkZoomAround(e, turn, pointer);
        seen.push_back(ZoomSettingText(CurrentZoom(e)));
        EXPECT_EQ(e.canvas.scale(), e.view.PixelScale);
        if (e.view.PixelScale == 1) {
            // The whole picture shows, in the middle of the box.
            EXPECT_EQ(e.layout.panel.x, (300 - 258) / 2);
            EXPECT_EQ(e.layout.scrollX, 0);
            continue;
        }
        const auto now = pictureAt(pointer);
        EXPECT_NEAR(now.first, 128, 0.5) << seen.back();
        EXPECT_NEAR(now.second, 96, 0.5) << seen.back();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2:1", "1:1", "1:1", "2:1", "4:1", "8:1"}));
}

}  // namespace
}  // namespace glimmer

// The canvas below the tool bar's levels: at 1:1 and 2:1 the pointer still finds its
// picture pixel, painting, the band and the selection frame land where they should,
// and the grids are not drawn (they are again from 4 up).
#include <gtest/gtest.h>

#include "editor/mouse_tools.h"
#include "editor/painting.h"
#include "editor/palette_controller.h"
#include "editor/refresh.h"
#include "editor/selection_frame.h"
#include "editor/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

constexpr ZxColor kBlue = 1, kRed = 3, kGreen = 7, kYellow = 11;
constexpr Buttons kLeft{true, false, false};
constexpr Buttons kNone{};

class SmallZoom : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        SetPixelScale(e, GetParam());
        RefreshCanvas(e, true);
        e.colours = {kBlue, kYellow, kRed, kGreen, 3, 1, 1};
    }
    int s() const { return e.view.PixelScale; }
    bool Painted(int x, int y) const {
        return (e.picture.screen(0).pixel(x / 8, y) & BitMask[static_cast<std::size_t>(x % 8)]) != 0;
    }
    Editor e;
};

// Every canvas point of a picture pixel's block is that pixel, the last one too.
TEST_P(SmallZoom, ACanvasPointMapsToItsPicturePixel) {
    const struct { int x, y; } pixels[] = {{0, 0}, {7, 0}, {8, 1}, {100, 57}, {255, 191}};
    for (const auto& p : pixels) {
        for (int dx : {0, s() - 1}) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y) + " +" + std::to_string(dx));
            const CanvasPosition at = CanvasPos(e, p.x * s() + dx, p.y * s() + dx);
            EXPECT_EQ(at.Ax, p.x / 8);
            EXPECT_EQ(at.Bx, p.x % 8);
            EXPECT_EQ(at.By, p.y);
            EXPECT_TRUE(OnCanvas(e, p.x * s() + dx, p.y * s() + dx));
        }
    }
    EXPECT_FALSE(OnCanvas(e, 256 * s(), 0));
    EXPECT_FALSE(OnCanvas(e, 0, 192 * s()));
}

TEST_P(SmallZoom, PaintingShowsOnItsBlock) {
    CanvasMouseDown(e, 100 * s() + s() - 1, 57 * s(), kLeft);
    CanvasMouseUp(e);
    EXPECT_TRUE(Painted(100, 57));
    EXPECT_FALSE(Painted(101, 57));
    EXPECT_FALSE(Painted(99, 57));
    const Rgb ink = CharPaletteColour(e.colours, 3);
    for (int dy = 0; dy < s(); ++dy)
        for (int dx = 0; dx < s(); ++dx) EXPECT_EQ(e.canvas.pixel(100 * s() + dx, 57 * s() + dy), ink);
    EXPECT_NE(e.canvas.pixel(101 * s(), 57 * s()), ink);
    EXPECT_NE(e.canvas.pixel(100 * s(), 58 * s()), ink);
}

TEST_P(SmallZoom, GridsAreNotDrawnBelowFour) {
    test::SetPair(e.picture, 0, 0, 0, kRed, kRed);
    e.view.PixelGridOn = e.view.CharGridOn = true;
    RefreshCanvas(e, true);
    const Rgb red = MixTable.At(kRed, 0);
    // Where both grids would cross: the cell's corner and its first pixel line.
    for (int y = 0; y < s(); ++y)
        for (int x = 0; x < 8 * s(); ++x) ASSERT_EQ(e.canvas.pixel(x, y), red) << x << "," << y;
    // The switches stay on: from 4 up the grids show again.
    SetZoom(e, 1);
    RefreshCanvas(e, true);
    EXPECT_EQ(e.canvas.pixel(0, 0), kWhite);
    EXPECT_EQ(e.canvas.pixel(1, 4), kGrey);
}

// The band of the Line tool is one picture pixel wide.
TEST_P(SmallZoom, TheBandIsOnePicturePixelWide) {
    SetTool(e, Tool::Line);
    CanvasMouseDown(e, 0, 100 * s(), kLeft);
    CanvasMouseMove(e, 200 * s(), 100 * s(), kNone);
    const Rgb band = CharPaletteColour(e.colours, 3);
    int rows = 0;
    for (int y = 90 * s(); y < 110 * s(); ++y) rows += e.canvas.pixel(100 * s(), y) == band;
    EXPECT_EQ(rows, s());
    EXPECT_EQ(e.picture.planes, Planes{}) << "drawn on the canvas only";
}

// A drag selects the cells under it; the frame lies on the cells' outermost pixels.
TEST_P(SmallZoom, TheSelectionFrameLiesOnItsCells) {
    for (int c = 0; c < 32; ++c)
        for (int y = 0; y < 192; ++y) e.picture.screen(0).setPair(c, y, 4, 4);
    e.picture.CharHeight = 8;
    RefreshCanvas(e, true);
    SetTool(e, Tool::Selection);
    const int cell = 8 * s();
    CanvasMouseDown(e, 2 * cell + cell - 1, 1 * cell, kLeft);
    CanvasMouseMove(e, 4 * cell, 2 * cell + cell - 1, kLeft);
    CanvasMouseUp(e);
    const SelectionState& sel = e.selection;
    EXPECT_EQ((Rect{sel.Left, sel.Top, sel.Width, sel.Height}), (Rect{2, 1, 3, 2}));
    DrawSelectionFrame(e);
    const Rgb inside = MixTable[4][0];
    const int x0 = 2 * cell, y0 = cell, x1 = 5 * cell - 1, y1 = 3 * cell - 1;
    const auto onFrame = [&](int x, int y) {
        const Rgb c = e.canvas.pixel(x, y);
        return c == kWhite || c == kBlack;
    };
    for (int x = x0; x <= x1; ++x) {
        EXPECT_TRUE(onFrame(x, y0)) << x;
        EXPECT_TRUE(onFrame(x, y1)) << x;
    }
    for (int y = y0; y <= y1; ++y) {
        EXPECT_TRUE(onFrame(x0, y)) << y;
        EXPECT_TRUE(onFrame(x1, y)) << y;
    }
    EXPECT_EQ(e.canvas.pixel(x0 + 1, y0 + 1), inside);
    EXPECT_EQ(e.canvas.pixel(x1 - 1, y1 - 1), inside);
    EXPECT_EQ(e.canvas.pixel(x0 - 1, y0), inside);
    EXPECT_EQ(e.canvas.pixel(x1 + 1, y1 + 1), inside);
}

INSTANTIATE_TEST_SUITE_P(Scales, SmallZoom, ::testing::Values(1, 2));

// Fit takes scales of its own, odd ones too: the band is as wide as a picture pixel there.
TEST(FitScales, TheBandIsOnePicturePixelWide) {
    for (const int fit : {3, 5, 7}) {
        Editor e;
        SetScrollBoxSize(e, 256 * fit + 2, 192 * fit + 2);
        SetZoomToFit(e);
        RefreshCanvas(e, true);
        ASSERT_EQ(e.view.PixelScale, fit);
        e.colours = {kBlue, kYellow, kRed, kGreen, 3, 1, 1};
        SetTool(e, Tool::Line);
        CanvasMouseDown(e, 10 * fit, 20 * fit, kLeft);
        CanvasMouseMove(e, 200 * fit, 150 * fit, kNone);
        CanvasMouseMove(e, 200 * fit, 20 * fit, kNone);
        const Rgb band = CharPaletteColour(e.colours, e.colours.CurrentColorIndex);
        int rows = 0;
        for (int y = 10 * fit; y < 30 * fit; ++y) rows += e.canvas.pixel(100 * fit, y) == band;
        EXPECT_EQ(rows, fit);
    }
}

}  // namespace
}  // namespace glimmer

// The editor's refresh: the render buffers, the canvas, the preview image and the
// corrector's images brought up to date from the editor's picture.
#include "editor/refresh.h"

#include <gtest/gtest.h>

#include "editor/corrector.h"
#include "editor/preview.h"
#include "editor/timer.h"
#include "editor/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

using test::SetPair;
using test::SetPixelBits;

class Refresh : public ::testing::Test {
  protected:
    Editor e;
};

TEST_F(Refresh, RefreshCanvasStretchesAndRefreshesThePreview) {
    e.picture.CharHeight = 8;
    SetPair(e.picture, 0, 2, 8, 0, 4);
    SetPixelBits(e.picture, 17, 9, 1, 0);
    RefreshCanvas(e, true);
    const int s = 4;
    EXPECT_EQ(e.canvas.pixel(17 * s, 9 * s), MixTable[4][0]);
    EXPECT_EQ(e.canvas.pixel(17 * s + 3, 9 * s + 3), MixTable[4][0]);
    EXPECT_EQ(e.canvas.pixel(18 * s, 9 * s), MixTable[0][0]);
    EXPECT_EQ(ShownPixel(e.preview.Editor_IMG_Preview, PreviewFrames(e), 34, 18), MixTable[4][0]);
    EXPECT_EQ(ShownPixel(e.preview.Editor_IMG_Preview, PreviewFrames(e), 35, 19), MixTable[4][0]);
}

TEST_F(Refresh, RefreshWithoutRenderShowsOnlyWhatTheBufferHolds) {
    RefreshCanvas(e, true);
    e.picture.screen(0).setPair(0, 0, 14, 14);  // not rendered yet
    e.canvas.drawLine({0, 0}, {100, 100}, 4, MakeRgb(1, 2, 3));
    EXPECT_EQ(e.canvas.pixel(50, 50), MakeRgb(1, 2, 3));
    RefreshCanvas(e, false);
    EXPECT_EQ(e.canvas.pixel(50, 50), kBlack);
    EXPECT_EQ(e.canvas.pixel(0, 0), kBlack);
}

TEST_F(Refresh, CorrectorImagesAtTwoToOne) {
    e.picture.CharHeight = 8;
    SetPair(e.picture, 0, 0, 0, 0, 14);
    SetPair(e.picture, 1, 0, 0, 2, 0);
    SetPixelBits(e.picture, 1, 1, 1, 0);
    RefreshCorrectorImages(e, true);
    EXPECT_EQ(ShownPixel(e.corrector.IMGCorrector0, CorrectorFrames(e), 2, 2), ZxRgb[14]);
    EXPECT_EQ(ShownPixel(e.corrector.IMGCorrector0, CorrectorFrames(e), 3, 3), ZxRgb[14]);
    EXPECT_EQ(ShownPixel(e.corrector.IMGCorrector0, CorrectorFrames(e), 4, 2), ZxRgb[0]);
    EXPECT_EQ(ShownPixel(e.corrector.IMGCorrector1, CorrectorFrames(e), 3, 3), ZxRgb[2]);
    // Without re-render the images show the last render.
    SetPair(e.picture, 1, 0, 0, 4, 0);
    RefreshCorrectorImages(e, false);
    EXPECT_EQ(ShownPixel(e.corrector.IMGCorrector1, CorrectorFrames(e), 3, 3), ZxRgb[2]);
}

// A render without a refresh (the corrector makes one) must not reach the canvas,
// not even in blocks drawn only afterwards.
TEST(CanvasSnapshot, RenderWithoutRefreshStaysOffTheCanvas) {
    Editor e;
    SetZoom(e, 4);
    RefreshCanvas(e, true);
    e.canvas.materialize({0, 0, 64, 64});  // drawn before
    e.picture.screen(0).setPair(0, 0, 14, 14);
    e.picture.screen(0).setPair(31, 184, 14, 14);
    RefreshCorrectorImages(e, true);
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(0, 0), MixTable[14][0]);
    EXPECT_EQ(e.canvas.pixel(8, 8), kBlack);
    EXPECT_EQ(e.canvas.pixel(4000, 3000), kBlack);  // drawn only now
    RefreshCanvas(e, false);
    EXPECT_EQ(e.canvas.pixel(4000, 3000), MixTable[14][0]);
}

// A frame's tick tells the shell its dashes, not the area inside them.
TEST(CanvasDirty, AFrameTickIsThinRectangles) {
    Editor e;
    e.picture = test::PatternedPicture(8);
    SetZoom(e, 4);
    RefreshCanvas(e, true);
    e.canvas.materialize({0, 0, 1280, 800});
    e.selection = {true, 0, 0, 16, 16};
    Timer1Tick(e);
    e.canvas.materialize({0, 0, 1280, 800});
    e.canvas.takeDirty();
    Timer1Tick(e);
    const std::vector<Rect> rects = e.canvas.takeDirtyRects();
    ASSERT_FALSE(rects.empty());
    long long area = 0;
    for (const Rect& r : rects) {
        EXPECT_TRUE(r.w == 1 || r.h == 1) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        area += static_cast<long long>(r.w) * r.h;
    }
    // Twice the frame's length at most (old dashes and new), against 1280 x 800 shown.
    EXPECT_LE(area, 2 * 2 * (4096 + 3072));
    EXPECT_TRUE(e.canvas.dirty().empty());
}

}  // namespace
}  // namespace glimmer

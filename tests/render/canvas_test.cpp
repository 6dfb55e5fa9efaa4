#include "render/canvas.h"

#include <gtest/gtest.h>

#include "render/renderer.h"
#include "render/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

// A canvas drawn block by block must show exactly what drawing all of it at once
// would: compare a canvas read lazily with one materialized in full first.
class LazyCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        e.picture = test::PatternedPicture(1);
        SetZoom(e, 4);
        e.view.PixelGridOn = e.view.CharGridOn = true;
        RefreshCanvas(e, true);
    }
    Editor e;
};

TEST_F(LazyCanvas, DrawsOnlyWhatIsLookedAt) {
    EXPECT_EQ(e.canvas.freshBlockCount(), 0);
    e.canvas.materialize({0, 0, 1280, 800});
    EXPECT_EQ(e.canvas.freshBlockCount(), 80 * 50);
    EXPECT_EQ(e.canvas.width(), 4096);
    EXPECT_EQ(e.canvas.height(), 3072);
}

TEST_F(LazyCanvas, OverlaysOnUndrawnBlocksAppearWhenDrawn) {
    e.canvas.materialize({0, 0, 1280, 800});  // what the window shows
    const Rgb band = MakeRgb(0x12, 0x34, 0x56);
    e.canvas.drawLine({10, 10}, {4000, 3000}, 16, band);
    e.canvas.copyRow(e.lines.AntLineH, 15, 0, 4096, 0, 3071);
    e.canvas.copyColumn(e.lines.AntLineV, 0, 4, 3072, 4095, 0);

    // The same picture and overlays, every block drawn before the overlays.
    Editor full;
    full.picture = e.picture;
    SetZoom(full, 4);
    full.view.PixelGridOn = full.view.CharGridOn = true;
    RefreshCanvas(full, true);
    full.canvas.materializeAll();
    full.canvas.drawLine({10, 10}, {4000, 3000}, 16, band);
    full.canvas.copyRow(full.lines.AntLineH, 15, 0, 4096, 0, 3071);
    full.canvas.copyColumn(full.lines.AntLineV, 0, 4, 3072, 4095, 0);

    for (int y = 0; y < 3072; y += 7)
        for (int x = 0; x < 4096; x += 5) ASSERT_EQ(e.canvas.pixel(x, y), full.canvas.pixel(x, y)) << x << "," << y;
    for (int x = 0; x < 4096; ++x) ASSERT_EQ(e.canvas.pixel(x, 3071), full.canvas.pixel(x, 3071)) << x;
    EXPECT_EQ(e.canvas.pixel(2000, 1500), band);
}

TEST_F(LazyCanvas, RedrawOfPicturePixelsWipesOverlaysThere) {
    e.canvas.drawLine({0, 0}, {200, 0}, 16, kWhite);
    e.canvas.redrawPicturePixels({0, 0, 8, 1});  // canvas 0..127, rows 0..15
    EXPECT_EQ(e.canvas.pixel(66, 5), e.buffers.MixedBuffer.pixel(4, 0));
    EXPECT_EQ(e.canvas.pixel(150, 4), kWhite);
}

TEST(CanvasLine, RoundPenCoversItsWidth) {
    Editor e;
    RefreshCanvas(e, true);
    e.canvas.drawLine({100, 100}, {200, 100}, 4, kWhite);
    int rows = 0;
    for (int y = 90; y < 110; ++y) rows += e.canvas.pixel(150, y) == kWhite;
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(e.canvas.pixel(100, 100), kWhite);
    EXPECT_EQ(e.canvas.pixel(200, 100), kWhite);
    EXPECT_EQ(e.canvas.pixel(205, 100), kBlack);
    // A line of no length is a dot of the pen's width.
    e.canvas.drawLine({500, 500}, {500, 500}, 8, kWhite);
    EXPECT_EQ(e.canvas.pixel(500, 500), kWhite);
    EXPECT_EQ(e.canvas.pixel(510, 500), kBlack);
}

TEST(CanvasStrips, ClippedToTheirSourceAndTheCanvas) {
    Editor e;
    RefreshCanvas(e, true);
    // 4112-pixel ant line from 15: pixels past the source are left alone.
    e.canvas.copyRow(e.lines.AntLineH, 4100, 0, 100, 0, 10);
    EXPECT_EQ(e.canvas.pixel(11, 10), kWhite);   // source 4111: offset 15, white
    EXPECT_EQ(e.canvas.pixel(12, 10), kBlack);   // no source: the picture
    e.canvas.copyColumn(e.lines.AntLineV, 0, 8, 5000, 3, 760);
    EXPECT_EQ(e.canvas.pixel(3, 766), kBlack);  // source row 14
    EXPECT_EQ(e.canvas.pixel(3, 767), kWhite);  // source row 15
    EXPECT_EQ(e.canvas.pixel(3, 768), kInvalidColour);  // past the shown canvas
}

}  // namespace
}  // namespace glimmer

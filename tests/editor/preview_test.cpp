#include "editor/preview.h"

#include <gtest/gtest.h>

#include "editor/painting.h"
#include "editor/refresh.h"
#include "editor/timer.h"
#include "editor/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

class Preview : public ::testing::Test {
  protected:
    Editor e;
    void SetUp() override {
        e.picture = test::PatternedPicture(8);
        RefreshCanvas(e, true);
    }
    // The preview as its window shows it: the frame laid over the picture.
    Rgb shown(int x, int y) const { return ShownPixel(e.preview.Editor_IMG_Preview, PreviewFrames(e), x, y); }
    bool showsPictureOnly() const {
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 512; ++x)
                if (shown(x, y) != e.buffers.MixedBuffer2x.pixel(x, y)) return false;
        return true;
    }
};

TEST(PreviewFrameSize, WholeCharsOfTheScrollBoxAtZoomTwo) {
    const struct {
        int boxW, boxH;
        PreviewFrame want;
    } cases[] = {
        {1000, 560, {240, 128, 17, 16}}, {63, 63, {0, 0, 32, 24}},         {2048, 1536, {512, 384, 0, 0}},
        {2112, 100, {528, 16, -1, 23}},  {2200, 1700, {544, 416, -2, -2}},
    };
    for (const auto& c : cases) {
        CanvasLayout l;
        l.scrollBoxWidth = c.boxW;
        l.scrollBoxHeight = c.boxH;
        const PreviewFrame f = PreviewFrameSize(l);
        EXPECT_EQ(f.w, c.want.w) << c.boxW;
        EXPECT_EQ(f.h, c.want.h) << c.boxH;
        EXPECT_EQ(f.maxCol, c.want.maxCol) << c.boxW;
        EXPECT_EQ(f.maxRow, c.want.maxRow) << c.boxH;
    }
}

TEST_F(Preview, MoveDrawsTheDottedFrameAtTheLimitedChar) {
    SetScrollBoxSize(e, 1000, 560);
    EXPECT_TRUE(PreviewMouseMove(e, 500, 380));
    EXPECT_EQ(e.preview.PreviewFrameCol, 17);
    EXPECT_EQ(e.preview.PreviewFrameRow, 16);
    const int px = 272, py = 256, w = 240, h = 128;
    for (int i = 0; i < w; ++i) {
        ASSERT_EQ(shown(px + i, py), e.lines.DotLineWhiteH.pixel(i, 0)) << i;
        ASSERT_EQ(shown(px + i, py + h - 1), e.lines.DotLineWhiteH.pixel(i, 0)) << i;
    }
    for (int j = 1; j < h - 1; ++j) {  // the corners belong to the top and bottom edges
        // Rows 1 .. h-1 of the dot line stretched over h rows.
        const Rgb want = e.lines.DotLineWhiteV.pixel(0, 1 + j * (h - 1) / h);
        ASSERT_EQ(shown(px, py + j), want) << j;
        ASSERT_EQ(shown(px + w - 1, py + j), want) << j;
    }
    EXPECT_EQ(shown(px + 5, py + 5), e.buffers.MixedBuffer2x.pixel(px + 5, py + 5));
    EXPECT_EQ(shown(px - 1, py), e.buffers.MixedBuffer2x.pixel(px - 1, py));

    // Within the same char nothing moves; another char takes the frame there.
    EXPECT_FALSE(PreviewMouseMove(e, 510, 383));
    EXPECT_TRUE(PreviewMouseMove(e, 0, 0));
    EXPECT_EQ(shown(px + 5, py), e.buffers.MixedBuffer2x.pixel(px + 5, py));
    EXPECT_EQ(shown(5, 0), e.lines.DotLineWhiteH.pixel(5, 0));
    // Outside the picture the frame stays where it is.
    EXPECT_FALSE(PreviewMouseMove(e, 600, 10));
    EXPECT_FALSE(PreviewMouseMove(e, -1, 10));
}

TEST_F(Preview, ClickZoomsToTwoScrollsToTheFrameAndCloses) {
    SetScrollBoxSize(e, 1000, 560);
    TogglePreviewWindow(e);
    ASSERT_TRUE(e.windows.Panel_Preview);
    PreviewMouseMove(e, 500, 380);
    const auto generation = e.buffers.generation;
    PreviewMouseDown(e);
    EXPECT_EQ(e.view.ZoomLevel, 2);
    EXPECT_EQ(e.view.PixelScale, 8);
    EXPECT_EQ(e.layout.scrollX, 1088);
    EXPECT_EQ(e.layout.scrollY, 1024);
    EXPECT_GT(e.buffers.generation, generation);
    EXPECT_FALSE(e.windows.Panel_Preview);
    EXPECT_TRUE(showsPictureOnly());
}

TEST_F(Preview, NegativeColumnIsDrawnClipped) {
    SetScrollBoxSize(e, 2200, 560);  // frame 544 wide: maxCol -2
    EXPECT_TRUE(PreviewMouseMove(e, 300, 100));
    EXPECT_EQ(e.preview.PreviewFrameCol, -2);
    EXPECT_EQ(e.preview.PreviewFrameRow, 6);
    const int py = 96;
    // The top edge starts 32 pixels left of the image; the right edge is the last column.
    EXPECT_EQ(shown(0, py), e.lines.DotLineWhiteH.pixel(32, 0));
    EXPECT_EQ(shown(511, py), e.lines.DotLineWhiteH.pixel(543, 0));
    EXPECT_EQ(shown(511, py + 2), e.lines.DotLineWhiteV.pixel(0, 1 + 2 * 127 / 128));
    EXPECT_EQ(shown(0, py + 2), e.buffers.MixedBuffer2x.pixel(0, py + 2));
    PreviewMouseDown(e);
    EXPECT_EQ(e.layout.scrollX, -128);  // the scroll box takes it as 0
}

TEST_F(Preview, BorderMoveRemovesTheFrameAndKeepsItsChar) {
    SetScrollBoxSize(e, 1000, 560);
    PreviewMouseMove(e, 40, 40);
    ASSERT_FALSE(showsPictureOnly());
    PreviewBorderMouseMove(e);
    EXPECT_TRUE(showsPictureOnly());
    EXPECT_EQ(e.preview.PreviewFrameCol, 2);
    EXPECT_EQ(e.preview.PreviewFrameRow, 2);
    // Back into the same char: no frame until another char is reached.
    EXPECT_FALSE(PreviewMouseMove(e, 41, 45));
    EXPECT_TRUE(showsPictureOnly());
    EXPECT_TRUE(PreviewMouseMove(e, 60, 45));
    EXPECT_FALSE(showsPictureOnly());
}

TEST_F(Preview, FrameStaysWhileTheSelectionFrameAnimatesAndOverAPaintedCell) {
    SetScrollBoxSize(e, 1000, 560);
    TogglePreviewWindow(e);
    ASSERT_TRUE(PreviewMouseMove(e, 40, 40));  // frame at char (2, 2): preview pixels (32, 32) on
    const Rgb corner = e.lines.DotLineWhiteH.pixel(0, 0);
    ASSERT_EQ(shown(32, 32), corner);
    e.selection = {true, 5, 5, 3, 3};
    for (int tick = 0; tick < 5; ++tick) {
        Timer1Tick(e);
        ASSERT_EQ(shown(32, 32), corner) << tick;
        ASSERT_EQ(shown(40, 32), e.lines.DotLineWhiteH.pixel(8, 0)) << tick;
    }
    // Painting the cell under the frame's corner, and a full render, keep it too.
    e.colours.CurrentColorIndex = 3;
    e.colours.Ink0 = e.colours.Ink1 = 8;
    PaintAt(e, 16 * e.view.PixelScale, 16 * e.view.PixelScale);
    EXPECT_EQ(shown(32, 32), corner);
    RefreshCanvas(e, true);
    EXPECT_EQ(shown(32, 32), corner);
    // The border takes it away.
    PreviewBorderMouseMove(e);
    EXPECT_TRUE(showsPictureOnly());
    Timer1Tick(e);
    EXPECT_TRUE(showsPictureOnly());
}

// The frame is laid over the image, never drawn into it: a change of the cells under
// it while it shows reaches the image, and the frame stays over them.
TEST_F(Preview, TheImageNeverHoldsTheFrameAndFollowsCellsUnderIt) {
    SetScrollBoxSize(e, 1000, 560);
    TogglePreviewWindow(e);
    ASSERT_TRUE(PreviewMouseMove(e, 40, 40));  // frame at char (2, 2): preview pixels (32, 32) on
    const auto imageIsPicture = [&] {
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 512; ++x)
                if (e.preview.Editor_IMG_Preview.pixel(x, y) != e.buffers.MixedBuffer2x.pixel(x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE(imageIsPicture());
    EXPECT_FALSE(showsPictureOnly());
    // Two cells under the frame's top-left corner.
    for (const int c : {2, 3})
        for (const int screen : {0, 1}) test::SetPair(e.picture, screen, c, 16, 14, 14);
    e.tell(CellsChanged({16, 16, 16, 8}));
    EXPECT_TRUE(imageIsPicture());
    EXPECT_EQ(shown(40, 40), MixTable[14][14]);
    EXPECT_EQ(shown(33, 32), e.lines.DotLineWhiteH.pixel(1, 0));
    EXPECT_EQ(shown(32, 40), e.lines.DotLineWhiteV.pixel(0, 1 + 8 * 127 / 128));
}

TEST_F(Preview, FollowsThePictureWhileHidden) {
    test::SetPair(e.picture, 0, 0, 0, 14, 14);
    test::SetPair(e.picture, 1, 0, 0, 14, 14);
    RefreshCanvas(e, true);
    TogglePreviewWindow(e);
    EXPECT_EQ(shown(0, 0), MixTable[14][14]);
    EXPECT_TRUE(showsPictureOnly());
}

TEST(ZoomPreviewSource, CentredOnThePointerInsideThePicture) {
    const struct {
        Point at;
        Rect want;
    } cases[] = {
        {{128, 96}, {96, 72, 64, 48}}, {{0, 0}, {0, 0, 64, 48}},      {{255, 191}, {192, 144, 64, 48}},
        {{10, 100}, {0, 76, 64, 48}},  {{240, 20}, {192, 0, 64, 48}},
    };
    for (const auto& c : cases) EXPECT_EQ(ZoomPreviewSource(c.at), c.want) << c.at.x << "," << c.at.y;
}

TEST_F(Preview, ZoomPreviewShowsThePictureAroundThePointerFourTimes) {
    SetZoom(e, 2);
    RefreshCanvas(e, true);
    UpdateZoomPreview(e, {8 * 100 + 7, 8 * 50});  // picture pixel (100, 50), hidden: only noted
    const Image& z = e.preview.Editor_IMG_ZoomPreview;
    EXPECT_EQ(z.pixel(0, 0), kWhite);
    ToggleZoomPreviewWindow(e);
    ASSERT_TRUE(e.windows.Panel_ZoomPreview);
    for (const Point q : {Point{68, 26}, Point{100, 50}, Point{131, 73}}) {
        const int zx = 4 * (q.x - 68), zy = 4 * (q.y - 26);
        for (const Point d : {Point{0, 0}, Point{3, 3}})
            EXPECT_EQ(z.pixel(zx + d.x, zy + d.y), e.buffers.MixedBuffer.pixel(q.x, q.y))
                << q.x << "," << q.y;
    }
    // A move while shown follows at once; a change of the picture told, the shown view
    // catches up by itself.
    UpdateZoomPreview(e, {0, 8 * 191});
    EXPECT_EQ(z.pixel(255, 191), e.buffers.MixedBuffer.pixel(63, 191));
    test::SetPair(e.picture, 0, 7, 184, 14, 14);  // the cell of line 191
    test::SetPair(e.picture, 1, 7, 184, 14, 14);
    e.tell(CellsChanged({56, 184, 8, 8}));
    EXPECT_EQ(z.pixel(255, 191), MixTable[14][14]);
    // So does a paint.
    e.colours.Pap0 = e.colours.Pap1 = 3;
    PaintAt(e, 8 * 60, 8 * 191);
    EXPECT_EQ(z.pixel(4 * 60, 191), MixTable[3][3]);
    ToggleZoomPreviewWindow(e);
    EXPECT_FALSE(e.windows.Panel_ZoomPreview);
}

}  // namespace
}  // namespace glimmer

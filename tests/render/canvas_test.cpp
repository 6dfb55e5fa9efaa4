#include "render/canvas.h"

#include <gtest/gtest.h>

#include "render/pattern_lines.h"
#include "render/render_buffers.h"
#include "render/renderer.h"
#include "tests/support/pictures.h"

namespace glimmer {
namespace {

// A picture rendered and shown on a canvas the way the editor shows it: `scale` canvas
// pixels a picture pixel (4 at zoom 1, 16 at zoom 4), the grids over it.
struct Shown {
    explicit Shown(const Picture& p = Picture{}, int scale = 4, bool grids = false) : picture(p) {
        src.scale = scale;
        src.pixelGrid = src.charGrid = grids;
        refresh(true);
    }
    void render() {
        RenderPicture(picture, buffers);
        src.generation = buffers.generation;
    }
    // Render first if asked; the refresh wipes every overlay.
    void refresh(bool reRender) {
        if (reRender) render();
        src.mixed = &buffers.MixedBuffer;
        src.charHeight = picture.CharHeight;
        canvas.refresh(src);
    }
    Picture picture;
    RenderBuffers buffers;
    PatternLines lines = MakePatternLines();
    CanvasSource src;
    Canvas canvas;
};

// A canvas drawn block by block must show exactly what drawing all of it at once
// would: compare a canvas read lazily with one materialized in full first.
class LazyCanvas : public ::testing::Test {
  protected:
    Shown e{test::PatternedPicture(1), 16, true};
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
    e.canvas.copyStrip(Canvas::Strip::Row, e.lines.AntLineH, {15, 0}, 4096, {0, 3071});
    e.canvas.copyStrip(Canvas::Strip::Column, e.lines.AntLineV, {0, 4}, 3072, {4095, 0});

    // The same picture and overlays, every block drawn before the overlays.
    Shown full{e.picture, 16, true};
    full.canvas.materializeAll();
    full.canvas.drawLine({10, 10}, {4000, 3000}, 16, band);
    full.canvas.copyStrip(Canvas::Strip::Row, full.lines.AntLineH, {15, 0}, 4096, {0, 3071});
    full.canvas.copyStrip(Canvas::Strip::Column, full.lines.AntLineV, {0, 4}, 3072, {4095, 0});

    for (int y = 0; y < 3072; y += 7)
        for (int x = 0; x < 4096; x += 5)
            ASSERT_EQ(e.canvas.pixel(x, y), full.canvas.pixel(x, y)) << x << "," << y;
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
    Shown e;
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
    Shown e;
    // 4112-pixel ant line from 15: pixels past the source are left alone.
    e.canvas.copyStrip(Canvas::Strip::Row, e.lines.AntLineH, {4100, 0}, 100, {0, 10});
    EXPECT_EQ(e.canvas.pixel(11, 10), kWhite);  // source 4111: offset 15, white
    EXPECT_EQ(e.canvas.pixel(12, 10), kBlack);  // no source: the picture
    e.canvas.copyStrip(Canvas::Strip::Column, e.lines.AntLineV, {0, 8}, 5000, {3, 760});
    EXPECT_EQ(e.canvas.pixel(3, 766), kBlack);          // source row 14
    EXPECT_EQ(e.canvas.pixel(3, 767), kWhite);          // source row 15
    EXPECT_EQ(e.canvas.pixel(3, 768), kInvalidColour);  // past the shown canvas
}

// Every canvas pixel worked out alone from the rules the grids follow: the picture
// pixel's colour; the pixel grid's dotted lines along every picture pixel's top and
// left; the char grid's along every cell's top and byte column's left, over it.
Rgb ReferencePixel(const CanvasSource& src, int x, int y) {
    const int s = src.scale;
    Rgb c = src.mixed->pixel(x / s, y / s);
    if (src.pixelGrid) {
        if (y % s == 0) c = (x & 1) ? kGrey : kBlack;
        if (x % s == 0) c = (y & 1) ? kGrey : kBlack;
    }
    if (src.charGrid) {
        const int line = y / s, column = x / (8 * s);
        const bool cellTop =
            src.charHeight == 1 ? (!IsOuterColumn(column) || line % 8 == 0) : line % src.charHeight == 0;
        if (y % s == 0 && cellTop) c = (x & 1) ? kGrey : kWhite;
        if (x % (8 * s) == 0) c = (y & 1) ? kGrey : kWhite;
    }
    return c;
}

TEST(CanvasPixels, MatchThePerPixelReference) {
    Image mixed(512, 384);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) mixed.setPixel(x, y, MakeRgb(x, y, (x * 7 + y * 3) & 0xFF));
    // Block rows where the 8x1 outer columns do and do not draw their char line.
    const int blockRows[] = {0, 1, 7, 8, 9, 15, 16, 100, 191};
    Canvas canvas;
    for (int scale : {4, 8, 12, 16, 1, 2, 3, 5}) {
        for (int h : {1, 2, 4, 8}) {
            for (int grids = 0; grids < 4; ++grids) {
                CanvasSource src{&mixed, scale, (grids & 1) != 0, (grids & 2) != 0, h};
                canvas.refresh(src);
                // Draw some of it as a window would, in a piece that starts mid-row, the
                // rest block by block as it is read.
                canvas.materialize({3 * scale + 1, 5, 40 * scale, 20 * scale});
                for (int py : blockRows) {
                    for (int y = py * scale; y < (py + 1) * scale; ++y) {
                        for (int x = 0; x < 256 * scale; ++x) {
                            const Rgb got = canvas.pixel(x, y), want = ReferencePixel(src, x, y);
                            if (got != want)
                                FAIL()
                                    << test::Hex(got) << " instead of " << test::Hex(want) << ": scale "
                                    << scale << " h " << h << " grids " << grids << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(CanvasPixels, RedrawOfPicturePixelsMatchesTheReference) {
    Image mixed(512, 384, MakeRgb(1, 2, 3));
    Canvas canvas;
    const CanvasSource src{&mixed, 8, true, true, 1};
    canvas.refresh(src);
    canvas.materializeAll();
    // Paint into the 1:1 picture and redraw just that cell, as painting does.
    for (int y = 8; y < 16; ++y)
        for (int x = 16; x < 24; ++x) mixed.setPixel(x, y, MakeRgb(x, y, 9));
    canvas.redrawPicturePixels({16, 8, 8, 8});
    for (int y = 7 * 8; y < 17 * 8; ++y)
        for (int x = 15 * 8; x < 25 * 8; ++x)
            ASSERT_EQ(test::Hex(canvas.pixel(x, y)), test::Hex(ReferencePixel(src, x, y))) << x << "," << y;
}

// A refresh that changes nothing but wipes the overlays puts back only the blocks they
// covered; every pixel must still be the picture's, drawn or not before.
TEST(CanvasWipe, OverlaysGoAndTheRestStaysDrawn) {
    Shown e{test::PatternedPicture(2), 8, true};
    e.canvas.materialize({0, 0, 1280, 800});
    // Over drawn blocks, blocks not drawn yet, and both.
    e.canvas.drawLine({5, 5}, {2000, 1500}, 8, MakeRgb(1, 2, 3));
    e.canvas.copyStrip(Canvas::Strip::Row, e.lines.AntLineH, {3, 0}, 2048, {0, 700});
    e.canvas.copyStrip(Canvas::Strip::Column, e.lines.AntLineV, {0, 7}, 1536, {1900, 0});
    e.canvas.materialize({1800, 1000, 200, 200});
    e.canvas.takeDirty();
    e.refresh(false);
    // What was shown with an overlay must be shown again; what never was need not.
    EXPECT_TRUE(e.canvas.dirty().contains(1000, 750));
    EXPECT_TRUE(e.canvas.dirty().contains(1900, 1100));
    EXPECT_TRUE(e.canvas.dirty().contains(100, 700));
    // A block the overlays missed is still drawn.
    EXPECT_GT(e.canvas.freshBlockCount(), 0);

    Shown clean{e.picture, 8, true};
    for (int y = 0; y < 1536; y += 3)
        for (int x = 0; x < 2048; ++x)
            if (e.canvas.pixel(x, y) != clean.canvas.pixel(x, y))
                FAIL() << x << "," << y << ": " << test::Hex(e.canvas.pixel(x, y));
    for (int x = 0; x < 2048; ++x) ASSERT_EQ(e.canvas.pixel(x, 700), clean.canvas.pixel(x, 700)) << x;
    for (int y = 0; y < 1536; ++y) ASSERT_EQ(e.canvas.pixel(1900, y), clean.canvas.pixel(1900, y)) << y;
}

TEST(CanvasWipe, ARenderRedrawsEveryBlock) {
    Shown e;
    e.canvas.materialize({0, 0, 1024, 768});
    test::SetPair(e.picture, 0, 0, 0, 14, 14);
    e.render();
    e.refresh(false);
    EXPECT_EQ(e.canvas.freshBlockCount(), 0);
    EXPECT_EQ(e.canvas.pixel(1, 1), e.buffers.MixedBuffer.pixel(0, 0));
    EXPECT_NE(e.canvas.pixel(1, 1), kBlack);
}

}  // namespace
}  // namespace glimmer

namespace glimmer {
namespace {

// Overlays wiped by a refresh of the same picture: every pixel is the reference's
// again, at every scale and grid, whether a new overlay covers the old one exactly
// (the frame's next phase), partly, or not at all.
TEST(CanvasWipe, PutsBackThePictureAtEveryScale) {
    Image mixed(512, 384);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) mixed.setPixel(x, y, MakeRgb(x, y, (x * 5 + y) & 0xFF));
    const PatternLines lines = MakePatternLines();
    const Rgb band = MakeRgb(9, 8, 7);
    // Drawn: a quarter of the canvas, or that and a far island, so that undrawn blocks
    // lie between drawn ones.
    for (int scale : {1, 2, 3, 4, 12, 16})
        for (bool island : {false, true}) {
            for (int grids = 0; grids < 4; ++grids) {
                SCOPED_TRACE(testing::Message()
                             << "scale " << scale << " grids " << grids << " island " << island);
                Canvas canvas;
                const CanvasSource src{&mixed, scale, (grids & 1) != 0, (grids & 2) != 0, 1};
                canvas.refresh(src);
                const int w = canvas.width(), h = canvas.height();
                canvas.materialize({0, 0, w / 2, h / 2});
                if (island) canvas.materialize({w * 3 / 4, h / 4, 3 * scale, 5 * scale});
                const Point p{w / 5, h / 7};
                auto frame = [&](int phase) {
                    canvas.copyStrip(Canvas::Strip::Row, lines.AntLineH, {15 - phase, 0}, w / 2, p);
                    canvas.copyStrip(Canvas::Strip::Column, lines.AntLineV, {0, phase}, h / 2, p);
                };
                frame(0);
                canvas.drawLine({1, 2}, {w - 3, h / 3}, scale, band);
                canvas.refresh(src);
                frame(4);  // over the old frame exactly; the line goes
                // The column's first dot lies over the row's.
                ASSERT_EQ(canvas.pixel(p.x, p.y), lines.AntLineV.pixel(0, 4));
                for (int x = 0; x < w; ++x) {
                    if (x == p.x) continue;
                    const Rgb want = x > p.x && x < p.x + w / 2 ? lines.AntLineH.pixel(x - p.x + 11, 0)
                                                                : ReferencePixel(src, x, p.y);
                    ASSERT_EQ(canvas.pixel(x, p.y), want) << x;
                }
                canvas.refresh(src);  // and the frame goes too
                for (int y = 0; y < h; y += (y % 7 == 0 ? 1 : 3))
                    for (int x = 0; x < w; x += (y == p.y ? 1 : 2)) {
                        const Rgb got = canvas.pixel(x, y);
                        if (got != ReferencePixel(src, x, y))
                            FAIL() << test::Hex(got) << " at " << x << "," << y;
                    }
            }
        }
}

// Looking over the whole zoom-4 canvas keeps memory only near the view, and what is
// shown is still what a canvas drawn in full would show, overlays included.
TEST(CanvasTiles, ScrollingGivesMemoryBackAndShowsTheSame) {
    Shown e{test::PatternedPicture(1), 16, true};
    const Rgb band = MakeRgb(0x12, 0x34, 0x56);
    auto overlays = [&](Shown& x) {
        x.canvas.drawLine({10, 10}, {4000, 3000}, 16, band);
        x.canvas.copyStrip(Canvas::Strip::Row, x.lines.AntLineH, {3, 0}, 4096, {0, 1500});
    };
    overlays(e);
    for (int y = 0; y < 3072; y += 400)
        for (int x = 0; x < 4096; x += 640) {
            e.canvas.materialize({x, y, 1280, 800});
            ASSERT_LE(e.canvas.residentTileCount(), Canvas::kMaxResidentTiles);
        }
    Shown full{e.picture, 16, true};
    full.canvas.materializeAll();
    overlays(full);
    for (int y = 0; y < 3072; y += 5)
        for (int x = 0; x < 4096; x += 3)
            ASSERT_EQ(e.canvas.pixel(x, y), full.canvas.pixel(x, y)) << x << "," << y;
    EXPECT_LE(e.canvas.residentTileCount(), Canvas::kMaxResidentTiles);
}

}  // namespace
}  // namespace glimmer

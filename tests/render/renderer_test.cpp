#include "render/renderer.h"

#include <gtest/gtest.h>

#include "render/canvas.h"
#include "render/render_buffers.h"
#include "tests/support/pictures.h"

namespace glimmer {
namespace {

using test::Hex;
using test::SetPair;
using test::SetPixelBits;

class Renderer : public ::testing::Test {
  protected:
    Rgb mixed(int x, int y) const { return buffers.MixedBuffer.pixel(x, y); }
    // Render the picture and show it on the canvas at `scale` canvas pixels a picture
    // pixel (4 at zoom 1), with the grids asked for.
    void show(int scale, bool pixelGrid, bool charGrid) {
        RenderPicture(picture, buffers);
        canvas.refresh(
            {&buffers.MixedBuffer, scale, pixelGrid, charGrid, picture.CharHeight, buffers.generation});
    }
    Picture picture;
    RenderBuffers buffers;
    Canvas canvas;
};

TEST_F(Renderer, EightByOneOuterColumnsKeepEightByEightCells) {
    picture.CharHeight = 1;
    SetPair(picture, 0, 0, 0, 1, 0);
    SetPair(picture, 0, 0, 3, 3, 0);
    SetPair(picture, 0, 8, 0, 1, 0);
    SetPair(picture, 0, 8, 3, 3, 0);
    RenderPicture(picture, buffers);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(mixed(0, y), MixTable[1][0]) << y;
    EXPECT_EQ(mixed(64, 0), MixTable[1][0]);
    EXPECT_EQ(mixed(64, 2), MixTable[0][0]);
    EXPECT_EQ(mixed(64, 3), MixTable[3][0]);
    EXPECT_EQ(mixed(64, 4), MixTable[0][0]);
}

TEST_F(Renderer, EightByFourUsesTheCellsFirstLine) {
    picture.CharHeight = 4;
    SetPair(picture, 0, 2, 4, 7, 0);
    SetPair(picture, 0, 2, 6, 3, 0);  // not a cell top: ignored
    RenderPicture(picture, buffers);
    EXPECT_EQ(mixed(17, 6), MixTable[7][0]);
    EXPECT_EQ(mixed(17, 3), MixTable[0][0]);
}

TEST_F(Renderer, AllFourBuffers) {
    picture.CharHeight = 8;
    SetPair(picture, 0, 0, 0, 0, 14);
    SetPair(picture, 1, 0, 0, 1, 0);
    SetPixelBits(picture, 3, 2, 1, 0);
    RenderPicture(picture, buffers);
    EXPECT_EQ(Hex(mixed(3, 2)), Hex(MakeRgb(0x9D, 0x9D, 0xE6)));
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            EXPECT_EQ(buffers.MixedBuffer2x.pixel(6 + dx, 4 + dy), MixTable[14][1]);
    EXPECT_EQ(buffers.Screen0Buffer.pixel(3, 2), ZxRgb[14]);
    EXPECT_EQ(buffers.Screen1Buffer.pixel(3, 2), ZxRgb[1]);
    // Its neighbours show paper on both screens.
    EXPECT_EQ(mixed(4, 2), MixTable[0][1]);
    EXPECT_EQ(buffers.Screen0Buffer.pixel(4, 2), ZxRgb[0]);
    // Each bit combination picks the char palette entry of the same index.
    SetPixelBits(picture, 5, 2, 1, 1);
    SetPixelBits(picture, 6, 2, 0, 1);
    SetPair(picture, 1, 0, 0, 1, 12);
    RenderPicture(picture, buffers);
    EXPECT_EQ(mixed(5, 2), MixTable[14][12]);
    EXPECT_EQ(mixed(6, 2), MixTable[0][12]);
    EXPECT_EQ(buffers.MixedBuffer.pixel(300, 10), kWhite);  // never drawn
}

TEST_F(Renderer, ColourFifteenShowsTheInvalidColour) {
    picture.CharHeight = 8;
    SetPair(picture, 0, 1, 0, 15, 200);
    SetPixelBits(picture, 9, 0, 1, 0);
    RenderPicture(picture, buffers);
    EXPECT_EQ(mixed(8, 0), kInvalidColour);
    EXPECT_EQ(mixed(9, 0), kInvalidColour);
    EXPECT_EQ(buffers.Screen0Buffer.pixel(8, 0), kInvalidColour);
}

// The one-image render gives exactly the pixels of the full render's buffers, at
// every char height, with a colour 15 and the 8x1 outer columns in the picture.
TEST(RenderPictureImage, IsThePictureOfTheFullRender) {
    for (int h : {1, 2, 4, 8}) {
        Picture picture = test::PatternedPicture(h);
        SetPair(picture, 0, 3, 0, 15, 4);
        RenderBuffers buffers;
        RenderPicture(picture, buffers);
        const Image* full[] = {&buffers.MixedBuffer, &buffers.Screen0Buffer, &buffers.Screen1Buffer};
        for (int screen : {-1, 0, 1}) {
            const Image one = RenderPictureImage(picture, screen);
            ASSERT_EQ(one.width(), 256);
            ASSERT_EQ(one.height(), 192);
            const Image& want = *full[screen + 1];
            for (int y = 0; y < 192; ++y)
                for (int x = 0; x < 256; ++x)
                    ASSERT_EQ(one.pixel(x, y), want.pixel(x, y))
                        << "height " << h << " screen " << screen << " at " << x << "," << y;
        }
        // The 2:1 buffer is the mixed picture, each pixel twice across and twice down.
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 512; ++x)
                ASSERT_EQ(buffers.MixedBuffer2x.pixel(x, y), buffers.MixedBuffer.pixel(x / 2, y / 2))
                    << "height " << h << " at " << x << "," << y;
    }
}

struct GridCase {
    int x, y;
    Rgb expected;
};

TEST_F(Renderer, GridsAtZoomOne) {
    picture.CharHeight = 8;
    show(4, true, true);
    const GridCase cases[] = {
        {4, 0, kWhite}, {5, 0, kGrey},  {2, 4, kBlack}, {3, 4, kGrey},
        {0, 1, kGrey},  {0, 2, kWhite}, {1, 1, kBlack},  // inside a picture pixel: its colour
        {4, 2, kBlack},                                  // pixel grid, vertical line at x = 4, even y
        {4, 3, kGrey},
    };
    for (const GridCase& c : cases)
        EXPECT_EQ(Hex(canvas.pixel(c.x, c.y)), Hex(c.expected)) << c.x << "," << c.y;
}

TEST_F(Renderer, CharGridAtZoomTwoInEightByTwo) {
    picture.CharHeight = 2;
    show(8, false, true);  // zoom 2
    // Horizontal lines every 16 canvas rows (white at even x), vertical every 64 columns.
    for (int y = 0; y < 1536; ++y) {
        const bool line = y % 16 == 0;
        ASSERT_EQ(canvas.pixel(10, y), line ? kWhite : kBlack) << y;
    }
    for (int x = 0; x < 2048; ++x) {
        const bool line = x % 64 == 0;
        ASSERT_EQ(canvas.pixel(x, 7), line ? kGrey : kBlack) << x;  // odd y: grey dots
    }
    EXPECT_EQ(canvas.pixel(1984, 6), kWhite);
    EXPECT_EQ(canvas.pixel(10, 1520), kWhite);
}

TEST_F(Renderer, CharGridInEightByOne) {
    picture.CharHeight = 1;
    show(4, false, true);
    // Middle columns: a line on every picture line; outer columns every eighth line.
    EXPECT_EQ(canvas.pixel(8 * 8 * 4 + 2, 4), kWhite);
    EXPECT_EQ(canvas.pixel(2, 4), kBlack);
    EXPECT_EQ(canvas.pixel(2, 32), kWhite);
    EXPECT_EQ(canvas.pixel(24 * 32 + 2, 4), kBlack);
}

// In the light model every way of drawing a mixed pixel shows MixedColour(Light, ...):
// the full render, a cell redrawn, a pixel redrawn and the one-image render.
TEST(LightMix, EveryDrawingShowsTheLightMix) {
    for (int h : {1, 8}) {
        const Picture picture = test::PatternedPicture(h);
        const auto expected = [&](int x, int y) {
            const Screen& s0 = picture.screen(0);
            const Screen& s1 = picture.screen(1);
            const int c = x / 8, top = CellTop(c, y, h);
            const std::uint8_t bit = BitMask[static_cast<std::size_t>(x % 8)];
            return MixedColour(MixModel::Light, (s0.pixel(c, y) & bit) ? s0.ink(c, top) : s0.paper(c, top),
                               (s1.pixel(c, y) & bit) ? s1.ink(c, top) : s1.paper(c, top));
        };
        RenderBuffers buffers;
        buffers.mixModel = MixModel::Light;
        RenderPicture(picture, buffers);
        const Image one = RenderPictureImage(picture, -1, MixModel::Light);
        const Image table = RenderPictureImage(picture, -1);
        int differs = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                ASSERT_EQ(Hex(buffers.MixedBuffer.pixel(x, y)), Hex(expected(x, y)))
                    << h << ": " << x << "," << y;
                ASSERT_EQ(Hex(buffers.MixedBuffer2x.pixel(2 * x + 1, 2 * y)), Hex(expected(x, y)));
                ASSERT_EQ(Hex(one.pixel(x, y)), Hex(expected(x, y)));
                differs += expected(x, y) != table.pixel(x, y);
                if (x > 40) x += 37;  // a sample of the rest
            }
        EXPECT_GT(differs, 0);
        // A cell and a pixel redrawn after the buffers were wiped.
        Image preview(512, 384);
        buffers.MixedBuffer.fill(0);
        DrawMixedCell(picture, 9, CellTop(9, 16, h), buffers, preview);
        DrawMixedPixel(picture, 200, 100, buffers, preview);
        for (int y = CellTop(9, 16, h); y < CellTop(9, 16, h) + CellRows(9, h); ++y)
            for (int x = 72; x < 80; ++x) {
                EXPECT_EQ(Hex(buffers.MixedBuffer.pixel(x, y)), Hex(expected(x, y)));
                EXPECT_EQ(Hex(preview.pixel(2 * x, 2 * y + 1)), Hex(expected(x, y)));
            }
        EXPECT_EQ(Hex(buffers.MixedBuffer.pixel(200, 100)), Hex(expected(200, 100)));
    }
}

}  // namespace
}  // namespace glimmer

/*
 * Checks how a rendered picture becomes a BMP: BuildBmpImage samples the source, scales it by a
 * whole factor and centres it in a border, BmpBytes lays the image out as a file, and WriteBmpFile
 * puts that on disk. The size tests compare single pixels with the source, and the file tests
 * compare header fields and byte offsets.
 */
#include "formats/bmp.h"

#include "render/render_buffers.h"
#include "render/renderer.h"
#include "tests/formats/format_fixtures.h"
#include "tests/support/pictures.h"

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

// A source whose every pixel tells where it is.
Image Source() {
    // Only the top-left 256 x 192 is filled below; the rest stays white, so a sample taken from
    // outside the picture does not match.
    Image s(512, 384, kWhite);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) s.setPixel(x, y, MakeRgb(x, y, (x ^ y) & 0xFF));
    return s;
}

TEST(Bmp, NineSizesWithTheirBorders) {
    const Image src = Source();
    const Rgb border = MakeRgb(0x9D, 0, 0x9D);
    // Size n is entry n - 1. The border is half of what the scaled picture leaves free: 800 x 600
    // at scale 3 gives (800 - 768) / 2 = 16 and (600 - 576) / 2 = 12.
    const struct {
        int w, h, bx, by, scale;
    } cases[] = {{256, 192, 0, 0, 1},   {512, 384, 0, 0, 2},     {768, 576, 0, 0, 3},
                 {1024, 768, 0, 0, 4},  {1280, 960, 0, 0, 5},    {640, 480, 64, 48, 2},
                 {800, 600, 16, 12, 3}, {1024, 768, 128, 96, 3}, {1280, 960, 128, 96, 4}};
    for (int n = 1; n <= 9; ++n) {
        const auto& c = cases[n - 1];
        const Image img = BuildBmpImage(src, border, n);
        ASSERT_EQ(img.width(), c.w) << n;
        ASSERT_EQ(img.height(), c.h) << n;
        const int s = c.scale;
        // Corners of the picture area and the s x s block of one pixel.
        EXPECT_EQ(img.pixel(c.bx, c.by), src.pixel(0, 0)) << n;
        EXPECT_EQ(img.pixel(c.bx + 256 * s - 1, c.by + 192 * s - 1), src.pixel(255, 191)) << n;
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx)
                EXPECT_EQ(img.pixel(c.bx + 17 * s + dx, c.by + 33 * s + dy), src.pixel(17, 33));
        // Sizes without a border are skipped, as bx - 1 would lie outside the image.
        if (c.bx > 0) {
            EXPECT_EQ(img.pixel(c.bx - 1, c.by), border);
            EXPECT_EQ(img.pixel(c.w - 1, c.h - 1), border);
            EXPECT_EQ(img.pixel(c.bx + 256 * s, c.by + 192 * s - 1), border);
            EXPECT_EQ(img.pixel(c.bx, c.by + 192 * s), border);
            EXPECT_EQ(img.pixel(0, 0), border);
        }
    }
    EXPECT_THROW(BuildBmpImage(src, border, 0), Error);
    EXPECT_THROW(BuildBmpImage(src, border, 10), Error);
}

TEST(Bmp, Size1IsTheMixedBufferPixelForPixel) {
    RenderBuffers buffers;
    RenderPicture(test::PatternedPicture(2), buffers);
    const Image img = BuildBmpImage(buffers.MixedBuffer, kBlack, 1);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(img.pixel(x, y), buffers.MixedBuffer.pixel(x, y));
}

std::uint32_t Le32(const Bytes& b, std::size_t at) {
    // The top byte is widened first, since shifting a promoted int by 24 could reach its sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

TEST(Bmp, FileIs24BitBottomUpWithPaddedRows) {
    Image img(3, 2, kBlack);
    img.setPixel(0, 0, MakeRgb(1, 2, 3));    // top-left
    img.setPixel(2, 1, MakeRgb(250, 0, 7));  // bottom-right
    const Bytes b = BmpBytes(img);
    ASSERT_EQ(b.size(), 54u + 2 * 12);  // 9 bytes a row padded to 12
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(Le32(b, 10), 54u);
    EXPECT_EQ(Le32(b, 18), 3u);
    EXPECT_EQ(Le32(b, 22), 2u);  // positive height: bottom row first
    EXPECT_EQ(b[28], 24);
    EXPECT_EQ(Le32(b, 30), 0u);
    // Bottom row first, blue-green-red.
    EXPECT_EQ(b[54 + 6], 7);
    // The bottom row is stored first, so its pixel 2 starts at 54 + 2 * 3 and its red is two bytes
    // on; the top row starts 12 bytes after the header.
    EXPECT_EQ(b[54 + 8], 250);
    EXPECT_EQ(b[54 + 12], 3);
    EXPECT_EQ(b[54 + 13], 2);
    EXPECT_EQ(b[54 + 14], 1);
}

TEST(Bmp, WriteReplacesTheFileWhole) {
    ScratchDir dir;
    // The old file is longer than the new 1440054 bytes, so a leftover tail would show in the
    // size.
    test::WriteBytes(dir.file("p.bmp"), Bytes(5000000, 1));
    const Image img = BuildBmpImage(Source(), kBlack, 7);
    WriteBmpFile(img, dir.file("p.bmp"));
    const Bytes b = test::ReadBytes(dir.file("p.bmp"));
    EXPECT_EQ(b.size(), 54u + 800u * 3 * 600);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"p.bmp"});
}

}  // namespace

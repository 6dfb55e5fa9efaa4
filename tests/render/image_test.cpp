/*
 * Draws on tiny images and compares chosen pixels with values worked out by hand, then does the
 * same for rectangle arithmetic. Each test builds its own images, so their order is free. Some
 * also read the dirty rectangle, which must stay empty after a clipped write.
 */
#include "render/image.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(Image, NewIsWhiteAndReadsOutsideAsInvalid) {
    Image i(4, 3);
    EXPECT_EQ(i.pixel(3, 2), kWhite);
    EXPECT_EQ(i.pixel(4, 0), kInvalidColour);
    EXPECT_EQ(i.pixel(-1, 0), kInvalidColour);
    i.setPixel(10, 10, kBlack);  // clipped, no write
    EXPECT_TRUE(i.dirty().empty());
}

TEST(Image, BlitClipsToBothImages) {
    Image src(4, 4, kBlack);
    src.setPixel(0, 0, MakeRgb(1, 2, 3));
    src.setPixel(3, 3, MakeRgb(4, 5, 6));
    Image dst(5, 5);
    // Source (0,0) lands on (2,2), because the rectangle starts two pixels before the source;
    // source (3,3) would land on (5,5) and is clipped.
    dst.blit(src, {-2, -2, 8, 8}, 0, 0);  // source rect past the source
    EXPECT_EQ(dst.pixel(2, 2), MakeRgb(1, 2, 3));
    EXPECT_EQ(dst.pixel(1, 1), kWhite);  // no source: untouched
    dst.blit(src, src.bounds(), 3, 3);   // destination past the edge
    EXPECT_EQ(dst.pixel(3, 3), MakeRgb(1, 2, 3));
    EXPECT_EQ(dst.pixel(4, 4), kBlack);
    // Both blits wrote inside columns and rows 2 to 4.
    EXPECT_EQ(dst.dirty(), (Rect{2, 2, 3, 3}));
}

TEST(Image, StretchIsNearestNeighbour) {
    Image src(2, 1);
    src.setPixel(0, 0, kBlack);
    src.setPixel(1, 0, kGrey);
    Image dst(8, 4, MakeRgb(9, 9, 9));
    dst.stretch(src, src.bounds(), {0, 0, 8, 4});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.pixel(x, y), x < 4 ? kBlack : kGrey);
}

TEST(Image, MarkerAndHatch) {
    Image i(32, 32, kBlack);
    // Cell (1,0) starts at pixel (16,0); its marker spans x 20 to 27 and y 4 to 11.
    DrawCellMarker(i, 1, 0);
    EXPECT_EQ(i.pixel(16, 0), kBlack);   // the cell's top-left pixel stays
    EXPECT_EQ(i.pixel(20, 4), kBlack);   // outline
    EXPECT_EQ(i.pixel(27, 11), kBlack);  // outline
    EXPECT_EQ(i.pixel(21, 5), kWhite);   // inside
    EXPECT_EQ(i.pixel(26, 10), kWhite);
    EXPECT_EQ(i.pixel(28, 12), kBlack);  // past the marker
    Image h(16, 16, kBlack);
    h.hatch(h.bounds(), kWhite);
    // The white points have x + y of 0 or 8, the black one 7.
    EXPECT_EQ(h.pixel(0, 0), kWhite);
    EXPECT_EQ(h.pixel(2, 5), kBlack);
    EXPECT_EQ(h.pixel(8, 0), kWhite);
    EXPECT_EQ(h.pixel(7, 1), kWhite);
}

TEST(Rect, Geometry) {
    EXPECT_EQ((Rect{0, 0, 4, 4}.intersected({2, 2, 4, 4})), (Rect{2, 2, 2, 2}));
    EXPECT_TRUE((Rect{0, 0, 2, 2}.intersected({2, 2, 4, 4})).empty());
    // An empty rectangle adds nothing, not even its origin.
    EXPECT_EQ((Rect{}.united({1, 1, 1, 1})), (Rect{1, 1, 1, 1}));
    EXPECT_EQ((Rect{0, 0, 1, 1}.united({3, 3, 1, 1})), (Rect{0, 0, 4, 4}));
}

}  // namespace
}  // namespace glimmer

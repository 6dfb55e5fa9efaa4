#include "render/image_frames.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/corrector_images.h"
#include "render/pattern_lines.h"
#include "render/preview_images.h"

namespace glimmer {
namespace {

// Every pixel its own colour, so a frame pixel laid one off shows.
Image Patterned(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, MakeRgb(x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8)));
    return image;
}

// The frames as the blits of the pattern lines stamp them into an image: the dotted
// frame's sides from row 1 of the vertical dot line stretched, then its top and bottom;
// the dashes' top and bottom, then their sides.
void StampDots(Image& image, const PatternLines& lines, const Rect& f) {
    const Rect side{0, 1, 1, f.h - 1};
    image.stretch(lines.DotLineWhiteV, side, {f.x, f.y, 1, f.h});
    image.stretch(lines.DotLineWhiteV, side, {f.x + f.w - 1, f.y, 1, f.h});
    image.blit(lines.DotLineWhiteH, {0, 0, f.w, 1}, f.x, f.y);
    image.blit(lines.DotLineWhiteH, {0, 0, f.w, 1}, f.x, f.y + f.h - 1);
}

void StampAnts(Image& image, const PatternLines& lines, int x0, int y0, int h, int p) {
    image.blit(lines.AntLineH, {15 - p, 0, 16, 1}, x0, y0);
    image.blit(lines.AntLineH, {p, 0, 16, 1}, x0, y0 + 2 * h - 1);
    image.blit(lines.AntLineV, {0, p, 1, 2 * h}, x0, y0);
    image.blit(lines.AntLineV, {0, 15 - p, 1, 2 * h}, x0 + 15, y0);
}

// The whole image with the frames laid over it.
Image Laid(const Image& base, const ImageFrames& frames) {
    Image out = base;
    LayFrames(frames, out.bounds(), out.row(0), out.stride());
    return out;
}

::testing::AssertionResult SameImage(const Image& a, const Image& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return ::testing::AssertionFailure() << "differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

class FramesOverImage : public ::testing::Test {
  protected:
    const PatternLines lines = MakePatternLines();
    const Image base = Patterned(512, 384);
};

// The preview's frame, in the image, clipped at each side, and as small as a char.
TEST_F(FramesOverImage, DottedFrameShowsAsTheStampedOne) {
    const struct {
        int column, row, w, h;
    } cases[] = {
        {17, 16, 240, 128}, {2, 2, 240, 128}, {-2, 6, 544, 128}, {0, 0, 512, 384},
        {30, 23, 64, 48},   {-1, -1, 48, 32}, {1, 1, 16, 16},    {31, 0, 528, 16},
    };
    for (const auto& c : cases) {
        const PreviewFrame size{c.w, c.h, 0, 0};
        const ImageFrame frame = PreviewFrameAt(size, c.column, c.row);
        Image stamped = base;
        StampDots(stamped, lines, frame.rect);
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row << " " << c.w << "x" << c.h);
        EXPECT_TRUE(SameImage(Laid(base, {frame}), stamped));
        for (int y = frame.rect.y - 2; y < frame.rect.bottom() + 2; ++y)
            for (int x : {frame.rect.x - 1, frame.rect.x, frame.rect.x + 1, frame.rect.right() - 1,
                          frame.rect.right()})
                ASSERT_EQ(ShownPixel(base, {frame}, x, y), stamped.pixel(x, y)) << x << "," << y;
    }
}

// The corrector's frame at every phase and char height, in the middle and at the edges.
TEST_F(FramesOverImage, DashedFrameShowsAsTheStampedOneAtEveryPhase) {
    for (const int h : {1, 2, 4, 8}) {
        for (const Point at : {Point{0, 0}, Point{48, 16 * h}, Point{496, 384 - 2 * h}}) {
            for (int p = 0; p < 16; ++p) {
                const ImageFrame frame = CorrectorCellFrame(at.x, at.y, h, p);
                Image stamped = base;
                StampAnts(stamped, lines, at.x, at.y, h, p);
                SCOPED_TRACE(testing::Message()
                             << "h " << h << " at " << at.x << "," << at.y << " phase " << p);
                EXPECT_TRUE(SameImage(Laid(base, {frame}), stamped));
                for (int y = at.y - 1; y <= at.y + 2 * h; ++y)
                    for (int x = at.x - 1; x <= at.x + 16; ++x)
                        ASSERT_EQ(ShownPixel(base, {frame}, x, y), stamped.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(FramesOverImage, LaterFramesLieOverEarlierOnesAndAPartIsLaidAsTheWhole) {
    const ImageFrames frames = {PreviewFrameAt({64, 48, 0, 0}, 2, 2), CorrectorCellFrame(32, 40, 4, 5),
                                CorrectorCellFrame(80, 32, 8, 11)};
    Image stamped = base;
    StampDots(stamped, lines, frames[0].rect);
    StampAnts(stamped, lines, 32, 40, 4, 5);
    StampAnts(stamped, lines, 80, 32, 8, 11);
    const Image whole = Laid(base, frames);
    ASSERT_TRUE(SameImage(whole, stamped));
    // A rectangle that cuts through the frames, laid into a buffer of its own size.
    const Rect r{37, 29, 61, 23};
    std::vector<Rgb> part(static_cast<std::size_t>(r.w * r.h));
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            part[static_cast<std::size_t>(y * r.w + x)] = base.pixel(r.x + x, r.y + y);
    LayFrames(frames, r, part.data(), r.w);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            ASSERT_EQ(part[static_cast<std::size_t>(y * r.w + x)], whole.pixel(r.x + x, r.y + y))
                << x << "," << y;
}

TEST_F(FramesOverImage, MeetsOnlyItsEdgesAndReadsOutsideTheImageAsInvalid) {
    const ImageFrames frames = {CorrectorCellFrame(48, 16, 8, 0)};
    EXPECT_FALSE(FramesMeet(frames, {49, 17, 14, 14}));  // the inside
    EXPECT_FALSE(FramesMeet(frames, {0, 0, 48, 300}));   // left of it
    EXPECT_TRUE(FramesMeet(frames, {49, 31, 14, 1}));    // the bottom edge
    EXPECT_TRUE(FramesMeet(frames, {63, 20, 5, 1}));     // the right edge
    EXPECT_FALSE(FramesMeet({}, base.bounds()));
    const ImageFrames past = {PreviewFrameAt({64, 48, 0, 0}, -2, -1)};  // its top-left off the image
    EXPECT_EQ(ShownPixel(base, past, -1, 0), kInvalidColour);
    EXPECT_EQ(ShownPixel(base, past, 512, 10), kInvalidColour);
    EXPECT_EQ(ShownPixel(base, past, 0, 31), lines.DotLineWhiteH.pixel(32, 0));
}

}  // namespace
}  // namespace glimmer

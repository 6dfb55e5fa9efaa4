/*
 * Frames are laid over an image's pixels when they are read or shown, and the image itself is not
 * changed. colourAt decides the colour of one frame pixel from its position alone, and both
 * ShownPixel and LayFrames go through it, so a pixel read agrees with what is painted. Where
 * frames cross, the later one in the list wins.
 */
#include "render/image_frames.h"

namespace glimmer {

namespace {

constexpr int kAntPeriod = 16;

// Dot k of a dot line: grey on even, white on odd k.
Rgb DotColour(int k) {
    return k % 2 == 0 ? kGrey : kWhite;
}

// Pixel k of a dash line: each period 0 .. 7 white, 8 .. 14 black, 15 white.
Rgb AntColour(int k) {
    // The remainder of a negative k is negative in C++, so a period is added: k = -1 becomes 15,
    // which is white.
    const int m = ((k % kAntPeriod) + kAntPeriod) % kAntPeriod;
    return m >= 8 && m <= 14 ? kBlack : kWhite;
}

}  // namespace

bool ImageFrame::colourAt(int x, int y, Rgb& out) const {
    if (!rect.contains(x, y)) return false;
    const int i = x - rect.x, j = y - rect.y;
    const bool top = j == 0, bottom = j == rect.h - 1, left = i == 0, right = i == rect.w - 1;
    if (!top && !bottom && !left && !right) return false;
    switch (pattern) {
        case Pattern::Dots:
            if (top || bottom) {
                out = DotColour(i);
            } else {
                // Rounding down makes this equal to j between the corners: with h = 16 and j = 5,
                // 5 * 15 / 16 is 4, so k is 5 and the dot white.
                out = DotColour(1 + j * (rect.h - 1) / rect.h);
            }
            return true;
        case Pattern::Ants:
            // Along the top and up the right side the dashes run the other way.
            if (right) {
                // The sides are tested before top and bottom, so they own the corners. As phase
                // grows the dashes move clockwise: at phase 0 the black run on the right side
                // covers j = 9 to 15, at phase 1 it starts at j = 10.
                out = AntColour(kAntPeriod - 1 - phase + j);
            } else if (left) {
                out = AntColour(phase + j);
            } else if (bottom) {
                out = AntColour(phase + i);
            } else {
                out = AntColour(kAntPeriod - 1 - phase + i);
            }
            return true;
    }
    return false;
}

std::array<Rect, 4> ImageFrame::edges() const {
    if (rect.empty()) return {};
    const Rect& r = rect;
    // A frame one pixel high or wide gives its single line once. Otherwise the edges share their
    // corners, which is harmless because a corner gets the same colour both times.
    return {Rect{r.x, r.y, r.w, 1}, r.h > 1 ? Rect{r.x, r.bottom() - 1, r.w, 1} : Rect{},
            Rect{r.x, r.y, 1, r.h}, r.w > 1 ? Rect{r.right() - 1, r.y, 1, r.h} : Rect{}};
}

bool ImageFrame::meets(const Rect& r) const {
    // Only the edges count, so a rectangle wholly inside the frame doesn't meet it.
    for (const Rect& edge : edges())
        if (!edge.intersected(r).empty()) return true;
    return false;
}

Rgb ShownPixel(const Image& image, const ImageFrames& frames, int x, int y) {
    Rgb c = image.pixel(x, y);
    if (!image.bounds().contains(x, y)) return c;
    for (const ImageFrame& f : frames) f.colourAt(x, y, c);
    return c;
}

bool FramesMeet(const ImageFrames& frames, const Rect& r) {
    for (const ImageFrame& f : frames)
        if (f.meets(r)) return true;
    return false;
}

void LayFrames(const ImageFrames& frames, const Rect& r, Rgb* out, std::ptrdiff_t stride) {
    for (const ImageFrame& f : frames) {
        for (const Rect& edge : f.edges()) {
            const Rect c = edge.intersected(r);
            for (int y = c.y; y < c.bottom(); ++y) {
                // Shifted back by r.x so that the row can be indexed with the image's own x.
                Rgb* row = out + static_cast<std::ptrdiff_t>(y - r.y) * stride - r.x;
                for (int x = c.x; x < c.right(); ++x) f.colourAt(x, y, row[x]);
            }
        }
    }
}

}  // namespace glimmer

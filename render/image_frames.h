// Frames an image's view lays over the image when it shows it: the preview's dotted
// frame round the part of the picture the canvas shows, and the corrector's marching
// dashes round the chosen cell. A frame is never drawn into its image: it is a small
// description laid over the image's pixels wherever somebody looks (the view's paint,
// a pixel read), so one that moves or goes needs nothing put back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/geometry.h"
#include "render/image.h"

namespace glimmer {

struct ImageFrame {
    enum class Pattern : std::uint8_t {
        // Grey and white dots: along the top and bottom edges grey at even, white at
        // odd pixels from the left end; down the sides the dots of rows 1 .. h-1 of a
        // dot line spread over the h rows. The top and bottom edges hold the corners.
        Dots,
        // Marching dashes of period 16 (7 white, 7 black, 2 white) that run round the
        // frame as the phase grows. The side edges hold the corners.
        Ants,
    };
    Pattern pattern = Pattern::Dots;
    Rect rect;      // the frame's outer edge in image pixels; it may reach past the image
    int phase = 0;  // Ants: where the dashes stand, 0 .. 15

    bool operator==(const ImageFrame&) const = default;

    // Its colour at image pixel (x, y); false where it does not cover that pixel.
    bool colourAt(int x, int y, Rgb& out) const;
    // The rectangles of its four edges (some empty for a frame too small to have them).
    std::array<Rect, 4> edges() const;
    // Whether it covers a pixel of r.
    bool meets(const Rect& r) const;
};

using ImageFrames = std::vector<ImageFrame>;

// Image pixel (x, y) as its view shows it: the frames over the image, the later over
// the earlier. Outside the image: the invalid colour.
Rgb ShownPixel(const Image& image, const ImageFrames& frames, int x, int y);

// Whether any of the frames covers a pixel of r.
bool FramesMeet(const ImageFrames& frames, const Rect& r);

// The frames laid over the rectangle r of an image whose pixels are at `out` already
// (pixel (r.x, r.y) at out[0], rows `stride` pixels apart).
void LayFrames(const ImageFrames& frames, const Rect& r, Rgb* out, std::ptrdiff_t stride);

}  // namespace glimmer

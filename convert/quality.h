// How far a converted picture is from its source, in OKLab, beside the floor no cell
// rule can beat.
#pragma once

#include "convert/source_image.h"
#include "model/picture.h"

namespace glimmer {

struct ErrorStats {
    double meanSquared = 0;   // mean squared OKLab distance per pixel, what the conversion minimises
    double meanDistance = 0;  // mean OKLab distance per pixel
};

// The Screen-0 and Screen-1 colours of pixel (x, y), by its cell's pairs.
ZxColor ShownScreenColour(const Picture& picture, int k, int x, int y);

ErrorStats PictureError(const ScreenImage& source, const Picture& picture, MixModel model = MixModel::Table);

// The mean squared OKLab distance once source and picture are both seen through a
// 1-pixel blur (the 1 2 1 kernel across and down, in linear light): how close a dither
// comes to the source at a glance, where the plain error counts every dot against it.
double BlurredError(const ScreenImage& source, const Picture& picture, MixModel model = MixModel::Table);

// How far each pixel's two screen colours differ in OKLab lightness.
struct FlickerStats {
    double mean = 0;
    double p95 = 0;     // 95th percentile
    double over02 = 0;  // share of pixels whose colours differ by more than 0.2
};
FlickerStats PictureFlicker(const Picture& picture);
// The same over the pixels of `area` (clipped to the screen).
FlickerStats PictureFlicker(const Picture& picture, int x, int y, int w, int h);

// Each pixel at the nearest of the distinct mixed colours, whatever its cell shows.
ErrorStats FloorError(const ScreenImage& source);

}  // namespace glimmer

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

ErrorStats PictureError(const ScreenImage& source, const Picture& picture);

// Each pixel at the nearest of the distinct mixed colours, whatever its cell shows.
ErrorStats FloorError(const ScreenImage& source);

}  // namespace glimmer

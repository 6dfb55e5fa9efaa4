// Generated source images for the converter's tests and benchmarks.
#pragma once

#include <cstdint>

#include "convert/source_image.h"

namespace glimmer::test {

// Every pixel a random colour.
RgbImage NoiseImage(int width, int height, std::uint32_t seed);
// Hue across, lightness down: smooth ramps through every colour.
RgbImage GradientImage(int width, int height);
// Something like a photograph: a sky, a sun, hills with texture, soft shapes, hard edges.
RgbImage PhotoLikeImage(int width, int height, std::uint32_t seed);
// Something like a drawing: flat-shaded shapes (discs, boxes, triangles) on a gradient
// background, some shapes filled with a gradient of their own, dark outlines.
RgbImage DrawingImage(int width, int height, std::uint32_t seed);

}  // namespace glimmer::test

// The converter's input, an RGB image of any size, and its fit to the 256 x 192 screen
// in linear light.
#pragma once

#include <vector>

#include "convert/colour_space.h"
#include "model/picture.h"

namespace glimmer {

// Pixels row by row, top first, each 0xFFRRGGBB (the alpha byte is ignored).
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// From 8-bit RGB triples, row by row.
RgbImage RgbImageFromBytes(int width, int height, const std::uint8_t* rgb);

enum class FitMode {
    Fit,      // all of the image, letterboxed on black
    Fill,     // the screen covered, the image's overhang cropped
    Stretch,  // each axis scaled on its own
};

constexpr int kScreenPixels = kPictureWidth * kPictureHeight;

// 256 x 192 pixels in linear light, row by row.
struct ScreenImage {
    std::vector<LinearRgb> pixels = std::vector<LinearRgb>(kScreenPixels);

    LinearRgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y * kPictureWidth + x)]; }
    const LinearRgb& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * kPictureWidth + x)];
    }
};

// Area-averaged in linear light; an image of exactly 256 x 192 is taken pixel for pixel.
// Throws std::invalid_argument for an empty image or one whose pixel count is wrong.
ScreenImage FitToScreen(const RgbImage& image, FitMode mode);
// The image fitted the same way into the rectangle (x, y, w, h) of the screen, black
// around it (a paste into part of the picture). Throws std::invalid_argument also for a
// rectangle that is empty or not inside the screen.
ScreenImage FitToRect(const RgbImage& image, FitMode mode, int x, int y, int w, int h);

// Brightness, contrast and gamma work on the encoded (sRGB) values, saturation in linear
// light around the pixel's luminance.
struct Adjustments {
    float brightness = 0.0f;  // added, -1..1
    float contrast = 1.0f;    // around mid grey
    float saturation = 1.0f;  // 0 = grey
    float gamma = 1.0f;       // above 1 lightens the mid tones

    bool isIdentity() const {
        return brightness == 0.0f && contrast == 1.0f && saturation == 1.0f && gamma == 1.0f;
    }
};
void Adjust(ScreenImage& image, const Adjustments& adjustments);

}  // namespace glimmer

// Any RGB image to a gigascreen picture: fitted to the screen, adjusted, and each
// attribute cell given the colours and pixels that show it with the least OKLab error.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "convert/source_image.h"
#include "model/mix_model.h"
#include "model/picture.h"

namespace glimmer {

enum class Dither {
    None,
    Bayer4,
    Bayer8,
    FloydSteinberg,
    Atkinson,
};

// The flicker weight conversions start with: measured on photographs, it takes away about
// a third of the flicker for a few per cent more error (docs/conversion-figures.md).
constexpr float kDefaultFlickerWeight = 0.02f;

struct ConvertOptions {
    int charHeight = 8;  // 8, 4, 2 or 1
    FitMode fit = FitMode::Fit;
    Dither dither = Dither::None;
    float ditherStrength = 1.0f;  // 0..1
    // Adds, per pixel, weight * (OKLab L of its Screen-0 colour - L of its Screen-1 colour)^2:
    // 0 = best colour, higher = steadier picture. Whatever the weight, of two choices of
    // equal cost the steadier one is taken.
    float flickerWeight = kDefaultFlickerWeight;
    // More weight on the OKLab a and b differences (chroma and hue): 0..100.
    float hueWeight = 0.0f;
    // The mixed colours the picture is measured in, as the editor shows them.
    MixModel mix = MixModel::Table;
    Adjustments adjustments;
    int threads = 0;  // 0: every core
};

// For a caller that shows progress and offers to stop.
struct ConvertControl {
    const std::atomic<bool>* cancel = nullptr;
    // Cells done and cells in all, called on the calling thread.
    std::function<void(int done, int total)> progress;
};

// The picture's planes and char height are replaced; nothing changes when the conversion
// is cancelled (then it returns false). Throws std::invalid_argument, changing nothing,
// for an empty image, a wrong pixel count, a char height other than 8, 4, 2 or 1, or an
// option out of its range: dither strength 0..1, flicker weight 0..1000, brightness
// -1..1, contrast and saturation 0..100, gamma 0.01..100, hue weight 0..100.
//
// With a dither the cells' colours are chosen for the dithered picture: the image is
// first dithered over every mixed colour (as if each cell could show them all), each
// cell's colours are then the best for that picture, and the dither is run again within
// them.
bool ConvertImage(const RgbImage& image, const ConvertOptions& options, Picture& picture,
                  const ConvertControl& control = {});

// The same from an image already fitted to the screen.
bool ConvertScreenImage(const ScreenImage& source, const ConvertOptions& options, Picture& picture,
                        const ConvertControl& control = {});

// The same result found by trying every attribute combination in every cell, on one
// thread: the reference the fast search is checked and timed against.
void ConvertScreenImageExhaustive(const ScreenImage& source, const ConvertOptions& options, Picture& picture);

// What each cell's colours are chosen for, pixel by pixel (row by row) in OKLab: the
// source after the options' adjustments, or with a dither the source dithered over every
// mixed colour. Throws like ConvertScreenImage for bad options.
std::vector<Oklab> ConversionGoal(const ScreenImage& source, const ConvertOptions& options);

// How many cells a picture of this char height has.
int CellCount(int charHeight);

}  // namespace glimmer

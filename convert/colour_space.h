// Colour arithmetic of the converter: sRGB to linear light to OKLab, and the OKLab
// values of the colours a gigascreen pixel can show.
#pragma once

#include <array>

#include "model/mix_model.h"
#include "model/zx_colors.h"

namespace glimmer {

// Linear-light RGB, each channel 0..1 for displayable colours.
struct LinearRgb {
    float r = 0, g = 0, b = 0;
};

struct Oklab {
    float L = 0, a = 0, b = 0;
};

// The standard sRGB transfer function and its inverse, on 0..1.
float SrgbToLinear(float encoded);
float LinearToSrgb(float linear);
// An 8-bit channel decoded through a table.
float SrgbByteToLinear(int byte);
LinearRgb LinearOf(Rgb c);

// Björn Ottosson's OKLab, from linear sRGB.
Oklab OklabOf(const LinearRgb& c);
inline Oklab OklabOf(Rgb c) {
    return OklabOf(LinearOf(c));
}

inline float SquaredDistance(const Oklab& x, const Oklab& y) {
    const float dL = x.L - y.L;
    const float da = x.a - y.a;
    const float db = x.b - y.b;
    return dL * dL + da * da + db * db;
}

// The OKLab values the converter measures against, computed once.
struct ShownColours {
    // mixed[a][b]: the shown colour of Screen-0 colour a with Screen-1 colour b.
    std::array<std::array<Oklab, kZxColourCount>, kZxColourCount> mixed{};
    std::array<LinearRgb, kZxColourCount * kZxColourCount> mixedLinear{};
    // Lightness of each ZX colour on its own, for the flicker term.
    std::array<float, kZxColourCount> lightness{};
    // The distinct mixed colours (the mixes have many repeats), each with the least
    // lightness swing of the pairs that show it and one such pair.
    std::array<Oklab, kZxColourCount * kZxColourCount> distinct{};
    std::array<LinearRgb, kZxColourCount * kZxColourCount> distinctLinear{};
    std::array<float, kZxColourCount * kZxColourCount> distinctSwing{};
    int distinctCount = 0;

    const LinearRgb& linear(int a, int b) const {
        return mixedLinear[static_cast<std::size_t>(a * kZxColourCount + b)];
    }
};
// The colours as the mix model shows them (the table by default).
const ShownColours& Shown(MixModel model = MixModel::Table);

// How far the two screen colours of a pixel differ in lightness: the pixel's flicker.
inline float Swing(const ShownColours& shown, ZxColor s0, ZxColor s1) {
    const float d = shown.lightness[s0] - shown.lightness[s1];
    return d < 0 ? -d : d;
}

}  // namespace glimmer

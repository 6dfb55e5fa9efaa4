// Colour arithmetic of the converter: sRGB to linear light to OKLab, and the OKLab
// values of the colours a gigascreen pixel can show.
#pragma once

#include <array>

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
    // mixed[a][b]: MixTable[a][b] for Screen-0 colour a and Screen-1 colour b.
    std::array<std::array<Oklab, kZxColourCount>, kZxColourCount> mixed{};
    std::array<LinearRgb, kZxColourCount * kZxColourCount> mixedLinear{};
    // Lightness of each ZX colour on its own, for the flicker term.
    std::array<float, kZxColourCount> lightness{};
    // The distinct mixed colours (MixTable has many repeats).
    std::array<Oklab, kZxColourCount * kZxColourCount> distinct{};
    int distinctCount = 0;

    const LinearRgb& linear(int a, int b) const {
        return mixedLinear[static_cast<std::size_t>(a * kZxColourCount + b)];
    }
};
const ShownColours& Shown();

}  // namespace glimmer

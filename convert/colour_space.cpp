/*
 * Converts between sRGB and linear light, takes linear light to OKLab, and precomputes how each
 * pair of screen colours looks under a mix model. BuildShown runs each mix through LinearOf and
 * OklabOf. The tables are function-local statics, built on first use and constant afterwards, so
 * the references Shown returns stay valid.
 */
#include "convert/colour_space.h"

#include <algorithm>
#include <cmath>

namespace glimmer {

float SrgbToLinear(float encoded) {
    return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float linear) {
    // Clamping first keeps a negative or overshooting value from leaving the 0 to 1 range of the
    // result.
    linear = std::clamp(linear, 0.0f, 1.0f);
    return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

namespace {
std::array<float, 256> BuildDecodeTable() {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<std::size_t>(i)] = SrgbToLinear(static_cast<float>(i) / 255.0f);
    return t;
}
}  // namespace

float SrgbByteToLinear(int byte) {
    static const std::array<float, 256> table = BuildDecodeTable();
    // The mask keeps the index within 0..255; 256 would wrap to 0.
    return table[static_cast<std::size_t>(byte & 0xFF)];
}

LinearRgb LinearOf(Rgb c) {
    return {SrgbByteToLinear(RedOf(c)), SrgbByteToLinear(GreenOf(c)), SrgbByteToLinear(BlueOf(c))};
}

// Takes the cube roots of three weighted sums and combines them linearly. For white (1, 1, 1) each
// sum is about 1, giving L near 1 and a and b near 0.
Oklab OklabOf(const LinearRgb& c) {
    // Slightly negative light (from a dither's overshoot) must not give a NaN.
    const float l = std::cbrt(0.4122214708f * c.r + 0.5363325363f * c.g + 0.0514459929f * c.b);
    const float m = std::cbrt(0.2119034982f * c.r + 0.6806995451f * c.g + 0.1073969566f * c.b);
    const float s = std::cbrt(0.0883024619f * c.r + 0.2817188376f * c.g + 0.6299787005f * c.b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720033f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

namespace {
ShownColours BuildShown(MixModel model) {
    const MixTableType& table = MixTableOf(model);
    ShownColours t;
    std::array<Rgb, kZxColourCount * kZxColourCount> seen{};
    // Filled completely before the pair loop, which reads the lightness of b even where b is
    // greater than a.
    for (int a = 0; a < kZxColourCount; ++a)
        t.lightness[static_cast<std::size_t>(a)] = OklabOf(ZxRgb[static_cast<std::size_t>(a)]).L;
    for (int a = 0; a < kZxColourCount; ++a) {
        for (int b = 0; b < kZxColourCount; ++b) {
            const Rgb rgb = table[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
            const float swing =
                std::abs(t.lightness[static_cast<std::size_t>(a)] - t.lightness[static_cast<std::size_t>(b)]);
            const Oklab lab = OklabOf(rgb);
            t.mixed[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = lab;
            t.mixedLinear[static_cast<std::size_t>(a * kZxColourCount + b)] = LinearOf(rgb);
            const auto at = std::find(seen.begin(), seen.begin() + t.distinctCount, rgb);
            const auto i = static_cast<std::size_t>(at - seen.begin());
            // For a new colour find stops at the end of the filled part, so i is the next free
            // index; otherwise i is the earlier match.
            if (at == seen.begin() + t.distinctCount) {
                seen[i] = rgb;
                t.distinct[i] = lab;
                t.distinctLinear[i] = LinearOf(rgb);
                t.distinctSwing[i] = swing;
                ++t.distinctCount;
            } else {
                // A repeated colour keeps its smallest swing: 0.3 followed by 0.1 leaves 0.1.
                t.distinctSwing[i] = std::min(t.distinctSwing[i], swing);
            }
        }
    }
    return t;
}
}  // namespace

const ShownColours& Shown(MixModel model) {
    static const ShownColours table = BuildShown(MixModel::Table);
    static const ShownColours light = BuildShown(MixModel::Light);
    return model == MixModel::Light ? light : table;
}

}  // namespace glimmer

/*
 * Builds repeatable test pictures in memory: raw noise, a hue ramp, a landscape and a drawing,
 * each filled row by row. Apart from the noise, colours are worked out as doubles from 0 to 1 and
 * turned into bytes at the end. Random draws come from one seeded generator per picture, so
 * adding, removing or moving a draw changes everything drawn after it. The pictures built with
 * uniform_real_distribution can differ between standard libraries, which are free to implement it
 * their own way.
 */
#include "tests/convert/images.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace glimmer::test {

RgbImage NoiseImage(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    RgbImage image{width, height, std::vector<Rgb>(static_cast<std::size_t>(width) * height)};
    // The generator's 32 bits are cut to 24 for the colour and the alpha byte is set to opaque.
    for (Rgb& p : image.pixels) p = 0xFF000000u | (random() & 0xFFFFFFu);
    return image;
}

namespace {
int Byte(double v) {
    return std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255);
}

// Hue is counted in turns and wraps, so 1.25 equals 0.25; s and v run from 0 to 1. For h = 0.25, s
// = v = 1: h * 6 = 1.5, sector 1, f = 0.5, q = 0.5, giving (128, 255, 0).
Rgb FromHsv(double h, double s, double v) {
    h = h - std::floor(h);
    const double f = h * 6 - std::floor(h * 6);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // The remainder matters when a tiny negative hue rounds up to exactly 1: h * 6 is then 6,
    // which must land in sector 0.
    switch (static_cast<int>(h * 6) % 6) {
        case 0:
            return MakeRgb(Byte(v), Byte(t), Byte(p));
        case 1:
            return MakeRgb(Byte(q), Byte(v), Byte(p));
        case 2:
            return MakeRgb(Byte(p), Byte(v), Byte(t));
        case 3:
            return MakeRgb(Byte(p), Byte(q), Byte(v));
        case 4:
            return MakeRgb(Byte(t), Byte(p), Byte(v));
        default:
            return MakeRgb(Byte(v), Byte(p), Byte(q));
    }
}

// Smooth value noise on a lattice of the given spacing.
struct ValueNoise {
    std::uint32_t seed;
    // Hashes the point instead of storing a grid, so the noise has no bounds and the same point
    // gives the same value on each call. Negative coordinates wrap in the unsigned cast. The low
    // 16 bits become 0 to 1, both ends included.
    double lattice(int x, int y) const {
        std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^
                          (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        h *= 0x297A2D39u;
        h ^= h >> 15;
        return (h & 0xFFFF) / 65535.0;
    }
    // Blends the four surrounding lattice values. The weights ease in and out (0.25 becomes
    // 0.156), so the slope is zero at lattice lines and no creases show; the result stays within 0
    // to 1. Floor, not truncation, keeps the fraction positive for negative coordinates.
    double at(double x, double y) const {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double top = lattice(x0, y0) + sx * (lattice(x0 + 1, y0) - lattice(x0, y0));
        const double bottom = lattice(x0, y0 + 1) + sx * (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1));
        return top + sy * (bottom - top);
    }
};
}  // namespace

RgbImage GradientImage(int width, int height) {
    // Widening to size_t before multiplying keeps large sizes from overflowing int.
    RgbImage image{width, height, std::vector<Rgb>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[static_cast<std::size_t>(y) * width + x] =
                FromHsv(static_cast<double>(x) / width, 1.0 - 0.5 * y / height, 1.0 - 0.8 * y / height);
    // x / width stays below 1, so the right edge stops short of the red on the left. Downwards,
    // saturation falls from 1 towards 0.5 and value from 1 towards 0.2.
    return image;
}

RgbImage PhotoLikeImage(int width, int height, std::uint32_t seed) {
    RgbImage image{width, height, std::vector<Rgb>(static_cast<std::size_t>(width) * height)};
    const ValueNoise coarse{seed}, fine{seed * 7919u + 1u}, grain{seed * 104729u + 3u};
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(0, 1);
    // The sun's height is 0.1 to 0.3, above the highest horizon of 0.40, so its centre is in the
    // sky.
    const double sunX = 0.2 + 0.6 * u(random), sunY = 0.1 + 0.2 * u(random);
    struct Blob {
        double x, y, r, hue;
    };
    Blob blobs[5];
    // A braced list is evaluated left to right, which fixes which draw goes to which field.
    // Centres lie in the lower half.
    for (Blob& b : blobs) b = {u(random), 0.5 + 0.5 * u(random), 0.05 + 0.12 * u(random), u(random)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double fx = static_cast<double>(x) / width, fy = static_cast<double>(y) / height;
            // The noise is read along one fixed row, so the horizon depends on the column alone
            // and ranges from 0.40 to 0.52. It cannot be zero, which the division by it relies on.
            const double horizon = 0.45 + 0.12 * coarse.at(fx * 3, 0.5) - 0.05;
            double r, g, b;
            if (fy < horizon) {
                // Sky: blue to pale towards the horizon, clouds, a sun with a glow.
                const double t = fy / horizon;
                r = 0.25 + 0.55 * t;
                g = 0.45 + 0.4 * t;
                b = 0.85 + 0.1 * t;
                // Noise below about 0.44 leaves clear sky; the thickest cloud covers 0.9.
                const double cloud = std::clamp(coarse.at(fx * 6, fy * 10) * 1.6 - 0.7, 0.0, 1.0);
                r += (0.95 - r) * cloud;
                g += (0.95 - g) * cloud;
                b += (0.97 - b) * cloud;
                // Scaling the vertical part by height / width measures in picture widths, which
                // keeps the sun round.
                const double d = std::hypot(fx - sunX, (fy - sunY) * height / width);
                const double glow = std::exp(-d * d * 60);
                r = std::min(1.0, r + glow * 0.9);
                g = std::min(1.0, g + glow * 0.7);
                b = std::min(1.0, b + glow * 0.2);
            } else {
                // Land: greens and browns with texture, darker towards the front.
                const double t = (fy - horizon) / (1 - horizon);
                const double field = coarse.at(fx * 8, fy * 8);
                const double tex = fine.at(fx * 60, fy * 60);
                r = 0.25 + 0.35 * field + 0.15 * tex;
                g = 0.35 + 0.3 * (1 - field) + 0.15 * tex;
                b = 0.1 + 0.1 * tex;
                const double shade = 1.0 - 0.55 * t;
                r *= shade;
                g *= shade;
                b *= shade;
            }
            for (const Blob& bl : blobs) {
                const double d = std::hypot(fx - bl.x, (fy - bl.y) * height / width) / bl.r;
                if (d < 1.0) {
                    const Rgb c = FromHsv(bl.hue, 0.8, 0.9 - 0.4 * d);
                    // Full colour up to 7/8 of the radius, then a soft rim: at d = 0.95 the blob
                    // covers 0.4.
                    const double edge = std::clamp((1.0 - d) * 8, 0.0, 1.0);
                    r += (RedOf(c) / 255.0 - r) * edge;
                    g += (GreenOf(c) / 255.0 - g) * edge;
                    b += (BlueOf(c) / 255.0 - b) * edge;
                }
            }
            // A hard-edged dark post and film grain.
            if (fx > 0.8 && fx < 0.83 && fy > 0.35) r = g = b = 0.08;
            // Up to 0.04 either way, about 10 steps of 255, added equally to the three channels so
            // the grain has no hue. It comes last and so covers the post too.
            const double n = (grain.at(x * 0.9, y * 0.9) - 0.5) * 0.08;
            image.pixels[static_cast<std::size_t>(y) * width + x] =
                MakeRgb(Byte(r + n), Byte(g + n), Byte(b + n));
        }
    }
    return image;
}

RgbImage DrawingImage(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(0, 1);
    RgbImage image{width, height, std::vector<Rgb>(static_cast<std::size_t>(width) * height)};
    const double skyHue = u(random);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[static_cast<std::size_t>(y) * width + x] =
                FromHsv(skyHue + 0.1 * x / width, 0.35 + 0.4 * y / height, 0.95 - 0.35 * y / height);
    enum Kind { Disc, Box, Triangle };
    // Later shapes paint over earlier ones.
    for (int n = 0; n < 14; ++n) {
        const Kind kind = static_cast<Kind>(random() % 3);
        const double cx = u(random) * width, cy = u(random) * height;
        // 0.06 to 0.22 of the shorter side: about 12 to 42 pixels at 256 x 192.
        const double size = (0.06 + 0.16 * u(random)) * std::min(width, height);
        const double hue = u(random), sat = 0.5 + 0.5 * u(random), val = 0.45 + 0.55 * u(random);
        const bool shaded = random() % 2 == 0;
        const double outline = 0.06 * size;
        for (int y = std::max(0, static_cast<int>(cy - size));
             y < std::min(height, static_cast<int>(cy + size) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(cx - size));
                 x < std::min(width, static_cast<int>(cx + size) + 1); ++x) {
                const double dx = x - cx, dy = y - cy;
                // Signed distance inside the shape (positive inside), roughly.
                double inside = 0;
                if (kind == Disc) inside = size - std::hypot(dx, dy);
                if (kind == Box) inside = std::min(size - std::abs(dx), 0.7 * size - std::abs(dy));
                // The flat edge is at dy = -0.5 * size and the point at dy = size, so the triangle
                // points down. Along the slanted sides the value grows almost twice as fast as
                // true distance, which makes their outline thinner.
                if (kind == Triangle)
                    inside = std::min({dy + 0.5 * size, 0.5 * size - dy - 1.7 * std::abs(dx) + 0.5 * size});
                if (inside < 0) continue;
                Rgb c = 0;
                if (inside < outline) {
                    c = MakeRgb(20, 16, 24);
                } else {
                    // Flat, or lit from the top left.
                    const double t = shaded ? std::clamp(0.5 + (dx + dy) / (2.5 * size), 0.0, 1.0) : 0.0;
                    // A flat shape has t = 0 and keeps its plain colour. A lit one passes 0.5 at
                    // its centre and loses up to 60% of its value towards the lower right.
                    c = FromHsv(hue + 0.05 * t, sat, val * (1.0 - 0.6 * t));
                }
                image.pixels[static_cast<std::size_t>(y) * width + x] = c;
            }
    }
    return image;
}

}  // namespace glimmer::test

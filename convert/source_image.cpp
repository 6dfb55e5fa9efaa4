/*
 * Brings an RGB image of any size onto the screen in linear light and then adjusts its colours.
 * FitToScreen copies an image of the exact size and passes others to FitToRect, which turns the
 * fit mode into a source and a target rectangle. Resample averages one onto the other with the
 * weights Spans works out for each axis. Adjust is a separate step that changes the finished
 * ScreenImage in place.
 */
#include "convert/source_image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace glimmer {

// The caller must supply 3 * width * height bytes at rgb; the length cannot be checked here.
RgbImage RgbImageFromBytes(int width, int height, const std::uint8_t* rgb) {
    RgbImage image{width, height, {}};
    // The sizes are kept but no pixels are made, and the fit functions later refuse such an image.
    if (width <= 0 || height <= 0) return image;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image.pixels.resize(n);
    for (std::size_t i = 0; i < n; ++i) image.pixels[i] = MakeRgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return image;
}

namespace {

// One target pixel's share of the source: source pixels first .. first + weights.size() - 1.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Target pixels 0..count-1 cover the source interval [from, from + length) in equal parts.
std::vector<Span> Spans(double from, double length, int count, int sourceSize) {
    std::vector<Span> spans(static_cast<std::size_t>(count));
    const double step = length / count;
    for (int i = 0; i < count; ++i) {
        // Both ends are computed from i instead of adding step repeatedly, so rounding errors do
        // not build up along the axis.
        const double lo = from + step * i;
        const double hi = from + step * (i + 1);
        Span& s = spans[static_cast<std::size_t>(i)];
        s.first = std::clamp(static_cast<int>(std::floor(lo)), 0, sourceSize - 1);
        // With 10 source pixels on 4 targets, target 1 covers [2.5, 5): first is 2 and last is
        // ceil(5) - 1 = 4, so a pixel that only touches the end is left out. The lower bound
        // s.first guarantees at least one weight.
        const int last = std::clamp(static_cast<int>(std::ceil(hi)) - 1, s.first, sourceSize - 1);
        double total = 0;
        for (int k = s.first; k <= last; ++k) {
            const double w = std::max(0.0, std::min(hi, k + 1.0) - std::max(lo, static_cast<double>(k)));
            s.weights.push_back(static_cast<float>(w));
            total += w;
        }
        // If clamping or rounding leaves no overlap, the pixel at first takes the whole weight,
        // which avoids a division by zero.
        if (total <= 0) {
            s.weights.assign(1, 1.0f);
            continue;
        }
        // Scaled to a sum of 1, so brightness does not depend on the scale. In the example above,
        // overlaps 0.5, 1, 1 become 0.2, 0.4, 0.4. When enlarging, a target inside one source
        // pixel gets the single weight 1.
        for (float& w : s.weights) w = static_cast<float>(w / total);
    }
    return spans;
}

// The source rectangle [sx, sx + sw) x [sy, sy + sh) area-averaged onto the target
// rectangle at (dx, dy) of size dw x dh.
void Resample(const RgbImage& image, double sx, double sy, double sw, double sh, int dx, int dy, int dw,
              int dh, ScreenImage& out) {
    const std::vector<Span> columns = Spans(sx, sw, dw, image.width);
    const std::vector<Span> rows = Spans(sy, sh, dh, image.height);
    // Which target rows each source row feeds, and by how much: the source is read one
    // row at a time, so a tall image needs no more memory than a short one.
    struct Share {
        int row;
        float weight;
    };
    // Source rows outside top..bottom, such as those cropped away, are not read; bottom is
    // exclusive.
    const int top = rows.front().first;
    const int bottom = rows.back().first + static_cast<int>(rows.back().weights.size());
    std::vector<std::vector<Share>> feeds(static_cast<std::size_t>(bottom - top));
    for (int j = 0; j < dh; ++j) {
        const Span& s = rows[static_cast<std::size_t>(j)];
        // This turns the row spans inside out. With 10 rows on 4, source row 2 is split between
        // target rows 0 and 1, with weight 0.2 in each.
        for (std::size_t k = 0; k < s.weights.size(); ++k)
            feeds[static_cast<std::size_t>(s.first - top) + k].push_back({j, s.weights[k]});
    }
    std::vector<LinearRgb> line(static_cast<std::size_t>(image.width));
    std::vector<LinearRgb> reduced(static_cast<std::size_t>(dw));
    for (int y = top; y < bottom; ++y) {
        // Conversion to linear light comes before any averaging; averaging encoded values would
        // darken fine detail.
        for (int x = 0; x < image.width; ++x) line[static_cast<std::size_t>(x)] = LinearOf(image.at(x, y));
        for (int i = 0; i < dw; ++i) {
            const Span& s = columns[static_cast<std::size_t>(i)];
            LinearRgb sum;
            for (std::size_t k = 0; k < s.weights.size(); ++k) {
                const LinearRgb& p = line[static_cast<std::size_t>(s.first) + k];
                sum.r += s.weights[k] * p.r;
                sum.g += s.weights[k] * p.g;
                sum.b += s.weights[k] * p.b;
            }
            // The row is narrowed once and then reused for each target row it feeds.
            reduced[static_cast<std::size_t>(i)] = sum;
        }
        for (const Share& share : feeds[static_cast<std::size_t>(y - top)])
            for (int i = 0; i < dw; ++i) {
                LinearRgb& t = out.at(dx + i, dy + share.row);
                const LinearRgb& p = reduced[static_cast<std::size_t>(i)];
                // Contributions are added up over several source rows, so the target rectangle
                // must start out black, as FitToRect's new ScreenImage does.
                t.r += share.weight * p.r;
                t.g += share.weight * p.g;
                t.b += share.weight * p.b;
            }
    }
}

}  // namespace

namespace {

// RgbImage::at does no bounds check, so the reads in Resample rely on the count matching. The sign
// test goes first because a negative size would turn huge in the cast.
void RequirePixels(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) throw std::invalid_argument("the image has no pixels");
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        throw std::invalid_argument("the image holds " + std::to_string(image.pixels.size()) +
                                    " pixels, not " + std::to_string(image.width) + " x " +
                                    std::to_string(image.height));
}

}  // namespace

ScreenImage FitToScreen(const RgbImage& image, FitMode mode) {
    RequirePixels(image);
    // At this size the three modes agree, so the resampling can be skipped.
    if (image.width == kPictureWidth && image.height == kPictureHeight) {
        ScreenImage out;
        for (std::size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = LinearOf(image.pixels[i]);
        return out;
    }
    return FitToRect(image, mode, 0, 0, kPictureWidth, kPictureHeight);
}

ScreenImage FitToRect(const RgbImage& image, FitMode mode, int rx, int ry, int rw, int rh) {
    RequirePixels(image);
    if (rw <= 0 || rh <= 0 || rx < 0 || ry < 0 || rx + rw > kPictureWidth || ry + rh > kPictureHeight)
        throw std::invalid_argument("the rectangle is not inside the screen");
    ScreenImage out;
    // Held as doubles so that rw / w below is not an integer division.
    const double w = image.width;
    const double h = image.height;
    switch (mode) {
        case FitMode::Stretch:
            Resample(image, 0, 0, w, h, rx, ry, rw, rh, out);
            break;
        case FitMode::Fit: {
            // The smaller ratio lets both axes fit. A 640 x 400 image on the full screen gives
            // min(0.4, 0.48) = 0.4, hence 256 x 160 with 16 black rows above and below.
            const double scale = std::min(rw / w, rh / h);
            // Very long, thin images could round to a thickness of 0; the clamp keeps one pixel,
            // which Resample needs.
            const int dw = std::clamp(static_cast<int>(std::lround(w * scale)), 1, rw);
            const int dh = std::clamp(static_cast<int>(std::lround(h * scale)), 1, rh);
            Resample(image, 0, 0, w, h, rx + (rw - dw) / 2, ry + (rh - dh) / 2, dw, dh, out);
            break;
        }
        case FitMode::Fill: {
            // The larger ratio covers the rectangle, and the crop is taken from the source. For
            // 640 x 400 the scale is 0.48, so about 533 of the 640 columns are used, centred.
            const double scale = std::max(rw / w, rh / h);
            const double sw = std::min(w, rw / scale);
            const double sh = std::min(h, rh / scale);
            Resample(image, (w - sw) / 2, (h - sh) / 2, sw, sh, rx, ry, rw, rh, out);
            break;
        }
    }
    return out;
}

void Adjust(ScreenImage& image, const Adjustments& adj) {
    if (adj.isIdentity()) return;
    // A gamma of zero or below is treated as 1.
    const float inverseGamma = adj.gamma > 0 ? 1.0f / adj.gamma : 1.0f;
    const auto encoded = [&](float linear) {
        float v = LinearToSrgb(linear);
        // Brightness is added after contrast and so is not scaled by it: 0.6 with contrast 2 and
        // brightness 0.1 gives 0.8.
        v = (v - 0.5f) * adj.contrast + 0.5f + adj.brightness;
        // The clamp must precede pow, which yields NaN for a negative base and a fractional
        // exponent.
        v = std::clamp(v, 0.0f, 1.0f);
        if (inverseGamma != 1.0f) v = std::pow(v, inverseGamma);
        return SrgbToLinear(v);
    };
    for (LinearRgb& p : image.pixels) {
        LinearRgb q{encoded(p.r), encoded(p.g), encoded(p.b)};
        if (adj.saturation != 1.0f) {
            // The luminance is that of the already adjusted colour. Its weights add up to 1, so
            // greys are unchanged, and saturation 0 sets all three channels to y.
            const float y = 0.2126f * q.r + 0.7152f * q.g + 0.0722f * q.b;
            q.r = std::clamp(y + adj.saturation * (q.r - y), 0.0f, 1.0f);
            q.g = std::clamp(y + adj.saturation * (q.g - y), 0.0f, 1.0f);
            q.b = std::clamp(y + adj.saturation * (q.b - y), 0.0f, 1.0f);
        }
        p = q;
    }
}

}  // namespace glimmer

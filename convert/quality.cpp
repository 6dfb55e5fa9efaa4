/*
 * Measures how well a picture matches its source and how strongly it flickers. ShownScreenColour
 * turns a pixel into one palette colour per screen; the picture measures ask it for screens 0 and
 * 1 and look the two up in the Shown tables. PictureError compares pixel by pixel, BlurredError
 * does so after smoothing both sides, and FloorError needs the source alone. PictureFlicker
 * ignores the source and compares the two screens with each other.
 */
#include "convert/quality.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace glimmer {

// The bit is read from line y itself, but the pair from the top line of the cell. Pixel x = 13
// lies in byte column 1 and uses mask 5.
ZxColor ShownScreenColour(const Picture& picture, int k, int x, int y) {
    const Screen& s = picture.screen(k);
    const int c = x / 8;
    const int top = CellTop(c, y, picture.CharHeight);
    const bool ink = (s.pixel(c, y) & BitMask[static_cast<std::size_t>(x % 8)]) != 0;
    return ink ? s.ink(c, top) : s.paper(c, top);
}

namespace {
// The divisor is the whole screen, so callers must pass sums taken over a full picture.
ErrorStats Mean(double squared, double distance) {
    return {squared / kScreenPixels, distance / kScreenPixels};
}
}  // namespace

ErrorStats PictureError(const ScreenImage& source, const Picture& picture, MixModel model) {
    const ShownColours& shown = Shown(model);
    double squared = 0;
    double distance = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const ZxColor a = ShownScreenColour(picture, 0, x, y);
            const ZxColor b = ShownScreenColour(picture, 1, x, y);
            // The colours index shown.mixed directly, so the range check has to come first. A
            // skipped pixel adds nothing to either sum, while the divisor stays the same.
            if (a >= kZxColourCount || b >= kZxColourCount) continue;
            const double d = SquaredDistance(OklabOf(source.at(x, y)), shown.mixed[a][b]);
            squared += d;
            // Both sums are needed because neither mean follows from the other: distances 0 and
            // 0.2 average 0.1, their squares 0.02.
            distance += std::sqrt(d);
        }
    return Mean(squared, distance);
}

// Each pixel takes its own minimum with no regard to its neighbours. The smallest squared distance
// is also the smallest distance, so one search serves both means.
ErrorStats FloorError(const ScreenImage& source) {
    const ShownColours& shown = Shown();
    double squared = 0;
    double distance = 0;
    for (const LinearRgb& p : source.pixels) {
        const Oklab lab = OklabOf(p);
        float best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < shown.distinctCount; ++i)
            best = std::min(best, SquaredDistance(lab, shown.distinct[static_cast<std::size_t>(i)]));
        squared += best;
        distance += std::sqrt(best);
    }
    return Mean(squared, distance);
}

namespace {
// The 1 2 1 kernel across and down, the edge pixel repeated.
std::vector<LinearRgb> Blurred(const std::vector<LinearRgb>& in) {
    // Clamping makes at(-1, y) the pixel at x = 0, so an edge pixel weighs 3/4 in its own row and
    // its one neighbour 1/4.
    const auto at = [](int x, int y) {
        return static_cast<std::size_t>(std::clamp(y, 0, kPictureHeight - 1) * kPictureWidth +
                                        std::clamp(x, 0, kPictureWidth - 1));
    };
    // Each pass writes to a separate buffer; in place, a pixel would read a left or upper
    // neighbour that was already blurred.
    std::vector<LinearRgb> across(in.size()), out(in.size());
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const LinearRgb &l = in[at(x - 1, y)], &c = in[at(x, y)], &r = in[at(x + 1, y)];
            // The weights add up to 4, so flat areas keep their value. After both passes the
            // centre weighs 4/16, a side neighbour 2/16 and a corner 1/16.
            across[at(x, y)] = {(l.r + 2 * c.r + r.r) / 4, (l.g + 2 * c.g + r.g) / 4,
                                (l.b + 2 * c.b + r.b) / 4};
        }
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const LinearRgb &u = across[at(x, y - 1)], &c = across[at(x, y)], &d = across[at(x, y + 1)];
            out[at(x, y)] = {(u.r + 2 * c.r + d.r) / 4, (u.g + 2 * c.g + d.g) / 4, (u.b + 2 * c.b + d.b) / 4};
        }
    return out;
}
}  // namespace

double BlurredError(const ScreenImage& source, const Picture& picture, MixModel model) {
    const ShownColours& shown = Shown(model);
    std::vector<LinearRgb> shows(source.pixels.size());
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const ZxColor a = ShownScreenColour(picture, 0, x, y);
            const ZxColor b = ShownScreenColour(picture, 1, x, y);
            // A pixel with a colour out of range keeps its initial value and still takes part in
            // the blur and the mean.
            if (a < kZxColourCount && b < kZxColourCount)
                shows[static_cast<std::size_t>(y * kPictureWidth + x)] = shown.linear(a, b);
        }
    // The blur must come before the OKLab conversion, since light averages linearly. Away from the
    // edges, a one-pixel checkerboard of 0 and 1 becomes an even 0.5 and matches a flat 0.5
    // source.
    const std::vector<LinearRgb> s = Blurred(source.pixels);
    const std::vector<LinearRgb> p = Blurred(shows);
    double sum = 0;
    for (std::size_t i = 0; i < s.size(); ++i) sum += SquaredDistance(OklabOf(s[i]), OklabOf(p[i]));
    return sum / static_cast<double>(s.size());
}

FlickerStats PictureFlicker(const Picture& picture) {
    return PictureFlicker(picture, 0, 0, kPictureWidth, kPictureHeight);
}

FlickerStats PictureFlicker(const Picture& picture, int x0, int y0, int w, int h) {
    const ShownColours& shown = Shown();
    // The far edges are taken before x0 and y0 are clamped, so an area hanging off the left is
    // cut, not shifted: x0 = -8 with w = 16 leaves columns 0 to 7.
    const int x1 = std::min(kPictureWidth, x0 + w), y1 = std::min(kPictureHeight, y0 + h);
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    std::vector<float> swings;
    if (x1 > x0 && y1 > y0) swings.reserve(static_cast<std::size_t>((x1 - x0) * (y1 - y0)));
    double sum = 0;
    int over = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const ZxColor a = ShownScreenColour(picture, 0, x, y);
            const ZxColor b = ShownScreenColour(picture, 1, x, y);
            // Out-of-range colours count as no swing but stay in the sample.
            const float swing = a < kZxColourCount && b < kZxColourCount ? Swing(shown, a, b) : 0.0f;
            swings.push_back(swing);
            sum += swing;
            over += swing > 0.2f;
        }
    FlickerStats stats;
    // An area wholly off the screen gives all zeros; going on would wrap n - 1 and divide by zero.
    if (swings.empty()) return stats;
    const std::size_t n = swings.size();
    // For one 8 x 8 cell n is 64, and 60.8 truncates to rank 60. The cap keeps the rank inside the
    // list.
    const std::size_t rank = std::min(n - 1, static_cast<std::size_t>(0.95 * static_cast<double>(n)));
    // A full sort is not needed: this puts the right value at rank and leaves the rest in no
    // useful order.
    std::nth_element(swings.begin(), swings.begin() + static_cast<std::ptrdiff_t>(rank), swings.end());
    stats.mean = sum / static_cast<double>(n);
    stats.p95 = swings[rank];
    stats.over02 = static_cast<double>(over) / static_cast<double>(n);
    return stats;
}

}  // namespace glimmer

#include "convert/quality.h"

#include <cmath>
#include <limits>

namespace glimmer {

ZxColor ShownScreenColour(const Picture& picture, int k, int x, int y) {
    const Screen& s = picture.screen(k);
    const int c = x / 8;
    const int top = CellTop(c, y, picture.CharHeight);
    const bool ink = (s.pixel(c, y) & BitMask[static_cast<std::size_t>(x % 8)]) != 0;
    return ink ? s.ink(c, top) : s.paper(c, top);
}

namespace {
ErrorStats Mean(double squared, double distance) {
    return {squared / kScreenPixels, distance / kScreenPixels};
}
}  // namespace

ErrorStats PictureError(const ScreenImage& source, const Picture& picture) {
    const ShownColours& shown = Shown();
    double squared = 0;
    double distance = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const ZxColor a = ShownScreenColour(picture, 0, x, y);
            const ZxColor b = ShownScreenColour(picture, 1, x, y);
            if (a >= kZxColourCount || b >= kZxColourCount) continue;
            const double d = SquaredDistance(OklabOf(source.at(x, y)), shown.mixed[a][b]);
            squared += d;
            distance += std::sqrt(d);
        }
    return Mean(squared, distance);
}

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

}  // namespace glimmer

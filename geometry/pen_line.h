// The rows a straight line covers when drawn with a round pen.
#pragma once

#include "geometry/geometry.h"

namespace glimmer {

// A straight line drawn with a round pen of radius r: the caps at both ends and the
// band between them. Pixel centres lie at +0.5; the line runs through the points
// themselves, or with `throughCentres` through the centres of their pixels (where a
// pen of odd width covers whole pixels: as many rows across as it is wide). What does
// not change from row to row is worked out once.
class PenLine {
  public:
    PenLine(Point a, Point b, double r, bool throughCentres = false);

    // The part of row y that the pen covers: [xa, xb). False when it covers none of it.
    bool span(int y, int& xa, int& xb) const {
        const double py = y + 0.5 - a_.y - shift_;
        if (py > coreFrom_ && py < coreTo_) {
            // Only the band there: what the full test would find.
            const double mid = py * slope_;
            xa = CeilToInt(mid - halfWidth_ + a_.x + shift_ - 0.5);
            xb = FloorToInt(mid + halfWidth_ + a_.x + shift_ - 0.5) + 1;
            return xa < xb;
        }
        return spanNearEnds(py, xa, xb);
    }

  private:
    // Rounding without a library call on every row: truncating a value moved above
    // zero is its floor. Values far off any canvas are clamped first; the offset keeps
    // 2^-31 of the fraction.
    static constexpr double kFar = 1 << 20;
    static constexpr double kOffset = 1 << 21;
    static int FloorToInt(double v) {
        v = v < -kFar ? -kFar : (v > kFar ? kFar : v);
        return static_cast<int>(static_cast<long long>(v + kOffset) - static_cast<long long>(kOffset));
    }
    static int CeilToInt(double v) { return -FloorToInt(-v); }
    // A row within r of an end's row: the caps, and the band only between the ends.
    bool spanNearEnds(double py, int& xa, int& xb) const;

    Point a_;
    double shift_ = 0;  // 0.5: through the pixels' centres
    double r2_, dx_, dy_;
    double len2_ = 0, rLen_ = 0;
    double slope_ = 0, halfWidth_ = 0;
    double along_ = 0, alongEnd_ = 0;
    double coreFrom_ = 0, coreTo_ = 0;  // rows (py) where only the band counts; empty: none
};

}  // namespace glimmer

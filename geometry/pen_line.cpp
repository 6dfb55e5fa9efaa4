#include "geometry/pen_line.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmer {

PenLine::PenLine(Point a, Point b, double r, bool throughCentres)
    : a_(a), shift_(throughCentres ? 0.5 : 0.0), r2_(r * r), dx_(b.x - a.x), dy_(b.y - a.y) {
    len2_ = dx_ * dx_ + dy_ * dy_;
    const double len = std::sqrt(len2_);
    rLen_ = r * len;
    if (dy_ != 0) {
        slope_ = dx_ / dy_;
        halfWidth_ = std::abs(rLen_ / dy_);
        // Rows more than r from both ends' rows miss the caps, and there the band lies
        // inside the part between the ends (that part reaches r |dx| / len <= r past
        // the band's ends); a row of margin keeps rounding out of it.
        coreFrom_ = std::min(0.0, dy_) + r + 1;
        coreTo_ = std::max(0.0, dy_) - r - 1;
    }
    if (dx_ != 0) {
        along_ = -dy_ / dx_;
        alongEnd_ = len2_ / dx_;
    }
}

bool PenLine::spanNearEnds(double py, int& xa, int& xb) const {
    double lo = 1e18, hi = -1e18;
    auto take = [&](double l, double h) {
        if (l > h) return;
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    };
    if (py * py <= r2_) {
        const double w = std::sqrt(r2_ - py * py);
        take(-w, w);
    }
    const double pe = py - dy_;
    if (pe * pe <= r2_) {
        const double w = std::sqrt(r2_ - pe * pe);
        take(dx_ - w, dx_ + w);
    }
    if (len2_ > 0) {
        double bl = -1e18, bh = 1e18;
        // Within r of the infinite line.
        if (dy_ != 0) {
            const double mid = py * slope_;
            bl = mid - halfWidth_;
            bh = mid + halfWidth_;
        } else if (std::abs(py * dx_) > rLen_) {
            bl = 1, bh = 0;
        }
        // Between the two ends.
        if (dx_ != 0) {
            double l = py * along_, h = l + alongEnd_;
            if (l > h) std::swap(l, h);
            bl = std::max(bl, l);
            bh = std::min(bh, h);
        } else if (py * dy_ < 0 || py * dy_ > len2_) {
            bl = 1, bh = 0;
        }
        take(bl, bh);
    }
    if (lo > hi) return false;
    xa = CeilToInt(lo + a_.x + shift_ - 0.5);
    xb = FloorToInt(hi + a_.x + shift_ - 0.5) + 1;  // one past
    return xa < xb;
}

}  // namespace glimmer

// The rows a straight line covers when drawn with a round pen.
#pragma once

#include "geometry/geometry.h"

namespace glimmer {

// A straight line drawn with a round pen of radius r: the caps at both ends and the
// band between them. Pixel centres lie at +0.5; the line runs through the points
// themselves. What does not change from row to row is worked out once.
class PenLine {
  public:
    PenLine(Point a, Point b, double r);

    // The part of row y that the pen covers: [xa, xb). False when it covers none of it.
    bool span(int y, int& xa, int& xb) const;

  private:
    Point a_;
    double r2_, dx_, dy_;
    double len2_ = 0, rLen_ = 0;
    double slope_ = 0, halfWidth_ = 0;
    double along_ = 0, alongEnd_ = 0;
};

}  // namespace glimmer

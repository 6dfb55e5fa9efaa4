#include "geometry/pen_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace glimmer {
namespace {

// The distance from a point to the segment a-b.
double DistanceToSegment(double px, double py, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

struct SpanCase {
    Point a, b;
    double r;
    int y;
    bool covered;
    int xa, xb;
};

// Worked by hand: a horizontal band with round caps, a lone dot, a vertical band.
class PenLineSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(PenLineSpan, CoversTheRowsPixelCentresWithinThePen) {
    const SpanCase& c = GetParam();
    int xa = 0, xb = 0;
    ASSERT_EQ(PenLine(c.a, c.b, c.r).span(c.y, xa, xb), c.covered);
    if (!c.covered) return;
    EXPECT_EQ(xa, c.xa);
    EXPECT_EQ(xb, c.xb);
}

INSTANTIATE_TEST_SUITE_P(Cases, PenLineSpan,
                         ::testing::Values(SpanCase{{10, 10}, {20, 10}, 2, 10, true, 8, 22},
                                           SpanCase{{10, 10}, {20, 10}, 2, 11, true, 9, 21},
                                           SpanCase{{10, 10}, {20, 10}, 2, 8, true, 9, 21},
                                           SpanCase{{10, 10}, {20, 10}, 2, 12, false, 0, 0},
                                           SpanCase{{10, 10}, {20, 10}, 2, 7, false, 0, 0},
                                           SpanCase{{5, 5}, {5, 5}, 1.5, 5, true, 4, 6},
                                           SpanCase{{5, 5}, {5, 5}, 1.5, 4, true, 4, 6},
                                           SpanCase{{5, 5}, {5, 5}, 1.5, 6, false, 0, 0},
                                           SpanCase{{0, 0}, {0, 10}, 1, 5, true, -1, 1},
                                           SpanCase{{0, 0}, {0, 10}, 1, 10, true, -1, 1},
                                           SpanCase{{0, 0}, {0, 10}, 1, 11, false, 0, 0}));

// Every row of a set of lines against the definition: a pixel is covered exactly when
// its centre lies within r of the segment. Radii keep centres off the boundary.
TEST(PenLine, MatchesTheDistanceToTheSegment) {
    const struct {
        Point a, b;
        double r;
    } lines[] = {{{3, 4}, {40, 17}, 2.3},  {{40, 17}, {3, 4}, 2.3},  {{20, 2}, {12, 45}, 3.7},
                 {{0, 30}, {50, 30}, 1.4}, {{25, 0}, {25, 40}, 4.2}, {{30, 30}, {31, 29}, 5.1},
                 {{-6, 8}, {9, -3}, 0.6}};
    for (const auto& l : lines) {
        const PenLine pen(l.a, l.b, l.r);
        for (int y = -15; y < 60; ++y) {
            int xa = 0, xb = 0;
            const bool covered = pen.span(y, xa, xb);
            for (int x = -15; x < 60; ++x) {
                const double d = DistanceToSegment(x + 0.5, y + 0.5, l.a, l.b);
                if (std::abs(d - l.r) < 1e-6) continue;
                const bool inside = covered && x >= xa && x < xb;
                EXPECT_EQ(inside, d < l.r) << "line (" << l.a.x << "," << l.a.y << ")-(" << l.b.x << ","
                                           << l.b.y << ") r " << l.r << " at (" << x << "," << y << ")";
            }
        }
    }
}

// Through the points' pixel centres: the same definition with the segment moved half
// a pixel right and down, and an odd pen as many pixels across as it is wide.
TEST(PenLine, ThroughCentresMatchesTheDistanceToTheCentres) {
    const struct {
        Point a, b;
        double r;
    } lines[] = {{{3, 4}, {40, 17}, 1.5},
                 {{20, 2}, {12, 45}, 2.5},
                 {{0, 30}, {50, 30}, 0.5},
                 {{30, 30}, {30, 30}, 1.5}};
    for (const auto& l : lines) {
        const PenLine pen(l.a, l.b, l.r, true);
        for (int y = -15; y < 60; ++y) {
            int xa = 0, xb = 0;
            const bool covered = pen.span(y, xa, xb);
            for (int x = -15; x < 60; ++x) {
                const double d = DistanceToSegment(x, y, l.a, l.b);
                if (std::abs(d - l.r) < 1e-6) continue;
                EXPECT_EQ(covered && x >= xa && x < xb, d < l.r)
                    << l.a.x << "," << l.a.y << " at " << x << "," << y;
            }
        }
    }
    for (const int width : {1, 3, 5}) {
        const PenLine pen({10, 20}, {40, 20}, width / 2.0, true);
        int rows = 0, xa = 0, xb = 0;
        for (int y = 0; y < 40; ++y) rows += pen.span(y, xa, xb) && xa <= 25 && 25 < xb;
        EXPECT_EQ(rows, width);
        ASSERT_TRUE(pen.span(20, xa, xb));
        EXPECT_EQ(xa, 10 - width / 2);
        EXPECT_EQ(xb, 40 + width / 2 + 1);
    }
}

}  // namespace
}  // namespace glimmer

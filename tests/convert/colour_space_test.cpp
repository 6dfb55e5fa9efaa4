/*
 * Checks the colour conversions against known values within small tolerances, then the shared
 * table of shown colours by its count, one swapped pair and one lightness.
 */
#include "convert/colour_space.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

struct LabCase {
    Rgb rgb;
    Oklab lab;
};

// Reference values of the published transform.
const LabCase kLabCases[] = {
    {0xFFFFFFFFu, {1.0f, 0.0f, 0.0f}},
    {0xFF000000u, {0.0f, 0.0f, 0.0f}},
    {0xFFFF0000u, {0.62796f, 0.22486f, 0.12585f}},
    {0xFF00FF00u, {0.86644f, -0.23389f, 0.17950f}},
    {0xFF0000FFu, {0.45201f, -0.03246f, -0.31153f}},
};

TEST(ColourSpace, OklabOfKnownColours) {
    for (const LabCase& c : kLabCases) {
        const Oklab lab = OklabOf(c.rgb);
        EXPECT_NEAR(lab.L, c.lab.L, 2e-4) << std::hex << c.rgb;
        EXPECT_NEAR(lab.a, c.lab.a, 2e-4) << std::hex << c.rgb;
        EXPECT_NEAR(lab.b, c.lab.b, 2e-4) << std::hex << c.rgb;
    }
}

TEST(ColourSpace, TransferFunctionBothWays) {
    EXPECT_NEAR(SrgbToLinear(0.5f), 0.21404f, 1e-5);
    // The sRGB curve is a straight line near black: 0.04 lies on that part, while 0.5 above takes
    // the power part.
    EXPECT_NEAR(SrgbToLinear(0.04f), 0.04f / 12.92f, 1e-7);
    // Scaling by 255 puts the error in byte steps, so each byte must return to within a thousandth
    // of itself.
    for (int i = 0; i < 256; ++i) EXPECT_NEAR(LinearToSrgb(SrgbByteToLinear(i)) * 255.0f, i, 1e-3) << i;
}

TEST(ColourSpace, TheMixTableShows102DistinctColours) {
    EXPECT_EQ(Shown().distinctCount, 102);
    EXPECT_EQ(Shown().mixed[0][14].L, Shown().mixed[14][0].L);
    EXPECT_NEAR(Shown().lightness[14], 0.99703f, 1e-4);  // bright white: 0xFE, linear 0.99110, cube root
}

}  // namespace
}  // namespace glimmer

// The two mix models: the table every file and palette is made with, and the average of
// the two colours in linear light.
#include "model/mix_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

using test::Hex;

// sRGB decoded, averaged and encoded again, rounded to a byte.
int LightAverage(int a, int b) {
    const auto decode = [](int v) {
        const double e = v / 255.0;
        return e <= 0.04045 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4);
    };
    const double l = (decode(a) + decode(b)) / 2;
    const double e = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(e * 255));
}

TEST(MixModel, LightChannelsAreTheAverageInLinearLight) {
    const int levels[] = {0, kNormalLevel, kBrightLevel};
    for (int a : levels)
        for (int b : levels) EXPECT_EQ(LightMixChannel(a, b), LightAverage(a, b)) << a << " " << b;
    // Black with a normal colour: 0x73 in the table, 0x94 in light; with a BRIGHT one 0x9D
    // and 0xBB.
    EXPECT_EQ(LightMixChannel(0, kNormalLevel), 0x94);
    EXPECT_EQ(LightMixChannel(0, kBrightLevel), 0xBB);
    EXPECT_EQ(MixChannel(0, kNormalLevel), 0x73);
}

TEST(MixModel, KnownLightMixes) {
    const struct {
        int a, b;
        Rgb expected;
    } cases[] = {
        {0, 0, MakeRgb(0, 0, 0)},
        {0, 13, MakeRgb(0x94, 0x94, 0x94)},
        {0, 14, MakeRgb(0xBB, 0xBB, 0xBB)},
        {1, 13, MakeRgb(0x94, 0x94, 0xCA)},
        {2, 3, MakeRgb(0x94, 0x00, 0xBB)},
        {13, 14, MakeRgb(0xE6, 0xE6, 0xE6)},
        {14, 14, MakeRgb(0xFE, 0xFE, 0xFE)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(MixedColour(MixModel::Light, c.a, c.b)), Hex(c.expected)) << c.a << " " << c.b;
        EXPECT_EQ(Hex(MixedColour(MixModel::Light, c.b, c.a)), Hex(c.expected)) << c.b << " " << c.a;
    }
}

TEST(MixModel, TheTableModelIsTheMixTableEverywhere) {
    for (unsigned a = 0; a < 300; a += (a < 20 ? 1 : 37))
        for (unsigned b = 0; b < 300; b += (b < 20 ? 1 : 37)) {
            EXPECT_EQ(MixedColour(MixModel::Table, a, b), MixTable.At(a, b)) << a << " " << b;
            // Colours that do not exist stay invalid in light too.
            if (a >= kZxColourCount || b >= kZxColourCount) {
                EXPECT_EQ(MixedColour(MixModel::Light, a, b), kInvalidColour) << a << " " << b;
            }
        }
    EXPECT_STREQ(MixModelName(MixModel::Table), "table");
    EXPECT_STREQ(MixModelName(MixModel::Light), "light");
}

}  // namespace
}  // namespace glimmer

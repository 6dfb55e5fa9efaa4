// The fit of any image onto the 256 x 192 screen, averaged in linear light.
#include "convert/source_image.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include <stdexcept>

#include "tests/convert/images.h"

namespace glimmer {
namespace {

RgbImage Filled(int w, int h, Rgb c) {
    return {w, h, std::vector<Rgb>(static_cast<std::size_t>(w) * h, c)};
}

// Compares exactly, because bars must hold pure black and not a trace of light bled in from the
// image.
bool IsBlack(const LinearRgb& p) {
    return p.r == 0 && p.g == 0 && p.b == 0;
}

TEST(FitToScreen, ExactSizeIsTakenPixelForPixel) {
    const RgbImage image = test::NoiseImage(256, 192, 3);
    for (FitMode mode : {FitMode::Fit, FitMode::Fill, FitMode::Stretch}) {
        const ScreenImage screen = FitToScreen(image, mode);
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                // Exact equality holds only if an image of the screen's size is not filtered at
                // all, in any of the modes.
                const LinearRgb want = LinearOf(image.at(x, y));
                const LinearRgb got = screen.at(x, y);
                ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << x << "," << y;
            }
    }
}

// Where a white image lands: the rows and columns covered, the rest black.
struct GeometryCase {
    const char* name;
    int width, height;
    FitMode mode;
    int left, top, right, bottom;  // the white rectangle, right and bottom exclusive
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.name;
}

// Fit takes the smaller of the two scales and centres the result. 512 x 192 halves to 256 x 96,
// leaving 48 rows above; 100 x 300 scales by 0.64 to 64 columns from 96; 64 x 64 triples to 192
// columns from 32. The needle would be 0.08 columns wide, so it is held at one, at (256 - 1) / 2 =
// 127.
const GeometryCase kGeometry[] = {
    {"WideFitLetterboxes", 512, 192, FitMode::Fit, 0, 48, 256, 144},
    {"TallFitPillarboxes", 100, 300, FitMode::Fit, 96, 0, 160, 192},
    {"SmallFitGrows", 64, 64, FitMode::Fit, 32, 0, 224, 192},
    {"WideFillCovers", 512, 192, FitMode::Fill, 0, 0, 256, 192},
    {"TallStretchCovers", 100, 300, FitMode::Stretch, 0, 0, 256, 192},
    {"NeedleFitKeepsOneColumn", 2, 5000, FitMode::Fit, 127, 0, 128, 192},
};

class FitGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(FitGeometry, WhiteLandsWhereTheModeSays) {
    const GeometryCase& c = GetParam();
    const ScreenImage screen = FitToScreen(Filled(c.width, c.height, kWhite), c.mode);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
            const LinearRgb& p = screen.at(x, y);
            // White may be off by rounding in the averaging weights, but the bars must be exactly
            // black.
            ASSERT_TRUE(inside ? (std::abs(p.r - 1) < 1e-5 && std::abs(p.b - 1) < 1e-5) : IsBlack(p))
                << x << "," << y << " " << p.r;
        }
}

INSTANTIATE_TEST_SUITE_P(Modes, FitGeometry, testing::ValuesIn(kGeometry),
                         [](const testing::TestParamInfo<GeometryCase>& i) { return i.param.name; });

TEST(FitToScreen, FillCropsTheMiddle) {
    // Four 128-wide bands, red, green, blue, white: the middle two fill the screen.
    RgbImage image = Filled(512, 192, kBlack);
    const Rgb bands[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, kWhite};
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 512; ++x) image.pixels[static_cast<std::size_t>(y) * 512 + x] = bands[x / 128];
    const ScreenImage screen = FitToScreen(image, FitMode::Fill);
    // At scale 1 the crop drops 128 columns on each side, so screen column x shows source column x
    // + 128. Columns 0 and 127 are the ends of the green band, 128 and 255 the ends of the blue
    // one; a crop shifted by a single column would bring in red or white.
    EXPECT_EQ(screen.at(0, 100).g, 1.0f);
    EXPECT_EQ(screen.at(127, 0).r, 0.0f);
    EXPECT_EQ(screen.at(128, 191).b, 1.0f);
    EXPECT_EQ(screen.at(255, 50).g, 0.0f);
}

TEST(FitToScreen, AveragesInLinearLight) {
    // Black and white columns halved: the mean of the light (0.5), not of the codes.
    RgbImage image = Filled(512, 192, kBlack);
    // White on the odd columns puts one black and one white column under each screen column.
    // Averaging the sRGB codes instead would give about 0.21 in linear light, far outside the
    // tolerance.
    for (int y = 0; y < 192; ++y)
        for (int x = 1; x < 512; x += 2) image.pixels[static_cast<std::size_t>(y) * 512 + x] = kWhite;
    const ScreenImage screen = FitToScreen(image, FitMode::Stretch);
    for (const LinearRgb& p : screen.pixels) ASSERT_NEAR(p.g, 0.5f, 1e-5);
}

TEST(FitToScreen, StretchKeepsTheMeanLight) {
    // Area averaging loses no light at any ratio.
    for (const auto& [w, h] : {std::pair{300, 211}, std::pair{97, 61}, std::pair{1000, 150}}) {
        const RgbImage image = test::PhotoLikeImage(w, h, 9);
        double source = 0, screen = 0;
        for (Rgb p : image.pixels) source += LinearOf(p).g;
        for (const LinearRgb& p : FitToScreen(image, FitMode::Stretch).pixels) screen += p.g;
        // Means per pixel are compared, as the two images differ in pixel count.
        EXPECT_NEAR(screen / (256 * 192), source / (w * h), 1e-4) << w << "x" << h;
    }
}

TEST(RgbImage, FromBytesKeepsTheChannelOrder) {
    const std::uint8_t bytes[] = {0x12, 0x34, 0x56, 0xFE, 0x00, 0x80};
    const RgbImage image = RgbImageFromBytes(2, 1, bytes);
    // Asserted first, so that the reads below stay inside the vector. The bytes come as red,
    // green, blue, and the alpha is filled in as FF.
    ASSERT_EQ(image.pixels.size(), 2u);
    EXPECT_EQ(image.at(0, 0), 0xFF123456u);
    EXPECT_EQ(image.at(1, 0), 0xFFFE0080u);
}

TEST(FitToScreen, RefusesImagesWithoutPixels) {
    EXPECT_THROW(FitToScreen(RgbImage{0, 10, {}}, FitMode::Fit), std::invalid_argument);
    // A 3 x 3 image needs nine pixels and has eight, so the vector must be checked against the
    // size, not just for being empty.
    EXPECT_THROW(FitToScreen(RgbImage{3, 3, std::vector<Rgb>(8)}, FitMode::Fit), std::invalid_argument);
}

struct AdjustCase {
    const char* name;
    // The values are brightness, contrast, saturation and gamma, in that order; 0, 1, 1, 1 changes
    // nothing.
    Adjustments adjustments;
    Rgb in;
    Rgb out;  // as 8-bit sRGB, to within one step
};
void PrintTo(const AdjustCase& c, std::ostream* os) {
    *os << c.name;
}

// Worked in codes of 255: brightness 0.2 adds 51. Contrast 2 doubles the distance from mid-grey,
// so 100 becomes about 72 and 160 about 192. Gamma 2 takes the square root of the fraction, so 64
// becomes 255 * sqrt(64 / 255), about 128. Red without saturation becomes the grey of equal
// luminance: about 0.2126 in linear light, which encodes to 127.
const AdjustCase kAdjust[] = {
    {"Identity", {}, 0xFF336699u, 0xFF336699u},
    {"BrightnessUp", {0.2f, 1, 1, 1}, 0xFF336699u, MakeRgb(0x33 + 51, 0x66 + 51, 0x99 + 51)},
    {"BrightnessClamps", {1.0f, 1, 1, 1}, 0xFF336699u, kWhite},
    {"NoContrastIsMidGrey", {0, 0.0f, 1, 1}, 0xFF336699u, MakeRgb(128, 128, 128)},
    {"ContrastDoubles", {0, 2.0f, 1, 1}, MakeRgb(100, 128, 160), MakeRgb(72, 128, 192)},
    {"GammaLightens", {0, 1, 1, 2.0f}, MakeRgb(64, 128, 0), MakeRgb(128, 181, 0)},
    {"NoSaturationIsGrey", {0, 1, 0.0f, 1}, 0xFFFF0000u, MakeRgb(127, 127, 127)},
};

class AdjustTest : public testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustTest, ChangesTheEncodedValues) {
    const AdjustCase& c = GetParam();
    // The image is one flat colour at the screen's exact size, so there are no bars and a single
    // pixel can stand for the rest.
    ScreenImage image = FitToScreen(Filled(256, 192, c.in), FitMode::Fit);
    Adjust(image, c.adjustments);
    const LinearRgb p = image.at(10, 10);
    // The screen holds linear light, while the expected values are sRGB codes, so each channel is
    // encoded before comparing.
    EXPECT_NEAR(LinearToSrgb(p.r) * 255, RedOf(c.out), 1.0);
    EXPECT_NEAR(LinearToSrgb(p.g) * 255, GreenOf(c.out), 1.0);
    EXPECT_NEAR(LinearToSrgb(p.b) * 255, BlueOf(c.out), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Adjustments, AdjustTest, testing::ValuesIn(kAdjust),
                         [](const testing::TestParamInfo<AdjustCase>& i) { return i.param.name; });

// A white image fitted into part of the screen covers the part the mode says and
// nothing else; the whole screen gives what FitToScreen gives.
TEST(FitToRect, CoversOnlyItsRectangle) {
    const RgbImage white = Filled(40, 20, 0xFFFFFFFF);
    // For Fit, 40 x 20 into 64 x 24 allows scales of 1.6 and 1.2. The smaller gives 48 x 24, and
    // half of the 16 spare columns moves the left edge from 32 to 40.
    const struct {
        FitMode mode;
        int x, y, w, h;  // where white should be
    } cases[] = {
        {FitMode::Stretch, 32, 16, 64, 24},
        {FitMode::Fill, 32, 16, 64, 24},
        {FitMode::Fit, 40, 16, 48, 24},  // 2:1 in a 64 x 24 rectangle: bars at the sides
    };
    for (const auto& c : cases) {
        const ScreenImage got = FitToRect(white, c.mode, 32, 16, 64, 24);
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const LinearRgb& p = got.at(x, y);
                if (inside)
                    ASSERT_NEAR(p.g, 1.0f, 1e-4f) << static_cast<int>(c.mode) << " " << x << "," << y;
                else
                    ASSERT_TRUE(IsBlack(p)) << static_cast<int>(c.mode) << " " << x << "," << y;
            }
    }
    // Noise makes a small shift or change of scale visible, which plain white would hide, and this
    // size matches the screen in neither direction.
    const RgbImage noise = test::NoiseImage(300, 170, 5);
    for (FitMode mode : {FitMode::Fit, FitMode::Fill, FitMode::Stretch}) {
        const ScreenImage whole = FitToRect(noise, mode, 0, 0, 256, 192);
        const ScreenImage screen = FitToScreen(noise, mode);
        for (std::size_t i = 0; i < whole.pixels.size(); ++i)
            ASSERT_TRUE(whole.pixels[i].r == screen.pixels[i].r && whole.pixels[i].b == screen.pixels[i].b);
    }
}

TEST(FitToRect, RefusesRectanglesOutsideTheScreen) {
    const RgbImage image = Filled(4, 4, 0xFF808080);
    // In turn: no width, no height, starting left of the screen, starting above it, ending at
    // column 258 of 256, and ending at row 198 of 192.
    for (const auto& r : std::vector<std::array<int, 4>>{
             {0, 0, 0, 8}, {0, 0, 8, 0}, {-8, 0, 8, 8}, {0, -1, 8, 8}, {250, 0, 8, 8}, {0, 190, 8, 8}})
        EXPECT_THROW(FitToRect(image, FitMode::Fit, r[0], r[1], r[2], r[3]), std::invalid_argument);
}

}  // namespace
}  // namespace glimmer

#include "editor/flicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/mouse_tools.h"
#include "editor/picture_commands.h"
#include "editor/preview.h"
#include "editor/refresh.h"
#include "editor/toggles.h"
#include "editor/zoom.h"

namespace glimmer {
namespace {

constexpr Rgb kBrightWhite = ZxRgb[14];

// Screen 0 black paper and bright white ink everywhere; Screen 1 bright white paper in
// the first `flickering` byte columns and black elsewhere, black ink. No pixel set:
// those columns flicker black and white, the rest is black on both screens.
void BlackWhiteColumns(Editor& e, int flickering) {
    e.picture.CharHeight = 8;
    for (int c = 0; c < kByteColumns; ++c)
        for (int y = 0; y < kPictureHeight; ++y) {
            e.picture.screen(0).setPair(c, y, 0, 14);
            e.picture.screen(1).setPair(c, y, c < flickering ? 14 : 0, 0);
        }
    RefreshCanvas(e, true);
}

TEST(FlickerMap, LightnessDifferenceOfColourPairs) {
    const float most = std::abs(LightnessOf(kBrightWhite) - LightnessOf(kBlack));
    EXPECT_NEAR(most, 1.0f, 0.01f);
    // Black against bright white flickers most of every pair a picture can show; equal
    // colours not at all; a pair differs the same both ways round.
    for (int a = 0; a < kZxColourCount; ++a)
        for (int b = 0; b < kZxColourCount; ++b) {
            const float d = std::abs(LightnessOf(ZxRgb[a]) - LightnessOf(ZxRgb[b]));
            EXPECT_LE(d, most + 1e-6f) << a << " " << b;
            if (a == b) EXPECT_EQ(d, 0.0f);
        }
    Image s0(3, 1, kBlack), s1(3, 1, kBlack);
    s1.setPixel(0, 0, kBrightWhite);
    s0.setPixel(1, 0, ZxRgb[2]);  // bright blue against black
    s1.setPixel(1, 0, kBlack);
    s0.setPixel(2, 0, ZxRgb[5]);  // the same colour on both
    s1.setPixel(2, 0, ZxRgb[5]);
    const std::vector<float> d = LightnessDifferences(s0, s1);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_FLOAT_EQ(d[0], most);
    EXPECT_GT(d[1], 0.3f);
    EXPECT_LT(d[1], d[0]);
    EXPECT_EQ(d[2], 0.0f);
}

TEST(FlickerMap, LegendRunsFromDarkToLightAndTheMapUsesIt) {
    const Image legend = FlickerLegend(128, 12);
    EXPECT_EQ(legend.pixel(0, 0), FlickerMapColour(0));
    EXPECT_EQ(legend.pixel(127, 11), FlickerMapColour(1));
    EXPECT_EQ(legend.pixel(64, 6), FlickerMapColour(64.0f / 127));
    // Every step up the scale is lighter: more flicker never looks like less.
    float last = -1;
    for (int x = 0; x < 128; x += 8) {
        const float L = LightnessOf(legend.pixel(x, 0));
        EXPECT_GT(L, last) << x;
        last = L;
    }
    // Out of range is the scale's ends.
    EXPECT_EQ(FlickerMapColour(-1), FlickerMapColour(0));
    EXPECT_EQ(FlickerMapColour(7), FlickerMapColour(1));

    // A pixel that flickers shows its legend colour; one that does not, its mix dimmed
    // to a dark grey under the map colours.
    std::vector<float> d(kPictureWidth * kPictureHeight, 0.0f);
    d[0] = 1.0f;
    d[1] = 0.5f;
    Image mixed(kPictureWidth, kPictureHeight, MakeRgb(0xFE, 0x9D, 0x9D));
    const Image map = FlickerMapImage(d, mixed);
    EXPECT_EQ(map.pixel(0, 0), FlickerMapColour(1));
    EXPECT_EQ(map.pixel(1, 0), FlickerMapColour(0.5f));
    const Rgb quiet = map.pixel(2, 0);
    EXPECT_EQ(quiet, QuietPixelColour(mixed.pixel(2, 0)));
    EXPECT_TRUE(RedOf(quiet) == GreenOf(quiet) && GreenOf(quiet) == BlueOf(quiet));
    EXPECT_LT(RedOf(quiet), 0x40);
    EXPECT_LT(LightnessOf(quiet), LightnessOf(FlickerMapColour(0.05f)));
}

TEST(FlickerMap, MeanAndNinetyFifthPercentile) {
    struct Case {
        std::vector<float> values;
        float mean, p95;
    };
    std::vector<float> hundred(100);
    for (int i = 0; i < 100; ++i) hundred[static_cast<std::size_t>(i)] = static_cast<float>(i) / 100;
    std::reverse(hundred.begin(), hundred.end());  // order does not matter
    const Case cases[] = {
        {{}, 0, 0},
        {{0.5f}, 0.5f, 0.5f},
        {hundred, 0.495f, 0.94f},  // the 95th of 100 values by rank
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0.05f, 0},  // 1 in 20: above the 95th
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, 0.1f, 1},
    };
    for (const Case& c : cases) {
        const FlickerStats s = FlickerStatsOf(c.values);
        EXPECT_NEAR(s.mean, c.mean, 1e-6f) << c.values.size();
        EXPECT_FLOAT_EQ(s.percentile95, c.p95) << c.values.size();
    }
    EXPECT_EQ(FlickerMapText({0.214f, 0.5f}), "Flicker \xCE\x94L: mean 0.21, 95% 0.50");
}

TEST(FlickerMap, FiguresOfAPicture) {
    // One byte column of 32 flickers: 1/32 of the pixels, fewer than 1 in 20; two
    // columns are more.
    const float L = LightnessOf(kBrightWhite);
    struct Case {
        int columns;
        float mean, p95;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, L / 32, 0}, Case{2, L / 16, L}, Case{32, L, L}}) {
        Editor e;
        BlackWhiteColumns(e, c.columns);
        ToggleFlickerMap(e);
        EXPECT_NEAR(e.flicker.mean, c.mean, 1e-5f) << c.columns;
        EXPECT_FLOAT_EQ(e.flicker.percentile95, c.p95) << c.columns;
        EXPECT_EQ(&ShownCanvas(e), e.flicker.mapCanvas.get());
        EXPECT_EQ(ShownCanvas(e).pixel(1, 1), c.columns ? FlickerMapColour(L) : kBlack);
    }
}

TEST(FlickerView, ShowsEachScreenOnCanvasAndPreviewsInTurns) {
    Editor e;
    BlackWhiteColumns(e, 16);
    EXPECT_EQ(&ShownCanvas(e), &e.canvas);
    EXPECT_EQ(&ShownPreview(e), &e.preview.Editor_IMG_Preview);
    ToggleFlickerView(e);
    const Rgb want[2] = {kBlack, kBrightWhite};
    for (int turn = 0; turn < 4; ++turn) {
        const int screen = turn % 2;
        EXPECT_EQ(e.flicker.shown, screen);
        EXPECT_EQ(ShownCanvas(e).pixel(10, 10), want[screen]);
        EXPECT_EQ(ShownCanvas(e).pixel(4 * 200, 10), kBlack);  // still on both
        EXPECT_EQ(ShownPixel(ShownPreview(e), PreviewFrames(e), 20, 20), want[screen]);
        EXPECT_EQ(ShownZoomPreview(e).pixel(0, 0), want[screen]);  // (96, 72) onwards
        EXPECT_TRUE(FlickerTick(e, turn + 1));
    }
    EXPECT_EQ(e.flicker.changes, 4u);
    // Off: the mixed picture, and no memory held for the screens.
    ToggleFlickerView(e);
    EXPECT_EQ(&ShownCanvas(e), &e.canvas);
    EXPECT_FALSE(e.flicker.canvas[0] || e.flicker.canvas[1]);
    EXPECT_EQ(&ShownPreview(e), &e.preview.Editor_IMG_Preview);
    EXPECT_FALSE(FlickerTick(e, 9));
}

TEST(FlickerView, FollowsPaintingUndoZoomAndGrids) {
    Editor e;
    BlackWhiteColumns(e, 16);
    ToggleFlickerView(e);
    Canvas& s0 = *e.flicker.canvas[0];
    Canvas& s1 = *e.flicker.canvas[1];
    // Ink on both screens at picture pixel (3, 2): white on Screen 0, black on Screen 1.
    e.colours.Pap0 = 0, e.colours.Ink0 = 14, e.colours.Pap1 = 14, e.colours.Ink1 = 0;
    e.colours.CurrentColorIndex = 3;
    const int s = e.view.PixelScale;
    e.clearHistory();  // the picture made above is where undo stops
    CanvasMouseDown(e, 3 * s, 2 * s, Buttons{true, false, false});
    CanvasMouseUp(e);
    EXPECT_EQ(s0.pixel(3 * s, 2 * s), kBrightWhite);
    EXPECT_EQ(s1.pixel(3 * s + s - 1, 2 * s + s - 1), kBlack);
    EXPECT_EQ(s0.pixel(4 * s, 2 * s), kBlack);
    EXPECT_EQ(s1.pixel(4 * s, 2 * s), kBrightWhite);
    Undo(e);
    EXPECT_EQ(s0.pixel(3 * s, 2 * s), kBlack);
    EXPECT_EQ(s1.pixel(3 * s, 2 * s), kBrightWhite);

    // A zoom or a grid changes no plane: the shell's next look brings them along.
    SetZoom(e, 3);
    ToggleCharGrid(e);
    FollowPictureInFlicker(e);
    EXPECT_EQ(s0.scale(), 12);
    EXPECT_EQ(s1.pixel(0, 0), kWhite);  // the char grid's dot line: white at even x
    EXPECT_EQ(s1.pixel(1, 0), kGrey);
    EXPECT_EQ(s1.pixel(12 * 10 + 5, 12 * 10 + 5), kBrightWhite);
    // Whatever changed the planes without a notice, the next look finds it.
    e.picture.screen(1).setPair(0, 0, 0, 0);
    FollowPictureInFlicker(e);
    EXPECT_EQ(s1.pixel(12 * 2 + 5, 12 * 2 + 5), kBlack);
}

TEST(FlickerView, PreviewsKeepTheFrameAndFollowThePointer) {
    Editor e;
    BlackWhiteColumns(e, 16);
    SetScrollBoxSize(e, 1000, 560);
    ToggleFlickerView(e);
    // The preview's frame is drawn over each screen's preview as over the mixed one.
    ASSERT_TRUE(PreviewMouseMove(e, 40, 40));
    FollowPictureInFlicker(e);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(ShownPixel(e.flicker.preview[static_cast<std::size_t>(k)], PreviewFrames(e), 33, 32),
                  e.lines.DotLineWhiteH.pixel(1, 0));
    PreviewBorderMouseMove(e);
    FollowPictureInFlicker(e);
    EXPECT_EQ(ShownPixel(e.flicker.preview[1], PreviewFrames(e), 33, 32), kBrightWhite);
    // The zoom preview follows the pointer over the canvas: at the right edge it shows
    // the still half, black on both screens.
    EXPECT_EQ(e.flicker.zoom[1].pixel(0, 0), kBrightWhite);
    UpdateZoomPreview(e, {4 * 250, 4 * 100});
    FollowPictureInFlicker(e);
    EXPECT_EQ(e.flicker.zoom[1].pixel(0, 0), kBlack);
    EXPECT_EQ(e.flicker.zoom[1].pixel(255, 191), kBlack);
}

TEST(FlickerView, PaceKeepsTheDisplaysRate) {
    EXPECT_EQ(FlickerRate(60), 60);
    EXPECT_EQ(FlickerRate(144), 144);
    EXPECT_EQ(FlickerRate(0), 60);   // unknown
    EXPECT_EQ(FlickerRate(30), 50);  // never slower than the Spectrum's frames
    EXPECT_EQ(FlickerPhase(0, 60), 0);
    EXPECT_EQ(FlickerPhase(16'666'666, 60), 0);
    EXPECT_EQ(FlickerPhase(16'666'667, 60), 1);
    EXPECT_EQ(FlickerPhase(1'000'000'000, 60), 60);
    EXPECT_EQ(FlickerPhase(1'000'000'000, 50), 50);
    EXPECT_EQ(NanosecondsToNextChange(0, 60), 16'666'667);
    EXPECT_EQ(NanosecondsToNextChange(10'000'000, 60), 6'666'667);
    EXPECT_EQ(NanosecondsToNextChange(20'000'000, 50), 20'000'000);
    // A late tick changes the screen once, and the next change is due on the clock.
    Editor e;
    ToggleFlickerView(e);
    EXPECT_FALSE(FlickerTick(e, 0));
    EXPECT_TRUE(FlickerTick(e, 3));
    EXPECT_EQ(e.flicker.shown, 1);
    EXPECT_FALSE(FlickerTick(e, 3));
    EXPECT_TRUE(FlickerTick(e, 4));
    EXPECT_EQ(e.flicker.shown, 0);
    EXPECT_EQ(e.flicker.changes, 2u);
}

}  // namespace
}  // namespace glimmer

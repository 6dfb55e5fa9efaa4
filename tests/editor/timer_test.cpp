#include "editor/timer.h"

#include <gtest/gtest.h>

#include "editor/refresh.h"

namespace glimmer {
namespace {

TEST(Timer1Tick, AdvancesThePhaseOnEveryTickAndDrawsTheFrameOnlyForAnActiveSelection) {
    Editor e;
    e.picture.CharHeight = 8;
    for (int c = 0; c < 32; ++c)
        for (int y = 0; y < 192; ++y) e.picture.screen(0).setPair(c, y, 4, 4);
    RefreshCanvas(e, true);
    const Rgb red = MixTable.At(4, 0);
    e.selection = {false, 1, 1, 2, 2};

    const int phases[] = {4, 8, 12, 0, 4};
    for (int expected : phases) {
        Timer1Tick(e);
        EXPECT_EQ(e.FramePhase, expected);
    }
    EXPECT_EQ(e.canvas.pixel(32, 32), red);  // no frame while inactive

    e.selection.Active = true;
    Timer1Tick(e);  // phase 8: the top edge starts at offset 7, white, then black from offset 8
    EXPECT_EQ(e.FramePhase, 8);
    EXPECT_EQ(e.canvas.pixel(33, 32), kBlack);
    EXPECT_EQ(e.canvas.pixel(32, 33), kBlack);  // left edge: offsets 9.. are black
    EXPECT_EQ(e.canvas.pixel(33, 33), red);
}

}  // namespace
}  // namespace glimmer

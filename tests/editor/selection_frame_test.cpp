#include "editor/selection_frame.h"

#include <gtest/gtest.h>

#include "editor/refresh.h"

namespace glimmer {
namespace {

// The first pixels of a canvas row from x0 as W (white) and B (black).
std::string Dashes(Editor& e, int x0, int y, int n) {
    std::string s;
    for (int x = x0; x < x0 + n; ++x) {
        const Rgb c = e.canvas.pixel(x, y);
        s += c == kWhite ? 'W' : c == kBlack ? 'B' : '?';
    }
    return s;
}

class SelectionFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        e.picture.screen(0).setPair(0, 0, 0, 0);
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 192; ++y) e.picture.screen(0).setPair(c, y, 4, 4);  // red, not black or white
        RefreshCanvas(e, true);
        e.selection.Active = true;
        e.selection.Left = 2;
        e.selection.Top = 1;
        e.selection.Width = 3;
        e.selection.Height = 2;
    }
    Editor e;
};

TEST_F(SelectionFrame, DashesAtPhaseZeroAndFour) {
    e.picture.CharHeight = 8;
    RefreshCanvas(e, true);
    const int x0 = 2 * 32, y0 = 1 * 32, w = 3 * 32, h = 2 * 32;
    e.FramePhase = 0;
    DrawSelectionFrame(e);
    EXPECT_EQ(Dashes(e, x0, y0, 16), "WWWWWWWWWBBBBBBB");          // offsets 15, 0..7, then 8..14
    EXPECT_EQ(Dashes(e, x0, y0 + h - 1, 16), "WWWWWWWWBBBBBBBW");  // offsets 0..15
    e.FramePhase = 4;
    DrawSelectionFrame(e);
    // Offsets 11..14, then 15, 0..7; the corner pixel belongs to the left edge, drawn later.
    EXPECT_EQ(Dashes(e, x0 + 1, y0, 12), "BBBWWWWWWWWW");
    EXPECT_EQ(Dashes(e, x0, y0, 1), "W");
    // The frame lies on the outermost pixels of the cells; inside is the picture.
    EXPECT_EQ(e.canvas.pixel(x0 + 1, y0 + 1), MixTable[4][0]);
    EXPECT_NE(e.canvas.pixel(x0 + w - 1, y0 + 5), MixTable[4][0]);
    EXPECT_EQ(e.canvas.pixel(x0 + w, y0 + 5), MixTable[4][0]);
}

TEST_F(SelectionFrame, OneCellFrameSizeFollowsTheCharHeight) {
    e.selection.Left = e.selection.Top = 0;
    e.selection.Width = e.selection.Height = 1;
    e.picture.CharHeight = 1;
    RefreshCanvas(e, true);
    DrawSelectionFrame(e);
    // 32 x 4: the bottom edge is canvas row 3 and the right edge column 31.
    EXPECT_NE(e.canvas.pixel(31, 2), MixTable[4][0]);
    EXPECT_EQ(e.canvas.pixel(32, 2), MixTable[4][0]);
    EXPECT_EQ(e.canvas.pixel(10, 4), MixTable[4][0]);
    EXPECT_NE(e.canvas.pixel(10, 3), MixTable[4][0]);
}

TEST_F(SelectionFrame, InactiveDrawsNothingAndTheNextDrawWipesTheOld) {
    e.picture.CharHeight = 8;
    RefreshCanvas(e, true);
    DrawSelectionFrame(e);
    e.selection.Left = 10;
    DrawSelectionFrame(e);
    EXPECT_EQ(e.canvas.pixel(64, 32), MixTable[4][0]);  // the old frame is gone
    e.selection.Active = false;
    RefreshCanvas(e, false);
    DrawSelectionFrame(e);
    EXPECT_EQ(e.canvas.pixel(320, 32), MixTable[4][0]);
}

}  // namespace
}  // namespace glimmer

/*
 * Exercises the corrector, which shows the two screens apart at double size, an enlarged
 * neighbourhood of one cell and four strips marking that cell's colours. A click on a large image
 * is turned into a column and row, and the exchange, the strips, the enlarged views and the moving
 * frame all work on that stored cell. The frame is kept apart from the large images, so the tests
 * read through shown() to see it and read the images directly to see the picture alone. The panel
 * is opened by a toggle, which a test reusing the fixture has to allow for.
 */
#include "editor/corrector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/painting.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/timer.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

using test::Hex;

// There is no set-up step: the images have no rendered picture until usePicture has run, so it
// comes first in each test.
class Corrector : public ::testing::Test {
  protected:
    Editor e;

    // A large image as the corrector window shows it: the frame laid over the screen.
    Rgb shown(const Image& image, int x, int y) const { return ShownPixel(image, CorrectorFrames(e), x, y); }
    // The panel must be hidden on entry, because ShowHideCorrector toggles it and would otherwise
    // close it. A failed ASSERT leaves only this helper, and the test body carries on.
    void usePicture(const Picture& p) {
        e.picture = p;
        ShowHideCorrector(e);  // shown: renders and draws everything
        ASSERT_TRUE(e.windows.Panel_Corrector);
    }
    // The view's background alone, as it shows where no neighbour exists.
    static Image HatchOnly() {
        // The size is that of a view at char height 8: three cells of 32 pixels and two gaps of
        // one make 98. For smaller char heights the comparisons use its upper part.
        Image ref(98, 98, kBlack);
        ref.hatch({1, 1, 96, 96}, kWhite);
        return ref;
    }
    // Where neighbour (dx, dy) of the chosen cell shows in an enlarged view.
    static Rect NeighbourPlace(int dx, int dy, int h) {
        // A cell is 32 pixels wide and 4 * h high, and the extra one is the gap after it. At char
        // height 2 the neighbour (1, 1) starts at (66, 18) and is 32 by 8.
        return {33 * (dx + 1), (4 * h + 1) * (dy + 1), 32, 4 * h};
    }
    // Both images are read at the same coordinates, so the rectangle has to lie inside both. A
    // single differing pixel is enough to tell a drawn cell from the bare hatch.
    static bool SameRegion(const Image& a, const Image& b, const Rect& r) {
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    }
};

TEST_F(Corrector, ShowingSizesThePanelsAndDrawsBothScreensApart) {
    usePicture(test::PatternedPicture(2));
    // The 12 is three cells at fourfold height for each line of the char height, so height 2 gives
    // 24 + 4 = 28.
    EXPECT_EQ(e.corrector.charPanelHeight, 12 * 2 + 4);
    for (const Point p : {Point{0, 0}, Point{37, 100}, Point{255, 191}}) {
        // Each picture pixel becomes a 2 by 2 block. Screen 0 is read at the block's lower right
        // and Screen 1 at its upper left, so a shift by one pixel would show.
        EXPECT_EQ(shown(e.corrector.IMGCorrector0, 2 * p.x + 1, 2 * p.y + 1),
                  e.buffers.Screen0Buffer.pixel(p.x, p.y));
        EXPECT_EQ(shown(e.corrector.IMGCorrector1, 2 * p.x, 2 * p.y),
                  e.buffers.Screen1Buffer.pixel(p.x, p.y));
    }
    ShowHideCorrector(e);
    EXPECT_FALSE(e.windows.Panel_Corrector);
}

TEST_F(Corrector, ClickChoosesTheCellInBothScreensAndExchangeSwapsIt) {
    usePicture(test::PatternedPicture(8));
    ChooseCorrectorCell(e, 100, 50);
    EXPECT_EQ(e.corrector.CorrectorColumn, 6);
    EXPECT_EQ(e.corrector.CorrectorRow, 3);
    const Planes before = e.picture.planes;
    ExchangeCorrectorCell(e);
    const Screen& s0 = e.picture.screen(0);
    const Screen& s1 = e.picture.screen(1);
    const Screen& b0 = before.screen[0];
    const Screen& b1 = before.screen[1];
    for (int c = 0; c < kByteColumns; ++c) {
        for (int y = 0; y < kPictureHeight; ++y) {
            // Inside the cell each screen must hold what the other had, pixels and pairs alike;
            // everywhere else each keeps its own.
            const bool inCell = c == 6 && y >= 24 && y < 32;
            const Screen& from0 = inCell ? b1 : b0;
            const Screen& from1 = inCell ? b0 : b1;
            ASSERT_EQ(s0.pixel(c, y), from0.pixel(c, y)) << c << "," << y;
            ASSERT_EQ(s1.pixel(c, y), from1.pixel(c, y)) << c << "," << y;
            ASSERT_EQ(s0.paper(c, y), from0.paper(c, y)) << c << "," << y;
            ASSERT_EQ(s0.ink(c, y), from0.ink(c, y)) << c << "," << y;
            ASSERT_EQ(s1.paper(c, y), from1.paper(c, y)) << c << "," << y;
            ASSERT_EQ(s1.ink(c, y), from1.ink(c, y)) << c << "," << y;
        }
    }
    // The large images show the result at once.
    EXPECT_EQ(shown(e.corrector.IMGCorrector0, 6 * 16, 24 * 2), e.buffers.Screen0Buffer.pixel(48, 24));
    // Exchanging twice is no change, so the second call must give back the starting picture.
    ExchangeCorrectorCell(e);
    EXPECT_TRUE(e.picture.planes == before);
}

TEST_F(Corrector, TheExchangeIsAnUndoStepOfItsOwn) {
    usePicture(test::PatternedPicture(4));
    e.windows.Panel_Corrector = true;
    // The history is cleared after the picture is in place, so the two exchanges are the only
    // steps it can hold and the last check can expect none left.
    ClearUndoHistory(e);
    const Planes before = e.picture.planes;
    // The click gives column 300 / 16 = 18 and row 200 / 8 = 25. Pixel (150, 100), read after the
    // first undo, lies in that same cell.
    ChooseCorrectorCell(e, 300, 200);
    ExchangeCorrectorCell(e);
    const Planes exchanged = e.picture.planes;
    // The two exchanges cancel out, yet each must leave a step: the first undo has to bring back
    // the exchanged picture, not the original.
    ExchangeCorrectorCell(e);
    ASSERT_TRUE(e.picture.planes == before);
    Undo(e);
    EXPECT_TRUE(e.picture.planes == exchanged);
    // The shown corrector follows the undone picture.
    EXPECT_EQ(shown(e.corrector.IMGCorrector0, 300, 200), e.buffers.Screen0Buffer.pixel(150, 100));
    Undo(e);
    EXPECT_TRUE(e.picture.planes == before);
    EXPECT_FALSE(CanUndo(e));
}

// Whatever changes the picture, the shown corrector follows: a paint on the canvas
// (which draws the mixed buffers alone) and its undo.
TEST_F(Corrector, FollowsEveryChangeOfThePicture) {
    usePicture(test::PatternedPicture(8));
    ClearUndoHistory(e);
    const Rgb before0 = shown(e.corrector.IMGCorrector0, 2 * 37, 2 * 21);
    e.mode.rgb = false;
    e.mode.pix = true;
    // Pixel 37 is the sixth of byte column 4, so its bit is 0x80 >> 5 = 0x04. If it is set in
    // Screen 0, entry 0 clears it; otherwise entry 3 sets it. Either way Screen 0 changes there.
    e.colours.CurrentColorIndex = e.picture.screen(0).pixel(4, 21) & 0x04 ? 0 : 3;  // flip pixel 37's bits
    // PaintAt stands between the snapshot and the closing of the step, so that the undo below has
    // this paint to take back. It takes canvas pixels, hence the scale.
    TakeUndoSnapshot(e);
    PaintAt(e, 37 * e.view.PixelScale, 21 * e.view.PixelScale);
    CloseUndoStep(e);
    // Without a visible change in Screen 0 the comparison that follows would prove nothing about
    // following it.
    ASSERT_NE(e.buffers.Screen0Buffer.pixel(37, 21), before0);
    for (const Image* img : {&e.corrector.IMGCorrector0, &e.corrector.IMGCorrector1}) {
        const Image& screen =
            img == &e.corrector.IMGCorrector0 ? e.buffers.Screen0Buffer : e.buffers.Screen1Buffer;
        // Steps of three land on odd and even positions in turn, so both halves of the doubled
        // pixels are sampled.
        for (int y = 0; y < 384; y += 3)
            for (int x = 0; x < 512; x += 3)
                ASSERT_EQ(shown(*img, x, y), screen.pixel(x / 2, y / 2)) << x << "," << y;
    }
    Undo(e);
    EXPECT_EQ(shown(e.corrector.IMGCorrector0, 2 * 37, 2 * 21), before0);
}

TEST_F(Corrector, StripsMarkTheCellsFourColours) {
    Picture p;
    p.CharHeight = 4;
    test::SetPair(p, 0, 9, 40, 3, 12);
    test::SetPair(p, 1, 9, 40, 14, 1);
    usePicture(p);
    // 147 / 16 gives column 9 and 87 / 8 gives row 10; the click is on the cell's last image line,
    // where wrong rounding would show.
    ChooseCorrectorCell(e, 9 * 16 + 3, 10 * 8 + 7);
    ASSERT_EQ(e.corrector.CorrectorRow, 10);
    const struct {
        const Image* strip;
        int colour;
    } cases[] = {{&e.corrector.ImgCorrPAP0, 3},
                 {&e.corrector.ImgCorrINK0, 12},
                 {&e.corrector.ImgCorrPAP1, 14},
                 {&e.corrector.ImgCorrINK1, 1}};
    for (const auto& c : cases) {
        // Each colour has a field 16 pixels wide. The mark has a black and a white part, checked
        // at (4, 4) and (6, 7) of the field, while the field's corner keeps its colour even when
        // marked.
        for (int cell = 0; cell < kZxColourCount; ++cell) {
            const bool marked = cell == c.colour;
            EXPECT_EQ(c.strip->pixel(16 * cell + 4, 4), marked ? kBlack : ZxRgb[cell])
                << c.colour << " " << cell;
            EXPECT_EQ(c.strip->pixel(16 * cell + 6, 7), marked ? kWhite : ZxRgb[cell])
                << c.colour << " " << cell;
            EXPECT_EQ(c.strip->pixel(16 * cell, 0), ZxRgb[cell]);
        }
    }
}

TEST_F(Corrector, EnlargedViewShowsTheCellAndItsNeighboursFourTimes) {
    usePicture(test::PatternedPicture(8));
    ChooseCorrectorCell(e, 16 * 10, 16 * 5);
    const int h = 8;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int vx = 33 * (dx + 1), vy = (4 * h + 1) * (dy + 1);
            // The first pixel, one in the middle and the last pixel of an 8 by 8 cell, so shifted
            // or cut cells show.
            for (const Point q : {Point{0, 0}, Point{5, 3}, Point{7, 7}}) {
                const int px = 8 * (10 + dx) + q.x, py = h * (5 + dy) + q.y;
                // Each picture pixel is a 4 by 4 block here. The two views are read at different
                // places inside the block, which checks that it is filled and not just dotted.
                EXPECT_EQ(e.corrector.IMGCorrChar0.pixel(vx + 4 * q.x + 3, vy + 4 * q.y + 2),
                          e.buffers.Screen0Buffer.pixel(px, py));
                EXPECT_EQ(e.corrector.IMGCorrChar1.pixel(vx + 4 * q.x, vy + 4 * q.y + 1),
                          e.buffers.Screen1Buffer.pixel(px, py));
            }
        }
    }
    // The gaps are dotted: grey on even, white on odd positions.
    EXPECT_EQ(e.corrector.IMGCorrChar0.pixel(10, 32), kGrey);
    EXPECT_EQ(e.corrector.IMGCorrChar0.pixel(11, 65), kWhite);
    EXPECT_EQ(e.corrector.IMGCorrChar1.pixel(32, 50), kGrey);
    EXPECT_EQ(e.corrector.IMGCorrChar1.pixel(65, 51), kWhite);
}

// Neighbours outside the picture leave the hatch showing.
TEST_F(Corrector, HatchWhereTheNeighbourhoodLeavesThePicture) {
    // The clicks show the rounding at the far edges: at char height 2, y = 383 gives row 383 / 4 =
    // 95, the last of 96, and x = 511 gives column 31. In the top-left corner five of the eight
    // neighbours are missing.
    const struct {
        int charHeight;
        Point click;
        std::vector<Point> hatched;  // neighbours (dx, dy) outside the picture
        int column, row;
    } cases[] = {
        {2, {200, 383}, {{-1, 1}, {0, 1}, {1, 1}}, 12, 95},                 // last row: nothing below
        {2, {0, 0}, {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {-1, 1}}, 0, 0},  // top-left corner
        {8, {5, 200}, {{-1, -1}, {-1, 0}, {-1, 1}}, 0, 12},                 // column 0: left third
        {8, {511, 200}, {{1, -1}, {1, 0}, {1, 1}}, 31, 12},                 // column 31: right third
    };
    const Image hatch = HatchOnly();
    for (const auto& c : cases) {
        Picture p = test::PatternedPicture(c.charHeight);
        // The panel is still shown from the case before, and usePicture would toggle it off.
        e.windows.Panel_Corrector = false;
        usePicture(p);
        ChooseCorrectorCell(e, c.click.x, c.click.y);
        EXPECT_EQ(e.corrector.CorrectorColumn, c.column);
        EXPECT_EQ(e.corrector.CorrectorRow, c.row);
        const int h = c.charHeight;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const bool outside =
                    std::find(c.hatched.begin(), c.hatched.end(), Point{dx, dy}) != c.hatched.end();
                const Rect place = NeighbourPlace(dx, dy, h);
                // This is checked both ways: a missing neighbour must be pure hatch, and one
                // inside the picture must differ from it somewhere.
                EXPECT_EQ(SameRegion(e.corrector.IMGCorrChar0, hatch, place), outside)
                    << c.row << " " << dx << dy;
                EXPECT_EQ(SameRegion(e.corrector.IMGCorrChar1, hatch, place), outside)
                    << c.row << " " << dx << dy;
            }
        }
        // The chosen cell itself is drawn.
        EXPECT_EQ(e.corrector.IMGCorrChar0.pixel(33 + 1, 4 * h + 1 + 1),
                  e.buffers.Screen0Buffer.pixel(8 * c.column, h * c.row));
    }
}

// In 8x1 outer columns the corrector's cell is the one line, not the 8-line cell.
TEST_F(Corrector, OuterColumnOfEightByOneIsOneLine) {
    Picture p = test::PatternedPicture(1);
    test::SetPair(p, 0, 2, 0, 1, 1);
    test::SetPair(p, 0, 2, 5, 5, 6);
    test::SetPair(p, 1, 2, 5, 13, 2);
    usePicture(p);
    ChooseCorrectorCell(e, 2 * 16 + 8, 2 * 5 + 1);
    ASSERT_EQ(e.corrector.CorrectorRow, 5);
    EXPECT_EQ(e.corrector.ImgCorrPAP0.pixel(16 * 5 + 6, 6), kWhite);
    EXPECT_EQ(e.corrector.ImgCorrINK0.pixel(16 * 6 + 6, 6), kWhite);
    EXPECT_EQ(e.corrector.ImgCorrPAP1.pixel(16 * 13 + 6, 6), kWhite);
    EXPECT_EQ(e.corrector.ImgCorrINK1.pixel(16 * 2 + 6, 6), kWhite);
    EXPECT_EQ(e.corrector.ImgCorrPAP0.pixel(16 * 1 + 6, 6), ZxRgb[1]);
    const Planes before = e.picture.planes;
    ExchangeCorrectorCell(e);
    for (int y = 0; y < 8; ++y) {
        const bool moved = y == 5;
        EXPECT_EQ(e.picture.screen(0).pixel(2, y), before.screen[moved ? 1 : 0].pixel(2, y)) << y;
        EXPECT_EQ(e.picture.screen(0).paper(2, y), before.screen[moved ? 1 : 0].paper(2, y)) << y;
        EXPECT_EQ(e.picture.screen(1).ink(2, y), before.screen[moved ? 0 : 1].ink(2, y)) << y;
    }
}

TEST_F(Corrector, RowChosenAtSmallCharHeightIsClampedAfterALargerOne) {
    usePicture(test::PatternedPicture(1));
    // With rows one line high, 383 / 2 gives row 191. At char height 8 the last row is 23, so the
    // stored row has to be brought down before it is used as a position.
    ChooseCorrectorCell(e, 40, 383);
    ASSERT_EQ(e.corrector.CorrectorRow, 191);
    ChangeCharHeight(e, 8);
    DrawCorrector(e);
    EXPECT_EQ(e.corrector.CorrectorRow, 23);
    DrawCorrectorFrame(e);
    const Planes before = e.picture.planes;
    ExchangeCorrectorCell(e);
    for (int y = 0; y < kPictureHeight; ++y) {
        const bool moved = y >= 184;
        ASSERT_EQ(e.picture.screen(0).pixel(2, y), before.screen[moved ? 1 : 0].pixel(2, y)) << y;
        ASSERT_EQ(e.picture.screen(1).paper(2, y), before.screen[moved ? 0 : 1].paper(2, y)) << y;
    }
    // The enlarged view shows the last row in the middle and hatch below it.
    for (int dx = -1; dx <= 1; ++dx)
        EXPECT_TRUE(SameRegion(e.corrector.IMGCorrChar0, HatchOnly(), NeighbourPlace(dx, 1, 8)));
    EXPECT_FALSE(SameRegion(e.corrector.IMGCorrChar0, HatchOnly(), NeighbourPlace(0, 0, 8)));
}

TEST_F(Corrector, FrameRunsAlongTheCellsEdgesAndLeavesWithTheNextChoice) {
    Picture p;
    p.CharHeight = 4;
    // On an all-black picture, a pixel that is not black can only come from the frame.
    usePicture(p);  // all black
    ChooseCorrectorCell(e, 16 * 3, 8 * 2);
    for (const int phase : {0, 4, 8, 12}) {
        // The phase is set by hand, so the timer is not needed and the expected positions follow
        // from it.
        e.FramePhase = phase;
        DrawCorrectorFrame(e);
        const int x0 = 48, y0 = 16;
        for (const Image* img : {&e.corrector.IMGCorrector0, &e.corrector.IMGCorrector1}) {
            for (int i = 1; i < 15; ++i) {  // the corners belong to the side edges
                // Opposite edges read the pattern in opposite senses, so as the phase grows it
                // runs right along the top, down the right side, left along the bottom and up the
                // left side. At phase 4 and i = 1 the top shows pattern pixel 12 and the bottom
                // pixel 5.
                EXPECT_EQ(shown(*img, x0 + i, y0), e.lines.AntLineH.pixel(15 - phase + i, 0))
                    << phase << " " << i;
                EXPECT_EQ(shown(*img, x0 + i, y0 + 7), e.lines.AntLineH.pixel(phase + i, 0))
                    << phase << " " << i;
            }
            for (int j = 1; j < 7; ++j) {
                EXPECT_EQ(shown(*img, x0, y0 + j), e.lines.AntLineV.pixel(0, phase + j)) << phase << " " << j;
                EXPECT_EQ(shown(*img, x0 + 15, y0 + j), e.lines.AntLineV.pixel(0, 15 - phase + j)) << j;
            }
            EXPECT_EQ(shown(*img, x0 + 5, y0 + 3), kBlack);  // the inside stays
        }
    }
    ChooseCorrectorCell(e, 0, 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(shown(e.corrector.IMGCorrector0, 48 + i, 16), kBlack);
        EXPECT_EQ(shown(e.corrector.IMGCorrector1, 48 + i, 23), kBlack);
    }
}

// The frame is laid over both images, never drawn into them; a change of the picture
// redraws them and the next tick lays the frame again at its new phase.
TEST_F(Corrector, TheFrameLiesOverImagesThatNeverHoldIt) {
    usePicture(test::PatternedPicture(8));
    ChooseCorrectorCell(e, 16 * 4, 16 * 2);
    Timer1Tick(e);
    // Reads the images themselves and not through shown(), so a frame drawn into them would make
    // this false.
    const auto imagesAreScreens = [&] {
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 512; ++x)
                if (e.corrector.IMGCorrector0.pixel(x, y) != e.buffers.Screen0Buffer.pixel(x / 2, y / 2) ||
                    e.corrector.IMGCorrector1.pixel(x, y) != e.buffers.Screen1Buffer.pixel(x / 2, y / 2))
                    return false;
        return true;
    };
    EXPECT_TRUE(imagesAreScreens());
    // The cell starts at (64, 32), so this is the second pixel of its left edge, taken at the
    // phase the tick has just set.
    EXPECT_EQ(shown(e.corrector.IMGCorrector0, 64, 33), e.lines.AntLineV.pixel(0, e.FramePhase + 1));
    ExchangeCorrectorCell(e);
    EXPECT_TRUE(imagesAreScreens());
    // The exchange drops the frame, and none lies over the images until the next tick.
    EXPECT_TRUE(CorrectorFrames(e).empty());
    Timer1Tick(e);
    EXPECT_TRUE(imagesAreScreens());
    for (const Image* img : {&e.corrector.IMGCorrector0, &e.corrector.IMGCorrector1})
        for (int j = 1; j < 15; ++j)
            EXPECT_EQ(shown(*img, 79, 32 + j), e.lines.AntLineV.pixel(0, 15 - e.FramePhase + j)) << j;
}

// The frame timer marches the corrector's frame only while the corrector is shown.
TEST_F(Corrector, FrameTimerDrawsTheFrameWhileShown) {
    Picture p;
    p.CharHeight = 8;
    usePicture(p);  // all black
    ChooseCorrectorCell(e, 16 * 4, 16 * 2);
    // Looks along the cell's top edge without the corners. One pixel that is not black is enough,
    // since the picture has none.
    const auto frameDrawn = [&] {
        for (int i = 1; i < 15; ++i)
            if (shown(e.corrector.IMGCorrector0, 64 + i, 32) != kBlack) return true;
        return false;
    };
    // Choosing a cell does not lay the frame; the first tick does.
    ASSERT_FALSE(frameDrawn());
    Timer1Tick(e);
    EXPECT_TRUE(frameDrawn());
    EXPECT_EQ(shown(e.corrector.IMGCorrector1, 64, 33), e.lines.AntLineV.pixel(0, e.FramePhase + 1));
    ShowHideCorrector(e);  // hidden: the tick leaves the images alone
    ASSERT_FALSE(e.windows.Panel_Corrector);
    // The image is made black and then read through shown(), so the last check passes only if the
    // tick neither draws into it nor lays a frame over it.
    e.corrector.IMGCorrector0.fill(kBlack);
    Timer1Tick(e);
    EXPECT_FALSE(frameDrawn());
}

}  // namespace
}  // namespace glimmer

/*
 * Drives copy, paste, delete and deselection on an Editor held in memory, then compares the
 * picture's planes with an expected picture. A test sets the selection rectangle in cells and the
 * last pointer position in canvas pixels; the flag passed to CopySelection and PasteClip says
 * whether the pointer is over the canvas. Copying stores a cell rectangle together with the planes
 * of the whole picture, and pasting reads from that store. Each test starts with an empty undo
 * history, so a step found afterwards comes from the test's own calls.
 */
#include "editor/clipboard.h"

#include <gtest/gtest.h>

#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/selection_tool.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

class Clipboard : public ::testing::Test {
  protected:
    // The picture is assigned directly, so the buffers have to be rendered from it here. The
    // history is cleared last, which is what lets NoStep blame the tested call for a step it
    // finds.
    void SetUp() override {
        e.picture = test::PatternedPicture(8);
        RefreshCanvas(e, true);
        ClearUndoHistory(e);
    }
    // The picture the last undo step began from: undo it, read, redo.
    Planes BeforeLastStep() {
        // Needs a step to take back. The redo leaves the picture as the caller had it, so a test
        // can go on comparing it afterwards.
        Undo(e);
        const Planes before = e.picture.planes;
        Redo(e);
        return before;
    }
    // Settling comes before the question, and it touches the history, so the tests here ask this
    // as their last check.
    bool NoStep() {
        SettleUndoHistory(e);
        return !CanUndo(e);
    }
    // Writes the fields as given, in cells and without cutting them to the picture, so a test can
    // set up a rectangle that reaches past the edge.
    void Select(int left, int top, int width, int height) {
        e.selection.Active = true;
        e.selection.Left = left;
        e.selection.Top = top;
        e.selection.Width = width;
        e.selection.Height = height;
    }
    // The canvas point at the middle of cell (c, r) at the current scale and char height.
    void PointAtCell(int c, int r) {
        // The pointer is kept in canvas pixels. At scale 4 and char height 8, cell (5, 7) gives x
        // = 5 * 8 * 4 + 3 = 163 and y = 7 * 8 * 4 + 1 = 225, just inside the cell's top-left
        // corner.
        const int s = e.view.PixelScale;
        e.LastPointer = {c * 8 * s + 3, r * e.picture.CharHeight * s + 1};
    }
    // Both screens' pixel byte and pair at one line are those of `from` at another.
    static bool SameLine(const Planes& a, int ca, int ya, const Planes& b, int cb, int yb) {
        for (std::size_t s = 0; s < 2; ++s) {
            const Screen& x = a.screen[s];
            const Screen& y = b.screen[s];
            if (x.pixel(ca, ya) != y.pixel(cb, yb) || x.paper(ca, ya) != y.paper(cb, yb) ||
                x.ink(ca, ya) != y.ink(cb, yb))
                return false;
        }
        return true;
    }
    Editor e;
};

// Besides selecting the cell, the copy leaves the tool dragging with its anchor on that cell, so
// the one-cell selection is also the start of a drag.
TEST_F(Clipboard, CopyWithoutSelectionOverTheCanvasSelectsAndCopiesTheCellUnderThePointer) {
    PointAtCell(5, 7);
    CopySelection(e, true);
    const SelectionState& s = e.selection;
    EXPECT_TRUE(s.Active);
    const SelectionTool& tool = SelectionToolOf(e);
    EXPECT_TRUE(tool.dragging());
    EXPECT_EQ((std::array{s.Left, s.Top, s.Width, s.Height, tool.anchor().x, tool.anchor().y}),
              (std::array{5, 7, 1, 1, 5, 7}));
    EXPECT_EQ((std::array{e.clip.ClipLeft, e.clip.ClipTop, e.clip.ClipWidth, e.clip.ClipHeight}),
              (std::array{5, 7, 1, 1}));
    // The clip keeps the planes of the whole picture, not just the cell; ClipLeft to ClipHeight
    // say which part of them is meant.
    EXPECT_EQ(e.clip.ClipPlanes, e.picture.planes);
}

// RemoveSelection keeps the rectangle's numbers, and the copy falls back on them. The pointer
// stands on cell (20, 20), but the false flag keeps that cell out of play.
TEST_F(Clipboard, CopyAwayFromTheCanvasTakesTheLastRectangleAndSelectsNothing) {
    Select(3, 4, 2, 2);
    RemoveSelection(e);
    PointAtCell(20, 20);
    CopySelection(e, false);
    EXPECT_FALSE(e.selection.Active);
    EXPECT_EQ((std::array{e.clip.ClipLeft, e.clip.ClipTop, e.clip.ClipWidth, e.clip.ClipHeight}),
              (std::array{3, 4, 2, 2}));
    // Copy is no undo step and does not touch the picture.
    EXPECT_TRUE(NoStep());
}

// An active selection wins even though the flag is true and the pointer is on another cell.
TEST_F(Clipboard, CopyWithAnActiveSelectionKeepsItWhereverThePointerIs) {
    Select(1, 2, 3, 4);
    PointAtCell(20, 20);
    CopySelection(e, true);
    EXPECT_EQ((std::array{e.selection.Left, e.selection.Top, e.selection.Width}), (std::array{1, 2, 3}));
    EXPECT_EQ((std::array{e.clip.ClipLeft, e.clip.ClipTop, e.clip.ClipWidth, e.clip.ClipHeight}),
              (std::array{1, 2, 3, 4}));
}

TEST_F(Clipboard, PasteAtTheRightEdgeDropsTheColumnsThatFallOff) {
    Select(29, 0, 3, 2);
    CopySelection(e, false);
    const Planes before = e.picture.planes;
    PointAtCell(31, 5);
    PasteClip(e, true);
    Planes expected = before;
    for (int y = 0; y < 16; ++y)
        for (std::size_t s = 0; s < 2; ++s) {
            expected.screen[s].pixel(31, 40 + y) = before.screen[s].pixel(29, y);
            expected.screen[s].paper(31, 40 + y) = before.screen[s].paper(29, y);
            expected.screen[s].ink(31, 40 + y) = before.screen[s].ink(29, y);
        }
    EXPECT_EQ(e.picture.planes, expected);
    EXPECT_EQ(BeforeLastStep(), before);
    // BeforeLastStep has undone and redone the paste, so this second look checks that redo brings
    // the pasted picture back.
    EXPECT_EQ(e.picture.planes, expected);
}

TEST_F(Clipboard, PasteBelowTheLastRowDropsTheRowsThatFallOff) {
    Select(0, 0, 1, 3);
    CopySelection(e, false);
    const Planes before = e.picture.planes;
    PointAtCell(4, 23);
    PasteClip(e, true);
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(SameLine(e.picture.planes, 4, 184 + k, before, 0, k));
    EXPECT_TRUE(SameLine(e.picture.planes, 4, 183, before, 4, 183));
}

TEST_F(Clipboard, PasteGivesTheContentAtTheTimeOfCopy) {
    Select(2, 3, 2, 1);
    CopySelection(e, false);
    const Planes copied = e.picture.planes;
    // Edit the copied area, then paste it back over itself.
    for (int y = 24; y < 32; ++y) {
        // One change hits a pixel byte in Screen 0 and the other a pair in Screen 1, each in a
        // different copied column, so the paste has to restore both kinds of data in both screens.
        e.picture.screen(0).pixel(2, y) = 0x55;
        e.picture.screen(1).setPair(3, y, 9, 10);
    }
    PointAtCell(2, 3);
    PasteClip(e, true);
    EXPECT_EQ(e.picture.planes, copied);
}

// A paste that changes nothing leaves no step to take back.
TEST_F(Clipboard, PasteOverItsSourceLeavesThePictureAndNoUndoStep) {
    Select(6, 6, 2, 2);
    CopySelection(e, false);
    const Planes before = e.picture.planes;
    PointAtCell(6, 6);
    PasteClip(e, true);
    EXPECT_EQ(e.picture.planes, before);
    EXPECT_TRUE(NoStep());
}

// The pointer is on a valid cell, so it is the false flag alone that stops the paste.
TEST_F(Clipboard, PasteAwayFromTheCanvasPastesNothingAndLeavesNoUndoStep) {
    Select(0, 0, 4, 4);
    CopySelection(e, false);
    const Planes before = e.picture.planes;
    PointAtCell(10, 12);
    PasteClip(e, false);
    EXPECT_EQ(e.picture.planes, before);
    EXPECT_TRUE(NoStep());
}

TEST_F(Clipboard, PasteReadsTheRowsInTheCharHeightOfTheMomentAndSkipsLinesPastTheCopy) {
    // Two one-line rows at 8x1: the rows 23 and 24 read at 8x8 are lines 184..191 and
    // 192..199, and the second has no source.
    e.picture = test::PatternedPicture(1);
    Select(4, 23, 1, 2);
    CopySelection(e, false);
    ChangeCharHeight(e, 8);
    const Planes before = e.picture.planes;
    PointAtCell(10, 0);
    PasteClip(e, true);
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(SameLine(e.picture.planes, 10, k, before, 4, 184 + k)) << k;
    for (int y = 8; y < 16; ++y) EXPECT_TRUE(SameLine(e.picture.planes, 10, y, before, 10, y)) << y;
}

// Nothing is copied first, so the point is forgotten even when the clip is still in its initial
// state. An Ax of -1 stands for no point.
TEST_F(Clipboard, PasteForgetsTheLastPaintedPoint) {
    e.LastPaintPosition = {3, 4, 5, 6};
    PointAtCell(1, 1);
    PasteClip(e, true);
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
}

// The bytes expected in Screen 0 and Screen 1 for an entry: bit 1 of the entry fills Screen 0 and
// bit 0 fills Screen 1, so entry 2 gives 255 and 0.
struct DeleteCase {
    int entry;
    std::uint8_t byte0, byte1;
};

class DeleteFill : public Clipboard, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteFill, FillsTheSelectedCellsWithTheCurrentEntryAndColours) {
    const DeleteCase& d = GetParam();
    // The order is paper and ink of Screen 0, paper and ink of Screen 1, then the current entry.
    // Four different colours make a mixed-up pair show.
    e.colours = {1, 2, 3, 4, d.entry, 0, 0};
    e.mode = {false, false};  // the edit flags play no part
    Select(3, 2, 2, 3);
    e.LastPaintPosition = {3, 2, 0, 0};
    const Planes before = e.picture.planes;
    DeleteSelection(e);
    for (int c = 0; c < 32; ++c) {
        for (int y = 0; y < 192; ++y) {
            const bool inside = c >= 3 && c < 5 && y >= 16 && y < 40;
            if (!inside) {
                ASSERT_TRUE(SameLine(e.picture.planes, c, y, before, c, y)) << c << "," << y;
                continue;
            }
            const Screen& s0 = e.picture.screen(0);
            const Screen& s1 = e.picture.screen(1);
            ASSERT_EQ(s0.pixel(c, y), d.byte0);
            ASSERT_EQ(s1.pixel(c, y), d.byte1);
            ASSERT_EQ((std::array{s0.paper(c, y), s0.ink(c, y), s1.paper(c, y), s1.ink(c, y)}),
                      (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
        }
    }
    EXPECT_TRUE(e.selection.Active);
    EXPECT_EQ(BeforeLastStep(), before);
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
    // The canvas shows the entry's mix.
    const ZxColor a = (d.entry & 2) ? 2 : 1, b = (d.entry & 1) ? 4 : 3;
    // Pixel (29, 20) lies in the first selected cell. For entry 2 it shows ink 2 of Screen 0 mixed
    // with paper 3 of Screen 1.
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(3 * 8 + 5, 20), MixTable.At(a, b));
}

INSTANTIATE_TEST_SUITE_P(Entries, DeleteFill,
                         ::testing::Values(DeleteCase{0, 0, 0}, DeleteCase{1, 0, 255}, DeleteCase{2, 255, 0},
                                           DeleteCase{3, 255, 255}));

TEST_F(Clipboard, DeleteInAnOuterColumnAt8x1KeepsTheColoursOfTheCellsFirstLine) {
    e.picture = test::PatternedPicture(1);
    e.colours = {5, 6, 7, 8, 1, 0, 1};
    Select(0, 3, 1, 3);
    const ZxColor p0 = e.picture.screen(0).paper(0, 0), p1 = e.picture.screen(1).ink(0, 0);
    DeleteSelection(e);
    for (int y = 3; y < 6; ++y) {
        EXPECT_EQ(e.picture.screen(0).pixel(0, y), 0);
        EXPECT_EQ(e.picture.screen(1).pixel(0, y), 255);
        EXPECT_EQ(e.picture.screen(0).paper(0, y), 5);
        EXPECT_EQ(e.picture.screen(1).ink(0, y), 8);
    }
    // Lines 3..5 of column 0 are coloured by the pair of line 0, which Delete left alone.
    EXPECT_NE(e.picture.screen(0).paper(0, 0), 5);
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(2, 4), MixTable.At(p0, p1));
}

// The rectangle stays filled in and only Active is cleared, which shows that the flag decides and
// not the size.
TEST_F(Clipboard, DeleteWithoutASelectionDoesNothing) {
    Select(0, 0, 4, 4);
    e.selection.Active = false;
    const Planes before = e.picture.planes;
    DeleteSelection(e);
    EXPECT_EQ(e.picture.planes, before);
    EXPECT_TRUE(NoStep());
}

TEST_F(Clipboard, DeleteOfASelectionReachingPastThePictureStopsAtItsEdge) {
    // Made as rows 20..23 at 8x1 and now read at 8x8: lines 160..191 and beyond.
    e.picture.CharHeight = 8;
    Select(30, 20, 4, 4);
    e.colours.CurrentColorIndex = 3;
    DeleteSelection(e);
    // Columns 32 and 33 of the selection do not exist. The two checks take opposite corners of the
    // part that does: the last line of column 31 and the first of column 30.
    EXPECT_EQ(e.picture.screen(0).pixel(31, 191), 255);
    EXPECT_EQ(e.picture.screen(0).pixel(30, 160), 255);
}

TEST_F(Clipboard, RemoveSelectionKeepsTheRectangleAndWipesTheFrame) {
    Select(2, 2, 3, 3);
    SelectionToolOf(e).setDragging(true);
    const Planes before = e.picture.planes;
    // At scale 4 the selection starts at 2 * 8 * 4 = 64 and is 3 * 32 = 96 pixels wide, so this
    // strip is the frame's top edge. The loop at the end expects the mixed picture there again,
    // canvas pixel 64 showing picture pixel 16.
    e.canvas.copyStrip(Canvas::Strip::Row, e.lines.AntLineH, {0, 0}, 96,
                       {64, 64});  // a frame drawn on the canvas
    RemoveSelection(e);
    EXPECT_FALSE(e.selection.Active);
    // Removing the selection does not end a drag that is under way.
    EXPECT_TRUE(SelectionToolOf(e).dragging());
    EXPECT_EQ((std::array{e.selection.Left, e.selection.Top, e.selection.Width}), (std::array{2, 2, 3}));
    EXPECT_EQ(e.picture.planes, before);
    for (int x = 64; x < 160; x += 7)
        EXPECT_EQ(e.canvas.pixel(x, 64), e.buffers.MixedBuffer.pixel(x / 4, 16)) << x;
}

}  // namespace
}  // namespace glimmer

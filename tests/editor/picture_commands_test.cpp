/*
 * Checks the commands that replace or convert the whole picture, and the undo history behind them.
 * A conversion changes only CharHeight and how the planes are rendered, so the tests compare both
 * the planes and pixels of MixedBuffer. The caller takes a snapshot before it edits the planes,
 * while ChangeCharHeight records its own step.
 */
#include "editor/picture_commands.h"

#include <gtest/gtest.h>

#include "editor/refresh.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

class PictureCommands : public ::testing::Test {
  protected:
    Editor e;
};

// The picture, zoom and scale are spoilt before each round, so a value that NewPicture failed to
// reset would show.
TEST_F(PictureCommands, NewPictureIsEmptyAtZoomOne) {
    for (int h : {8, 4, 2, 1}) {
        e.picture = test::PatternedPicture(2);
        e.view.ZoomLevel = 3;
        e.view.PixelScale = 12;
        NewPicture(e, h);
        EXPECT_EQ(e.picture.CharHeight, h);
        EXPECT_EQ(e.picture.planes, Planes{});
        EXPECT_EQ(e.view.ZoomLevel, 1);
        EXPECT_EQ(e.view.PixelScale, 4);
        EXPECT_EQ(e.buffers.MixedBuffer.pixel(100, 100), kBlack);
    }
}

TEST_F(PictureCommands, ChangeCharHeightKeepsPlanes) {
    e.picture = test::PatternedPicture(1);
    const Planes before = e.picture.planes;
    ChangeCharHeight(e, 8);
    EXPECT_EQ(e.picture.CharHeight, 8);
    EXPECT_EQ(e.picture.planes, before);
    ChangeCharHeight(e, 1);
    EXPECT_EQ(e.picture.planes, before);
}

TEST_F(PictureCommands, EightByOneToEightByEightShowsEachCellsFirstLine) {
    e.picture.CharHeight = 1;
    e.picture.screen(0).setPair(12, 8, 1, 0);   // first line of the cell
    e.picture.screen(0).setPair(12, 11, 3, 0);  // a lower line
    ChangeCharHeight(e, 8);
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(96, 11), MixTable[1][0]);
    ChangeCharHeight(e, 1);
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(96, 11), MixTable[3][0]);
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(96, 10), MixTable[0][0]);
}

// A second undo goes further back instead of returning; redo comes forward again.
TEST_F(PictureCommands, UndoStepsBackOneChangeAtATime) {
    e.picture = test::PatternedPicture(1);
    ClearUndoHistory(e);
    const Planes first = e.picture.planes;
    TakeUndoSnapshot(e);
    e.picture.screen(0).pixel(5, 5) ^= 0xFF;
    const Planes second = e.picture.planes;
    TakeUndoSnapshot(e);
    e.picture.screen(1).setPair(9, 9, 3, 4);
    // No snapshot is taken of this last state, so the redo at the end can reach it only if Undo
    // keeps the state it leaves.
    const Planes third = e.picture.planes;
    Undo(e);
    EXPECT_EQ(e.picture.planes, second);
    Undo(e);
    EXPECT_EQ(e.picture.planes, first);
    EXPECT_FALSE(CanUndo(e));
    Undo(e);  // nothing left: nothing changes
    EXPECT_EQ(e.picture.planes, first);
    Redo(e);
    Redo(e);
    EXPECT_EQ(e.picture.planes, third);
    EXPECT_FALSE(CanRedo(e));
}

// A whole-picture step of another char height: undo brings back planes and char
// height, renders, and forgets the last painted point; so does redo.
TEST_F(PictureCommands, UndoOfConvertAndReplacedPictureRestoresCharHeightRendersAndForgetsPaintPosition) {
    e.picture = test::PatternedPicture(4);
    RefreshCanvas(e, true);
    ClearUndoHistory(e);
    const Planes patterned = e.picture.planes;
    const Rgb shown = e.buffers.MixedBuffer.pixel(3, 5);
    ChangeCharHeight(e, 1);
    // The history now holds two steps, the conversion from 4 to 1 and this replacement, so the
    // first undo must stop at height 1 and the second at 4.
    TakeUndoSnapshot(e);
    ClearPicture(e.picture);
    e.picture.CharHeight = 8;
    RefreshCanvas(e, true);
    e.LastPaintPosition = {1, 2, 3, 4};
    Undo(e);
    EXPECT_EQ(e.picture.CharHeight, 1);
    EXPECT_EQ(e.picture.planes, patterned);
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
    Undo(e);
    EXPECT_EQ(e.picture.CharHeight, 4);
    // Nothing here calls RefreshCanvas after the undo, so the old pixel is back only if Undo
    // renders.
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(3, 5), shown);
    e.LastPaintPosition = {1, 2, 3, 4};
    Redo(e);
    EXPECT_EQ(e.picture.CharHeight, 1);
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
}

// New drops the picture and its history: nothing to undo or redo, nothing selected.
TEST_F(PictureCommands, NewLeavesNothingToUndo) {
    e.picture = test::PatternedPicture(2);
    ClearUndoHistory(e);
    ChangeCharHeight(e, 4);
    ChangeCharHeight(e, 8);
    // One undo after two conversions leaves a step in each direction, so NewPicture has both an
    // undo and a redo to drop.
    Undo(e);
    e.selection = {true, 1, 1, 4, 4};
    NewPicture(e, 2);
    EXPECT_FALSE(CanUndo(e));
    EXPECT_FALSE(CanRedo(e));
    EXPECT_FALSE(e.selection.Active);
    Undo(e);
    EXPECT_EQ(e.picture.planes, Planes{});
    EXPECT_EQ(e.picture.CharHeight, 2);
}

}  // namespace
}  // namespace glimmer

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

TEST_F(PictureCommands, UndoSwapIsItsOwnInverse) {
    e.picture = test::PatternedPicture(1);
    const Planes edited = e.picture.planes;
    // Before any edit the snapshot is all zero: the picture goes and comes back.
    UndoSwap(e);
    EXPECT_EQ(e.picture.planes, Planes{});
    EXPECT_EQ(e.UndoSnapshot, edited);
    UndoSwap(e);
    EXPECT_EQ(e.picture.planes, edited);

    TakeUndoSnapshot(e);
    e.picture.screen(0).pixel(5, 5) ^= 0xFF;
    const Planes after = e.picture.planes;
    UndoSwap(e);
    EXPECT_EQ(e.picture.planes, edited);
    UndoSwap(e);
    EXPECT_EQ(e.picture.planes, after);
}

TEST_F(PictureCommands, UndoKeepsCharHeightAndRendersAndForgetsPaintPosition) {
    e.picture.CharHeight = 4;
    e.UndoSnapshot.screen[0].setPair(0, 0, 14, 0);
    e.LastPaintPosition = {1, 2, 3, 4};
    UndoSwap(e);
    EXPECT_EQ(e.picture.CharHeight, 4);
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(0, 0), MixTable[14][0]);
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
}

}  // namespace
}  // namespace glimmer

/*
 * Checks what the program starts from: the folder and picture name taken from the command line,
 * the state of a default-constructed Editor, and the pattern lines and buffers it owns. Each test
 * builds its own Editor or calls free functions, so the order of the tests does not matter.
 */
#include "model/startup.h"

#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/mouse_tools.h"

namespace glimmer {
namespace {

TEST(Startup, Folders) {
    EXPECT_EQ(FolderOf("/opt/glimmer/bin/glimmerdraw"), "/opt/glimmer/bin");
    EXPECT_EQ(FolderWithSeparator("/opt/glimmer/bin/glimmerdraw"), "/opt/glimmer/bin/");
    // For a program in the root the folder is the slash itself, so adding a separator must not
    // double it.
    EXPECT_EQ(FolderOf("/glimmerdraw"), "/");
    EXPECT_EQ(FolderWithSeparator("/glimmerdraw"), "/");
    EXPECT_EQ(FolderOf("picture.mgs"), ".");
}

TEST(Startup, OnlyASingleArgumentNamesAPicture) {
    EXPECT_FALSE(CommandLinePicture({}).has_value());
    EXPECT_EQ(CommandLinePicture({"a.mgs"}).value(), "a.mgs");
    EXPECT_FALSE(CommandLinePicture({"a.mgs", "b.mgs"}).has_value());
}

TEST(Startup, InitialState) {
    Editor e;
    EXPECT_EQ(e.picture.CharHeight, 1);
    EXPECT_EQ(e.view.ZoomLevel, 1);
    EXPECT_EQ(e.view.PixelScale, 4);
    EXPECT_EQ(e.colours.CurrentColorIndex, 0);
    // The OR is 0 only when all four colours are 0, so one check covers them.
    EXPECT_EQ(e.colours.Pap0 | e.colours.Ink0 | e.colours.Pap1 | e.colours.Ink1, 0);
    EXPECT_EQ(e.border.BorderColumn, 0);
    EXPECT_EQ(e.border.BorderRow, 0);
    EXPECT_EQ(e.border.BorderPreviewColour, kBlack);
    EXPECT_FALSE(e.view.CharGridOn);
    EXPECT_FALSE(e.view.PixelGridOn);
    EXPECT_TRUE(e.mode.pix);
    EXPECT_TRUE(e.mode.rgb);
    EXPECT_EQ(CurrentTool(e), Tool::Pencil);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(e.layout.SavedPictureBounds, (Rect{2, 42, 640, 480}));
    EXPECT_TRUE(e.layout.pictureMaximised);
    EXPECT_EQ(e.preview.PreviewFrameCol, 0);
    EXPECT_EQ(e.CursorStepCount, 0);
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
    EXPECT_EQ(e.picture.planes, Planes{});
    EXPECT_FALSE(e.undoHistory.canUndo());
    EXPECT_FALSE(e.undoHistory.canRedo());
}

TEST(Startup, OffScreenImages) {
    Editor e;
    const PatternLines& l = e.lines;
    // One 16-pixel period longer than the 4096 of the dotted line, so a strip may start at any
    // offset from 0 to 15 and still span 4096 pixels.
    EXPECT_EQ(l.AntLineH.width(), 4112);
    EXPECT_EQ(l.AntLineV.height(), 3088);
    EXPECT_EQ(l.DotLineWhiteH.width(), 4096);
    EXPECT_EQ(l.DotLineBlackV.height(), 3072);
    EXPECT_EQ(e.buffers.Screen0Buffer.width(), 256);
    EXPECT_EQ(e.buffers.MixedBuffer.width(), 512);
    EXPECT_EQ(e.buffers.MixedBuffer2x.height(), 384);
    // A new image is white.
    EXPECT_EQ(e.buffers.MixedBuffer.pixel(300, 300), kWhite);
    // The ant lines: 0-7 white, 8-14 black, 15 white, to the last pixel.
    for (int x = 0; x < 4112; ++x) {
        const int o = x % 16;
        const Rgb want = (o >= 8 && o <= 14) ? kBlack : kWhite;
        ASSERT_EQ(l.AntLineH.pixel(x, 0), want) << x;
    }
    for (int y = 0; y < 3088; ++y) {
        const int o = y % 16;
        ASSERT_EQ(l.AntLineV.pixel(0, y), (o >= 8 && o <= 14) ? kBlack : kWhite) << y;
    }
    // Dotted lines alternate from grey at even offsets to their own colour at odd ones, so 4094 is
    // grey and 4095 is not.
    EXPECT_EQ(l.DotLineWhiteH.pixel(0, 0), kGrey);
    EXPECT_EQ(l.DotLineWhiteH.pixel(1, 0), kWhite);
    EXPECT_EQ(l.DotLineWhiteH.pixel(4095, 0), kWhite);
    EXPECT_EQ(l.DotLineBlackH.pixel(4094, 0), kGrey);
    EXPECT_EQ(l.DotLineBlackH.pixel(4095, 0), kBlack);
    EXPECT_EQ(l.DotLineWhiteV.pixel(0, 3070), kGrey);
    EXPECT_EQ(l.DotLineBlackV.pixel(0, 3071), kBlack);
}

}  // namespace
}  // namespace glimmer

/*
 * Checks what each view and mode switch touches, using the canvas's dirty area as the sign of a
 * redraw. Taking the dirty area empties it, so it is taken before each stretch that is checked.
 */
#include "editor/toggles.h"

#include <gtest/gtest.h>

#include "editor/refresh.h"

namespace glimmer {
namespace {

// The char grid is drawn over the canvas; the edit flags change only the flags.
TEST(Toggles, GridsRedrawTheCanvasFlagsDoNot) {
    Editor e;
    RefreshCanvas(e, true);
    e.canvas.takeDirty();
    ToggleCharGrid(e);
    EXPECT_TRUE(e.view.CharGridOn);
    EXPECT_FALSE(e.canvas.dirty().empty());
    ToggleCharGrid(e);
    EXPECT_FALSE(e.view.CharGridOn);
    TogglePixelGrid(e);
    EXPECT_TRUE(e.view.PixelGridOn);

    e.canvas.takeDirty();
    // Any value but -1 works here: it shows that the flag toggles also reset the last paint
    // position.
    e.LastPaintPosition.Ax = 2;
    TogglePixFlag(e);
    EXPECT_FALSE(e.mode.pix);
    EXPECT_TRUE(e.mode.rgb);
    ToggleRgbFlag(e);
    EXPECT_FALSE(e.mode.rgb);
    EXPECT_TRUE(e.canvas.dirty().empty());
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);

    ToggleFullPaletteWindow(e);
    ToggleBorderPaletteWindow(e);
    EXPECT_TRUE(e.windows.Panel_Color && e.windows.Panel_Border);
    ToggleFullPaletteWindow(e);
    EXPECT_FALSE(e.windows.Panel_Color);
}

}  // namespace
}  // namespace glimmer

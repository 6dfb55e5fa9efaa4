/*
 * Checks the texts that tell the user about colours, the pixel under the pointer and the
 * selection. The pointer text needs two things from the editor: the position the last canvas mouse
 * event left there, and the picture, which is read when the text is asked for. Tests therefore
 * send a mouse event first and then compare whole strings. With no pointer on the picture or no
 * active selection the text is empty.
 */
#include "editor/status_texts.h"

#include <gtest/gtest.h>

#include "editor/mouse_tools.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "model/colour_names.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

TEST(ColourNames, EveryZxColour) {
    const char* names[] = {"black",       "blue",           "bright blue",   "red",          "bright red",
                           "magenta",     "bright magenta", "green",         "bright green", "cyan",
                           "bright cyan", "yellow",         "bright yellow", "white",        "bright white"};
    for (unsigned c = 0; c < 15; ++c) EXPECT_EQ(ZxColourName(c), names[c]) << c;
    // Colours run from 0 to 14, so 15 is the first index past the table and must still give a
    // text.
    EXPECT_EQ(ZxColourName(15), "no colour");
    EXPECT_EQ(MixName(4, 1), "bright red + blue");
}

// The pixel under the pointer, its cell (8x1 outer columns in 8-line cells), which
// mix it shows and the colours that make it.
TEST(PointerStatus, PixelCellMixAndColours) {
    const struct {
        int charHeight, scale;
        int x, y;        // picture pixel
        int b0, b1;      // its bits: ink (1) or paper (0) on each screen
        ZxColor c0, c1;  // the colours those bits take on each screen
        const char* text;
    } cases[] = {
        {8, 4, 12, 40, 1, 0, 4, 1,
         "Pixel 12, 40 \u00B7 Cell 1, 5 \u00B7 INK0+PAP1: bright red + blue (#9D0073)"},
        {8, 1, 255, 191, 0, 1, 0, 14,
         "Pixel 255, 191 \u00B7 Cell 31, 23 \u00B7 PAP0+INK1: black + bright white (#9D9D9D)"},
        {1, 2, 20, 13, 0, 0, 7, 5,
         "Pixel 20, 13 \u00B7 Cell 2, 1 \u00B7 PAP0+PAP1: green + magenta (#737373)"},
        {1, 2, 100, 13, 1, 1, 11, 11,
         "Pixel 100, 13 \u00B7 Cell 12, 13 \u00B7 INK0+INK1: yellow + yellow (#CACA00)"},
        {4, 16, 17, 6, 1, 1, 11, 11,
         "Pixel 17, 6 \u00B7 Cell 2, 1 \u00B7 INK0+INK1: yellow + yellow (#CACA00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Editor e;
        e.picture.CharHeight = static_cast<std::uint8_t>(c.charHeight);
        // Colour 2 is in none of the expected texts, so a bit read wrongly would name bright blue
        // and fail.
        const int col = c.x / 8, top = CellTop(col, c.y, c.charHeight);
        // The pair of the cell's top line colours it; the other colour of each pair differs.
        test::SetPair(e.picture, 0, col, top, c.b0 ? 2 : c.c0, c.b0 ? c.c0 : 2);
        test::SetPair(e.picture, 1, col, top, c.b1 ? 2 : c.c1, c.b1 ? c.c1 : 2);
        test::SetPixelBits(e.picture, c.x, c.y, c.b0, c.b1);
        SetPixelScale(e, c.scale);
        RefreshCanvas(e, true);
        // The pointer stands on the last canvas column of the pixel's block, such as 12 * 4 + 3 =
        // 51, which must still divide down to pixel 12.
        CanvasMouseMove(e, c.x * c.scale + c.scale - 1, c.y * c.scale, Buttons{});
        EXPECT_EQ(PointerStatusText(e), c.text);
    }
}

TEST(PointerStatus, FollowsThePointerAndThePicture) {
    Editor e;
    RefreshCanvas(e, true);
    EXPECT_EQ(PointerStatusText(e), "") << "before the pointer came";
    CanvasMouseMove(e, 9, 5, Buttons{});
    EXPECT_EQ(PointerStatusText(e), "Pixel 2, 1 \u00B7 Cell 0, 0 \u00B7 PAP0+PAP1: black + black (#000000)");
    // Painted under it, the text tells the new mix.
    test::SetPair(e.picture, 1, 0, 0, 3, 3);
    // No mouse event or refresh comes between the change and this check, so the text cannot come
    // from a stored string or from the render buffers.
    EXPECT_EQ(PointerStatusText(e), "Pixel 2, 1 \u00B7 Cell 0, 0 \u00B7 PAP0+PAP1: black + red (#730000)");
    // At four canvas pixels to one, x 1024 is the first column past the picture's last pixel, 255.
    CanvasMouseMove(e, 256 * 4, 5, Buttons{});
    EXPECT_EQ(PointerStatusText(e), "") << "off the picture";
    CanvasMouseDown(e, 4 * 255, 4 * 191, Buttons{false, true, false});
    // Only the position is compared, as this step is about a button press placing the pointer
    // again.
    EXPECT_EQ(PointerStatusText(e).substr(0, 15), "Pixel 255, 191 ");
    ForgetPointer(e);
    EXPECT_EQ(PointerStatusText(e), "") << "left the canvas";
}

TEST(SelectionStatus, SizeInCells) {
    Editor e;
    EXPECT_EQ(SelectionStatusText(e), "");
    e.selection = {true, 3, 4, 1, 1};
    EXPECT_EQ(SelectionStatusText(e), "Selection 1 x 1 cell");
    e.selection = {true, 0, 0, 4, 3};
    EXPECT_EQ(SelectionStatusText(e), "Selection 4 x 3 cells");
    e.selection = {true, 0, 0, 32, 192};
    EXPECT_EQ(SelectionStatusText(e), "Selection 32 x 192 cells");
    // The rectangle keeps its 32 x 192 size here; the Active flag alone empties the text.
    e.selection.Active = false;
    EXPECT_EQ(SelectionStatusText(e), "");
}

TEST(PaletteCellHint, NamesBothColoursAndTheMix) {
    EXPECT_EQ(PaletteCellHint(4, 1), "Screen 0 bright red + Screen 1 blue = #9D0073");
    EXPECT_EQ(PaletteCellHint(0, 0), "Screen 0 black + Screen 1 black = #000000");
    EXPECT_EQ(PaletteCellHint(14, 13), "Screen 0 bright white + Screen 1 white = #E6E6E6");
}

}  // namespace
}  // namespace glimmer

/*
 * Checks how picks on the strips, the full palette, the character palette and the border palette
 * change an Editor's state and move the markers. Set loads four colours, a pick changes them, and
 * ExpectColours compares all four, so a wrongly touched partner shows too. Colour and entry
 * choices must also reset LastPaintPosition.Ax to -1, or the pixel painted last would ignore the
 * next click in the new colours.
 */
#include "editor/palette_controller.h"

#include <gtest/gtest.h>

#include "model/border_table.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

using test::Hex;

struct Colours {
    ZxColor Pap0, Ink0, Pap1, Ink1;
};

void Set(Editor& e, Colours c) {
    e.colours.Pap0 = c.Pap0;
    e.colours.Ink0 = c.Ink0;
    e.colours.Pap1 = c.Pap1;
    e.colours.Ink1 = c.Ink1;
}

void ExpectColours(const Editor& e, Colours c, const char* what) {
    EXPECT_EQ(int(e.colours.Pap0), int(c.Pap0)) << what << ": Pap0";
    EXPECT_EQ(int(e.colours.Ink0), int(c.Ink0)) << what << ": Ink0";
    EXPECT_EQ(int(e.colours.Pap1), int(c.Pap1)) << what << ": Pap1";
    EXPECT_EQ(int(e.colours.Ink1), int(c.Ink1)) << what << ": Ink1";
}

// The x is a pixel on a strip of fifteen cells, each 16 wide, so the picked colour is x / 16: 40
// gives 2 and 239 gives 14.
struct StripCase {
    const char* what;
    Colours before;
    PaletteStrip strip;
    int x;
    Colours after;
};

// Odd numbers are plain colours, the even number after each is its bright form, and 0 is black,
// which goes with both. Paper and ink of one screen must match: picking 2 beside ink 3 turns the
// ink into 4. The other screen's pair stays as it was.
TEST(PaletteController, StripPicksFollowTheBrightRule) {
    const StripCase cases[] = {
        {"bright blue makes red bright", {0, 3, 0, 0}, PaletteStrip::Pap0, 40, {2, 4, 0, 0}},
        {"plain blue makes bright red plain", {0, 4, 0, 0}, PaletteStrip::Pap0, 20, {1, 3, 0, 0}},
        {"black binds nothing", {5, 4, 0, 0}, PaletteStrip::Pap0, 3, {0, 4, 0, 0}},
        {"a black partner stays black", {0, 0, 0, 0}, PaletteStrip::Pap0, 40, {2, 0, 0, 0}},
        {"ink of screen 0", {6, 0, 0, 0}, PaletteStrip::Ink0, 16 * 13 + 15, {5, 13, 0, 0}},
        {"screen 1 pair", {0, 0, 9, 8}, PaletteStrip::Pap1, 16 * 12, {0, 0, 12, 8}},
        {"ink of screen 1", {3, 3, 10, 8}, PaletteStrip::Ink1, 16 * 7, {3, 3, 9, 7}},
        {"the last pixel of the strip", {0, 0, 0, 0}, PaletteStrip::Ink1, 239, {0, 0, 0, 14}},
    };
    for (const StripCase& c : cases) {
        Editor e;
        Set(e, c.before);
        e.colours.CurrentColorIndex = 2;
        e.LastPaintPosition.Ax = 7;
        PickStrip(e, c.strip, c.x);
        ExpectColours(e, c.after, c.what);
        EXPECT_EQ(e.colours.CurrentColorIndex, 2) << c.what;
        EXPECT_EQ(e.LastPaintPosition.Ax, -1) << c.what;
    }
}

struct FullCase {
    const char* what;
    int entry;
    Colours before;
    int x, y;
    Colours after;
};

// The column picks for screen 0 and the row for screen 1; the entry says whether each is paper or
// ink. With entry 3 the point (200, 50) gives Ink0 = 12 and Ink1 = 3, and the bright rule then
// moves Pap0 from 5 to 6 and Pap1 from 10 to 9.
TEST(PaletteController, FullPalettePickSetsTheCurrentEntrysColours) {
    const FullCase cases[] = {
        {"entry 3", 3, {5, 1, 10, 6}, 200, 50, {6, 12, 9, 3}},
        {"entry 3, black partners", 3, {0, 1, 0, 6}, 200, 50, {0, 12, 0, 3}},
        {"entry 0", 0, {0, 3, 0, 9}, 16 * 2, 16 * 13, {2, 4, 13, 9}},
        {"entry 1", 1, {0, 3, 11, 0}, 16 * 1, 16 * 4, {1, 3, 12, 4}},
        {"entry 2", 2, {7, 0, 0, 2}, 16 * 14 + 3, 16 * 5 + 9, {8, 14, 5, 1}},
    };
    for (const FullCase& c : cases) {
        Editor e;
        Set(e, c.before);
        e.colours.CurrentColorIndex = c.entry;
        e.LastPaintPosition.Ax = 3;
        PickFullPalette(e, c.x, c.y);
        ExpectColours(e, c.after, c.what);
        EXPECT_EQ(e.colours.CurrentColorIndex, c.entry) << c.what;
        EXPECT_EQ(e.LastPaintPosition.Ax, -1) << c.what;
    }
}

// Samples two black pixels of the marker's outline and a white one inside it. The white one is
// needed because a black cell without a marker would match the other two.
bool HasMarker(const Image& img, int column, int row) {
    const int x = 16 * column + 4, y = 16 * row + 4;
    return img.pixel(x, y) == kBlack && img.pixel(x + 7, y + 7) == kBlack &&
           img.pixel(x + 3, y + 3) == kWhite;
}

TEST(PaletteController, MarkersFollowTheColoursAndOldOnesVanish) {
    Editor e;
    Set(e, {2, 4, 6, 8});
    UpdatePaletteDisplays(e);
    Set(e, {5, 5, 9, 11});
    UpdatePaletteDisplays(e);
    const PaletteImages& p = e.palettes;
    // The image names run crosswise to the colour fields: IMG_INK0 marks Pap0 and IMG_PAP0 marks
    // Ink0, and the same holds for screen 1, where 9 is Pap1 and 11 is Ink1.
    EXPECT_TRUE(HasMarker(p.IMG_INK0, 5, 0));
    EXPECT_TRUE(HasMarker(p.IMG_PAP0, 5, 0));
    EXPECT_TRUE(HasMarker(p.IMG_INK1, 9, 0));
    EXPECT_TRUE(HasMarker(p.IMG_PAP1, 11, 0));
    EXPECT_FALSE(HasMarker(p.IMG_INK0, 2, 0));
    EXPECT_FALSE(HasMarker(p.IMG_PAP1, 8, 0));
    // Pap0 = Ink0: two of the four full palette markers fall on the other two.
    int markers = 0;
    for (int c = 0; c < 15; ++c)
        for (int r = 0; r < 15; ++r) markers += HasMarker(p.Img_Palette_full, c, r);
    EXPECT_EQ(markers, 2);
    EXPECT_TRUE(HasMarker(p.Img_Palette_full, 5, 9));
    EXPECT_TRUE(HasMarker(p.Img_Palette_full, 5, 11));
    // The top-left pixel of a marked cell keeps the cell's colour.
    EXPECT_EQ(Hex(p.Img_Palette_full.pixel(80, 144)), Hex(MixTable[5][9]));
}

// An entry is 2 * Screen0Choice + Screen1Choice, where 0 means paper and 1 means ink, so entry 2
// is ink on screen 0 and paper on screen 1.
TEST(PaletteController, SelectingAnEntrySetsBothChoicesAndTheLooks) {
    for (int k = 0; k < 4; ++k) {
        Editor e;
        e.LastPaintPosition.Ax = 1;
        SelectCharPaletteEntry(e, k);
        EXPECT_EQ(e.colours.CurrentColorIndex, k);
        EXPECT_EQ(e.colours.Screen0Choice, k / 2);
        EXPECT_EQ(e.colours.Screen1Choice, k % 2);
        EXPECT_EQ(e.LastPaintPosition.Ax, -1);
        const CharPaletteSelection s = ShowCharPaletteSelection(e.colours);
        EXPECT_EQ(s.swatch, k);
        // PalZX_i0, PalZX_p0, PalZX_i1, PalZX_p1
        const std::array<bool, 4> rows = {k < 2, k >= 2, k % 2 == 0, k % 2 == 1};
        EXPECT_EQ(s.rowLowered, rows) << "entry " << k;
    }
}

// Each button replaces its own screen's choice and keeps the other, so the entry runs 1, 3, 2, 0.
TEST(PaletteController, RowButtonsCombineTheChoices) {
    Editor e;
    ChooseScreen1(e, 1);  // PalZX_p1 while entry 0 is selected
    EXPECT_EQ(e.colours.CurrentColorIndex, 1);
    e.LastPaintPosition.Ax = 4;
    ChooseScreen0(e, 1);  // PalZX_p0
    EXPECT_EQ(e.colours.CurrentColorIndex, 3);
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
    ChooseScreen1(e, 0);
    EXPECT_EQ(e.colours.CurrentColorIndex, 2);
    ChooseScreen0(e, 0);
    EXPECT_EQ(e.colours.CurrentColorIndex, 0);
    EXPECT_EQ(e.colours.Screen0Choice, 0);
    EXPECT_EQ(e.colours.Screen1Choice, 0);
}

TEST(PaletteController, BorderPickReadsTheCleanCellEvenOnItsMarker) {
    Editor e;
    PickBorder(e, 16 * 7 + 8, 16 * 2 + 8);
    EXPECT_EQ(e.border.BorderColumn, 7);
    EXPECT_EQ(e.border.BorderRow, 2);
    EXPECT_TRUE(e.border.previewPanelColoured);
    EXPECT_EQ(Hex(e.border.BorderPreviewColour), Hex(BorderCellColour(7, 2)));
    EXPECT_TRUE(HasMarker(e.palettes.Img_Palette_Border, 7, 2));
    // Again on the marker's white and on its black outline.
    for (int px : {16 * 7 + 7, 16 * 7 + 4}) {
        PickBorder(e, px, 16 * 2 + 7);
        EXPECT_EQ(Hex(e.border.BorderPreviewColour), Hex(BorderCellColour(7, 2)));
    }
    PickBorder(e, 3, 20);
    EXPECT_EQ(e.border.BorderColumn, 0);
    EXPECT_EQ(e.border.BorderRow, 1);
    EXPECT_EQ(Hex(e.border.BorderPreviewColour), Hex(BorderCellColour(0, 1)));
    EXPECT_TRUE(HasMarker(e.palettes.Img_Palette_Border, 0, 1));
    EXPECT_FALSE(HasMarker(e.palettes.Img_Palette_Border, 7, 2));
}

// Column 5000 / 16 and row 240 / 16 = 15 are both held at 14. On the border palette, column 144 /
// 16 = 9 is held at 8 and row 48 / 16 = 3 at 2.
TEST(PaletteController, PointsPastThePictureStayInsideTheTables) {
    Editor e;
    e.colours.CurrentColorIndex = 3;
    PickFullPalette(e, 5000, 240);
    EXPECT_EQ(int(e.colours.Ink0), 14);
    EXPECT_EQ(int(e.colours.Ink1), 14);
    PickBorder(e, 144, 48);
    EXPECT_EQ(e.border.BorderColumn, 8);
    EXPECT_EQ(e.border.BorderRow, 2);
}

}  // namespace
}  // namespace glimmer

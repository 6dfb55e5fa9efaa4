// The colour logic of the palette windows, toolkit-free: what each pick changes, the
// BRIGHT rule between partners, and the palette pictures with their markers. The
// views only deliver clicks and show what this draws; the swatches take
// CharPaletteColour and the pressed looks ShowCharPaletteSelection.
#pragma once

#include <array>

#include "editor/editor.h"

namespace glimmer {

// Redraw the four ZX palette strips and the full palette from their clean copies with
// the markers of the current colours.
void UpdatePaletteDisplays(Editor& e);
// The four markers of the current entries' colours over the full palette, in the
// order (Pap0, Pap1), (Pap0, Ink1), (Ink0, Pap1), (Ink0, Ink1).
void DrawFullPaletteMarkers(Editor& e);

// The pressed looks of the char palette swatches and the four row buttons.
struct CharPaletteSelection {
    int swatch = 0;  // the one lowered swatch of each row of four
    // PalZX_i0, PalZX_p0, PalZX_i1, PalZX_p1
    std::array<bool, 4> rowLowered{};
};
CharPaletteSelection ShowCharPaletteSelection(const ColourState& c);

// A click at (x, y) on the full palette: column is the Screen-0 colour, row the
// Screen-1 colour of the current entry.
void PickFullPalette(Editor& e, int x, int y);

// The four strips, by the colour each sets.
enum class PaletteStrip { Pap0, Ink0, Pap1, Ink1 };
void PickStrip(Editor& e, PaletteStrip strip, int x);

void SelectCharPaletteEntry(Editor& e, int k);

// The row buttons: which colour of a screen paints (0: paper, 1: ink).
void ChooseScreen0(Editor& e, int choice);
void ChooseScreen1(Editor& e, int choice);

// A click at (x, y) on the border palette: an undo step of its own.
void PickBorder(Editor& e, int x, int y);
// Choose the border cell; also what loading a picture's border does.
void SelectBorder(Editor& e, int column, int row);

}  // namespace glimmer

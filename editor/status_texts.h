// What the status bar says of the pointer and the selection, and the hints of the Full
// Palette's cells: positions, cells and mixes in words.
#pragma once

#include <string>

#include "editor/editor.h"

namespace glimmer {

// The pointer moved to canvas point (x, y): the status bar follows the picture pixel
// under it, or says nothing once it is off the picture.
void NotePointer(Editor& e, int x, int y);
// The pointer left the canvas.
void ForgetPointer(Editor& e);

// "#E6739D"
std::string RgbText(Rgb colour);
// The pixel under the pointer, its cell, which of the four mixes it shows and the
// colours that make it: "Pixel 12, 40 · Cell 1, 5 · INK0+PAP1: bright red + blue
// (#E6739D)". Empty while the pointer is off the picture.
std::string PointerStatusText(const Editor& e);
// "Selection 4 x 3 cells"; empty without a selection.
std::string SelectionStatusText(const Editor& e);
// The Full Palette's cell (column, row): Screen-0 colour `column` with Screen-1 colour
// `row`: "Screen 0 bright red + Screen 1 blue = #E6739D".
std::string PaletteCellHint(int column, int row);

}  // namespace glimmer

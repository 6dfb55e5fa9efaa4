// Painting on the planes: what one paint step writes for a pixel or a cell line.
#pragma once

#include "model/colour_state.h"
#include "model/picture.h"

namespace glimmer {

// Both screens' pairs at the cell's first line from the four current colours.
void PaintCellPairs(Picture& picture, int column, int cellTop, const ColourState& colours);

// The bit `bit` (0 = leftmost) of byte column `column` in line `line` of both screens,
// from char palette entry `entry`: Screen 0 takes bit 1 of it, Screen 1 bit 0.
void PaintPixelBits(Picture& picture, int column, int bit, int line, int entry);

// The whole bytes of the char-height lines round `line` in one byte column, as Fill
// Char paints them: even in the outer columns of 8x1 pictures only the char-height
// lines under the pointer, while their colours come from the 8-line cell.
void FillCellLines(Picture& picture, int column, int line, int entry);

}  // namespace glimmer

// The clipboard's moves on the planes: pasting a copied rectangle of cells and filling
// cells with one solid colour.
#pragma once

#include "edit/transforms.h"
#include "model/colour_state.h"
#include "model/picture.h"

namespace glimmer {

// The cells `from` of `clip` onto `to` with their top-left cell at (column, row), both
// screens' pixels and pairs, in cells of char height h. Cells off the picture are
// skipped, and so are source lines past the last line: the rectangle was copied in
// another char height's rows, and after it grew it can reach past the copy.
void PasteCells(const Planes& clip, const CellRect& from, Planes& to, int column, int row, int charHeight);

// Fill byte columns c0 .. c1 - 1 in the lines y0 .. y1 - 1 with the four current
// colours and the pixels of char palette entry `entry` (0..3) as a solid colour.
void FillCellsSolid(Planes& to, int c0, int c1, int y0, int y1, const ColourState& colours, int entry);

}  // namespace glimmer

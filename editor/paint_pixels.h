// Painting a set of picture pixels with the current colour in the current mode: with
// PIX and RGB by the Pencil's rules, with MIX by choosing each touched cell anew so that
// the pixels show exactly the chosen mix and the rest of the cell changes least. The
// brush, the flood fill and the shapes paint through here.
#pragma once

#include <span>
#include <vector>

#include "editor/editor.h"

namespace glimmer {

// What the status bar says when a cell could not show every colour its stroke painted.
inline constexpr const char* kMixNewestWin =
    "MIX: a cell cannot show all the colours painted into it; the newest pixels win";

// The mixed colour MIX paints: the current char palette entry's.
Rgb CurrentMix(const Editor& e);

// A stroke begins (its undo step opens) or ends: what the mixed-colour brush holds starts
// afresh.
void BeginMixStroke(Editor& e);
void EndMixStroke(Editor& e);

// Paint the picture pixels (x 0..255, y 0..191; others are skipped), as the Pencil does or,
// in MIX mode, holding them with every pixel painted before in the stroke. Each changed
// cell is told once.
void PaintPixels(Editor& e, std::span<const Point> pixels);

// The pixels of the brush stamp centred on picture pixel (x, y): size 1 to 8, square or
// round, clipped to the picture.
std::vector<Point> BrushPixels(const Editor& e, int x, int y);

}  // namespace glimmer

// Flips, the quarter turn and the one-pixel rotations of the selection rectangle.
// Each takes the undo copy, reads only from TransformScratch (the planes as they were)
// and writes into the picture, so no pixel reads a value the same command moved.
// Both screens always move together. The rectangle is used whether or not the
// selection is active.
#pragma once

#include "edit/transforms.h"
#include "editor/editor.h"

namespace glimmer {

// A pixel's value in TransformScratch: bit 1 the Screen-0 bit, bit 0 the Screen-1 bit.
inline int GetPixelBits(const Editor& e, int x, int y) {
    return PixelBitsAt(e.TransformScratch, x, y);
}
// Both bits into the picture's pixel planes, leaving the other bits of the bytes alone.
inline void SetPixelBits(Editor& e, int x, int y, int v) {
    SetPixelBitsAt(e.picture.planes, x, y, v);
}

void FlipHorizontal(Editor& e);
void FlipVertical(Editor& e);
// Keeps the top-left corner: the block turns Hp wide and Wp high. What would land off
// the picture is dropped.
void Rotate90cw(Editor& e);
void RotatePixelsRight(Editor& e);
void RotatePixelsLeft(Editor& e);
void RotatePixelsUp(Editor& e);
void RotatePixelsDown(Editor& e);

}  // namespace glimmer

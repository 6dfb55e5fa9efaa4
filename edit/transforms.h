// Flips, the quarter turn and the one-pixel rotations of the selection rectangle.
// Each takes the undo copy, reads only from TransformScratch (the planes as they were)
// and writes into the picture, so no pixel reads a value the same command moved.
// Both screens always move together. The rectangle is used whether or not the
// selection is active.
#pragma once

#include "model/editor.h"

namespace glimmer {

// A pixel's value: bit 1 the Screen-0 bit, bit 0 the Screen-1 bit.
int GetPixelBits(const Editor& e, int x, int y);    // from TransformScratch
void SetPixelBits(Editor& e, int x, int y, int v);  // into the picture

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

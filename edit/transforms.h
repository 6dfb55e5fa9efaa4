// Flips, the quarter turn and the one-pixel rotations of the selection rectangle.
// Each takes the undo copy, reads only from TransformScratch (the planes as they were)
// and writes into the picture, so no pixel reads a value the same command moved.
// Both screens always move together. The rectangle is used whether or not the
// selection is active.
#pragma once

#include "model/editor.h"

namespace glimmer {

// A pixel's value: bit 1 the Screen-0 bit, bit 0 the Screen-1 bit. GetPixelBits reads
// it from TransformScratch, once per moved pixel, so it is inline.
inline int GetPixelBits(const Editor& e, int x, int y) {
    const unsigned shift = 7u - static_cast<unsigned>(x % 8);
    const unsigned b0 = (e.TransformScratch.screen[0].pixel(x / 8, y) >> shift) & 1u;
    const unsigned b1 = (e.TransformScratch.screen[1].pixel(x / 8, y) >> shift) & 1u;
    return static_cast<int>(2 * b0 + b1);
}
// Both bits into the picture's pixel planes, leaving the other bits of the bytes alone.
// The moves themselves assemble whole target bytes instead, which writes each byte once.
inline void SetPixelBits(Editor& e, int x, int y, int v) {
    const unsigned shift = 7u - static_cast<unsigned>(x % 8);
    const auto keep = static_cast<std::uint8_t>(~(1u << shift));
    std::uint8_t& p0 = e.picture.screen(0).pixel(x / 8, y);
    std::uint8_t& p1 = e.picture.screen(1).pixel(x / 8, y);
    p0 = static_cast<std::uint8_t>((p0 & keep) | (((static_cast<unsigned>(v) >> 1) & 1u) << shift));
    p1 = static_cast<std::uint8_t>((p1 & keep) | ((static_cast<unsigned>(v) & 1u) << shift));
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

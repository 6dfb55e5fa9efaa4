// Flips, the quarter turn and the one-pixel rotations of a rectangle of cells, on the
// planes. Each reads only from `from` (the planes as they were) and writes into `to`,
// so no pixel reads a value the same move changed. Both screens always move together.
#pragma once

#include <cstdint>

#include "geometry/geometry.h"
#include "model/picture.h"

namespace glimmer {

// A rectangle of whole cells: byte columns and cell rows of a char height.
struct CellRect {
    int left, top, width, height;
};

// A selection rectangle in cells, cut to the picture: a selection made before the char
// height grew can reach below the last cell row.
CellRect CellsInPicture(int left, int top, int width, int height, int charHeight);

// What a transform of the cells r can change, in picture pixels.
Rect TransformedArea(const CellRect& r, int charHeight);

// A pixel's value: bit 1 the Screen-0 bit, bit 0 the Screen-1 bit. Read once per moved
// pixel, so it is inline.
inline int PixelBitsAt(const Planes& planes, int x, int y) {
    const unsigned shift = 7u - static_cast<unsigned>(x % 8);
    const unsigned b0 = (planes.screen[0].pixel(x / 8, y) >> shift) & 1u;
    const unsigned b1 = (planes.screen[1].pixel(x / 8, y) >> shift) & 1u;
    return static_cast<int>(2 * b0 + b1);
}
// Both bits into the pixel planes, leaving the other bits of the bytes alone. The
// moves themselves assemble whole target bytes instead, which writes each byte once.
inline void SetPixelBitsAt(Planes& planes, int x, int y, int v) {
    const unsigned shift = 7u - static_cast<unsigned>(x % 8);
    const auto keep = static_cast<std::uint8_t>(~(1u << shift));
    std::uint8_t& p0 = planes.screen[0].pixel(x / 8, y);
    std::uint8_t& p1 = planes.screen[1].pixel(x / 8, y);
    p0 = static_cast<std::uint8_t>((p0 & keep) | (((static_cast<unsigned>(v) >> 1) & 1u) << shift));
    p1 = static_cast<std::uint8_t>((p1 & keep) | ((static_cast<unsigned>(v) & 1u) << shift));
}

// The cells r of `to` (of to.CharHeight) take the moved cells of `from`.
void FlipHorizontal(const Planes& from, Picture& to, const CellRect& r);
void FlipVertical(const Planes& from, Picture& to, const CellRect& r);
// Keeps the top-left corner: the block turns Hp wide and Wp high. What would land off
// the picture is dropped.
void Rotate90cw(const Planes& from, Picture& to, const CellRect& r);
void RotatePixelsRight(const Planes& from, Picture& to, const CellRect& r);
void RotatePixelsLeft(const Planes& from, Picture& to, const CellRect& r);
void RotatePixelsUp(const Planes& from, Picture& to, const CellRect& r);
void RotatePixelsDown(const Planes& from, Picture& to, const CellRect& r);

}  // namespace glimmer

// The two screens of a gigascreen picture, column-major, and the cell rule.
#pragma once

#include <array>
#include <cstdint>

#include "model/zx_colors.h"

namespace glimmer {

constexpr int kPictureWidth = 256;
constexpr int kPictureHeight = 192;
constexpr int kByteColumns = 32;
constexpr int kPixelPlaneSize = kByteColumns * kPictureHeight;  // 6144
constexpr int kAttrPlaneSize = 2 * kPixelPlaneSize;             // 12288

// Byte column c, line y at c * 192 + y; bit 7 is the leftmost pixel.
using PixelPlane = std::array<std::uint8_t, kPixelPlaneSize>;
// A (paper, ink) pair of ZxColors per byte column and line, in the same order.
using AttrPlane = std::array<std::uint8_t, kAttrPlaneSize>;

constexpr int PlaneIndex(int c, int y) { return c * kPictureHeight + y; }

struct Screen {
    PixelPlane pixels{};
    AttrPlane attrs{};

    std::uint8_t& pixel(int c, int y) { return pixels[static_cast<std::size_t>(PlaneIndex(c, y))]; }
    std::uint8_t pixel(int c, int y) const { return pixels[static_cast<std::size_t>(PlaneIndex(c, y))]; }
    std::uint8_t& paper(int c, int y) { return attrs[static_cast<std::size_t>(2 * PlaneIndex(c, y))]; }
    std::uint8_t paper(int c, int y) const { return attrs[static_cast<std::size_t>(2 * PlaneIndex(c, y))]; }
    std::uint8_t& ink(int c, int y) { return attrs[static_cast<std::size_t>(2 * PlaneIndex(c, y) + 1)]; }
    std::uint8_t ink(int c, int y) const { return attrs[static_cast<std::size_t>(2 * PlaneIndex(c, y) + 1)]; }
    void setPair(int c, int y, ZxColor p, ZxColor i) {
        paper(c, y) = p;
        ink(c, y) = i;
    }
    friend bool operator==(const Screen&, const Screen&) = default;
};

// The four planes: both screens' pixels and attributes. The undo snapshot, the
// clipboard and the transforms' scratch copy have this layout too.
struct Planes {
    std::array<Screen, 2> screen{};
    friend bool operator==(const Planes&, const Planes&) = default;
};

constexpr bool IsValidCharHeight(int h) { return h == 1 || h == 2 || h == 4 || h == 8; }

struct Picture {
    Planes planes{};
    std::uint8_t CharHeight = 1;

    Screen& screen(int k) { return planes.screen[static_cast<std::size_t>(k)]; }
    const Screen& screen(int k) const { return planes.screen[static_cast<std::size_t>(k)]; }
};

// In 8x1 pictures the 8 byte columns at each side keep 8x8 cells.
constexpr bool IsOuterColumn(int c) { return c < 8 || c > 23; }

// The line whose pair colours pixel line y of byte column c.
constexpr int CellTop(int c, int y, int charHeight) {
    if (charHeight == 1) return IsOuterColumn(c) ? 8 * (y / 8) : y;
    return charHeight * (y / charHeight);
}
// How many lines the cell at byte column c has.
constexpr int CellRows(int c, int charHeight) { return charHeight == 1 && IsOuterColumn(c) ? 8 : charHeight; }

inline void ClearPicture(Picture& picture) { picture.planes = Planes{}; }

}  // namespace glimmer

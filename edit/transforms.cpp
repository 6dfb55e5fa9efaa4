#include "edit/transforms.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace glimmer {

CellRect CellsInPicture(int left, int top, int width, int height, int charHeight) {
    const int rows = kPictureHeight / charHeight;
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::min(left + width, kByteColumns), b = std::min(top + height, rows);
    return {l, t, std::max(r - l, 0), std::max(b - t, 0)};
}

namespace {

std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, 8);
    return v;
}
void Store8(std::uint8_t* p, std::uint64_t v) {
    std::memcpy(p, &v, 8);
}

// The 8 x 8 bit matrix whose row i is byte 7 - i of x (bit 7 first), transposed: row i
// of the result is column i of the matrix, row 0 in bit 7.
std::uint64_t Transpose8(std::uint64_t x) {
    std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    return x ^ t ^ (t << 28);
}

bool OnPicture(int x, int y) {
    return x >= 0 && y >= 0 && x < kPictureWidth && y < kPictureHeight;
}

// The pixel moves, written a whole target byte at a time rather than a bit at a time:
// for every pixel of the rectangle, `source` names the rectangle's pixel that lands
// there.
template <typename Source>
void MovePixels(const Planes& from, Picture& to, const CellRect& r, Source source) {
    const int wp = 8 * r.width, hp = to.CharHeight * r.height;
    const int x0 = 8 * r.left, y0 = to.CharHeight * r.top;
    const int xEnd = std::min(x0 + wp, kPictureWidth), yEnd = std::min(y0 + hp, kPictureHeight);
    Screen& s0 = to.screen(0);
    Screen& s1 = to.screen(1);
    for (int c = x0 / 8; 8 * c < xEnd; ++c) {
        const int xa = std::max(8 * c, x0), xb = std::min(8 * c + 8, xEnd);
        unsigned mask = 0;
        for (int x = xa; x < xb; ++x) mask |= BitMask[static_cast<std::size_t>(x % 8)];
        for (int y = y0; y < yEnd; ++y) {
            unsigned b0 = 0, b1 = 0;
            for (int x = xa; x < xb; ++x) {
                const Point at = source(x - x0, y - y0, wp, hp);
                const unsigned v = static_cast<unsigned>(PixelBitsAt(from, x0 + at.x, y0 + at.y));
                const unsigned shift = 7u - static_cast<unsigned>(x % 8);
                b0 |= (v >> 1) << shift;
                b1 |= (v & 1u) << shift;
            }
            s0.pixel(c, y) = static_cast<std::uint8_t>((s0.pixel(c, y) & ~mask) | b0);
            s1.pixel(c, y) = static_cast<std::uint8_t>((s1.pixel(c, y) & ~mask) | b1);
        }
    }
}

// The quarter turn: the turned block is hp pixels wide and wp high, its pixel (i, j)
// is the rectangle's (j, hp - 1 - i), so one target row reads one source bit from
// consecutive lines of one source byte column. The block is cut to the picture: what
// does not fit falls off.
//
// Whole 8 x 8 blocks go at once: eight target rows of one byte column read one source
// byte column over eight consecutive lines, and the target bytes are those source
// bytes' bit matrix transposed. Both runs of eight bytes lie together in the planes.
void TurnPixels(const Planes& from, Picture& to, const CellRect& r) {
    const int wp = 8 * r.width, hp = to.CharHeight * r.height;
    const int x0 = 8 * r.left, y0 = to.CharHeight * r.top;
    const int xEnd = std::min(x0 + hp, kPictureWidth), yEnd = std::min(y0 + wp, kPictureHeight);
    Screen& s0 = to.screen(0);
    Screen& s1 = to.screen(1);
    // Target rows y0 + 8k .. + 7 read source byte column x0 / 8 + k.
    int yBlocks = y0;
    for (; yBlocks + 8 <= yEnd; yBlocks += 8) {
        const int sc = (x0 + (yBlocks - y0)) / 8;
        for (int c = x0 / 8; 8 * c + 8 <= xEnd; ++c) {
            // Source lines top - 7 .. top give target pixels x = 8c + 7 .. 8c.
            const int top = y0 + hp - 1 - (8 * c - x0);
            for (std::size_t s = 0; s < 2; ++s) {
                const std::uint64_t block = Load8(from.screen[s].pixels.data() + PlaneIndex(sc, top - 7));
                Store8(to.planes.screen[s].pixels.data() + PlaneIndex(c, yBlocks),
                       __builtin_bswap64(Transpose8(block)));
            }
        }
    }
    // The rest bit by bit: rows past the last whole block, and a last byte column that
    // the turned block fills only in part.
    for (int y = y0; y < yEnd; ++y) {
        const int sx = x0 + (y - y0);
        const unsigned shift = 7u - static_cast<unsigned>(sx % 8);
        const std::uint8_t* from0 = from.screen[0].pixels.data() + PlaneIndex(sx / 8, 0);
        const std::uint8_t* from1 = from.screen[1].pixels.data() + PlaneIndex(sx / 8, 0);
        for (int c = y < yBlocks ? std::max(x0 / 8, xEnd / 8) : x0 / 8; 8 * c < xEnd; ++c) {
            const int xb = std::min(8 * c + 8, xEnd);
            unsigned b0 = 0, b1 = 0, mask = 0;
            for (int x = 8 * c; x < xb; ++x) {
                const int line = y0 + hp - 1 - (x - x0);
                const unsigned bit = 7u - static_cast<unsigned>(x - 8 * c);
                b0 |= ((from0[line] >> shift) & 1u) << bit;
                b1 |= ((from1[line] >> shift) & 1u) << bit;
                mask |= 1u << bit;
            }
            s0.pixel(c, y) = static_cast<std::uint8_t>((s0.pixel(c, y) & ~mask) | b0);
            s1.pixel(c, y) = static_cast<std::uint8_t>((s1.pixel(c, y) & ~mask) | b1);
        }
    }
}

// Move the pair at the first line of every cell (c, r) to the cell target(c, r), on
// both screens; the pairs of a cell's other lines stay in place.
template <typename Target>
void MoveAttributes(const Planes& from, Picture& to, const CellRect& r, Target target) {
    const int h = to.CharHeight;
    for (int row = 0; row < r.height; ++row) {
        for (int c = 0; c < r.width; ++c) {
            const Point t = target(c, row, r.width, r.height);
            const int dc = r.left + t.x, dy = (r.top + t.y) * h;
            if (!OnPicture(8 * dc, dy)) continue;
            const int sc = r.left + c, sy = (r.top + row) * h;
            for (std::size_t s = 0; s < 2; ++s) {
                const Screen& source = from.screen[s];
                to.planes.screen[s].setPair(dc, dy, source.paper(sc, sy), source.ink(sc, sy));
            }
        }
    }
}

}  // namespace

// What a transform of the cells r can change, in picture pixels: the rectangle, the
// rectangle turned about its top-left corner, and the cells the turned pairs go to.
Rect TransformedArea(const CellRect& r, int charHeight) {
    const int x0 = 8 * r.left, y0 = charHeight * r.top;
    const int wp = 8 * r.width, hp = charHeight * r.height;
    return Rect{x0, y0, wp, hp}.united({x0, y0, hp, wp}).united({x0, y0, 8 * r.height, charHeight * r.width});
}

void FlipHorizontal(const Planes& from, Picture& to, const CellRect& r) {
    MovePixels(from, to, r, [](int u, int v, int wp, int) { return Point{wp - 1 - u, v}; });
    MoveAttributes(from, to, r, [](int c, int row, int w, int) { return Point{w - 1 - c, row}; });
}

void FlipVertical(const Planes& from, Picture& to, const CellRect& r) {
    MovePixels(from, to, r, [](int u, int v, int, int hp) { return Point{u, hp - 1 - v}; });
    MoveAttributes(from, to, r, [](int c, int row, int, int h) { return Point{c, h - 1 - row}; });
}

void Rotate90cw(const Planes& from, Picture& to, const CellRect& r) {
    // Cells map to cells as if they were square, so the attributes follow the pixels
    // exactly only at char height 8. Pixel (i, j) goes to (hp - 1 - j, i).
    TurnPixels(from, to, r);
    MoveAttributes(from, to, r, [](int c, int row, int, int h) { return Point{h - 1 - row, c}; });
}

void RotatePixelsRight(const Planes& from, Picture& to, const CellRect& r) {
    MovePixels(from, to, r, [](int u, int v, int wp, int) { return Point{(u - 1 + wp) % wp, v}; });
}

void RotatePixelsLeft(const Planes& from, Picture& to, const CellRect& r) {
    MovePixels(from, to, r, [](int u, int v, int wp, int) { return Point{(u + 1) % wp, v}; });
}

void RotatePixelsUp(const Planes& from, Picture& to, const CellRect& r) {
    MovePixels(from, to, r, [](int u, int v, int, int hp) { return Point{u, (v + 1) % hp}; });
}

void RotatePixelsDown(const Planes& from, Picture& to, const CellRect& r) {
    MovePixels(from, to, r, [](int u, int v, int, int hp) { return Point{u, (v - 1 + hp) % hp}; });
}

}  // namespace glimmer

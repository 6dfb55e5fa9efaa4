#include "edit/transforms.h"

#include <algorithm>

#include "model/picture_commands.h"
#include "render/renderer.h"

namespace glimmer {

namespace {

// The selection rectangle in cells, cut to the picture: a selection made before the
// char height grew can reach below the last cell row.
struct CellRect {
    int left, top, width, height;
};

CellRect SelectedCells(const Editor& e) {
    const SelectionState& s = e.selection;
    const int rows = kPictureHeight / e.picture.CharHeight;
    const int l = std::max(s.Left, 0), t = std::max(s.Top, 0);
    const int r = std::min(s.Left + s.Width, kByteColumns), b = std::min(s.Top + s.Height, rows);
    return {l, t, std::max(r - l, 0), std::max(b - t, 0)};
}

bool OnPicture(int x, int y) {
    return x >= 0 && y >= 0 && x < kPictureWidth && y < kPictureHeight;
}

// Every transform: the undo copy, the scratch copy, the moves, the full refresh.
template <typename Moves>
void Transform(Editor& e, Moves moves) {
    TakeUndoSnapshot(e);
    e.TransformScratch = e.picture.planes;
    const CellRect r = SelectedCells(e);
    if (r.width > 0 && r.height > 0) moves(r);
    ForgetLastPaintPosition(e);
    RefreshCanvas(e, true);
}

// Move every pixel of the rectangle at offset (i, j) to target(i, j, wp, hp).
template <typename Target>
void MovePixels(Editor& e, const CellRect& r, Target target) {
    const int wp = 8 * r.width, hp = e.picture.CharHeight * r.height;
    const int x0 = 8 * r.left, y0 = e.picture.CharHeight * r.top;
    for (int j = 0; j < hp; ++j) {
        for (int i = 0; i < wp; ++i) {
            const Point t = target(i, j, wp, hp);
            const int x = x0 + t.x, y = y0 + t.y;
            if (OnPicture(x, y)) SetPixelBits(e, x, y, GetPixelBits(e, x0 + i, y0 + j));
        }
    }
}

// Move the pair at the first line of every cell (c, r) to the cell target(c, r), on
// both screens; the pairs of a cell's other lines stay in place.
template <typename Target>
void MoveAttributes(Editor& e, const CellRect& r, Target target) {
    const int h = e.picture.CharHeight;
    for (int row = 0; row < r.height; ++row) {
        for (int c = 0; c < r.width; ++c) {
            const Point t = target(c, row, r.width, r.height);
            const int dc = r.left + t.x, dy = (r.top + t.y) * h;
            if (!OnPicture(8 * dc, dy)) continue;
            const int sc = r.left + c, sy = (r.top + row) * h;
            for (std::size_t s = 0; s < 2; ++s) {
                const Screen& from = e.TransformScratch.screen[s];
                e.picture.planes.screen[s].setPair(dc, dy, from.paper(sc, sy), from.ink(sc, sy));
            }
        }
    }
}

}  // namespace

void FlipHorizontal(Editor& e) {
    Transform(e, [&](const CellRect& r) {
        MovePixels(e, r, [](int i, int j, int wp, int) { return Point{wp - 1 - i, j}; });
        MoveAttributes(e, r, [](int c, int row, int w, int) { return Point{w - 1 - c, row}; });
    });
}

void FlipVertical(Editor& e) {
    Transform(e, [&](const CellRect& r) {
        MovePixels(e, r, [](int i, int j, int, int hp) { return Point{i, hp - 1 - j}; });
        MoveAttributes(e, r, [](int c, int row, int, int h) { return Point{c, h - 1 - row}; });
    });
}

void Rotate90cw(Editor& e) {
    // Cells map to cells as if they were square, so the attributes follow the pixels
    // exactly only at char height 8.
    Transform(e, [&](const CellRect& r) {
        MovePixels(e, r, [](int i, int j, int, int hp) { return Point{hp - 1 - j, i}; });
        MoveAttributes(e, r, [](int c, int row, int, int h) { return Point{h - 1 - row, c}; });
    });
}

void RotatePixelsRight(Editor& e) {
    Transform(e, [&](const CellRect& r) {
        MovePixels(e, r, [](int i, int j, int wp, int) { return Point{(i + 1) % wp, j}; });
    });
}

void RotatePixelsLeft(Editor& e) {
    Transform(e, [&](const CellRect& r) {
        MovePixels(e, r, [](int i, int j, int wp, int) { return Point{(i - 1 + wp) % wp, j}; });
    });
}

void RotatePixelsUp(Editor& e) {
    Transform(e, [&](const CellRect& r) {
        MovePixels(e, r, [](int i, int j, int, int hp) { return Point{i, (j - 1 + hp) % hp}; });
    });
}

void RotatePixelsDown(Editor& e) {
    Transform(e, [&](const CellRect& r) {
        MovePixels(e, r, [](int i, int j, int, int hp) { return Point{i, (j + 1) % hp}; });
    });
}

}  // namespace glimmer

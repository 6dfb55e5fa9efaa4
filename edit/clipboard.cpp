#include "edit/clipboard.h"

namespace glimmer {

namespace {

// Copies both bytes of the pair and the pixel byte of one line, on both screens.
void CopyLine(const Planes& from, int sc, int sy, Planes& to, int dc, int dy) {
    for (std::size_t s = 0; s < 2; ++s) {
        const Screen& a = from.screen[s];
        Screen& b = to.screen[s];
        b.pixel(dc, dy) = a.pixel(sc, sy);
        b.paper(dc, dy) = a.paper(sc, sy);
        b.ink(dc, dy) = a.ink(sc, sy);
    }
}

}  // namespace

void PasteCells(const Planes& clip, const CellRect& from, Planes& to, int dc, int dr, int h) {
    const int rows = kPictureHeight / h;
    for (int i = 0; i < from.width; ++i) {
        const int sc = from.left + i, c = dc + i;
        if (c < 0 || c >= kByteColumns || sc < 0 || sc >= kByteColumns) continue;
        for (int j = 0; j < from.height; ++j) {
            const int r = dr + j;
            if (r < 0 || r >= rows) continue;
            for (int k = 0; k < h; ++k) {
                const int sy = (from.top + j) * h + k;
                if (sy < 0 || sy >= kPictureHeight) continue;
                CopyLine(clip, sc, sy, to, c, r * h + k);
            }
        }
    }
}

void FillCellsSolid(Planes& to, int c0, int c1, int y0, int y1, const ColourState& k, int entry) {
    static constexpr std::uint8_t kScreen0Byte[4] = {0, 0, 255, 255};
    static constexpr std::uint8_t kScreen1Byte[4] = {0, 255, 0, 255};
    Screen& s0 = to.screen[0];
    Screen& s1 = to.screen[1];
    for (int c = c0; c < c1; ++c) {
        for (int y = y0; y < y1; ++y) {
            s0.setPair(c, y, k.Pap0, k.Ink0);
            s1.setPair(c, y, k.Pap1, k.Ink1);
            s0.pixel(c, y) = kScreen0Byte[entry];
            s1.pixel(c, y) = kScreen1Byte[entry];
        }
    }
}

}  // namespace glimmer

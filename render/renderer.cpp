#include "render/renderer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace glimmer {

namespace {

// Four pixels at a time, the width every x86-64 has.
using V4 = std::uint32_t __attribute__((vector_size(16)));

inline V4 Splat(Rgb c) {
    return V4{c, c, c, c};
}
inline void Store(Rgb* to, const V4& v) {
    std::memcpy(to, &v, sizeof v);
}

// Lane masks of a nibble: lane i is all ones when bit 3 - i is set.
constexpr unsigned LaneMask(unsigned n, unsigned i) {
    return (n & (8u >> i)) ? ~0u : 0u;
}
constexpr V4 NibbleMask(unsigned n) {
    return V4{LaneMask(n, 0), LaneMask(n, 1), LaneMask(n, 2), LaneMask(n, 3)};
}
constexpr std::array<V4, 16> kNibbleMasks = {NibbleMask(0),  NibbleMask(1),  NibbleMask(2),  NibbleMask(3),
                                             NibbleMask(4),  NibbleMask(5),  NibbleMask(6),  NibbleMask(7),
                                             NibbleMask(8),  NibbleMask(9),  NibbleMask(10), NibbleMask(11),
                                             NibbleMask(12), NibbleMask(13), NibbleMask(14), NibbleMask(15)};

// The colours of one cell, spread across the lanes. A choice between two colours a
// and b by a mask is b ^ (mask & (a ^ b)), so the differences are kept ready.
struct CellColours {
    V4 paperPaper, inkPaper;        // mixed, Screen-1 bit 0: Screen-0 paper / ink
    V4 paperInk1, inkInk1;          // differences to the Screen-1 bit 1 colours
    V4 paper0, ink0, paper1, ink1;  // each screen alone: paper, and ink ^ paper
};

CellColours ColoursOf(const MixTableType& mix, unsigned P0, unsigned I0, unsigned P1, unsigned I1) {
    const V4 pp = Splat(mix.At(P0, P1)), pi = Splat(mix.At(P0, I1));
    const V4 ip = Splat(mix.At(I0, P1)), ii = Splat(mix.At(I0, I1));
    const V4 q0p = Splat(ZxRgbAt(P0)), q1p = Splat(ZxRgbAt(P1));
    return {pp, ip, pi ^ pp, ii ^ ip, q0p, Splat(ZxRgbAt(I0)) ^ q0p, q1p, Splat(ZxRgbAt(I1)) ^ q1p};
}

// The mixed colours of four pixels of a cell line, given the lane masks of their bits.
inline V4 MixedQuad(V4 bit0, V4 bit1, const CellColours& k) {
    const V4 paper = k.paperPaper ^ (bit1 & k.paperInk1);  // Screen-0 paper with the Screen-1 colour
    const V4 ink = k.inkPaper ^ (bit1 & k.inkInk1);
    return paper ^ (bit0 & (ink ^ paper));
}

// One screen's colours of four pixels: its paper, or its ink where the bit is set.
inline V4 ScreenQuad(V4 bit, V4 paper, V4 inkXorPaper) {
    return paper ^ (bit & inkXorPaper);
}

// A whole cell line, eight pixels, at a time: one register where the processor has
// 256-bit vectors, two halves elsewhere. Every helper is inlined into the loop, so the
// loop compiled for either instruction set uses it throughout.
// (They pass 256-bit vectors only to each other, inlined: the calling convention for
// them without AVX never comes into play.)
#pragma GCC diagnostic ignored "-Wpsabi"
using V8 = std::uint32_t __attribute__((vector_size(32)));
#define GLIMMER_INLINE inline __attribute__((always_inline))

// Lane masks of a byte: lane i is all ones when bit 7 - i is set.
using LaneMasks = std::array<std::uint32_t, 8>;
constexpr std::array<LaneMasks, 256> BuildByteMasks() {
    std::array<LaneMasks, 256> m{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned i = 0; i < 8; ++i) m[b][i] = (b & (0x80u >> i)) ? ~0u : 0u;
    return m;
}
alignas(32) constexpr std::array<LaneMasks, 256> kByteMasks = BuildByteMasks();
GLIMMER_INLINE V8 MaskOf(unsigned byte) {
    V8 m;
    std::memcpy(&m, kByteMasks[byte].data(), sizeof m);
    return m;
}

// A cell's eight colours, each across all lanes: the mixes of Screen 0's paper and
// ink with Screen 1's, and each screen's own.
struct CellLineColours {
    V8 pp, pi, ip, ii;  // Screen 0 paper / ink with Screen 1 paper / ink
    V8 paper0, ink0, paper1, ink1;
};

// Every colour a cell can take across all eight lanes, loaded as it is.
using MixOcts = std::array<std::array<LaneMasks, 16>, 16>;
constexpr MixOcts BuildMixOcts(const MixTableType& mix) {
    MixOcts q{};
    for (unsigned a = 0; a < 16; ++a)
        for (unsigned b = 0; b < 16; ++b) q[a][b].fill(mix.At(a, b));
    return q;
}
constexpr std::array<LaneMasks, 16> BuildZxOcts() {
    std::array<LaneMasks, 16> q{};
    for (unsigned c = 0; c < 16; ++c) q[c].fill(ZxRgbAt(c));
    return q;
}
// Of each mix model: the table's, then light's.
alignas(32) constexpr MixOcts kMixOcts[2] = {BuildMixOcts(MixTable), BuildMixOcts(LightMixTable)};
const MixOcts& MixOctsOf(MixModel model) {
    return kMixOcts[model == MixModel::Light ? 1 : 0];
}
alignas(32) constexpr std::array<LaneMasks, 16> kZxOcts = BuildZxOcts();
GLIMMER_INLINE V8 Load8(const LaneMasks& lanes) {
    V8 v;
    std::memcpy(&v, lanes.data(), sizeof v);
    return v;
}
GLIMMER_INLINE void Store8(Rgb* to, const V8& v) {
    std::memcpy(to, &v, sizeof v);
}
// Where a lane of the mask is set, a's lane, else b's.
GLIMMER_INLINE V8 Choose(V8 mask, V8 a, V8 b) {
    return b ^ (mask & (a ^ b));
}
// Colour values past 15 read as 15 does, as in the tables themselves.
GLIMMER_INLINE unsigned Clamp15(unsigned c) {
    return c > 15 ? 15 : c;
}

GLIMMER_INLINE CellLineColours LineColoursOf(const MixOcts& mix, unsigned P0, unsigned I0, unsigned P1,
                                             unsigned I1) {
    P0 = Clamp15(P0), I0 = Clamp15(I0), P1 = Clamp15(P1), I1 = Clamp15(I1);
    return {Load8(mix[P0][P1]), Load8(mix[P0][I1]), Load8(mix[I0][P1]), Load8(mix[I0][I1]),
            Load8(kZxOcts[P0]), Load8(kZxOcts[I0]), Load8(kZxOcts[P1]), Load8(kZxOcts[I1])};
}

// One line of one cell: 8 pixels into each buffer, two rows of 16 into the 2:1 one.
GLIMMER_INLINE void RenderCellLine(unsigned b0, unsigned b1, const CellLineColours& k, Rgb* mixed,
                                   Rgb* mixed2x, Rgb* mixed2xBelow, Rgb* screen0, Rgb* screen1) {
    const V8 bit0 = MaskOf(b0), bit1 = MaskOf(b1);
    const V8 colour = Choose(bit0, Choose(bit1, k.ii, k.ip), Choose(bit1, k.pi, k.pp));
    Store8(mixed, colour);
    const V8 left = __builtin_shufflevector(colour, colour, 0, 0, 1, 1, 2, 2, 3, 3);
    const V8 right = __builtin_shufflevector(colour, colour, 4, 4, 5, 5, 6, 6, 7, 7);
    Store8(mixed2x, left);
    Store8(mixed2x + 8, right);
    Store8(mixed2xBelow, left);
    Store8(mixed2xBelow + 8, right);
    Store8(screen0, Choose(bit0, k.ink0, k.paper0));
    Store8(screen1, Choose(bit1, k.ink1, k.paper1));
}

// Every cell line of byte columns c0 .. c1 - 1 in the lines top0 .. top1 - 1, both
// multiples of the char height: line(c, y, bits0, bits1, colours).
template <typename Line>
void ForEachCellLine(const Picture& picture, MixModel model, int c0, int c1, int top0, int top1, Line line) {
    const MixTableType& mix = MixTableOf(model);
    const int h = IsValidCharHeight(picture.CharHeight) ? picture.CharHeight : 8;
    const Screen& s0 = picture.screen(0);
    const Screen& s1 = picture.screen(1);
    // The colours are looked up once per cell, not per pixel; in 8x1 pictures an outer
    // column's cell spans eight lines, so its colours serve all eight.
    std::array<CellColours, kByteColumns> colours;
    std::array<int, kByteColumns> colourLine;
    colourLine.fill(-1);
    for (int top = top0; top < top1; top += h) {
        for (int c = c0; c < c1; ++c) {
            const int L = CellTop(c, top, h);
            if (colourLine[static_cast<std::size_t>(c)] != L) {
                colourLine[static_cast<std::size_t>(c)] = L;
                colours[static_cast<std::size_t>(c)] =
                    ColoursOf(mix, s0.paper(c, L), s0.ink(c, L), s1.paper(c, L), s1.ink(c, L));
            }
            const CellColours& k = colours[static_cast<std::size_t>(c)];
            for (int y = top; y < top + h; ++y) line(c, y, s0.pixel(c, y), s1.pixel(c, y), k);
        }
    }
}

// Render the cells of byte columns c0 .. c1 - 1 in the lines top0 .. top1 - 1 into all
// four buffers. Line by line: each buffer's row is found once a line, not once a cell.
GLIMMER_INLINE void RenderCellsIn(const Picture& picture, RenderBuffers& b, int c0, int c1, int top0,
                                  int top1) {
    const int h = IsValidCharHeight(picture.CharHeight) ? picture.CharHeight : 8;
    const MixOcts& mix = MixOctsOf(b.mixModel);
    const Screen& s0 = picture.screen(0);
    const Screen& s1 = picture.screen(1);
    // The colours are looked up once per cell, not per line, and kept while the cell
    // goes on below; in 8x1 pictures an outer column's cell spans eight lines.
    std::array<CellLineColours, kByteColumns> colours;
    std::array<int, kByteColumns> lastLine;  // of each column's cell: (rows a cell) - 1
    for (int c = c0; c < c1; ++c) lastLine[static_cast<std::size_t>(c)] = CellRows(c, h) - 1;
    for (int y = top0; y < top1; ++y) {
        Rgb* mixed = b.MixedBuffer.row(y);
        Rgb* mixed2x = b.MixedBuffer2x.row(2 * y);
        Rgb* mixed2xBelow = b.MixedBuffer2x.row(2 * y + 1);
        Rgb* screen0 = b.Screen0Buffer.row(y);
        Rgb* screen1 = b.Screen1Buffer.row(y);
        for (int c = c0; c < c1; ++c) {
            const auto at = static_cast<std::size_t>(c);
            const int last = lastLine[at];  // cells are 1, 2, 4 or 8 lines, from multiples of that
            const int inCell = y & last;
            const unsigned bits0 = s0.pixel(c, y), bits1 = s1.pixel(c, y);
            Rgb* const out[5] = {mixed + 8 * c, mixed2x + 16 * c, mixed2xBelow + 16 * c, screen0 + 8 * c,
                                 screen1 + 8 * c};
            if (inCell != 0 && y != top0) {
                RenderCellLine(bits0, bits1, colours[at], out[0], out[1], out[2], out[3], out[4]);
                continue;
            }
            const int L = y - inCell;
            const CellLineColours k =
                LineColoursOf(mix, s0.paper(c, L), s0.ink(c, L), s1.paper(c, L), s1.ink(c, L));
            if (inCell != last) colours[at] = k;
            RenderCellLine(bits0, bits1, k, out[0], out[1], out[2], out[3], out[4]);
        }
    }
}

// The same loop for processors with AVX2, chosen when the program starts.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void RenderCellsAvx2(const Picture& picture, RenderBuffers& b, int c0, int c1,
                                                     int top0, int top1) {
    RenderCellsIn(picture, b, c0, c1, top0, top1);
}
#endif

void RenderCells(const Picture& picture, RenderBuffers& b, int c0, int c1, int top0, int top1) {
    if (c0 >= c1) return;
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        RenderCellsAvx2(picture, b, c0, c1, top0, top1);
        return;
    }
#endif
    RenderCellsIn(picture, b, c0, c1, top0, top1);
}

// The picture pixels of whole cells that cover `area`. In 8x1 pictures a pair at an
// outer column's line 8r colours eight lines, so whole 8-line rows are taken.
Rect CellsCovering(const Rect& area, int charHeight) {
    const Rect a = area.intersected({0, 0, kPictureWidth, kPictureHeight});
    if (a.empty()) return {};
    const int rowHeight = charHeight == 1 ? 8 : (IsValidCharHeight(charHeight) ? charHeight : 8);
    const int x0 = a.x / 8 * 8, x1 = (a.right() + 7) / 8 * 8;
    const int y0 = a.y / rowHeight * rowHeight, y1 = (a.bottom() + rowHeight - 1) / rowHeight * rowHeight;
    return {x0, y0, x1 - x0, std::min(y1, kPictureHeight) - y0};
}

}  // namespace

void RenderPicture(const Picture& picture, RenderBuffers& b) {
    RenderCells(picture, b, 0, kByteColumns, 0, kPictureHeight);
    b.renderedPlanes = picture.planes;
    b.renderedCharHeight = picture.CharHeight;
    ++b.generation;
    b.MixedBuffer.markDirty({0, 0, kPictureWidth, kPictureHeight});
    b.MixedBuffer2x.markAllDirty();
    b.Screen0Buffer.markAllDirty();
    b.Screen1Buffer.markAllDirty();
}

Image RenderPictureImage(const Picture& picture, int screen, MixModel model) {
    Image image(kPictureWidth, kPictureHeight, 0);
    ForEachCellLine(picture, model, 0, kByteColumns, 0, kPictureHeight,
                    [&](int c, int y, unsigned b0, unsigned b1, const CellColours& k) {
                        Rgb* out = image.row(y) + 8 * c;
                        for (int half = 0; half < 2; ++half) {
                            const V4 bit0 = kNibbleMasks[half ? b0 & 15 : b0 >> 4];
                            const V4 bit1 = kNibbleMasks[half ? b1 & 15 : b1 >> 4];
                            Store(out + 4 * half, screen == 0   ? ScreenQuad(bit0, k.paper0, k.ink0)
                                                  : screen == 1 ? ScreenQuad(bit1, k.paper1, k.ink1)
                                                                : MixedQuad(bit0, bit1, k));
                        }
                    });
    return image;
}

Rect RenderPictureArea(const Picture& picture, RenderBuffers& b, const Rect& area) {
    const Rect a = CellsCovering(area, picture.CharHeight);
    RenderCells(picture, b, a.x / 8, a.right() / 8, a.y, a.bottom());
    b.renderedPlanes = picture.planes;
    return a;
}

Rect DrawMixedCell(const Picture& pic, int Ax, int cellTop, RenderBuffers& buffers, Image& preview) {
    const int rows = CellRows(Ax, pic.CharHeight);
    const Screen& s0 = pic.screen(0);
    const Screen& s1 = pic.screen(1);
    const unsigned P0 = s0.paper(Ax, cellTop), I0 = s0.ink(Ax, cellTop);
    const unsigned P1 = s1.paper(Ax, cellTop), I1 = s1.ink(Ax, cellTop);
    const MixTableType& mix = MixTableOf(buffers.mixModel);
    const Rgb colour[4] = {mix.At(P0, P1), mix.At(P0, I1), mix.At(I0, P1), mix.At(I0, I1)};
    Image& mixed = buffers.MixedBuffer;
    Image& mixed2x = buffers.MixedBuffer2x;
    const int x0 = 8 * Ax;
    for (int l = 0; l < rows; ++l) {
        const int Y = cellTop + l;
        if (Y >= kPictureHeight) break;
        const std::uint8_t byte0 = s0.pixel(Ax, Y), byte1 = s1.pixel(Ax, Y);
        Rgb* m = mixed.row(Y) + x0;
        Rgb* m2a = mixed2x.row(2 * Y) + 2 * x0;
        Rgb* m2b = mixed2x.row(2 * Y + 1) + 2 * x0;
        Rgb* pa = preview.row(2 * Y) + 2 * x0;
        Rgb* pb = preview.row(2 * Y + 1) + 2 * x0;
        for (int b = 0; b < 8; ++b) {
            const int bit0 = (byte0 >> (7 - b)) & 1, bit1 = (byte1 >> (7 - b)) & 1;
            const Rgb c = colour[2 * bit0 + bit1];
            m[b] = c;
            m2a[2 * b] = m2a[2 * b + 1] = m2b[2 * b] = m2b[2 * b + 1] = c;
            pa[2 * b] = pa[2 * b + 1] = pb[2 * b] = pb[2 * b + 1] = c;
        }
    }
    const Rect cell{x0, cellTop, 8, rows};
    mixed.markDirty(cell);
    const Rect cell2x{2 * x0, 2 * cellTop, 16, 2 * rows};
    mixed2x.markDirty(cell2x);
    preview.markDirty(cell2x);
    return cell;
}

void DrawMixedPixel(const Picture& pic, int x, int y, RenderBuffers& buffers, Image& preview) {
    if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return;
    const int Ax = x / 8, b = x % 8;
    const int cellTop = CellTop(Ax, y, pic.CharHeight);
    const Screen& s0 = pic.screen(0);
    const Screen& s1 = pic.screen(1);
    const int bit0 = (s0.pixel(Ax, y) >> (7 - b)) & 1, bit1 = (s1.pixel(Ax, y) >> (7 - b)) & 1;
    const unsigned c0 = bit0 ? s0.ink(Ax, cellTop) : s0.paper(Ax, cellTop);
    const unsigned c1 = bit1 ? s1.ink(Ax, cellTop) : s1.paper(Ax, cellTop);
    const Rgb c = MixedColour(buffers.mixModel, c0, c1);
    buffers.MixedBuffer.row(y)[x] = c;
    for (Image* twice : {&buffers.MixedBuffer2x, &preview}) {
        twice->row(2 * y)[2 * x] = twice->row(2 * y)[2 * x + 1] = c;
        twice->row(2 * y + 1)[2 * x] = twice->row(2 * y + 1)[2 * x + 1] = c;
        twice->markDirty({2 * x, 2 * y, 2, 2});
    }
    buffers.MixedBuffer.markDirty({x, y, 1, 1});
}

}  // namespace glimmer

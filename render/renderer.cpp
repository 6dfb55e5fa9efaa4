#include "render/renderer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "render/preview.h"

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

CellColours ColoursOf(unsigned P0, unsigned I0, unsigned P1, unsigned I1) {
    const V4 pp = Splat(MixTable.At(P0, P1)), pi = Splat(MixTable.At(P0, I1));
    const V4 ip = Splat(MixTable.At(I0, P1)), ii = Splat(MixTable.At(I0, I1));
    const V4 q0p = Splat(ZxRgbAt(P0)), q1p = Splat(ZxRgbAt(P1));
    return {pp, ip, pi ^ pp, ii ^ ip, q0p, Splat(ZxRgbAt(I0)) ^ q0p, q1p, Splat(ZxRgbAt(I1)) ^ q1p};
}

// Four pixels of a cell line, given the lane masks of their two bits.
inline void RenderQuad(V4 bit0, V4 bit1, const CellColours& k, Rgb* mixed, Rgb* mixed2x, Rgb* mixed2xBelow,
                       Rgb* screen0, Rgb* screen1) {
    const V4 paper = k.paperPaper ^ (bit1 & k.paperInk1);  // Screen-0 paper with the Screen-1 colour
    const V4 ink = k.inkPaper ^ (bit1 & k.inkInk1);
    const V4 colour = paper ^ (bit0 & (ink ^ paper));
    Store(mixed, colour);
    const V4 left = __builtin_shufflevector(colour, colour, 0, 0, 1, 1);
    const V4 right = __builtin_shufflevector(colour, colour, 2, 2, 3, 3);
    Store(mixed2x, left);
    Store(mixed2x + 4, right);
    Store(mixed2xBelow, left);
    Store(mixed2xBelow + 4, right);
    Store(screen0, k.paper0 ^ (bit0 & k.ink0));
    Store(screen1, k.paper1 ^ (bit1 & k.ink1));
}

// One line of one cell: 8 pixels into each buffer, two rows of 16 into the 2:1 one.
inline void RenderCellLine(unsigned b0, unsigned b1, const CellColours& k, Rgb* mixed, Rgb* mixed2x,
                           Rgb* mixed2xBelow, Rgb* screen0, Rgb* screen1) {
    RenderQuad(kNibbleMasks[b0 >> 4], kNibbleMasks[b1 >> 4], k, mixed, mixed2x, mixed2xBelow, screen0,
               screen1);
    RenderQuad(kNibbleMasks[b0 & 15], kNibbleMasks[b1 & 15], k, mixed + 4, mixed2x + 8, mixed2xBelow + 8,
               screen0 + 4, screen1 + 4);
}

}  // namespace

namespace {

// Render the cells of byte columns c0 .. c1 - 1 in the lines top0 .. top1 - 1, both
// multiples of the char height.
void RenderCells(const Picture& picture, RenderBuffers& b, int c0, int c1, int top0, int top1) {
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
                    ColoursOf(s0.paper(c, L), s0.ink(c, L), s1.paper(c, L), s1.ink(c, L));
            }
            const CellColours& k = colours[static_cast<std::size_t>(c)];
            for (int y = top; y < top + h; ++y) {
                RenderCellLine(s0.pixel(c, y), s1.pixel(c, y), k, b.MixedBuffer.row(y) + 8 * c,
                               b.MixedBuffer2x.row(2 * y) + 16 * c, b.MixedBuffer2x.row(2 * y + 1) + 16 * c,
                               b.Screen0Buffer.row(y) + 8 * c, b.Screen1Buffer.row(y) + 8 * c);
            }
        }
    }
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

void RefreshCanvasArea(Editor& e, const Rect& area, const Planes& before) {
    RenderBuffers& b = e.buffers;
    if (b.renderedCharHeight != e.picture.CharHeight || !(b.renderedPlanes == before)) {
        RefreshCanvas(e, true);
        return;
    }
    const Rect a = CellsCovering(area, e.picture.CharHeight);
    RenderCells(e.picture, b, a.x / 8, a.right() / 8, a.y, a.bottom());
    b.renderedPlanes = e.picture.planes;
    e.canvas.refreshPicturePixels(CanvasSourceOf(e), a);
    PreviewState& p = e.preview;
    if (p.copiedGeneration == e.buffers.generation && !p.frameDrawn) {
        const Rect twice{2 * a.x, 2 * a.y, 2 * a.w, 2 * a.h};
        p.Editor_IMG_Preview.blit(e.buffers.MixedBuffer2x, twice, twice.x, twice.y);
        RedrawShownPreviewFrame(e);
    } else {
        UpdatePreview(e);
    }
}

void RefreshCanvas(Editor& e, bool reRender) {
    if (reRender) RenderPicture(e);
    e.canvas.refresh(CanvasSourceOf(e));
    UpdatePreview(e);
}

void UpdatePreview(Editor& e) {
    PreviewState& p = e.preview;
    // The buffer only changes by a render or by painting, which draws into both. A
    // frame drawn since is wiped by the copy, unless it is to stay.
    if (p.copiedGeneration == e.buffers.generation && (!p.frameDrawn || p.frameShown)) return;
    p.Editor_IMG_Preview.blit(e.buffers.MixedBuffer2x, e.buffers.MixedBuffer2x.bounds(), 0, 0);
    p.copiedGeneration = e.buffers.generation;
    p.frameDrawn = false;
    RedrawShownPreviewFrame(e);
}

void RefreshCorrectorImages(Editor& e, bool reRender) {
    if (reRender) RenderPicture(e);
    e.corrector.IMGCorrector0.stretch(e.buffers.Screen0Buffer, e.buffers.Screen0Buffer.bounds(),
                                      {0, 0, 512, 384});
    e.corrector.IMGCorrector1.stretch(e.buffers.Screen1Buffer, e.buffers.Screen1Buffer.bounds(),
                                      {0, 0, 512, 384});
}

}  // namespace glimmer

#include "render/renderer.h"

#include <cstring>

namespace glimmer {

namespace {

// One line of one cell: 8 pixels into each buffer.
inline void RenderCellLine(std::uint8_t b0, std::uint8_t b1, const Rgb m[4], const Rgb q0[2], const Rgb q1[2],
                           Rgb* mixed, Rgb* mixed2x, Rgb* screen0, Rgb* screen1) {
    for (int k = 0; k < 8; ++k) {
        const int bit0 = (b0 >> (7 - k)) & 1;
        const int bit1 = (b1 >> (7 - k)) & 1;
        const Rgb colour = m[2 * bit0 + bit1];
        mixed[k] = colour;
        mixed2x[2 * k] = colour;
        mixed2x[2 * k + 1] = colour;
        screen0[k] = q0[bit0];
        screen1[k] = q1[bit1];
    }
}

}  // namespace

void RenderPicture(const Picture& picture, RenderBuffers& b) {
    const int h = IsValidCharHeight(picture.CharHeight) ? picture.CharHeight : 8;
    const Screen& s0 = picture.screen(0);
    const Screen& s1 = picture.screen(1);
    for (int top = 0; top < kPictureHeight; top += h) {
        for (int c = 0; c < kByteColumns; ++c) {
            // The colours are looked up once per cell, not per pixel.
            const int L = CellTop(c, top, h);
            const unsigned P0 = s0.paper(c, L), I0 = s0.ink(c, L);
            const unsigned P1 = s1.paper(c, L), I1 = s1.ink(c, L);
            const Rgb m[4] = {MixTable.At(P0, P1), MixTable.At(P0, I1), MixTable.At(I0, P1), MixTable.At(I0, I1)};
            const Rgb q0[2] = {ZxRgbAt(P0), ZxRgbAt(I0)};
            const Rgb q1[2] = {ZxRgbAt(P1), ZxRgbAt(I1)};
            for (int y = top; y < top + h; ++y) {
                Rgb* m2 = b.MixedBuffer2x.row(2 * y) + 16 * c;
                RenderCellLine(s0.pixel(c, y), s1.pixel(c, y), m, q0, q1, b.MixedBuffer.row(y) + 8 * c, m2,
                               b.Screen0Buffer.row(y) + 8 * c, b.Screen1Buffer.row(y) + 8 * c);
                std::memcpy(b.MixedBuffer2x.row(2 * y + 1) + 16 * c, m2, 16 * sizeof(Rgb));
            }
        }
    }
    ++b.generation;
    b.MixedBuffer.markDirty({0, 0, kPictureWidth, kPictureHeight});
    b.MixedBuffer2x.markAllDirty();
    b.Screen0Buffer.markAllDirty();
    b.Screen1Buffer.markAllDirty();
}

void RefreshCanvas(Editor& e, bool reRender) {
    if (reRender) RenderPicture(e);
    e.canvas.refresh(CanvasSourceOf(e));
    UpdatePreview(e);
}

void UpdatePreview(Editor& e) {
    PreviewState& p = e.preview;
    // The buffer only changes by a render or by painting, which draws into both.
    if (p.copiedGeneration == e.buffers.generation && !p.frameDrawn) return;
    p.Editor_IMG_Preview.blit(e.buffers.MixedBuffer2x, e.buffers.MixedBuffer2x.bounds(), 0, 0);
    p.copiedGeneration = e.buffers.generation;
    p.frameDrawn = false;
}

void RefreshCorrectorImages(Editor& e, bool reRender) {
    if (reRender) RenderPicture(e);
    e.corrector.IMGCorrector0.stretch(e.buffers.Screen0Buffer, e.buffers.Screen0Buffer.bounds(), {0, 0, 512, 384});
    e.corrector.IMGCorrector1.stretch(e.buffers.Screen1Buffer, e.buffers.Screen1Buffer.bounds(), {0, 0, 512, 384});
}

}  // namespace glimmer

/*
 * The neighbourhood view is painted in layers, hatch first, then the cells, then the dotted lines,
 * so a place with no cell keeps its hatch. The frame is only described here; its colours are
 * worked out when it is laid.
 */
#include "render/corrector_images.h"

#include "model/picture.h"

namespace glimmer {

namespace {

// Three cells of 32 pixels and two one-pixel gaps, 3 * 32 + 2 = 98. The height 12h + 2 comes to
// the same at h = 8.
constexpr int kCharView = 98;

}  // namespace

// One enlarged neighbourhood view: hatch where no cell is, the cells 4:1 with
// dotted gaps between them.
void DrawCorrectorCharView(Image& view, const Image& screen, const PatternLines& lines, int c, int r, int h) {
    view.fill(kBlack);
    view.outline({0, 0, kCharView, kCharView}, kBlack);
    view.hatch({1, 1, kCharView - 2, kCharView - 2}, kWhite);
    const int rows = kPictureHeight / h;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cc = c + dx, rr = r + dy;
            if (cc < 0 || cc >= kByteColumns || rr < 0 || rr >= rows) continue;
            view.stretch(screen, {8 * cc, h * rr, 8, h}, {33 * (dx + 1), (4 * h + 1) * (dy + 1), 32, 4 * h});
        }
    }
    for (const int y : {4 * h, 8 * h + 1}) view.blit(lines.DotLineWhiteH, {0, 0, kCharView, 1}, 0, y);
    for (const int x : {32, 65}) view.blit(lines.DotLineWhiteV, {0, 0, 1, 12 * h + 2}, x, 0);
}

ImageFrame CorrectorCellFrame(int x0, int y0, int h, int p) {
    return {ImageFrame::Pattern::Ants, {x0, y0, 16, 2 * h}, p};
}

}  // namespace glimmer

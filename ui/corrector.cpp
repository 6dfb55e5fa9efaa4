/*
 * Keeps one cell chosen across two screens and draws what belongs to it: four palette strips
 * marked with its colours, two enlarged neighbourhood views and a moving frame on two double-size
 * images. All state lives in the Editor. Choosing or exchanging a cell ends in DrawCorrector,
 * which leaves the frame to DrawCorrectorFrame.
 */
#include "ui/corrector.h"

#include <algorithm>
#include <utility>

#include "render/renderer.h"

namespace glimmer {

namespace {

// Three cells of 32 pixels and two gaps of one: 3 * 32 + 2 = 98.
constexpr int kCharView = 98;

// A height that is not valid counts as 8, as in CorrectorLastRow, so both agree on the number of
// rows.
int CharHeightOf(const Editor& e) {
    const int h = e.picture.CharHeight;
    return IsValidCharHeight(h) ? h : 8;
}

// One enlarged neighbourhood view: hatch where no cell is, the cells 4:1 with
// dotted gaps between them.
void DrawCharView(Image& view, const Image& screen, const PatternLines& lines, int c, int r, int h) {
    view.fill(kBlack);
    view.outline({0, 0, kCharView, kCharView}, kBlack);
    view.hatch({1, 1, kCharView - 2, kCharView - 2}, kWhite);
    const int rows = kPictureHeight / h;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cc = c + dx, rr = r + dy;
            // Neighbours outside the picture are skipped and keep the hatch: at column 0, row 0
            // only four of the nine cells are drawn.
            if (cc < 0 || cc >= kByteColumns || rr < 0 || rr >= rows) continue;
            // The steps of 33 and 4 * h + 1 leave one pixel between cells. With h = 8 the middle
            // cell lands at (33, 33), 32 x 32.
            view.stretch(screen, {8 * cc, h * rr, 8, h}, {33 * (dx + 1), (4 * h + 1) * (dy + 1), 32, 4 * h});
        }
    }
    for (const int y : {4 * h, 8 * h + 1}) view.blit(lines.DotLineWhiteH, {0, 0, kCharView, 1}, 0, y);
    for (const int x : {32, 65}) view.blit(lines.DotLineWhiteV, {0, 0, 1, 12 * h + 2}, x, 0);
}

void DrawFrameOn(Image& image, const PatternLines& lines, int x0, int y0, int h, int p) {
    image.blit(lines.AntLineH, {15 - p, 0, 16, 1}, x0, y0);
    image.blit(lines.AntLineH, {p, 0, 16, 1}, x0, y0 + 2 * h - 1);
    image.blit(lines.AntLineV, {0, p, 1, 2 * h}, x0, y0);
    image.blit(lines.AntLineV, {0, 15 - p, 1, 2 * h}, x0 + 15, y0);
}

}  // namespace

int CorrectorLastRow(int charHeight) {
    return kPictureHeight / (IsValidCharHeight(charHeight) ? charHeight : 8) - 1;
}

// A row that fits a small char height can lie past the last row of a taller one, so the functions
// that index by the cell clamp it first.
void ClampCorrectorCell(Editor& e) {
    CorrectorState& k = e.corrector;
    k.CorrectorColumn = std::clamp(k.CorrectorColumn, 0, kByteColumns - 1);
    k.CorrectorRow = std::clamp(k.CorrectorRow, 0, CorrectorLastRow(e.picture.CharHeight));
}

void DrawCorrector(Editor& e) {
    ClampCorrectorCell(e);
    CorrectorState& k = e.corrector;
    const int c = k.CorrectorColumn, r = k.CorrectorRow, h = CharHeightOf(e);
    const Screen& s0 = e.picture.screen(0);
    const Screen& s1 = e.picture.screen(1);
    // The pair stored at the cell's own first line: in 8x1 outer columns too, since the
    // corrector's cells are always one char height high.
    const struct {
        Image* strip;
        int colour;
    } strips[] = {{&k.ImgCorrPAP0, s0.paper(c, h * r)},
                  {&k.ImgCorrINK0, s0.ink(c, h * r)},
                  {&k.ImgCorrPAP1, s1.paper(c, h * r)},
                  {&k.ImgCorrINK1, s1.ink(c, h * r)}};
    for (const auto& s : strips) {
        // Copying the clean palette first removes the marker of the previous cell.
        s.strip->blit(e.palettes.IMG_SRC_ZXPAL, e.palettes.IMG_SRC_ZXPAL.bounds(), 0, 0);
        DrawCellMarker(*s.strip, s.colour, 0);
    }
    DrawCharView(k.IMGCorrChar0, e.buffers.Screen0Buffer, e.lines, c, r, h);
    DrawCharView(k.IMGCorrChar1, e.buffers.Screen1Buffer, e.lines, c, r, h);
}

void DrawCorrectorFrame(Editor& e) {
    ClampCorrectorCell(e);
    const CorrectorState& k = e.corrector;
    const int h = CharHeightOf(e);
    const int x0 = 16 * k.CorrectorColumn, y0 = 2 * h * k.CorrectorRow;
    // The remainder of a negative phase is negative in C++; adding 16 brings it into 0..15, so -3
    // becomes 13.
    const int p = ((e.FramePhase % 16) + 16) % 16;
    DrawFrameOn(e.corrector.IMGCorrector0, e.lines, x0, y0, h, p);
    DrawFrameOn(e.corrector.IMGCorrector1, e.lines, x0, y0, h, p);
}

void ChooseCorrectorCell(Editor& e, int x, int y) {
    ClampCorrectorCell(e);
    CorrectorState& k = e.corrector;
    const int h = CharHeightOf(e);
    // Wipe the frame from the old cell by copying the cell back from the screens.
    const Rect from{8 * k.CorrectorColumn, h * k.CorrectorRow, 8, h};
    const Rect to{16 * k.CorrectorColumn, 2 * h * k.CorrectorRow, 16, 2 * h};
    k.IMGCorrector0.stretch(e.buffers.Screen0Buffer, from, to);
    k.IMGCorrector1.stretch(e.buffers.Screen1Buffer, from, to);
    // Points outside the image count as its nearest pixel, which keeps the cell inside it. With h
    // = 8, the point (37, 20) gives column 2, row 1.
    k.CorrectorColumn = std::clamp(x, 0, k.IMGCorrector0.width() - 1) / 16;
    k.CorrectorRow = std::clamp(y, 0, k.IMGCorrector0.height() - 1) / (2 * h);
    DrawCorrector(e);
}

void ExchangeCorrectorCell(Editor& e) {
    ClampCorrectorCell(e);
    const int c = e.corrector.CorrectorColumn, h = CharHeightOf(e);
    Screen& s0 = e.picture.screen(0);
    Screen& s1 = e.picture.screen(1);
    // Goes through the cell's own lines, 16 to 23 for row 2 with h = 8, and swaps pixels and both
    // colours, so a second exchange restores the cell.
    for (int y = h * e.corrector.CorrectorRow; y < h * (e.corrector.CorrectorRow + 1); ++y) {
        std::swap(s0.pixel(c, y), s1.pixel(c, y));
        std::swap(s0.paper(c, y), s1.paper(c, y));
        std::swap(s0.ink(c, y), s1.ink(c, y));
    }
    // The exchange is no undo step of its own and leaves the canvas to its next refresh.
    RefreshCorrectorImages(e, true);
    DrawCorrector(e);
}

void ShowHideCorrector(Editor& e) {
    e.windows.Panel_Corrector = !e.windows.Panel_Corrector;
    if (!e.windows.Panel_Corrector) return;
    // Worked out at each showing, since the char height may differ from the last time.
    e.corrector.charPanelHeight = CorrectorCharPanelHeight(CharHeightOf(e));
    RefreshCorrectorImages(e, true);
    DrawCorrector(e);
}

}  // namespace glimmer

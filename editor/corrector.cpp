/*
 * Draws the chosen cell's details, lays a frame round it and exchanges it between the two screens.
 * Drawing, framing and exchanging clamp the cell first, as the char height may have changed since
 * it was chosen. Choosing a cell drops the frame and redraws the details; a later
 * DrawCorrectorFrame stores a new frame, which CorrectorFrames hands out.
 */
#include "editor/corrector.h"

#include <algorithm>
#include <utility>

#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "render/corrector_images.h"

namespace glimmer {

namespace {

// An invalid char height counts as 8, as in CorrectorLastRow, so the row limit and the line
// arithmetic agree.
int CharHeightOf(const Editor& e) {
    const int h = e.picture.CharHeight;
    return IsValidCharHeight(h) ? h : 8;
}

}  // namespace

int CorrectorLastRow(int charHeight) {
    return kPictureHeight / (IsValidCharHeight(charHeight) ? charHeight : 8) - 1;
}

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
        // Copying the palette in afresh wipes the marker left by the cell drawn before.
        s.strip->blit(e.palettes.IMG_SRC_ZXPAL, e.palettes.IMG_SRC_ZXPAL.bounds(), 0, 0);
        DrawCellMarker(*s.strip, s.colour, 0);
    }
    // The enlarged views come from the screen buffers, not from the planes the strips read, so the
    // buffers must already show the current picture.
    DrawCorrectorCharView(k.IMGCorrChar0, e.buffers.Screen0Buffer, e.lines, c, r, h);
    DrawCorrectorCharView(k.IMGCorrChar1, e.buffers.Screen1Buffer, e.lines, c, r, h);
}

void DrawCorrectorFrame(Editor& e) {
    ClampCorrectorCell(e);
    const CorrectorState& k = e.corrector;
    const int h = CharHeightOf(e);
    // Image pixels at 2:1: column 3, row 2 at char height 4 starts at (48, 16).
    const int x0 = 16 * k.CorrectorColumn, y0 = 2 * h * k.CorrectorRow;
    // Stays within 0 to 15 even for a negative phase: -4 gives 12.
    const int p = ((e.FramePhase % 16) + 16) % 16;
    e.corrector.frame = CorrectorCellFrame(x0, y0, h, p);
}

ImageFrames CorrectorFrames(const Editor& e) {
    if (!e.windows.Panel_Corrector || !e.corrector.frame) return {};
    return {*e.corrector.frame};
}

void ChooseCorrectorCell(Editor& e, int x, int y) {
    ClampCorrectorCell(e);
    CorrectorState& k = e.corrector;
    const int h = CharHeightOf(e);
    // The frame leaves the old cell; the timer's next tick lays it round the new one.
    k.frame.reset();
    // Clamped before dividing, so a press beyond the image picks the edge cell; x = 50 gives
    // column 3.
    k.CorrectorColumn = std::clamp(x, 0, k.IMGCorrector0.width() - 1) / 16;
    k.CorrectorRow = std::clamp(y, 0, k.IMGCorrector0.height() - 1) / (2 * h);
    DrawCorrector(e);
}

void ExchangeCorrectorCell(Editor& e) {
    ClampCorrectorCell(e);
    // The snapshot must come before the first swap, or undo would keep a half-exchanged cell.
    TakeUndoSnapshot(e);
    const int c = e.corrector.CorrectorColumn, h = CharHeightOf(e);
    Screen& s0 = e.picture.screen(0);
    Screen& s1 = e.picture.screen(1);
    // Pairs are swapped on every line, not just the first, so those stored lower in the cell stay
    // with their pixels. A second exchange restores the cell.
    for (int y = h * e.corrector.CorrectorRow; y < h * (e.corrector.CorrectorRow + 1); ++y) {
        std::swap(s0.pixel(c, y), s1.pixel(c, y));
        std::swap(s0.paper(c, y), s1.paper(c, y));
        std::swap(s0.ink(c, y), s1.ink(c, y));
    }
    e.tell(CellsChanged({8 * c, h * e.corrector.CorrectorRow, 8, h}));
    CloseUndoStep(e);
}

void ShowHideCorrector(Editor& e) {
    e.windows.Panel_Corrector = !e.windows.Panel_Corrector;
    e.corrector.frame.reset();
    if (!e.windows.Panel_Corrector) return;
    // Sized on each showing, because the char height may have changed while the corrector was
    // hidden.
    e.corrector.charPanelHeight = CorrectorCharPanelHeight(CharHeightOf(e));
    RefreshCorrectorImages(e, true);
    DrawCorrector(e);
}

}  // namespace glimmer

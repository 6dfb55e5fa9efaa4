#include "edit/clipboard.h"

#include <algorithm>

#include "model/picture_commands.h"
#include "render/renderer.h"

namespace glimmer {

namespace {

int CellRowCount(const Editor& e) {
    return kPictureHeight / e.picture.CharHeight;
}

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

void RemoveSelection(Editor& e) {
    e.selection.Active = false;
    RefreshCanvas(e, false);
}

void CopySelection(Editor& e, bool pointerOverCanvas) {
    SelectionState& s = e.selection;
    if (pointerOverCanvas && !s.Active) {
        const int cw = 8 * e.view.PixelScale;
        const int ch = e.picture.CharHeight * e.view.PixelScale;
        RefreshCanvas(e, false);
        s.Active = true;
        s.Dragging = true;
        // The last pointer point may come from another zoom; keep the cell on the picture.
        s.Left = s.AnchorCol = std::clamp(e.LastPointer.x / cw, 0, kByteColumns - 1);
        s.Top = s.AnchorRow = std::clamp(e.LastPointer.y / ch, 0, CellRowCount(e) - 1);
        s.Width = s.Height = 1;
    }
    ClipState& clip = e.clip;
    clip.ClipLeft = s.Left;
    clip.ClipTop = s.Top;
    clip.ClipWidth = s.Width;
    clip.ClipHeight = s.Height;
    clip.ClipPlanes = e.picture.planes;
}

void PasteClip(Editor& e, bool pointerOverCanvas) {
    TakeUndoSnapshot(e);
    if (!pointerOverCanvas) return;
    PasteClipAt(e, e.LastPointer);
}

void PasteClipAtLastCanvasCell(Editor& e) {
    TakeUndoSnapshot(e);
    PasteClipAt(e, e.LastCanvasPointer);
}

void PasteClipAt(Editor& e, Point at) {
    const int cw = 8 * e.view.PixelScale;
    const int h = e.picture.CharHeight;
    const int dc = at.x / cw;
    const int dr = at.y / (h * e.view.PixelScale);
    const ClipState& clip = e.clip;
    const int rows = CellRowCount(e);
    for (int i = 0; i < clip.ClipWidth; ++i) {
        const int sc = clip.ClipLeft + i, c = dc + i;
        if (c < 0 || c >= kByteColumns || sc < 0 || sc >= kByteColumns) continue;
        for (int j = 0; j < clip.ClipHeight; ++j) {
            const int r = dr + j;
            if (r < 0 || r >= rows) continue;
            for (int k = 0; k < h; ++k) {
                // The clip's rows are read in today's char height: after it grew, the
                // rectangle can reach past the last line of the copy, which has no source.
                const int sy = (clip.ClipTop + j) * h + k;
                if (sy < 0 || sy >= kPictureHeight) continue;
                CopyLine(clip.ClipPlanes, sc, sy, e.picture.planes, c, r * h + k);
            }
        }
    }
    ForgetLastPaintPosition(e);
    RefreshCanvas(e, true);
}

void DeleteSelection(Editor& e) {
    const SelectionState& s = e.selection;
    if (!s.Active) return;
    TakeUndoSnapshot(e);
    const ColourState& k = e.colours;
    static constexpr std::uint8_t kScreen0Byte[4] = {0, 0, 255, 255};
    static constexpr std::uint8_t kScreen1Byte[4] = {0, 255, 0, 255};
    const int entry = std::clamp(k.CurrentColorIndex, 0, 3);
    const int h = e.picture.CharHeight;
    // A selection made before the char height grew may reach below the picture.
    const int c0 = std::max(s.Left, 0), c1 = std::min(s.Left + s.Width, kByteColumns);
    const int y0 = std::max(s.Top * h, 0), y1 = std::min((s.Top + s.Height) * h, kPictureHeight);
    Screen& s0 = e.picture.screen(0);
    Screen& s1 = e.picture.screen(1);
    for (int c = c0; c < c1; ++c) {
        for (int y = y0; y < y1; ++y) {
            s0.setPair(c, y, k.Pap0, k.Ink0);
            s1.setPair(c, y, k.Pap1, k.Ink1);
            s0.pixel(c, y) = kScreen0Byte[entry];
            s1.pixel(c, y) = kScreen1Byte[entry];
        }
    }
    ForgetLastPaintPosition(e);
    RefreshCanvas(e, true);
}

}  // namespace glimmer

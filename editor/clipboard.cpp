#include "editor/clipboard.h"

#include <algorithm>

#include "edit/clipboard.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/selection_tool.h"

namespace glimmer {

namespace {

int CellRowCount(const Editor& e) {
    return kPictureHeight / e.picture.CharHeight;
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
        // The last pointer point may come from another zoom; keep the cell on the picture.
        SelectionToolOf(e).begin(e, std::clamp(e.LastPointer.x / cw, 0, kByteColumns - 1),
                                 std::clamp(e.LastPointer.y / ch, 0, CellRowCount(e) - 1));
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
    if (pointerOverCanvas) PasteClipAt(e, e.LastPointer);
    CloseUndoStep(e);
}

void PasteClipAtLastCanvasCell(Editor& e) {
    TakeUndoSnapshot(e);
    PasteClipAt(e, e.LastCanvasPointer);
    CloseUndoStep(e);
}

void PasteClipAt(Editor& e, Point at) {
    const int cw = 8 * e.view.PixelScale;
    const int h = e.picture.CharHeight;
    const int dc = at.x / cw;
    const int dr = at.y / (h * e.view.PixelScale);
    const ClipState& clip = e.clip;
    PasteCells(clip.ClipPlanes, {clip.ClipLeft, clip.ClipTop, clip.ClipWidth, clip.ClipHeight},
               e.picture.planes, dc, dr, h);
    ForgetLastPaintPosition(e);
    // Told as the whole picture: the canvas is drawn afresh, without the frame.
    e.tell(WholePictureChanged());
}

void DeleteSelection(Editor& e) {
    const SelectionState& s = e.selection;
    if (!s.Active) return;
    TakeUndoSnapshot(e);
    const ColourState& k = e.colours;
    const int entry = std::clamp(k.CurrentColorIndex, 0, 3);
    const int h = e.picture.CharHeight;
    // A selection made before the char height grew may reach below the picture.
    const int c0 = std::max(s.Left, 0), c1 = std::min(s.Left + s.Width, kByteColumns);
    const int y0 = std::max(s.Top * h, 0), y1 = std::min((s.Top + s.Height) * h, kPictureHeight);
    FillCellsSolid(e.picture.planes, c0, c1, y0, y1, k, entry);
    ForgetLastPaintPosition(e);
    // Told as the whole picture: the canvas is drawn afresh, without the frame.
    e.tell(WholePictureChanged());
    CloseUndoStep(e);
}

}  // namespace glimmer

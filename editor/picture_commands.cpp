#include "editor/picture_commands.h"

#include "editor/corrector.h"
#include "editor/paint_pixels.h"
#include "editor/palette_controller.h"
#include "editor/refresh.h"
#include "editor/zoom.h"

namespace glimmer {

namespace {

// After a step went back or forward: the border it changed, and the change told.
void ShowUndoEffect(Editor& e, const std::optional<UndoEffect>& done, bool shown) {
    if (!done) {
        // Nothing to go to, but an open step may have closed.
        e.tell(HistoryMoved());
        return;
    }
    ForgetLastPaintPosition(e);
    if (done->borderChanged) {
        SelectBorder(e, done->border.column, done->border.row);
    }
    PictureChange change;
    if (!done->area.empty()) change = CellsChanged(done->area);
    change.charHeight = done->charHeightChanged;
    change.border = done->borderChanged;
    change.history = true;
    // Shown, the buffers hold the picture as it was before the step. Otherwise they
    // hold some other picture, and only where that is the picture now does drawing
    // the step's area alone suffice.
    change.before = shown ? &e.buffers.renderedPlanes : &e.picture.planes;
    e.tell(change);
}

}  // namespace

void TakeUndoSnapshot(Editor& e) {
    e.beginStep();
    BeginMixStroke(e);
}

void CloseUndoStep(Editor& e) {
    e.closeStep();
    EndMixStroke(e);
}

void Undo(Editor& e) {
    // A stroke undone under the button holds nothing more: its planes are gone.
    EndMixStroke(e);
    const bool shown = BuffersShowPicture(e);
    ShowUndoEffect(e, e.undoHistory.undo(e.picture, UndoBorderOf(e.border)), shown);
}

void Redo(Editor& e) {
    EndMixStroke(e);
    const bool shown = BuffersShowPicture(e);
    ShowUndoEffect(e, e.undoHistory.redo(e.picture, UndoBorderOf(e.border)), shown);
}

bool CanUndo(const Editor& e) {
    return e.undoHistory.canUndo();
}

bool CanRedo(const Editor& e) {
    return e.undoHistory.canRedo();
}

void SettleUndoHistory(Editor& e) {
    if (!e.undoHistory.isOpen()) return;
    bool held = false;
    e.tools.forEach([&held](const CanvasTool& t) { held = held || t.holdsUndoStep(); });
    if (!held) e.closeStep();
}

void ClearUndoHistory(Editor& e) {
    e.clearHistory();
}

void NewPicture(Editor& e, int charHeight) {
    if (!IsValidCharHeight(charHeight)) return;
    e.picture.CharHeight = static_cast<std::uint8_t>(charHeight);
    SetZoom(e, 1);
    ClearPicture(e.picture);
    ForgetLastPaintPosition(e);
    // The selection belongs to the picture dropped; its frame goes with the refresh.
    e.selection.Active = false;
    e.tell(WholePictureChanged(true));
    ClearUndoHistory(e);
}

void ChangeCharHeight(Editor& e, int charHeight) {
    if (!IsValidCharHeight(charHeight)) return;
    TakeUndoSnapshot(e);
    e.picture.CharHeight = static_cast<std::uint8_t>(charHeight);
    SetZoom(e, 1);
    ForgetLastPaintPosition(e);
    PictureChange change;
    change.charHeight = true;
    e.tell(change);
    CloseUndoStep(e);
}

}  // namespace glimmer

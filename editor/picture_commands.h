// Whole-picture commands: New, Change char size, and the undo history's commands.
#pragma once

#include "editor/editor.h"

namespace glimmer {

// The one call every command that changes the picture (planes, char height or border)
// makes just before it does: it begins a new undo step. What the command changes from
// here on, over as many events as it lasts, is that one step. See undo_history.h.
void TakeUndoSnapshot(Editor& e);
// The end of the change TakeUndoSnapshot began: its step closes here, where the change
// is made, so that the menu shows at once what undo and redo would do. A command that
// lasts one event ends it before it returns; a stroke at the release.
void CloseUndoStep(Editor& e);
// Ctrl+Z and "Undo (CTRL+Z)": take back one step, and refresh what it changed.
void Undo(Editor& e);
// Ctrl+Y, Ctrl+Shift+Z and "Redo (CTRL+Y)": do again the step undone last.
void Redo(Editor& e);
bool CanUndo(const Editor& e);
bool CanRedo(const Editor& e);
// Close the open step unless a stroke still goes on.
void SettleUndoHistory(Editor& e);
// Forget every step: the picture as it is now is where undo stops, and the saved place.
void ClearUndoHistory(Editor& e);

// "New": an empty picture of char height h at zoom 1, no selection, and the undo
// history started afresh with it as the saved place.
void NewPicture(Editor& e, int charHeight);
// "Change char size": the same planes read with cells of height h.
void ChangeCharHeight(Editor& e, int charHeight);

// Anything that changes the planes, or what painting writes, forgets the last painted
// point, so that the next click always paints.
inline void ForgetLastPaintPosition(Editor& e) {
    e.LastPaintPosition.Ax = -1;
}

}  // namespace glimmer

// Whole-picture commands: New, Change char size, and the one-level undo.
#pragma once

#include "editor/editor.h"

namespace glimmer {

void TakeUndoSnapshot(Editor& e);
// Exchange the planes with the undo copy and refresh; two swaps give back the picture.
void UndoSwap(Editor& e);
// "New": an empty picture of char height h at zoom 1.
void NewPicture(Editor& e, int charHeight);
// "Change char size": the same planes read with cells of height h.
void ChangeCharHeight(Editor& e, int charHeight);

// Anything that changes the planes, or what painting writes, forgets the last painted
// point, so that the next click always paints.
inline void ForgetLastPaintPosition(Editor& e) {
    e.LastPaintPosition.Ax = -1;
}

}  // namespace glimmer

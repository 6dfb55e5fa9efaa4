// The selection's commands and the editor's own clipboard: a private copy of the whole
// picture, never the system clipboard.
#pragma once

#include "model/editor.h"

namespace glimmer {

// End the selection and wipe its frame; the rectangle is kept for the transforms.
void RemoveSelection(Editor& e);

// Remember the selection rectangle and the whole picture. With no active selection and
// the pointer over the editing canvas, the cell under the pointer is selected first.
// Only the shell knows where the system pointer is, so it says.
void CopySelection(Editor& e, bool pointerOverCanvas);

// Paste the copied rectangle with its top-left cell at the cell under the last pointer
// position, replacing pixels and pairs of both screens; the undo copy is taken first
// even when the pointer is elsewhere and nothing is pasted.
void PasteClip(Editor& e, bool pointerOverCanvas);
// The menu item: the pointer is on the menu, so it pastes at the cell that was last
// under the pointer on the canvas, with the snapshot first.
void PasteClipAtLastCanvasCell(Editor& e);
// The clip with its top-left cell at the cell of canvas point `at`, no snapshot.
void PasteClipAt(Editor& e, Point at);

// Fill the selected cells with the current char palette entry as a solid colour.
void DeleteSelection(Editor& e);

}  // namespace glimmer

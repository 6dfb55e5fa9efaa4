#include "editor/transforms.h"

#include "editor/picture_commands.h"

namespace glimmer {

namespace {

// Every transform: the undo copy, the scratch copy, the moves, the refresh. Nothing
// outside the changed area moves, so only that area is rendered again.
void Transform(Editor& e, void (*moves)(const Planes&, Picture&, const CellRect&)) {
    TakeUndoSnapshot(e);
    e.TransformScratch = e.picture.planes;
    const SelectionState& s = e.selection;
    const CellRect r = CellsInPicture(s.Left, s.Top, s.Width, s.Height, e.picture.CharHeight);
    if (r.width > 0 && r.height > 0) moves(e.TransformScratch, e.picture, r);
    ForgetLastPaintPosition(e);
    PictureChange change = CellsChanged(TransformedArea(r, e.picture.CharHeight));
    change.before = &e.TransformScratch;
    e.tell(change);
    CloseUndoStep(e);
}

}  // namespace

void FlipHorizontal(Editor& e) {
    Transform(e, FlipHorizontal);
}

void FlipVertical(Editor& e) {
    Transform(e, FlipVertical);
}

void Rotate90cw(Editor& e) {
    Transform(e, Rotate90cw);
}

void RotatePixelsRight(Editor& e) {
    Transform(e, RotatePixelsRight);
}

void RotatePixelsLeft(Editor& e) {
    Transform(e, RotatePixelsLeft);
}

void RotatePixelsUp(Editor& e) {
    Transform(e, RotatePixelsUp);
}

void RotatePixelsDown(Editor& e) {
    Transform(e, RotatePixelsDown);
}

}  // namespace glimmer

#include "editor/picture_commands.h"

#include <utility>

#include "editor/refresh.h"
#include "editor/zoom.h"

namespace glimmer {

void TakeUndoSnapshot(Editor& e) {
    e.UndoSnapshot = e.picture.planes;
}

void UndoSwap(Editor& e) {
    std::swap(e.picture.planes, e.UndoSnapshot);
    ForgetLastPaintPosition(e);
    RefreshCanvas(e, true);
}

void NewPicture(Editor& e, int charHeight) {
    if (!IsValidCharHeight(charHeight)) return;
    e.picture.CharHeight = static_cast<std::uint8_t>(charHeight);
    SetZoom(e, 1);
    ClearPicture(e.picture);
    ForgetLastPaintPosition(e);
    RefreshCanvas(e, true);
}

void ChangeCharHeight(Editor& e, int charHeight) {
    if (!IsValidCharHeight(charHeight)) return;
    e.picture.CharHeight = static_cast<std::uint8_t>(charHeight);
    SetZoom(e, 1);
    ForgetLastPaintPosition(e);
    RefreshCanvas(e, true);
}

}  // namespace glimmer

// The Edit menu: the selection's commands, the clipboard and the transforms.
#include <QApplication>

#include "app/Unit1.h"
#include "edit/clipboard.h"
#include "edit/transforms.h"
#include "ui/panel.h"

namespace glimmer {

// Ties the Edit menu's items to handlers by item name and passes each command to the core with the
// form's editor. Most handlers are plain forwards; copying also passes whether the pointer is over
// the canvas, while the menu's paste takes no pointer at all. The keyboard commands run these same
// handlers, so a change here alters the matching keys too, except for paste, which has its own
// call there.
void TForm1::bindEditMenu() {
    bindMenuItem("Removeselection1", &TForm1::Removeselection1Click);
    bindMenuItem("Copy1", &TForm1::Copy1Click);
    bindMenuItem("Paste1", &TForm1::Paste1Click);
    bindMenuItem("DeleteDEL1", &TForm1::DeleteDEL1Click);
    bindMenuItem("FlipHorizontal1", &TForm1::FlipHorizontal1Click);
    bindMenuItem("FlipVertical1", &TForm1::FlipVertical1Click);
    bindMenuItem("Rotate90cw1", &TForm1::Rotate90cw1Click);
    bindMenuItem("Rotatepixelsright1", &TForm1::Rotatepixelsright1Click);
    bindMenuItem("RotatepixelsLeft1", &TForm1::RotatepixelsLeft1Click);
    bindMenuItem("RotatepixelsUp1", &TForm1::RotatepixelsUp1Click);
    bindMenuItem("RotatepixelsDown1", &TForm1::RotatepixelsDown1Click);
}

bool TForm1::pointerOverCanvas() const {
    const QWidget* under = QApplication::widgetAt(platform_.pointerPos());
    // widgetAt gives null where the application has no widget, hence the first test. isAncestorOf
    // is false for the panel itself, so the panel is compared separately.
    return under && (under == Panel_EditPicture || Panel_EditPicture->isAncestorOf(under));
}

void TForm1::Removeselection1Click() {
    RemoveSelection(*editor_);
}
void TForm1::Copy1Click() {
    CopySelection(*editor_, pointerOverCanvas());
}
void TForm1::Paste1Click() {
    PasteClipAtLastCanvasCell(*editor_);
}
void TForm1::DeleteDEL1Click() {
    DeleteSelection(*editor_);
}
void TForm1::FlipHorizontal1Click() {
    FlipHorizontal(*editor_);
}
void TForm1::FlipVertical1Click() {
    FlipVertical(*editor_);
}
void TForm1::Rotate90cw1Click() {
    Rotate90cw(*editor_);
}
void TForm1::Rotatepixelsright1Click() {
    RotatePixelsRight(*editor_);
}
void TForm1::RotatepixelsLeft1Click() {
    RotatePixelsLeft(*editor_);
}
void TForm1::RotatepixelsUp1Click() {
    RotatePixelsUp(*editor_);
}
void TForm1::RotatepixelsDown1Click() {
    RotatePixelsDown(*editor_);
}

}  // namespace glimmer

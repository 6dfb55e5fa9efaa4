// The form's handlers. Each hands its event to the core or to the window it belongs
// to; `bind` runs them in the guard and brings the widgets in line afterwards.
#include <QApplication>

#include "app/Unit1.h"
#include "app/bmp_export_panel.h"
#include "app/mouse_input.h"
#include "app/picture_window.h"
#include "app/system_clipboard.h"
#include "editor/clipboard.h"
#include "editor/corrector.h"
#include "editor/gradient_palette.h"
#include "editor/palette_controller.h"
#include "editor/picture_commands.h"
#include "editor/preview.h"
#include "editor/refresh.h"
#include "editor/timer.h"
#include "editor/toggles.h"
#include "editor/transforms.h"
#include "editor/zoom.h"
#include "ui/panel.h"
#include "ui/platform.h"

namespace glimmer {

namespace {

// A click paints without a move: the zoom preview shows it at once, as it follows
// every move.
void PressCanvas(Editor& e, Point p, Buttons held) {
    // The press goes to the core first, so the zoom preview is updated after any change it made to
    // the picture.
    CanvasMouseDown(e, p.x, p.y, held);
    UpdateZoomPreview(e, p);
}

void MoveOverCanvas(Editor& e, Point p, Buttons held) {
    CanvasMouseMove(e, p.x, p.y, held);
    UpdateZoomPreview(e, p);
}

}  // namespace

bool TForm1::pointerOverCanvas() const {
    // widgetAt finds the topmost widget at a screen position, so an unrelated widget lying over
    // the canvas makes the answer false.
    const QWidget* under = QApplication::widgetAt(platform_.pointerPos());
    const QWidget* panel = picture_->Panel_EditPicture;
    // isAncestorOf does not count a widget as its own ancestor, so the panel needs the separate
    // comparison; null means no widget of this application is there.
    return under && (under == panel || panel->isAncestorOf(under));
}

// Picture window and canvas
void TForm1::Image6Click() {
    picture_->toggleMaximise(*editor_);
}
void TForm1::Editor_IMG_MGSFullMouseDown(QMouseEvent* event) {
    // Canvas events are converted with PixelOf, while the palettes and previews use PointOf. Keep
    // the two apart when adding a handler.
    PressCanvas(*editor_, PixelOf(event), ButtonsOf(event));
}
void TForm1::Editor_IMG_MGSFullMouseMove(QMouseEvent* event) {
    MoveOverCanvas(*editor_, PixelOf(event), ButtonsOf(event));
}
void TForm1::Editor_IMG_MGSFullMouseUp(QMouseEvent*) {
    // The release passes neither position nor button, so the core has to finish the action from
    // what the editor already holds.
    CanvasMouseUp(*editor_);
}

// Palette windows
void TForm1::Img_Palette_fullMouseDown(QMouseEvent* event) {
    PickFullPalette(*editor_, PointOf(event).x, PointOf(event).y);
}
void TForm1::IMG_INK0MouseDon(QMouseEvent* event) {
    // The strip named INK0 sets Pap0. All four strips swap INK and PAP like this within the same
    // screen number, so making the names agree would send colours to the wrong field.
    PickStrip(*editor_, PaletteStrip::Pap0, PointOf(event).x);
}
void TForm1::IMG_PAP0MouseDown(QMouseEvent* event) {
    PickStrip(*editor_, PaletteStrip::Ink0, PointOf(event).x);
}
void TForm1::IMG_INK1MouseDown(QMouseEvent* event) {
    PickStrip(*editor_, PaletteStrip::Pap1, PointOf(event).x);
}
void TForm1::IMG_PAP1MouseDown(QMouseEvent* event) {
    PickStrip(*editor_, PaletteStrip::Ink1, PointOf(event).x);
}
void TForm1::PalZX_i0Click() {
    // The second argument is 0 for the i buttons and 1 for the p buttons, for either screen.
    ChooseScreen0(*editor_, 0);
}
void TForm1::PalZX_p0Click() {
    ChooseScreen0(*editor_, 1);
}
void TForm1::PalZX_i1Click() {
    ChooseScreen1(*editor_, 0);
}
void TForm1::PalZX_p1Click() {
    ChooseScreen1(*editor_, 1);
}
void TForm1::Img_Palette_BorderMouseDown(QMouseEvent* event) {
    PickBorder(*editor_, PointOf(event).x, PointOf(event).y);
}
void TForm1::Image_PaletteGradientMouseDown(QMouseEvent* event) {
    GradientPaletteMouseDown(*editor_, PointOf(event).x, PointOf(event).y);
}

// Corrector, preview windows, BMP export panel
void TForm1::Image16Click() {
    // Closing only clears the flag in the editor's window state; no widget is touched here.
    editor_->windows.Panel_Corrector = false;
}
void TForm1::IMGCorrector0MouseDown(QMouseEvent* event) {
    ChooseCorrectorCell(*editor_, PointOf(event).x, PointOf(event).y);
}
void TForm1::Button1Click() {
    ExchangeCorrectorCell(*editor_);
}
void TForm1::Editor_IMG_PreviewMouseMove(QMouseEvent* event) {
    PreviewMouseMove(*editor_, PointOf(event).x, PointOf(event).y);
}
void TForm1::Editor_IMG_PreviewMouseDown(QMouseEvent*) {
    // No position is passed on, unlike for a move over the preview, so the press can only act on
    // what the editor already knows.
    PreviewMouseDown(*editor_);
}
void TForm1::PanelBorderPreviewMouseMove(QMouseEvent*) {
    PreviewBorderMouseMove(*editor_);
}
void TForm1::Button4Click() {
    // The size is read from the panel at the moment of the click. This handler does not clear the
    // panel's flag itself; Button5Click does that.
    fileMenu_->exportBmp(*editor_, bmpExport_->chosenSize());
}
void TForm1::Button5Click() {
    editor_->windows.Panel_ExportToBmp = false;
}

// Timers
void TForm1::Timer1Timer() {
    // The form keeps no count between ticks; both timers simply hand the editor to the core.
    Timer1Tick(*editor_);
}
void TForm1::Timer_GradPalTimer() {
    GradientBlinkTick(*editor_);
}

}  // namespace glimmer

// The form's handlers. Each hands its event to the core or to the window it belongs
// to; `bind` runs them in the guard and brings the widgets in line afterwards.
#include <QApplication>

#include "app/bmp_export_panel.h"
#include "app/main_window.h"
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
    // The canvas handler runs first, so the zoom preview is updated after the press has been dealt
    // with.
    CanvasMouseDown(e, p.x, p.y, held);
    UpdateZoomPreview(e, p);
}

void MoveOverCanvas(Editor& e, Point p, Buttons held) {
    CanvasMouseMove(e, p.x, p.y, held);
    UpdateZoomPreview(e, p);
}

}  // namespace

// Asks Qt for the topmost widget at the pointer's screen position. That is null when the pointer
// is over no widget of this program, and the answer is then false. isAncestorOf does not count a
// widget as its own ancestor, hence the separate comparison with the panel itself. Another window
// of the program lying over the canvas makes the answer false too.
bool MainWindow::pointerOverCanvas() const {
    const QWidget* under = QApplication::widgetAt(platform_.pointerPos());
    const QWidget* panel = picture_->Panel_EditPicture;
    return under && (under == panel || panel->isAncestorOf(under));
}

// Picture window and canvas
void MainWindow::toggleMaximisePicture() {
    picture_->toggleMaximise(*editor_);
}
void MainWindow::canvasPressed(QMouseEvent* event) {
    // Takes the pixel rounded down, not the nearest point: at x = 7.6 the pointer is still on
    // pixel 7, where PointOf would give 8.
    PressCanvas(*editor_, PixelOf(event), ButtonsOf(event));
}
void MainWindow::canvasMoved(QMouseEvent* event) {
    // ButtonsOf reads the buttons held during the event, which is what a move needs: Qt names no
    // single button as the cause of a move.
    MoveOverCanvas(*editor_, PixelOf(event), ButtonsOf(event));
}
void MainWindow::canvasReleased(QMouseEvent*) {
    CanvasMouseUp(*editor_);
}

// Palette windows
void MainWindow::fullPalettePressed(QMouseEvent* event) {
    PickFullPalette(*editor_, PointOf(event).x, PointOf(event).y);
}
void MainWindow::paper0StripPressed(QMouseEvent* event) {
    // A strip is chosen from by x alone; the height of the press within it makes no difference.
    PickStrip(*editor_, PaletteStrip::Pap0, PointOf(event).x);
}
void MainWindow::ink0StripPressed(QMouseEvent* event) {
    PickStrip(*editor_, PaletteStrip::Ink0, PointOf(event).x);
}
void MainWindow::paper1StripPressed(QMouseEvent* event) {
    PickStrip(*editor_, PaletteStrip::Pap1, PointOf(event).x);
}
void MainWindow::ink1StripPressed(QMouseEvent* event) {
    PickStrip(*editor_, PaletteStrip::Ink1, PointOf(event).x);
}
void MainWindow::chooseScreen0Paper() {
    // The second argument tells the two rows of a screen apart: 0 for paper, 1 for ink. The Screen
    // 1 handlers use the same numbers.
    ChooseScreen0(*editor_, 0);
}
void MainWindow::chooseScreen0Ink() {
    ChooseScreen0(*editor_, 1);
}
void MainWindow::chooseScreen1Paper() {
    ChooseScreen1(*editor_, 0);
}
void MainWindow::chooseScreen1Ink() {
    ChooseScreen1(*editor_, 1);
}
void MainWindow::borderPalettePressed(QMouseEvent* event) {
    PickBorder(*editor_, PointOf(event).x, PointOf(event).y);
}
void MainWindow::gradientPalettePressed(QMouseEvent* event) {
    GradientPaletteMouseDown(*editor_, PointOf(event).x, PointOf(event).y);
}

// Corrector, preview windows, BMP export panel
void MainWindow::closeCorrector() {
    // Only the editor's flag changes here. The window itself follows when the widgets are brought
    // in line after the handler, so hiding it directly is not needed.
    editor_->windows.Panel_Corrector = false;
}
void MainWindow::correctorPressed(QMouseEvent* event) {
    // Both corrector images are bound to this handler, and only the point is passed on, not which
    // image was pressed.
    ChooseCorrectorCell(*editor_, PointOf(event).x, PointOf(event).y);
}
void MainWindow::exchangeCorrectorCell() {
    ExchangeCorrectorCell(*editor_);
}
void MainWindow::previewMoved(QMouseEvent* event) {
    PreviewMouseMove(*editor_, PointOf(event).x, PointOf(event).y);
}
void MainWindow::previewPressed(QMouseEvent*) {
    // No point is passed, unlike in previewMoved: the core has only the editor's own state to go
    // by.
    PreviewMouseDown(*editor_);
}
void MainWindow::previewBorderMoved(QMouseEvent*) {
    PreviewBorderMouseMove(*editor_);
}
void MainWindow::exportBmpFromPanel() {
    // The size is read from the panel's buttons at the moment of export; the editor is not asked
    // for it.
    fileMenu_->exportBmp(*editor_, bmpExport_->chosenSize());
}
void MainWindow::closeBmpExport() {
    editor_->windows.Panel_ExportToBmp = false;
}

// Timers
void MainWindow::timerTick() {
    Timer1Tick(*editor_);
}
void MainWindow::gradientBlinkTick() {
    GradientBlinkTick(*editor_);
}

}  // namespace glimmer

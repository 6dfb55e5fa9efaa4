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

void ZoomTo(Editor& e, int level) {
    SetZoom(e, level);
    RefreshCanvas(e, true);
}

// A click paints without a move: the zoom preview shows it at once, as it follows
// every move.
void PressCanvas(Editor& e, Point p, Buttons held) {
    CanvasMouseDown(e, p.x, p.y, held);
    UpdateZoomPreview(e, p);
}

void MoveOverCanvas(Editor& e, Point p, Buttons held) {
    CanvasMouseMove(e, p.x, p.y, held);
    UpdateZoomPreview(e, p);
}

}  // namespace

bool TForm1::pointerOverCanvas() const {
    const QWidget* under = QApplication::widgetAt(platform_.pointerPos());
    const QWidget* panel = picture_->Panel_EditPicture;
    return under && (under == panel || panel->isAncestorOf(under));
}

// File
void TForm1::N8x8StandartGigascreen1Click() {
    if (!maybeSave()) return;
    NewPicture(*editor_, 8);
    pictureNamed({});
}
void TForm1::N4x81Click() {
    if (!maybeSave()) return;
    NewPicture(*editor_, 4);
    pictureNamed({});
}
void TForm1::N3x81Click() {
    if (!maybeSave()) return;
    NewPicture(*editor_, 2);
    pictureNamed({});
}
void TForm1::N1x81Click() {
    if (!maybeSave()) return;
    NewPicture(*editor_, 1);
    pictureNamed({});
}
void TForm1::Convertto8x8Click() {
    ChangeCharHeight(*editor_, 8);
}
void TForm1::Convertto8x4Click() {
    ChangeCharHeight(*editor_, 4);
}
void TForm1::Convertto8x2Click() {
    ChangeCharHeight(*editor_, 2);
}
void TForm1::Convertto8x1Click() {
    ChangeCharHeight(*editor_, 1);
}
// Open and every import ask about unsaved work first. Open starts the undo history
// afresh at the file's picture; an import is one undoable step.
void TForm1::Open1Click() {
    if (!maybeSave()) return;
    if (const auto path = fileMenu_->openMgs(*editor_)) pictureOpened(*path, true);
}
void TForm1::Save1Click() {
    saveAs();
}
void TForm1::Importfromimg2Click() {
    if (!maybeSave()) return;
    if (const auto path = fileMenu_->ImportZxScreenFile(*editor_, false, ZxScreenKind::IMG))
        pictureOpened(*path, false);
}
void TForm1::Importfromimg1Click() {
    if (!maybeSave()) return;
    if (const auto path = fileMenu_->ImportZxScreenFile(*editor_, true, ZxScreenKind::IMG))
        pictureOpened(*path, false);
}
void TForm1::Importfromscr1Click() {
    if (!maybeSave()) return;
    if (const auto path = fileMenu_->ImportZxScreenFile(*editor_, false, ZxScreenKind::SCR))
        pictureOpened(*path, false);
}
void TForm1::Importfromscr2Click() {
    if (!maybeSave()) return;
    if (const auto path = fileMenu_->ImportZxScreenFile(*editor_, true, ZxScreenKind::SCR))
        pictureOpened(*path, false);
}
void TForm1::Importfrommg1mg2mg4mg81Click() {
    if (!maybeSave()) return;
    if (const auto path = fileMenu_->importMg(*editor_)) pictureOpened(*path, false);
}
void TForm1::Exporttoimg2Click() {
    fileMenu_->exportImg(*editor_);
}
void TForm1::Exporttomg01Click() {
    fileMenu_->exportMg(*editor_, QStringLiteral("*.mg1|*.mg1"), ".mg1");
}
void TForm1::Exporttomg11Click() {
    fileMenu_->exportMg(*editor_, QStringLiteral("*.mg2|*.mg2"), ".mg2");
}
void TForm1::Exporttomg21Click() {
    fileMenu_->exportMg(*editor_, QStringLiteral("*.mg4|*.mg4"), ".mg4");
}
void TForm1::Exporttomg81Click() {
    fileMenu_->exportMg(*editor_, QStringLiteral("*.mg8|*.mg8"), ".mg8");
}
void TForm1::ExporttoBMP1Click() {
    bmpExport_->open(*editor_);
}
void TForm1::PreviewonZX1Click() {
    fileMenu_->previewOnZx(*editor_);
}
void TForm1::ExporttoSNA1Click() {
    fileMenu_->exportZx(*editor_, ZxFileKind::Sna);
}
void TForm1::ExporttoZ801Click() {
    fileMenu_->exportZx(*editor_, ZxFileKind::Z80);
}
void TForm1::ExporttoTAP1Click() {
    fileMenu_->exportZx(*editor_, ZxFileKind::Tap);
}
void TForm1::ExporttoSCR1Click() {
    fileMenu_->exportZx(*editor_, ZxFileKind::Scr);
}
void TForm1::ExporttoASM1Click() {
    fileMenu_->exportAsm(*editor_);
}
void TForm1::ExporttoH1Click() {
    fileMenu_->exportCHeader(*editor_);
}

// Edit
void TForm1::Undo1Click() {
    Undo(*editor_);
}
void TForm1::Redo1Click() {
    Redo(*editor_);
}
void TForm1::Removeselection1Click() {
    RemoveSelection(*editor_);
}
void TForm1::Copy1Click() {
    CopySelection(*editor_, pointerOverCanvas());
    // The editor keeps its own copy; other programs get the cells as shown.
    PutClipOnSystemClipboard(*editor_);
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

// Color Corrector
void TForm1::ShowHide1Click() {
    ShowHideCorrector(*editor_);
}

// Tool bar
void TForm1::KEY_Zoom1_1MouseDown() {
    ZoomTo(*editor_, 1);
}
void TForm1::KEY_Zoom2_1MouseDown() {
    ZoomTo(*editor_, 2);
}
void TForm1::Image12MouseDown() {
    ZoomTo(*editor_, 3);
}
void TForm1::Image13MouseDown() {
    ZoomTo(*editor_, 4);
}
void TForm1::Key_GridMouseDown() {
    ToggleCharGrid(*editor_);
}
void TForm1::Key_zGridMouseDown() {
    TogglePixelGrid(*editor_);
}
void TForm1::KEY_PaletteMouseDown() {
    ToggleFullPaletteWindow(*editor_);
}
void TForm1::KEY_BorderPaletteMouseDown() {
    ToggleBorderPaletteWindow(*editor_);
}
void TForm1::KEY_PreviewMouseDown() {
    TogglePreviewWindow();
}
void TForm1::Image14MouseDown() {
    ToggleZoomPreviewWindow();
}
void TForm1::KEY_EditMode_PIXMouseDown() {
    TogglePixFlag(*editor_);
}
void TForm1::KEY_EditMode_RGBMouseDown() {
    ToggleRgbFlag(*editor_);
}
void TForm1::Key_Instrument_PaintMouseDown() {
    SetTool(*editor_, Tool::Pencil);
}
void TForm1::Key_Instrument_LineMouseDown() {
    SetTool(*editor_, Tool::Line);
}
void TForm1::Key_Instrument_FillCharMouseDown() {
    SetTool(*editor_, Tool::FillChar);
}
void TForm1::Key_Instrument_SelectMouseDown() {
    SetTool(*editor_, Tool::Selection);
}

// Picture window and canvas
void TForm1::Image6Click() {
    picture_->toggleMaximise(*editor_);
}
void TForm1::Editor_IMG_MGSFullMouseDown(QMouseEvent* event) {
    PressCanvas(*editor_, PixelOf(event), ButtonsOf(event));
}
void TForm1::Editor_IMG_MGSFullMouseMove(QMouseEvent* event) {
    MoveOverCanvas(*editor_, PixelOf(event), ButtonsOf(event));
}
void TForm1::Editor_IMG_MGSFullMouseUp(QMouseEvent*) {
    CanvasMouseUp(*editor_);
}

// Palette windows
void TForm1::Img_Palette_fullMouseDown(QMouseEvent* event) {
    PickFullPalette(*editor_, PointOf(event).x, PointOf(event).y);
}
void TForm1::IMG_INK0MouseDon(QMouseEvent* event) {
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
void TForm1::Pal4Color0Click() {
    SelectCharPaletteEntry(*editor_, 0);
}
void TForm1::Pal4Color1Click() {
    SelectCharPaletteEntry(*editor_, 1);
}
void TForm1::Pal4Color2Click() {
    SelectCharPaletteEntry(*editor_, 2);
}
void TForm1::Pal4Color3Click() {
    SelectCharPaletteEntry(*editor_, 3);
}
void TForm1::Img_Palette_BorderMouseDown(QMouseEvent* event) {
    PickBorder(*editor_, PointOf(event).x, PointOf(event).y);
}
void TForm1::Image_PaletteGradientMouseDown(QMouseEvent* event) {
    GradientPaletteMouseDown(*editor_, PointOf(event).x, PointOf(event).y);
}

// Corrector, preview windows, BMP export panel
void TForm1::Image16Click() {
    editor_->windows.Panel_Corrector = false;
}
void TForm1::IMGCorrector0MouseDown(QMouseEvent* event) {
    ChooseCorrectorCell(*editor_, PointOf(event).x, PointOf(event).y);
}
void TForm1::Button1Click() {
    ExchangeCorrectorCell(*editor_);
}
void TForm1::TogglePreviewWindow() {
    glimmer::TogglePreviewWindow(*editor_);
}
void TForm1::ToggleZoomPreviewWindow() {
    glimmer::ToggleZoomPreviewWindow(*editor_);
}
void TForm1::Editor_IMG_PreviewMouseMove(QMouseEvent* event) {
    PreviewMouseMove(*editor_, PointOf(event).x, PointOf(event).y);
}
void TForm1::Editor_IMG_PreviewMouseDown(QMouseEvent*) {
    PreviewMouseDown(*editor_);
}
void TForm1::PanelBorderPreviewMouseMove(QMouseEvent*) {
    PreviewBorderMouseMove(*editor_);
}
void TForm1::Button4Click() {
    fileMenu_->exportBmp(*editor_, bmpExport_->chosenSize());
}
void TForm1::Button5Click() {
    editor_->windows.Panel_ExportToBmp = false;
}

// Timers
void TForm1::Timer1Timer() {
    Timer1Tick(*editor_);
}
void TForm1::Timer_GradPalTimer() {
    GradientBlinkTick(*editor_);
}

}  // namespace glimmer

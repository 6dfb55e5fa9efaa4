// Every connection from a widget, a timer or a window to a handler of the form. Each
// goes through `bind`, so each handler runs in the guard: whatever it throws is shown
// in a message box, and the widgets follow the editor afterwards.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <type_traits>

#include "app/Unit1.h"
#include "app/bmp_export_panel.h"
#include "app/canvas_navigation.h"
#include "app/border_palette_window.h"
#include "app/convert_window.h"
#include "app/corrector_window.h"
#include "app/full_palette_window.h"
#include "app/main_menu.h"
#include "app/picture_window.h"
#include "app/png_export_panel.h"
#include "app/preview_window.h"
#include "app/tool_bar.h"
#include "app/zoom_preview_window.h"
#include "ui/CapPanel.h"
#include "ui/bevel_button.h"
#include "ui/canvas_widget.h"
#include "ui/icon_label.h"
#include "ui/image_view.h"
#include "ui/panel.h"
#include "ui/platform.h"

namespace glimmer {

// Connects a signal to a member function of the form or to a lambda that takes the form as its
// first parameter. The template is defined in this source file, so it can be used only here and
// has to stand before its first use.
template <typename Sender, typename Signal, typename Handler>
void TForm1::bind(Sender* sender, Signal signal, Handler handler) {
    // The choice is made at compile time. A handler callable with the form alone takes the first
    // branch, and whatever the signal carries is dropped: the bool of QAction::triggered never
    // reaches a menu handler. The test uses a const Handler because the copy held in the lambda is
    // const.
    if constexpr (std::is_invocable_v<const Handler&, TForm1&>) {
        // Passing this as the context ends the connection when the form is destroyed, so no
        // handler is called on a dead form.
        connect(sender, signal, this, [this, handler] { guarded([&] { std::invoke(handler, *this); }); });
    } else {
        // Here the signal's single value, such as a QMouseEvent pointer or a scroll position, is
        // passed on after the form.
        connect(sender, signal, this,
                [this, handler](auto argument) { guarded([&] { std::invoke(handler, *this, argument); }); });
    }
}

namespace {

using Handler = void (TForm1::*)();
using MouseHandler = void (TForm1::*)(QMouseEvent*);

// Pairs the name under which the menu knows an item with a handler that takes no argument.
struct MenuBinding {
    const char* item;
    Handler handler;
};

// Each name must match an item of the menu exactly. A row given twice would connect its handler
// twice, and one click would run it twice.
constexpr MenuBinding kMenuBindings[] = {
    {"N8x8StandartGigascreen1", &TForm1::N8x8StandartGigascreen1Click},
    {"N4x81", &TForm1::N4x81Click},
    {"N3x81", &TForm1::N3x81Click},
    {"N1x81", &TForm1::N1x81Click},
    {"Convertto8x8", &TForm1::Convertto8x8Click},
    {"Convertto8x4", &TForm1::Convertto8x4Click},
    {"Convertto8x2", &TForm1::Convertto8x2Click},
    {"Convertto8x1", &TForm1::Convertto8x1Click},
    {"Open1", &TForm1::Open1Click},
    {"Save2", &TForm1::Save2Click},
    {"Save1", &TForm1::Save1Click},
    {"Importfromimg2", &TForm1::Importfromimg2Click},
    {"Importfromimg1", &TForm1::Importfromimg1Click},
    {"Importfromscr1", &TForm1::Importfromscr1Click},
    {"Importfromscr2", &TForm1::Importfromscr2Click},
    {"Importfrommg1mg2mg4mg81", &TForm1::Importfrommg1mg2mg4mg81Click},
    {"Exporttoimg2", &TForm1::Exporttoimg2Click},
    {"Exporttomg01", &TForm1::Exporttomg01Click},
    {"Exporttomg11", &TForm1::Exporttomg11Click},
    {"Exporttomg21", &TForm1::Exporttomg21Click},
    {"Exporttomg81", &TForm1::Exporttomg81Click},
    {"ExporttoBMP1", &TForm1::ExporttoBMP1Click},
    {"PreviewonZX1", &TForm1::PreviewonZX1Click},
    {"Quit1", &TForm1::Quit1Click},
    {"Undo1", &TForm1::Undo1Click},
    {"Redo1", &TForm1::Redo1Click},
    {"Importimage1", &TForm1::Importimage1Click},
    {"ExporttoPNG1", &TForm1::ExporttoPNG1Click},
    {"ExporttoSNA1", &TForm1::ExporttoSNA1Click},
    {"ExporttoZ801", &TForm1::ExporttoZ801Click},
    {"ExporttoTAP1", &TForm1::ExporttoTAP1Click},
    {"ExporttoSCR1", &TForm1::ExporttoSCR1Click},
    {"ExporttoASM1", &TForm1::ExporttoASM1Click},
    {"ExporttoH1", &TForm1::ExporttoH1Click},
    {"Removeselection1", &TForm1::Removeselection1Click},
    {"Copy1", &TForm1::Copy1Click},
    {"Paste1", &TForm1::Paste1Click},
    {"Pasteimage1", &TForm1::Pasteimage1Click},
    {"DeleteDEL1", &TForm1::DeleteDEL1Click},
    {"FlipHorizontal1", &TForm1::FlipHorizontal1Click},
    {"FlipVertical1", &TForm1::FlipVertical1Click},
    {"Rotate90cw1", &TForm1::Rotate90cw1Click},
    {"Rotatepixelsright1", &TForm1::Rotatepixelsright1Click},
    {"RotatepixelsLeft1", &TForm1::RotatepixelsLeft1Click},
    {"RotatepixelsUp1", &TForm1::RotatepixelsUp1Click},
    {"RotatepixelsDown1", &TForm1::RotatepixelsDown1Click},
    {"ShowHide1", &TForm1::ShowHide1Click},
    {"Keyboardshortcuts1", &TForm1::Keyboardshortcuts1Click},
    {"About1", &TForm1::About1Click},
};

}  // namespace

// Call this once, after the menu, the tool bar, the windows and the timers have been made: their
// pointers are used unchecked, and a second call would double every connection.
void TForm1::bindHandlers() {
    for (const MenuBinding& m : kMenuBindings) {
        // The result is used at once, so a name the menu does not know must not be in the table.
        QAction* a = menu_->item(QString::fromLatin1(m.item));
        // An item is enabled in the same step that gives it a handler.
        a->setEnabled(true);
        bind(a, &QAction::triggered, m.handler);
    }

    // Tool-bar buttons act when a mouse button goes down on them or on their icons.
    const ToolBar& t = *toolBar_;
    // The position within zoomButtons and toolButtons decides the handler, so reordering those
    // arrays in the tool bar means changing these rows too.
    const std::pair<ui::BevelButton*, Handler> buttons[] = {
        {t.zoomButtons[0], &TForm1::KEY_Zoom1_1MouseDown},
        {t.zoomButtons[1], &TForm1::KEY_Zoom2_1MouseDown},
        {t.zoomButtons[2], &TForm1::Image12MouseDown},
        {t.zoomButtons[3], &TForm1::Image13MouseDown},
        {t.Key_Grid, &TForm1::Key_GridMouseDown},
        {t.Key_zGrid, &TForm1::Key_zGridMouseDown},
        {t.KEY_Palette, &TForm1::KEY_PaletteMouseDown},
        {t.KEY_BorderPalette, &TForm1::KEY_BorderPaletteMouseDown},
        {t.KEY_Preview, &TForm1::KEY_PreviewMouseDown},
        {t.KEY_ZoomPreview, &TForm1::Image14MouseDown},
        {t.KEY_EditMode_PIX, &TForm1::KEY_EditMode_PIXMouseDown},
        {t.KEY_EditMode_RGB, &TForm1::KEY_EditMode_RGBMouseDown},
        {t.toolButtons[0], &TForm1::Key_Instrument_PaintMouseDown},
        {t.toolButtons[1], &TForm1::Key_Instrument_LineMouseDown},
        {t.toolButtons[2], &TForm1::Key_Instrument_FillCharMouseDown},
        {t.toolButtons[3], &TForm1::Key_Instrument_SelectMouseDown},
    };
    // The array is local, which is fine because bind copies the handler into its own lambda.
    for (const auto& [button, handler] : buttons) bind(button, &ui::BevelButton::pressed, handler);

    // The canvas, and the picture window around it.
    const PictureWindow& p = *picture_;
    bind(p.Editor_IMG_MGSFull, &ui::CanvasWidget::mousePressed, &TForm1::Editor_IMG_MGSFullMouseDown);
    bind(p.Editor_IMG_MGSFull, &ui::CanvasWidget::mouseMoved, &TForm1::Editor_IMG_MGSFullMouseMove);
    bind(p.Editor_IMG_MGSFull, &ui::CanvasWidget::mouseReleased, &TForm1::Editor_IMG_MGSFullMouseUp);
    bind(p.Image6, &ui::IconLabel::clicked, &TForm1::Image6Click);
    // valueChanged comes for values set by code as well as by the user. Changes that arrive while
    // syncing_ is set are not written back into the layout.
    bind(p.ScrollBox_EditPicture->horizontalScrollBar(), &QScrollBar::valueChanged, [](TForm1& f, int v) {
        if (!f.syncing_) f.editor_->layout.scrollX = v;
    });
    bind(p.ScrollBox_EditPicture->verticalScrollBar(), &QScrollBar::valueChanged, [](TForm1& f, int v) {
        if (!f.syncing_) f.editor_->layout.scrollY = v;
    });
    // A restored picture window the user moved or resized keeps that place.
    bind(picture_.get(), &PictureWindow::boundsChanged, [](TForm1& f) {
        // The maximised window's bounds are kept out of pictureBounds, so the place of the
        // restored window is still there to return to.
        if (!f.syncing_ && !f.editor_->layout.pictureMaximised)
            f.editor_->layout.pictureBounds = f.picture_->bounds();
    });
    bind(picture_.get(), &PictureWindow::scrollBoxResized, &TForm1::Panel_Editor_PictureResize);

    // The palette windows; a swatch or a row button acts on a click.
    const FullPaletteWindow& full = *fullPalette_;
    bind(full.Img_Palette_full, &ui::ImageView::mousePressed, &TForm1::Img_Palette_fullMouseDown);
    // The arrays here share one order: INK0, PAP0, INK1, PAP1. Index 2, for example, joins
    // zxStrips[2] to IMG_INK1MouseDown and rowButtons[2] to PalZX_i1Click. A change of order has
    // to be made in all of them and in the palette window's arrays.
    const MouseHandler strips[4] = {&TForm1::IMG_INK0MouseDon, &TForm1::IMG_PAP0MouseDown,
                                    &TForm1::IMG_INK1MouseDown, &TForm1::IMG_PAP1MouseDown};
    const Handler rows[4] = {&TForm1::PalZX_i0Click, &TForm1::PalZX_p0Click, &TForm1::PalZX_i1Click,
                             &TForm1::PalZX_p1Click};
    const Handler swatches[4] = {&TForm1::Pal4Color0Click, &TForm1::Pal4Color1Click, &TForm1::Pal4Color2Click,
                                 &TForm1::Pal4Color3Click};
    for (std::size_t k = 0; k < 4; ++k) {
        bind(full.zxStrips[k], &ui::ImageView::mousePressed, strips[k]);
        bind(full.rowButtons[k], &ui::Panel::clicked, rows[k]);
        bind(full.Pal4Color[k], &ui::Panel::clicked, swatches[k]);
        // The selected colours in the tool bar share the palette's swatch handlers, so a click in
        // either place does the same.
        bind(t.CharPal_SelectedColor[k], &ui::Panel::clicked, swatches[k]);
    }
    bind(full.Image_PaletteGradient, &ui::ImageView::mousePressed, &TForm1::Image_PaletteGradientMouseDown);
    bind(borderPalette_->Img_Palette_Border, &ui::ImageView::mousePressed,
         &TForm1::Img_Palette_BorderMouseDown);

    // The corrector, the preview windows and the BMP export panel.
    const CorrectorWindow& c = *corrector_;
    bind(c.Image16, &ui::IconLabel::clicked, &TForm1::Image16Click);
    bind(c.IMGCorrector0, &ui::ImageView::mousePressed, &TForm1::IMGCorrector0MouseDown);
    bind(c.IMGCorrector1, &ui::ImageView::mousePressed, &TForm1::IMGCorrector0MouseDown);
    bind(c.Button1, &QPushButton::clicked, &TForm1::Button1Click);
    const PreviewWindow& v = *preview_;
    bind(v.PanelBorderPreview, &ui::Panel::mouseMoved, &TForm1::PanelBorderPreviewMouseMove);
    bind(v.Editor_IMG_Preview, &ui::ImageView::mouseMoved, &TForm1::Editor_IMG_PreviewMouseMove);
    bind(v.Editor_IMG_Preview, &ui::ImageView::mousePressed, &TForm1::Editor_IMG_PreviewMouseDown);
    // Button4 is the panel's Ok and Button5 its Cancel.
    bind(bmpExport_->Button4, &QPushButton::clicked, &TForm1::Button4Click);
    bind(bmpExport_->Button5, &QPushButton::clicked, &TForm1::Button5Click);

    // The Import image window: every option's change converts again.
    ConvertWindow& cw = *convert_;
    // The int parameter sends these lambdas down bind's second branch, although the new index is
    // not used: restart takes no argument.
    for (QComboBox* box : {cw.ConvertCharHeight, cw.ConvertFit, cw.ConvertDither})
        bind(box, &QComboBox::currentIndexChanged, [](TForm1& f, int) { f.convert_->restart(); });
    // With Qt's default keyboard tracking, valueChanged also comes while a number is being typed,
    // so restart can be called several times in quick succession.
    for (QDoubleSpinBox* box : {cw.ConvertDitherStrength, cw.ConvertFlicker, cw.ConvertBrightness,
                                cw.ConvertContrast, cw.ConvertSaturation, cw.ConvertGamma})
        bind(box, &QDoubleSpinBox::valueChanged, [](TForm1& f, double) { f.convert_->restart(); });
    bind(cw.ConvertStop, &QPushButton::clicked, &TForm1::ConvertStopClick);
    bind(cw.ConvertOk, &QPushButton::clicked, &TForm1::ConvertOkClick);
    bind(cw.ConvertCancel, &QPushButton::clicked, &TForm1::ConvertCancelClick);
    // Closing the dialog with Escape emits rejected without a click on the Cancel button, so both
    // ways lead to the same handler.
    bind(cw.ConvertImageWindow, &QDialog::rejected, &TForm1::ConvertCancelClick);
    bind(convert_.get(), &ConvertWindow::conversionEnded, [](TForm1& f) {
        // The throw is caught by the guard that bind puts around this lambda. It also ends the
        // lambda before the next line, so a conversion that failed is not accepted.
        if (!f.convert_->failure().isEmpty()) throw Error(f.convert_->failure().toStdString());
        // An accept that was left pending is completed here, but only if the conversion ended with
        // a result that is ready.
        if (f.convert_->acceptPending() && f.convert_->ready()) f.ConvertOkClick();
    });
    bind(pngExport_->PngExportOk, &QPushButton::clicked, &TForm1::PngExportOkClick);
    bind(pngExport_->PngExportCancel, &QPushButton::clicked, &TForm1::PngExportCancelClick);

    bind(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    bind(Timer_GradPal, &QTimer::timeout, &TForm1::Timer_GradPalTimer);

    makeDraggable(picture_->Panel_Editor_Picture, {picture_->Panel3});
    makeDraggable(bmpExport_->Panel_ExportToBmp, {bmpExport_->Panel19});
    makeDraggable(pngExport_->Panel_ExportToPng, {pngExport_->Panel22});
    // Where a window's own panel is listed beside its strips, a press on its bare face drags it
    // too. The corrector and the zoom preview list only a strip.
    makeDraggable(full.Panel_Color, {full.Panel_Color, full.Panel1, full.Panel2, full.Panel11});
    makeDraggable(borderPalette_->Panel_Border, {borderPalette_->Panel_Border, borderPalette_->Panel5});
    makeDraggable(c.Panel_Corrector, {c.Panel12});
    makeDraggable(v.Panel_Preview, {v.Panel_Preview, v.Panel20});
    makeDraggable(zoomPreview_->Panel_ZoomPreview, {zoomPreview_->Panel21});
}

// The wheel over the canvas, the recovery timer and the recent files.
void TForm1::bindDesktopHandlers() {
    // The navigation object and the recovery timer must exist before this call, which is separate
    // from bindHandlers.
    bind(navigation_.get(), &CanvasNavigation::zoomWheel, &TForm1::CanvasWheel);
    // Going through bind, a recovery write that throws is reported like any other failure instead
    // of escaping from the timer.
    bind(recoveryTimer_, &QTimer::timeout, &TForm1::writeRecovery);
}

// The path is copied into the lambda, since the caller's string may be gone by the time the item
// is chosen. Binding the same item again adds a second connection beside the first, and one click
// would then open both paths.
void TForm1::bindRecentItem(QAction* item, const QString& path) {
    bind(item, &QAction::triggered, [path](TForm1& f) { f.openRecent(path); });
}

// A press starts the drag, a move while it lasts places the window, a release ends it.
// Positions come from the pointer on the screen: the event's own point moves with the
// window.
void TForm1::makeDraggable(QWidget* window, std::initializer_list<ui::Panel*> surfaces) {
    // Each surface gets its own three connections, but they all work on the one drag_ state. The
    // lambdas keep a plain pointer to the window, so it must live as long as its surfaces do.
    for (ui::Panel* surface : surfaces) {
        bind(surface, &ui::Panel::mousePressed, [window](TForm1& f) {
            // Only a restored picture window moves; filling the work space it stays put.
            if (window == f.picture_->Panel_Editor_Picture && f.editor_->layout.pictureMaximised) return;
            // The return above comes before this call, so a press on the maximised picture window
            // starts no drag.
            WindowDragMouseDown(f.drag_, window, f.platform_.pointerPos());
        });
        bind(surface, &ui::Panel::mouseMoved, [window](TForm1& f) {
            // An empty result means there is nowhere to move to, and the window is left as it is.
            const std::optional<QPoint> to = WindowDragMouseMove(f.drag_, window, f.platform_.pointerPos());
            if (!to) return;
            // The picture window's place is also editor state, so it is recorded along with the
            // move; otherwise the editor would still hold the old place when the widgets are next
            // brought in line. The size is kept: a window of 640 by 480 dragged to (30, 20) is
            // stored as {30, 20, 640, 480}.
            if (window == f.picture_->Panel_Editor_Picture)
                f.editor_->layout.pictureBounds = {to->x(), to->y(), window->width(), window->height()};
            window->move(*to);
        });
        // The release ends the drag wherever the pointer is, without moving the window again.
        bind(surface, &ui::Panel::mouseReleased, [window](TForm1& f) { WindowDragMouseUp(f.drag_, window); });
    }
}

}  // namespace glimmer

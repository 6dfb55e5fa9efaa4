// Every connection from a widget, a timer or a window to a handler of the form. Each
// goes through `bind`, so each handler runs in the guard: whatever it throws is shown
// in a message box, and the widgets follow the editor afterwards.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <string>
#include <type_traits>

#include "app/bmp_export_panel.h"
#include "app/border_palette_window.h"
#include "app/canvas_navigation.h"
#include "app/commands.h"
#include "app/convert_window.h"
#include "app/corrector_window.h"
#include "app/full_palette_window.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/picture_window.h"
#include "app/png_export_panel.h"
#include "app/preview_window.h"
#include "app/tool_bar.h"
#include "app/zoom_preview_window.h"
#include "editor/status_texts.h"
#include "ui/CapPanel.h"
#include "ui/bevel_button.h"
#include "ui/canvas_widget.h"
#include "ui/icon_label.h"
#include "ui/image_view.h"
#include "ui/panel.h"
#include "ui/platform.h"

namespace glimmer {

template <typename Sender, typename Signal, typename Handler>
void MainWindow::bind(Sender* sender, Signal signal, Handler handler) {
    if constexpr (std::is_invocable_v<const Handler&, MainWindow&>) {
        connect(sender, signal, this, [this, handler] { guarded([&] { std::invoke(handler, *this); }); });
    } else {
        connect(sender, signal, this,
                [this, handler](auto argument) { guarded([&] { std::invoke(handler, *this, argument); }); });
    }
}

namespace {

using Handler = void (MainWindow::*)();
using MouseHandler = void (MainWindow::*)(QMouseEvent*);

}  // namespace

// Menu items run on a trigger, tool-bar buttons when a mouse button goes down on them
// or on their icons, swatches on a click. Keys held by a menu item work in every
// window of the program; the key preview runs the others.
void MainWindow::bindCommands() {
    for (const Command& c : Commands()) {
        if (!c.run) continue;
        const QString id = QString::fromLatin1(c.id);
        if (c.place == MenuPlace::Item) {
            QAction* a = menu_->item(id);
            a->setEnabled(true);
            if (c.checked) {
                // A choice shows whether it is chosen whenever its menu opens and once it ran.
                a->setCheckable(true);
                const auto showChoices = [this] {
                    for (const Command& k : Commands())
                        if (k.place == MenuPlace::Item && k.checked)
                            menu_->item(QString::fromLatin1(k.id))->setChecked(k.checked(*editor_));
                };
                a->setChecked(c.checked(*editor_));
                if (auto* menu = qobject_cast<QMenu*>(a->parent()))
                    connect(menu, &QMenu::aboutToShow, this, showChoices);
                bind(a, &QAction::triggered, [&c, showChoices](MainWindow& f) {
                    c.run(f);
                    showChoices();
                });
            } else {
                bind(a, &QAction::triggered, [&c](MainWindow& f) { c.run(f); });
            }
            for (KeyChord k : c.keys) {
                if (!k.onMenu) continue;
                const auto letter = static_cast<int>(k.key) - static_cast<int>(Key::A);
                QKeyCombination key(Qt::ControlModifier, static_cast<Qt::Key>(Qt::Key_A + letter));
                if (k.needs == KeyNeeds::CtrlShift)
                    key = QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, key.key());
                a->setShortcut(QKeySequence(key));
                a->setShortcutContext(Qt::ApplicationShortcut);
            }
            continue;
        }
        for (ui::Panel* w : findChildren<ui::Panel*>(id)) {
            if (auto* button = qobject_cast<ui::BevelButton*>(w)) {
                bind(button, &ui::BevelButton::pressed, [&c](MainWindow& f) { c.run(f); });
            } else {
                bind(w, &ui::Panel::clicked, [&c](MainWindow& f) { c.run(f); });
            }
        }
    }
    // The tool bar's char palette swatches choose like the Full Palette window's.
    for (std::size_t k = 0; k < 4; ++k) {
        const Command* c = FindCommand("Pal4Color" + std::to_string(k));
        bind(toolBar_->CharPal_SelectedColor[k], &ui::Panel::clicked, [c](MainWindow& f) { c->run(f); });
    }
}

bool MainWindow::runCommand(std::string_view id) {
    const Command* c = FindCommand(id);
    if (!c || !Offered(*c, *editor_)) return false;
    guarded([this, c] { c->run(*this); });
    return true;
}

void MainWindow::bindHandlers() {
    bindCommands();

    // The canvas, and the picture window around it.
    const PictureWindow& p = *picture_;
    bind(p.Editor_IMG_MGSFull, &ui::CanvasWidget::mousePressed, &MainWindow::canvasPressed);
    bind(p.Editor_IMG_MGSFull, &ui::CanvasWidget::mouseMoved, &MainWindow::canvasMoved);
    bind(p.Editor_IMG_MGSFull, &ui::CanvasWidget::mouseReleased, &MainWindow::canvasReleased);
    bind(p.Image6, &ui::IconLabel::clicked, &MainWindow::toggleMaximisePicture);
    bind(p.ScrollBox_EditPicture->horizontalScrollBar(), &QScrollBar::valueChanged, [](MainWindow& f, int v) {
        if (!f.syncing_) f.editor_->layout.scrollX = v;
    });
    bind(p.ScrollBox_EditPicture->verticalScrollBar(), &QScrollBar::valueChanged, [](MainWindow& f, int v) {
        if (!f.syncing_) f.editor_->layout.scrollY = v;
    });
    // Where the scroll box could not go where the editor asked, the editor takes where it is.
    connect(picture_.get(), &PictureWindow::scrollLimited, this, [this](int x, int y) {
        editor_->layout.scrollX = x;
        editor_->layout.scrollY = y;
    });
    // A restored picture window the user moved or resized keeps that place.
    bind(picture_.get(), &PictureWindow::boundsChanged, [](MainWindow& f) {
        if (!f.syncing_ && !f.editor_->layout.pictureMaximised)
            f.editor_->layout.pictureBounds = f.picture_->bounds();
    });
    bind(picture_.get(), &PictureWindow::scrollBoxResized, &MainWindow::Panel_Editor_PictureResize);
    bind(picture_.get(), &PictureWindow::pointerLeftCanvas, [](MainWindow& f) { ForgetPointer(*f.editor_); });

    // The palette windows; a swatch or a row button acts on a click.
    const FullPaletteWindow& full = *fullPalette_;
    bind(full.Img_Palette_full, &ui::ImageView::mousePressed, &MainWindow::fullPalettePressed);
    const MouseHandler strips[4] = {&MainWindow::paper0StripPressed, &MainWindow::ink0StripPressed,
                                    &MainWindow::paper1StripPressed, &MainWindow::ink1StripPressed};
    const Handler rows[4] = {&MainWindow::chooseScreen0Paper, &MainWindow::chooseScreen0Ink,
                             &MainWindow::chooseScreen1Paper, &MainWindow::chooseScreen1Ink};
    for (std::size_t k = 0; k < 4; ++k) {
        bind(full.zxStrips[k], &ui::ImageView::mousePressed, strips[k]);
        bind(full.rowButtons[k], &ui::Panel::clicked, rows[k]);
    }
    bind(full.Image_PaletteGradient, &ui::ImageView::mousePressed, &MainWindow::gradientPalettePressed);
    bind(borderPalette_->Img_Palette_Border, &ui::ImageView::mousePressed, &MainWindow::borderPalettePressed);

    // The corrector, the preview windows and the BMP export panel.
    const CorrectorWindow& c = *corrector_;
    bind(c.Image16, &ui::IconLabel::clicked, &MainWindow::closeCorrector);
    bind(c.IMGCorrector0, &ui::ImageView::mousePressed, &MainWindow::correctorPressed);
    bind(c.IMGCorrector1, &ui::ImageView::mousePressed, &MainWindow::correctorPressed);
    bind(c.Button1, &QPushButton::clicked, &MainWindow::exchangeCorrectorCell);
    const PreviewWindow& v = *preview_;
    bind(v.PanelBorderPreview, &ui::Panel::mouseMoved, &MainWindow::previewBorderMoved);
    bind(v.Editor_IMG_Preview, &ui::ImageView::mouseMoved, &MainWindow::previewMoved);
    bind(v.Editor_IMG_Preview, &ui::ImageView::mousePressed, &MainWindow::previewPressed);
    bind(bmpExport_->Button4, &QPushButton::clicked, &MainWindow::exportBmpFromPanel);
    bind(bmpExport_->Button5, &QPushButton::clicked, &MainWindow::closeBmpExport);

    // The Import image window: every option's change converts again.
    ConvertWindow& cw = *convert_;
    for (QComboBox* box : {cw.ConvertCharHeight, cw.ConvertFit, cw.ConvertDither})
        bind(box, &QComboBox::currentIndexChanged, [](MainWindow& f, int) { f.convert_->restart(); });
    for (QDoubleSpinBox* box :
         {cw.ConvertDitherStrength, cw.ConvertFlicker, cw.ConvertHue, cw.ConvertBrightness,
          cw.ConvertContrast, cw.ConvertSaturation, cw.ConvertGamma})
        bind(box, &QDoubleSpinBox::valueChanged, [](MainWindow& f, double) { f.convert_->restart(); });
    bind(cw.ConvertStop, &QPushButton::clicked, &MainWindow::stopConversion);
    bind(cw.ConvertOk, &QPushButton::clicked, &MainWindow::acceptConversion);
    bind(cw.ConvertCancel, &QPushButton::clicked, &MainWindow::cancelConversion);
    bind(cw.ConvertImageWindow, &QDialog::rejected, &MainWindow::cancelConversion);
    bind(convert_.get(), &ConvertWindow::conversionEnded, [](MainWindow& f) {
        if (!f.convert_->failure().isEmpty()) throw Error(f.convert_->failure().toStdString());
        if (f.convert_->acceptPending() && f.convert_->ready()) f.acceptConversion();
    });
    bind(pngExport_->PngExportOk, &QPushButton::clicked, &MainWindow::acceptPngExport);
    bind(pngExport_->PngExportCancel, &QPushButton::clicked, &MainWindow::cancelPngExport);

    bind(Timer1, &QTimer::timeout, &MainWindow::timerTick);
    bind(Timer_GradPal, &QTimer::timeout, &MainWindow::gradientBlinkTick);

    makeDraggable(picture_->Panel_Editor_Picture, {picture_->Panel3});
    makeDraggable(bmpExport_->Panel_ExportToBmp, {bmpExport_->Panel19});
    makeDraggable(pngExport_->Panel_ExportToPng, {pngExport_->Panel22});
    makeDraggable(full.Panel_Color, {full.Panel_Color, full.Panel1, full.Panel2, full.Panel11});
    makeDraggable(borderPalette_->Panel_Border, {borderPalette_->Panel_Border, borderPalette_->Panel5});
    makeDraggable(c.Panel_Corrector, {c.Panel12});
    makeDraggable(v.Panel_Preview, {v.Panel_Preview, v.Panel20});
    makeDraggable(zoomPreview_->Panel_ZoomPreview, {zoomPreview_->Panel21});
}

// The wheel over the canvas, the recovery timer and the recent files.
void MainWindow::bindDesktopHandlers() {
    bind(navigation_.get(), &CanvasNavigation::zoomWheel, &MainWindow::canvasWheel);
    bind(recoveryTimer_, &QTimer::timeout, &MainWindow::writeRecovery);
}

void MainWindow::bindRecentItem(QAction* item, const QString& path) {
    bind(item, &QAction::triggered, [path](MainWindow& f) { f.openRecent(path); });
}

// A press starts the drag, a move while it lasts places the window, a release ends it.
// Positions come from the pointer on the screen: the event's own point moves with the
// window.
void MainWindow::makeDraggable(QWidget* window, std::initializer_list<ui::Panel*> surfaces) {
    for (ui::Panel* surface : surfaces) {
        bind(surface, &ui::Panel::mousePressed, [window](MainWindow& f) {
            // Only a restored picture window moves; filling the work space it stays put.
            if (window == f.picture_->Panel_Editor_Picture && f.editor_->layout.pictureMaximised) return;
            WindowDragMouseDown(f.drag_, window, f.platform_.pointerPos());
        });
        bind(surface, &ui::Panel::mouseMoved, [window](MainWindow& f) {
            const std::optional<QPoint> to = WindowDragMouseMove(f.drag_, window, f.platform_.pointerPos());
            if (!to) return;
            if (window == f.picture_->Panel_Editor_Picture)
                f.editor_->layout.pictureBounds = {to->x(), to->y(), window->width(), window->height()};
            window->move(*to);
        });
        bind(surface, &ui::Panel::mouseReleased,
             [window](MainWindow& f) { WindowDragMouseUp(f.drag_, window); });
    }
}

}  // namespace glimmer

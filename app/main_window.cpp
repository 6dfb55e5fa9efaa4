/*
 * Owns the Editor, the windows around it and their timers, and keeps what is shown in step with
 * the Editor's state. Handlers run through guarded, which reports an exception and then calls
 * syncView to bring the windows, menu ticks and timers up to date. The flicker is the exception:
 * its timer calls flickerTick directly and touches only the picture and the two previews. setUp
 * makes the Editor first because the rest refers to it, then the menu, widgets, timers and
 * handlers, and loads a picture only after those exist.
 */
#include "app/main_window.h"

#include "app/commands.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "app/bmp_export_panel.h"
#include "app/border_palette_window.h"
#include "app/canvas_navigation.h"
#include "app/convert_window.h"
#include "app/corrector_window.h"
#include "app/full_palette_window.h"
#include "app/main_menu.h"
#include "app/picture_window.h"
#include "app/png_export_panel.h"
#include "app/preview_window.h"
#include "app/recovery.h"
#include "app/settings.h"
#include "app/status_bar.h"
#include "app/tool_bar.h"
#include "app/window_placement.h"
#include "app/zoom_preview_window.h"
#include "editor/file_commands.h"
#include "editor/flicker.h"
#include "editor/palette_controller.h"
#include "editor/picture_commands.h"
#include "editor/preview.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "model/startup.h"
#include "ui/CapPanel.h"
#include "ui/canvas_widget.h"
#include "ui/image_view.h"
#include "ui/panel.h"
#include "ui/platform.h"

namespace glimmer {

namespace {

constexpr int kToolBarHeight = 41;
constexpr int kStatusBarHeight = 22;
constexpr QSize kMinimumWindow(640, 480);

// A selection's or the corrector's frame marches: the frame timer must run.
bool FrameMarches(const Editor& e) {
    return e.selection.Active || e.windows.Panel_Corrector;
}

}  // namespace

// The arguments are moved into the members before setUp runs, because setUp reads them from there.
MainWindow::MainWindow(ui::Platform& platform, std::vector<std::string> args, std::string exePath)
    : platform_(platform), args_(std::move(args)), exePath_(std::move(exePath)) {
    setUp();
}

// Defined here, where the headers above make the window types complete, as the deleters of the
// owning pointers need.
MainWindow::~MainWindow() = default;

void MainWindow::setUp() {
    editor_ = std::make_unique<Editor>();
    Editor& e = *editor_;
    e.ProgramDir = FolderWithSeparator(exePath_);

    setWindowTitle(QStringLiteral("Glimmerdraw x0.90"));
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    setMinimumSize(kMinimumWindow);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());

    menu_ = std::make_unique<MainMenu>();
    menu_->build(this);
    // Undo and redo are offered while there is a step to take back or do again, and the
    // title marks unsaved work: both follow the document.
    const auto historyShown = [this, &e] {
        // Rows without an enabled test are left as they are. The listener keeps a reference to the
        // Editor, which is sound because the Editor itself holds the listener.
        for (const Command& c : Commands())
            if (c.place == MenuPlace::Item && c.enabled)
                menu_->item(QString::fromLatin1(c.id))->setEnabled(Offered(c, e));
    };
    e.listen([this, historyShown](const PictureChange& c) {
        if (c.history) historyShown();
        updateTitle();
    });
    // FileMenu keeps references to both dialog states, so the start folders set further down still
    // reach it.
    fileMenu_ = std::make_unique<FileMenu>(platform_, this, OpenDialog1, SaveDialog1);
    buildWindow();
    installKeyPreview();
    // The picture window starts maximised, at (0, 0) and filling the work space.
    e.layout.pictureMaximised = true;
    SetZoom(e, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(100);
    Timer_GradPal = new QTimer(this);
    Timer_GradPal->setObjectName("Timer_GradPal");
    Timer_GradPal->setInterval(100);
    FlickerTimer = new QTimer(this);
    FlickerTimer->setObjectName("FlickerTimer");
    // Single shot, because flickerTick works out the wait anew each time; a fixed interval in
    // whole milliseconds would drift from the screen's rate. Qt's default coarse timers may also
    // be some percent off, hence the precise type.
    FlickerTimer->setSingleShot(true);
    FlickerTimer->setTimerType(Qt::PreciseTimer);
    // Not through the guard: a change of screen touches no other window.
    connect(FlickerTimer, &QTimer::timeout, this, &MainWindow::flickerTick);
    bindHandlers();
    historyShown();  // the handlers bound enable every item
    setUpDesktop();

    // A file that fails to load is reported; the dialogs still start in its folder.
    // Without one they start where the user last chose a file, else as DialogFallbackFolder
    // says.
    const std::optional<std::string> picture = CommandLinePicture(args_);
    if (picture) {
        try {
            openFile(*picture);
        } catch (const std::exception& error) {
            platform_.showError(this, QString::fromStdString(error.what()));
        }
    }
    // This also holds when loading failed, since picture tells only that a file was named.
    if (picture) {
        OpenDialog1.initialDir = SaveDialog1.initialDir = QString::fromStdString(FolderOf(*picture));
    } else {
        const QString exeFolder = QString::fromStdString(FolderOf(exePath_));
        dialogFallback_ = DialogFallbackFolder(exeFolder);
        const QString openFolder = EditorSettings::openFolder();
        const QString saveFolder = EditorSettings::saveFolder();
        // A remembered folder that no longer exists fails isDir and gives way to the fallback; the
        // two dialogs are judged separately.
        OpenDialog1.initialDir = QFileInfo(openFolder).isDir() ? openFolder : dialogFallback_;
        SaveDialog1.initialDir = QFileInfo(saveFolder).isDir() ? saveFolder : dialogFallback_;
    }
    offerRecovery();
    // Covers a frame that marches already at the start; from then on syncView starts and stops
    // this timer by the same test.
    if (FrameMarches(e)) Timer1->start();
}

// The windows in the order they lie over each other, the last on top.
void MainWindow::buildWindow() {
    Editor& e = *editor_;
    EditMode_MGS = new ui::Panel(this, "EditMode_MGS");
    EditMode_MGS->setColour(ui::kAppWorkSpace);
    setCentralWidget(EditMode_MGS);
    // Resizes of this panel arrive in eventFilter, which lays out the bars and the work space
    // again.
    EditMode_MGS->installEventFilter(this);

    toolBar_ = std::make_unique<ToolBar>();
    toolBar_->build(EditMode_MGS, e);
    statusBar_ = std::make_unique<StatusBar>();
    statusBar_->build(EditMode_MGS, e);
    Panel_WorkSpace = new ui::Panel(EditMode_MGS, "Panel_WorkSpace");
    Panel_WorkSpace->setColour(ui::kAppWorkSpace);
    picture_ = std::make_unique<PictureWindow>();
    picture_->build(EditMode_MGS, e);
    bmpExport_ = std::make_unique<BmpExportPanel>();
    bmpExport_->build(EditMode_MGS, e);
    fullPalette_ = std::make_unique<FullPaletteWindow>();
    fullPalette_->build(EditMode_MGS, e);
    borderPalette_ = std::make_unique<BorderPaletteWindow>();
    borderPalette_->build(EditMode_MGS, e);
    corrector_ = std::make_unique<CorrectorWindow>();
    corrector_->build(EditMode_MGS, e);
    preview_ = std::make_unique<PreviewWindow>();
    preview_->build(EditMode_MGS, e);
    zoomPreview_ = std::make_unique<ZoomPreviewWindow>();
    zoomPreview_->build(EditMode_MGS, e);
    pngExport_ = std::make_unique<PngExportPanel>();
    pngExport_->build(EditMode_MGS, e);
    convert_ = std::make_unique<ConvertWindow>();
    // Its parent is the main window and not EditMode_MGS, unlike the windows above, whose parent
    // keepToolWindowsInside searches for children to move.
    convert_->build(this, e);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Mapped by the window manager: framed by now, and the toolkit can tell the frame.
    if (watched == windowHandle() && event->type() == QEvent::Expose && placementTimer_ &&
        placementTimer_->isActive())
        placementCheck_->start();
    if (watched == EditMode_MGS && event->type() == QEvent::Resize) {
        layoutClientArea();
        keepToolWindowsInside();
    }
    // Events are only watched, not consumed: the widgets still receive them.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::layoutClientArea() {
    const int w = EditMode_MGS->width(), h = EditMode_MGS->height();
    toolBar_->Panel_Instruments->setGeometry(0, 0, w, kToolBarHeight);
    statusBar_->Panel_StatusBar_1->setGeometry(0, h - kStatusBarHeight, w, kStatusBarHeight);
    // In a client area 700 high the work space starts at 41 and is 700 - 41 - 22 = 637 high. Below
    // 63 the sum turns negative and is held at 0.
    Panel_WorkSpace->setGeometry(0, kToolBarHeight, w, std::max(0, h - kToolBarHeight - kStatusBarHeight));
    if (editor_->layout.pictureMaximised)
        picture_->Panel_Editor_Picture->setGeometry(Panel_WorkSpace->geometry());
}

// Every tool window keeps its title strip, and all of it when it fits, inside the
// client area, whatever size the main window takes.
void MainWindow::keepToolWindowsInside() {
    const QRect area = EditMode_MGS->rect();
    // An area without size offers no place to keep, so the windows stay where they are.
    if (area.isEmpty()) return;
    // Direct children only: the controls inside a tool window must keep their places within it.
    // The bars, the work space and the picture window are skipped because they get their geometry
    // elsewhere.
    for (QWidget* w : EditMode_MGS->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w == toolBar_->Panel_Instruments || w == statusBar_->Panel_StatusBar_1 || w == Panel_WorkSpace ||
            w == static_cast<QWidget*>(picture_->Panel_Editor_Picture))
            continue;
        const QPoint inside = KeepInside(w->pos(), w->size(), area);
        if (inside != w->pos()) w->move(inside);
    }
}

// Tells the editor how much of the picture can be seen, measured from the scroll box as it is now.
void MainWindow::Panel_Editor_PictureResize() {
    SetScrollBoxSize(*editor_, picture_->ScrollBox_EditPicture->width(),
                     picture_->ScrollBox_EditPicture->height());
}

void MainWindow::syncView() {
    // Setting a widget can raise signals that lead back here; the nested call returns at once and
    // the outer one finishes the work.
    if (syncing_) return;
    syncing_ = true;
    Editor& e = *editor_;
    picture_->place(e, Panel_WorkSpace);
    picture_->fitScrollBox(e);
    // The flicker state must follow the picture before showFlickerImages asks which images to
    // show; flickerTick keeps the same order.
    FollowPictureInFlicker(e);
    showFlickerImages();
    picture_->sync(e);
    toolBar_->sync(e);
    statusBar_->sync(e);
    fullPalette_->sync(e);
    borderPalette_->sync(e);
    corrector_->sync(e);
    preview_->sync(e);
    zoomPreview_->sync(e);
    bmpExport_->sync(e);
    pngExport_->sync(e);
    convert_->sync(e);
    // The frame timer runs only while a frame marches: idle, the editor never wakes.
    const bool marching = FrameMarches(e);
    // Started only on a change: QTimer::start on a running timer begins its interval again, so
    // syncs less than 100 ms apart would keep it from ever ticking. Timer_GradPal is compared
    // below for the same reason.
    if (Timer1->isActive() != marching) {
        if (marching) {
            Timer1->start();
        } else {
            Timer1->stop();
        }
    }
    for (const auto& [id, on] :
         {std::pair{"Flickerview1", e.flicker.view}, std::pair{"Flickermap1", e.flicker.map}}) {
        // Both ids must name items of the command table, as item returns null for other names.
        // setChecked emits toggled but not triggered, so the tick can follow the state without
        // acting as a click.
        QAction* item = menu_->item(QString::fromLatin1(id));
        item->setCheckable(true);
        item->setChecked(on);
    }
    paceFlicker();
    if (Timer_GradPal->isActive() != e.gradient.Timer_GradPal) {
        if (e.gradient.Timer_GradPal) {
            Timer_GradPal->start();
        } else {
            Timer_GradPal->stop();
        }
    }
    syncing_ = false;
}

void MainWindow::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        platform_.showError(this, QString::fromStdString(error.what()));
    }
    // Runs after a failure too, since the handler may have changed part of the Editor before it
    // threw.
    syncView();
}

QAction* MainWindow::menuItem(const QString& name) const {
    return menu_->item(name);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events can come more than once, for instance after hiding. The flag is set before the
    // calls, so a show event raised by them does not repeat the first set-up.
    if (!shown_) {
        shown_ = true;
        watchPlacement();
        firstShown();
    }
}

void MainWindow::firstShown() {
    UpdatePaletteDisplays(*editor_);
    RefreshCanvas(*editor_, true);
    syncView();
}

// Unsaved work is asked about first; Cancel, or a save that does not happen, keeps the
// window open.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!maybeSave()) {
        event->ignore();
        // Asking may have changed the state even though the window stays, so the windows are
        // brought up to date.
        syncView();
        return;
    }
    storeSettings();
    // No tick between here and the end of the process may keep the picture again.
    recoveryTimer_->stop();
    recovery_->remove();
    aboutToClose();
    QMainWindow::closeEvent(event);
}

void MainWindow::showFlickerImages() {
    Editor& e = *editor_;
    picture_->Editor_IMG_MGSFull->showCanvas(ShownCanvas(e));
    // Pointers are compared, not pixels: setImage is for a switch to another image, while new
    // pixels in the same one are left to updateDirty.
    for (const auto& [view, image] : {std::pair{preview_->Editor_IMG_Preview, &ShownPreview(e)},
                                      std::pair{zoomPreview_->Editor_IMG_ZoomPreview, &ShownZoomPreview(e)}})
        if (view->image() != image) view->setImage(image);
}

void MainWindow::paceFlicker() {
    const bool on = editor_->flicker.view;
    // A flickerRate_ above 0 also means that the timer is running, so repeated syncs leave the
    // clock alone. This relies on FlickerRate giving more than 0 even when the screen's rate is
    // passed as 0 for unknown.
    if (on == (flickerRate_ > 0)) return;
    if (!on) {
        FlickerTimer->stop();
        flickerRate_ = 0;
        return;
    }
    const QScreen* screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    flickerRate_ = FlickerRate(screen ? screen->refreshRate() : 0);
    // The phase is counted from this moment, so the clock starts together with the first tick.
    flickerClock_.start();
    FlickerTimer->start(1);
}

void MainWindow::flickerTick() {
    Editor& e = *editor_;
    // Leaving without starting the timer again ends the chain of ticks.
    if (!e.flicker.view) return;
    try {
        FollowPictureInFlicker(e);
        if (FlickerTick(e, FlickerPhase(flickerClock_.nsecsElapsed(), flickerRate_))) showFlickerImages();
        picture_->Editor_IMG_MGSFull->updateDirty();
        preview_->Editor_IMG_Preview->updateDirty();
        zoomPreview_->Editor_IMG_ZoomPreview->updateDirty();
    } catch (const std::exception& error) {
        // Once, not at every change: the view stops.
        ToggleFlickerView(e);
        // With the view off, this sync reaches paceFlicker, which stops the timer and clears the
        // rate before the error is shown.
        syncView();
        platform_.showError(this, QString::fromStdString(error.what()));
        return;
    }
    // The clock is read again after the drawing, so the time that took is already taken off the
    // wait.
    const std::int64_t wait = NanosecondsToNextChange(flickerClock_.nsecsElapsed(), flickerRate_);
    // Rounded up to whole milliseconds: 8333333 ns gives 9 and 8000000 ns gives 8. Rounding down
    // would wake the timer before the change is due.
    FlickerTimer->start(static_cast<int>((wait + 999999) / 1000000));
}

// Stops the three timers that drive the display; closeEvent has stopped the recovery timer before
// this call.
void MainWindow::aboutToClose() {
    FlickerTimer->stop();
    Timer1->stop();
    Timer_GradPal->stop();
}

}  // namespace glimmer

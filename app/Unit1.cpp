/*
 * Builds the main window once and from then on keeps its widgets in step with an Editor object
 * that holds the state. Menu handlers and timer ticks change the Editor, and syncView then copies
 * the result into the widgets. Resizing travels the other way: eventFilter places the children,
 * and the scroll box's new size enters the layout before syncView runs. While syncView works,
 * syncing_ is set, so the geometry and scroll listeners do not take its own changes for the
 * user's. The builders called from FormCreate depend on their order, as later ones use panels made
 * by earlier ones.
 */
#include "app/Unit1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "editor/timer.h"
#include "formats/mgs.h"
#include "editor/file_commands.h"
#include "model/error.h"
#include "editor/picture_commands.h"
#include "model/startup.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "ui/CapPanel.h"
#include "ui/canvas_widget.h"
#include "ui/icon_label.h"
#include "editor/palette_controller.h"
#include "ui/panel.h"

namespace glimmer {

namespace {

constexpr int kToolBarHeight = 41;
constexpr int kStatusBarHeight = 22;
using ui::kTitleStripHeight;
const QString kIconResizeMin = QStringLiteral(":/icons/resize_min.xpm");
const QString kIconResizeMax = QStringLiteral(":/icons/resize_max.xpm");

// Both conversions go by width and height, because QRect::right() is x + width - 1: x 10 and width
// 100 give 109, not 110.
QRect ToQRect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }
Rect FromQRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

// The platform is kept by reference, so it must outlive the form; main declares it first for that
// reason.
TForm1::TForm1(ui::Platform& platform, std::vector<std::string> args, std::string exePath)
    : platform_(platform), args_(std::move(args)), exePath_(std::move(exePath)) {
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    editor_ = std::make_unique<Editor>();
    Editor& e = *editor_;
    e.ProgramDir = FolderWithSeparator(exePath_);

    setWindowTitle(QStringLiteral("Glimmerdraw x0.90"));
    QFont f = font();
    // The size is in pixels because the children stand at fixed pixel positions. Child widgets
    // inherit it, and buildExportToBmpPanel relies on that: QFont::pixelSize() returns -1 for a
    // font set in points, which would end its shrinking loop before the first step.
    f.setPixelSize(11);
    setFont(f);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());

    buildMainMenu();
    // Makes EditMode_MGS, the parent of the export panel built next, and the tool and status bars
    // that buildCanvasControls fills.
    buildWindow();
    buildExportToBmpPanel();
    makeDraggable(Panel_ExportToBmp, {Panel19});
    buildToolBar();
    buildPaletteWindows();
    installKeyPreview();
    makeDraggable(Panel_Editor_Picture, {Panel3});
    buildViews();
    bindMenuItem("N8x8StandartGigascreen1", &TForm1::N8x8StandartGigascreen1Click);
    bindMenuItem("N4x81", &TForm1::N4x81Click);
    bindMenuItem("N3x81", &TForm1::N3x81Click);
    bindMenuItem("N1x81", &TForm1::N1x81Click);
    bindMenuItem("Convertto8x8", &TForm1::Convertto8x8Click);
    bindMenuItem("Convertto8x4", &TForm1::Convertto8x4Click);
    bindMenuItem("Convertto8x2", &TForm1::Convertto8x2Click);
    bindMenuItem("Convertto8x1", &TForm1::Convertto8x1Click);
    bindFileMenu();
    bindEditMenu();
    // The picture window starts maximised, at (0, 0) and filling the work space.
    e.layout.pictureMaximised = true;
    // This changes the Editor but no widget; the widgets catch up when FormShow calls syncView.
    SetZoom(e, 1);

    // A file that fails to load is reported; the dialogs still start in its folder.
    const std::optional<std::string> picture = CommandLinePicture(args_);
    if (picture) {
        try {
            LoadMgs(e, *picture);
        } catch (const std::exception& error) {
            platform_.showError(this, QString::fromStdString(error.what()));
        }
    }
    // Without a picture on the command line, both dialogs start in the program's own folder.
    const QString folder = QString::fromStdString(picture ? FolderOf(*picture) : FolderOf(exePath_));
    OpenDialog1.initialDir = folder;
    SaveDialog1.initialDir = folder;

    // Both timers are children of the form, so Qt deletes them with it. Timer1 starts at once and
    // ticks about ten times a second; Timer_GradPal is set up here but not started.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
    Timer_GradPal = new QTimer(this);
    Timer_GradPal->setObjectName("Timer_GradPal");
    Timer_GradPal->setInterval(100);
    connect(Timer_GradPal, &QTimer::timeout, this, &TForm1::Timer_GradPalTimer);
}

// Panel_Editor_Picture is a child of EditMode_MGS and a sibling of Panel_WorkSpace, so both have
// geometry in the same coordinates and one can be copied to the other. Inside it the nesting is
// scroll area, scrollContent_, Panel_EditPicture, canvas.
void TForm1::buildWindow() {
    EditMode_MGS = new ui::Panel(this, "EditMode_MGS");
    EditMode_MGS->setColour(ui::kAppWorkSpace);
    setCentralWidget(EditMode_MGS);
    EditMode_MGS->installEventFilter(this);

    Panel_Instruments = new ui::Panel(EditMode_MGS, "Panel_Instruments");
    Panel_Instruments->setBevelOuter(ui::Bevel::Raised);
    Panel_StatusBar_1 = new ui::Panel(EditMode_MGS, "Panel_StatusBar_1");
    Panel_StatusBar_1->setBevelOuter(ui::Bevel::Raised);
    Panel_WorkSpace = new ui::Panel(EditMode_MGS, "Panel_WorkSpace");
    Panel_WorkSpace->setColour(ui::kAppWorkSpace);

    Panel_Editor_Picture = new ui::TFreePanel(EditMode_MGS, "Panel_Editor_Picture");
    Panel_Editor_Picture->MinWidth = 524;
    Panel_Editor_Picture->MinHeight = 414;
    Panel_Editor_Picture->setBevelOuter(ui::Bevel::Raised);

    Panel3 = ui::MakeTitleStrip(Panel_Editor_Picture, "Panel3", QStringLiteral("Picture"), 0);
    Image6 = new ui::IconLabel(Panel3, "Image6", kIconResizeMin);
    connect(Image6, &ui::IconLabel::clicked, this, &TForm1::Image6Click);

    ScrollBox_EditPicture = new QScrollArea(Panel_Editor_Picture);
    ScrollBox_EditPicture->setObjectName("ScrollBox_EditPicture");
    ScrollBox_EditPicture->setFrameShape(QFrame::NoFrame);
    // The content keeps the size syncView gives it, and the scroll bars take their ranges from
    // that size instead of stretching it to the viewport.
    ScrollBox_EditPicture->setWidgetResizable(false);
    ScrollBox_EditPicture->installEventFilter(this);
    // It has no parent here because setWidget makes the scroll area its owner.
    scrollContent_ = new QWidget;
    scrollContent_->setObjectName("ScrollBox_EditPicture_contents");
    scrollContent_->setAutoFillBackground(true);
    QPalette pal = scrollContent_->palette();
    pal.setColor(QPalette::Window, ui::kBtnFace);
    scrollContent_->setPalette(pal);
    ScrollBox_EditPicture->setWidget(scrollContent_);
    // Resizing the content can clamp a bar and emit valueChanged in the middle of syncView.
    // Without the syncing_ test, that passing value would overwrite the stored position before
    // syncView had applied it.
    connect(ScrollBox_EditPicture->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!syncing_) editor_->layout.scrollX = v;
    });
    connect(ScrollBox_EditPicture->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!syncing_) editor_->layout.scrollY = v;
    });

    Panel_EditPicture = new ui::Panel(scrollContent_, "Panel_EditPicture");
    Panel_EditPicture->setSingleBorder(true);
    Editor_IMG_MGSFull = new ui::CanvasWidget(Panel_EditPicture, editor_->canvas);
    // One pixel in from the corner, which leaves the panel's border line uncovered.
    Editor_IMG_MGSFull->move(1, 1);

    // Installed once the strip, the icon and the scroll box exist, since layoutPictureWindow uses
    // all three.
    Panel_Editor_Picture->installEventFilter(this);
    // Comes last because it connects to the canvas's signals.
    buildCanvasControls();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A restored picture window the user moved or resized keeps that place.
    if (watched == Panel_Editor_Picture && (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        !syncing_ && !editor_->layout.pictureMaximised)
        editor_->layout.pictureBounds = FromQRect(Panel_Editor_Picture->geometry());
    // One resize runs down a chain: EditMode_MGS places the picture window, whose own resize
    // places the scroll box, whose resize updates the layout and calls syncView. The events still
    // go on to the base class, so the widgets handle them as usual.
    if (event->type() == QEvent::Resize) {
        if (watched == EditMode_MGS) {
            layoutClientArea();
        } else if (watched == Panel_Editor_Picture) {
            layoutPictureWindow();
        } else if (watched == ScrollBox_EditPicture) {
            Panel_Editor_PictureResize();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::layoutClientArea() {
    const int w = EditMode_MGS->width(), h = EditMode_MGS->height();
    Panel_Instruments->setGeometry(0, 0, w, kToolBarHeight);
    Panel_StatusBar_1->setGeometry(0, h - kStatusBarHeight, w, kStatusBarHeight);
    // With a height of 800 the work space starts at 41 and is 800 - 41 - 22 = 737 high. The max
    // keeps the height from going negative when the window is shorter than its two bars.
    Panel_WorkSpace->setGeometry(0, kToolBarHeight, w, std::max(0, h - kToolBarHeight - kStatusBarHeight));
    // A restored picture window keeps its place when the main window changes size.
    if (editor_->layout.pictureMaximised) Panel_Editor_Picture->setGeometry(Panel_WorkSpace->geometry());
}

// Inside its frame: the title strip, then the scroll box. A restored window keeps a
// wider frame clear to be grabbed for resizing.
void TForm1::layoutPictureWindow() {
    const QSize s = Panel_Editor_Picture->size();
    const int f = Panel_Editor_Picture->contentInset();
    Panel3->setGeometry(f, f, s.width() - 2 * f, kTitleStripHeight);
    // Reads the strip's width, so the strip has to be placed first. The icon sits two pixels from
    // its right end, centred vertically.
    Image6->move(Panel3->width() - Image6->width() - 2, (kTitleStripHeight - Image6->height()) / 2);
    ScrollBox_EditPicture->setGeometry(f, f + kTitleStripHeight, s.width() - 2 * f,
                                       s.height() - 2 * f - kTitleStripHeight);
}

// This also runs inside syncView, when that resizes the picture window. The inner syncView call
// then returns at once, but the size is already recorded, and the outer call goes on with the
// updated layout because it holds it by reference.
void TForm1::Panel_Editor_PictureResize() {
    SetScrollBoxSize(*editor_, ScrollBox_EditPicture->width(), ScrollBox_EditPicture->height());
    syncView();
}

// Setting geometry sends resize events straight back into this class, so a nested call returns at
// once. The flag is cleared at the very end, after which scrolling and moving count as the user's
// again.
void TForm1::syncView() {
    if (syncing_) return;
    syncing_ = true;
    Editor& e = *editor_;
    CanvasLayout& l = e.layout;

    // The frame's inset depends on this state. The contents are laid out here directly because the
    // outer size may stay the same, and then no resize event would do it.
    if (Panel_Editor_Picture->fillsParent() != l.pictureMaximised) {
        Panel_Editor_Picture->setFillsParent(l.pictureMaximised);
        layoutPictureWindow();
    }
    if (l.pictureMaximised) {
        Panel_Editor_Picture->setGeometry(Panel_WorkSpace->geometry());
    } else {
        Panel_Editor_Picture->setGeometry(ToQRect(l.pictureBounds));
    }
    // The icon shows what a click will do: the shrinking one while maximised, the enlarging one
    // while restored.
    Image6->setIcon(l.pictureMaximised ? kIconResizeMin : kIconResizeMax);
    // A hidden widget hears of its new size only when shown: take the scroll box's
    // size as it is now, so the canvas is centred in what the user will see.
    if (ScrollBox_EditPicture->width() != l.scrollBoxWidth || ScrollBox_EditPicture->height() != l.scrollBoxHeight)
        SetScrollBoxSize(e, ScrollBox_EditPicture->width(), ScrollBox_EditPicture->height());

    Editor_IMG_MGSFull->setFixedSize(l.canvasWidth, l.canvasHeight);
    Panel_EditPicture->setGeometry(ToQRect(l.panel));
    const QSize viewport = ScrollBox_EditPicture->viewport()->size();
    // The content is at least as large as the viewport, so its background fills the box around a
    // small picture. With a panel right edge of 1060 and a viewport 800 wide it becomes 1060 wide,
    // and the bar can run from 0 to 260.
    scrollContent_->resize(std::max(l.panel.right(), viewport.width()), std::max(l.panel.bottom(), viewport.height()));
    // The bars are set after the content is resized, because setValue clamps to the current range
    // and the old range could cut the position short.
    ScrollBox_EditPicture->verticalScrollBar()->setValue(l.scrollY);
    ScrollBox_EditPicture->horizontalScrollBar()->setValue(l.scrollX);
    // The scroll box limits each position to its own range.
    l.scrollX = ScrollBox_EditPicture->horizontalScrollBar()->value();
    l.scrollY = ScrollBox_EditPicture->verticalScrollBar()->value();

    syncCanvasControls();
    Editor_IMG_MGSFull->updateDirty();
    syncToolBarAndWindows();
    syncViews();
    syncing_ = false;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends show events again when a window is hidden and reshown or restored from minimised;
    // shown_ lets the first one alone run FormShow.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// The palette displays and the canvas are brought up to date first, so that the closing syncView
// puts finished content into the widgets.
void TForm1::FormShow() {
    UpdatePaletteDisplays(*editor_);
    showCharPaletteSelection();
    RefreshCanvas(*editor_, true);
    syncView();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

// The form is a local of main and lives on after its window closes, so the timers are stopped here
// and not left to its destruction.
void TForm1::FormClose() {
    Timer1->stop();
    Timer_GradPal->stop();
}

void TForm1::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        platform_.showError(this, QString::fromStdString(error.what()));
    }
    // Runs after success and failure alike, so whatever a handler changed before it threw is still
    // shown.
    syncView();
}

// The number passed decides the mode, not the handler's name: N3x81Click passes 2. None of these
// eight handlers touches a widget.
void TForm1::N8x8StandartGigascreen1Click() { NewPicture(*editor_, 8); }
void TForm1::N4x81Click() { NewPicture(*editor_, 4); }
void TForm1::N3x81Click() { NewPicture(*editor_, 2); }
void TForm1::N1x81Click() { NewPicture(*editor_, 1); }
void TForm1::Convertto8x8Click() { ChangeCharHeight(*editor_, 8); }
void TForm1::Convertto8x4Click() { ChangeCharHeight(*editor_, 4); }
void TForm1::Convertto8x2Click() { ChangeCharHeight(*editor_, 2); }
void TForm1::Convertto8x1Click() { ChangeCharHeight(*editor_, 1); }

// The icon is connected straight to this slot and not through guarded, so it has to call syncView
// itself.
void TForm1::Image6Click() {
    Editor& e = *editor_;
    // A restored window may have been moved or resized since: that is what maximising saves.
    if (!e.layout.pictureMaximised) e.layout.pictureBounds = FromQRect(Panel_Editor_Picture->geometry());
    ToggleMaximise(e);
    syncView();
}

void TForm1::Timer1Timer() {
    // Since guarded ends in syncView, each tick also brings the widgets in line with state changed
    // since the last one.
    guarded([this] { Timer1Tick(*editor_); });
}

}  // namespace glimmer

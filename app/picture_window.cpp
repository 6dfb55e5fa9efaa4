/*
 * Builds the picture window's widgets and keeps them in step with the editor's layout in both
 * directions. Towards the screen, place sets the outer bounds and sync sets the canvas size and
 * scroll positions. Towards the editor, an event filter turns moves, resizes and the pointer
 * leaving the canvas into signals, while fitScrollBox and toggleMaximise write to the editor
 * directly. The build method has to run before the others, as they use its widgets without a null
 * check.
 */
#include "app/picture_window.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "editor/editor.h"
#include "editor/zoom.h"
#include "ui/CapPanel.h"
#include "ui/canvas_widget.h"
#include "ui/icon_label.h"
#include "ui/panel.h"

namespace glimmer {

namespace {

const QString kIconResizeMin = QStringLiteral(":/icons/resize_min.xpm");
const QString kIconResizeMax = QStringLiteral(":/icons/resize_max.xpm");

// Both types hold a corner and a size, so 10, 20, 300, 200 stays 300 wide and 200 high; the last
// two are not a second corner.
QRect ToQRect(const Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

void PictureWindow::build(QWidget* parent, Editor& e) {
    Panel_Editor_Picture = new ui::TFreePanel(parent, "Panel_Editor_Picture");
    Panel_Editor_Picture->MinWidth = 524;
    Panel_Editor_Picture->MinHeight = 414;
    Panel_Editor_Picture->setBevelOuter(ui::Bevel::Raised);

    Panel3 = ui::MakeTitleStrip(Panel_Editor_Picture, "Panel3", QStringLiteral("Picture"), 0);
    Image6 = new ui::IconLabel(Panel3, "Image6", kIconResizeMin);

    ScrollBox_EditPicture = new QScrollArea(Panel_Editor_Picture);
    ScrollBox_EditPicture->setObjectName("ScrollBox_EditPicture");
    ScrollBox_EditPicture->setFrameShape(QFrame::NoFrame);
    // The content keeps the size that sync gives it. If the scroll area resized it to the
    // viewport, there would be nothing to scroll.
    ScrollBox_EditPicture->setWidgetResizable(false);
    ScrollBox_EditPicture->installEventFilter(this);
    scrollContent = new QWidget;
    scrollContent->setObjectName("ScrollBox_EditPicture_contents");
    scrollContent->setAutoFillBackground(true);
    QPalette pal = scrollContent->palette();
    pal.setColor(QPalette::Window, ui::kBtnFace);
    scrollContent->setPalette(pal);
    // The scroll area takes ownership of the content here, which is why it was created without a
    // parent.
    ScrollBox_EditPicture->setWidget(scrollContent);

    Panel_EditPicture = new ui::Panel(scrollContent, "Panel_EditPicture");
    Panel_EditPicture->setSingleBorder(true);
    Editor_IMG_MGSFull = new ui::CanvasWidget(Panel_EditPicture, e.canvas);
    // One pixel in from the corner, clear of the panel's single border.
    Editor_IMG_MGSFull->move(1, 1);

    // Installed once the children exist: a resize of this window runs layoutContents, which uses
    // the title strip, the icon and the scroll box.
    Panel_Editor_Picture->installEventFilter(this);
    Editor_IMG_MGSFull->installEventFilter(this);
}

bool PictureWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == Panel_Editor_Picture && (t == QEvent::Resize || t == QEvent::Move)) {
        // The editor hears of the new bounds before the contents follow them: a sync
        // the scroll box's new size brings about keeps the window where it is now.
        emit boundsChanged();
        // A move leaves the contents where they are within the window, so only a resize lays them
        // out again.
        if (t == QEvent::Resize) layoutContents();
    } else if (watched == ScrollBox_EditPicture && t == QEvent::Resize) {
        emit scrollBoxResized();
    } else if (watched == Editor_IMG_MGSFull && t == QEvent::Leave) {
        emit pointerLeftCanvas();
    }
    // The base class returns false, so the widgets still handle these events themselves; the
    // filter only listens.
    return QObject::eventFilter(watched, event);
}

// Inside its frame: the title strip, then the scroll box. A restored window keeps a
// wider frame clear to be grabbed for resizing.
void PictureWindow::layoutContents() const {
    const QSize s = Panel_Editor_Picture->size();
    const int f = Panel_Editor_Picture->contentInset();
    // The inset counts on both sides: with an inset of 4, a window 524 wide gets a strip 516 wide.
    // The icon is placed after this because its position is measured from the strip's new right
    // end.
    Panel3->setGeometry(f, f, s.width() - 2 * f, ui::kTitleStripHeight);
    Image6->move(Panel3->width() - Image6->width() - 2, (ui::kTitleStripHeight - Image6->height()) / 2);
    ScrollBox_EditPicture->setGeometry(f, f + ui::kTitleStripHeight, s.width() - 2 * f,
                                       s.height() - 2 * f - ui::kTitleStripHeight);
}

void PictureWindow::toggleMaximise(Editor& e) const {
    // Has to come before ToggleMaximise, while the flag still describes the window on screen.
    // Saving the bounds of a maximised window would replace the restored place with the work
    // space's.
    if (!e.layout.pictureMaximised) e.layout.pictureBounds = bounds();
    ToggleMaximise(e);
}

Rect PictureWindow::bounds() const {
    const QRect r = Panel_Editor_Picture->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

void PictureWindow::place(const Editor& e, const QWidget* workSpace) const {
    const CanvasLayout& l = e.layout;
    // The frame's inset depends on this state, so the contents are laid out here explicitly: if
    // the size stays the same, setGeometry brings no resize event to do it.
    if (Panel_Editor_Picture->fillsParent() != l.pictureMaximised) {
        Panel_Editor_Picture->setFillsParent(l.pictureMaximised);
        layoutContents();
    }
    // May set off boundsChanged through the event filter, so whoever listens must tell a sync from
    // the user's own move. The work space's geometry is relative to its parent, so this window has
    // to share that parent's coordinates.
    Panel_Editor_Picture->setGeometry(l.pictureMaximised ? workSpace->geometry() : ToQRect(l.pictureBounds));
    Image6->setIcon(l.pictureMaximised ? kIconResizeMin : kIconResizeMax);
}

void PictureWindow::fitScrollBox(Editor& e) const {
    const CanvasLayout& l = e.layout;
    // The editor is told only of a real difference, so repeated calls with an unchanged scroll box
    // do nothing.
    if (ScrollBox_EditPicture->width() != l.scrollBoxWidth ||
        ScrollBox_EditPicture->height() != l.scrollBoxHeight)
        SetScrollBoxSize(e, ScrollBox_EditPicture->width(), ScrollBox_EditPicture->height());
}

void PictureWindow::sync(const Editor& e) {
    const CanvasLayout& l = e.layout;
    // Asked for before the sizes change: a range that changes moves the bars.
    const int askedX = l.scrollX, askedY = l.scrollY;
    Editor_IMG_MGSFull->setFixedSize(l.canvasWidth, l.canvasHeight);
    Panel_EditPicture->setGeometry(ToQRect(l.panel));
    const QSize viewport = ScrollBox_EditPicture->viewport()->size();
    // At least as large as the viewport, so the background fills it. With a viewport 500 wide, a
    // panel reaching to 700 gives a content of 700 and 200 to scroll; one reaching to 300 gives
    // 500 and nothing to scroll.
    scrollContent->resize(std::max(l.panel.right(), viewport.width()),
                          std::max(l.panel.bottom(), viewport.height()));
    QScrollBar* vertical = ScrollBox_EditPicture->verticalScrollBar();
    QScrollBar* horizontal = ScrollBox_EditPicture->horizontalScrollBar();
    // Set after the content's resize, because a scroll bar clamps a value to the range it has at
    // that moment.
    vertical->setValue(askedY);
    horizontal->setValue(askedX);
    Editor_IMG_MGSFull->updateDirty();
    // Asked for 300 where the range ends at 200, the bar stays at 200 and that is reported. The
    // editor is const here, so the signal is the way back to it.
    if (horizontal->value() != askedX || vertical->value() != askedY)
        emit scrollLimited(horizontal->value(), vertical->value());
}

}  // namespace glimmer

// Moving the inner windows by their title strips, and the picture window's sizing
// frame.
#include <QEvent>

#include "app/Unit1.h"
#include "ui/CapPanel.h"

namespace glimmer {

namespace {

// Hands the presses, moves and releases on one drag surface to the form, before the
// surface itself sees them (a title strip keeps its own signals).
class DragSurface : public QObject {
  public:
    DragSurface(TForm1* form, QWidget* window, QWidget* surface)
        : QObject(surface), form_(form), window_(window) {
        surface->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                form_->windowDragMouseDown(window_);
                break;
            case QEvent::MouseMove:
                form_->windowDragMouseMove(window_);
                break;
            case QEvent::MouseButtonRelease:
                form_->windowDragMouseUp(window_);
                break;
            default:
                break;
        }
        return false;
    }

  private:
    TForm1* form_;
    QWidget* window_;
};

std::string NameOf(const QWidget* window) {
    return window->objectName().toStdString();
}

}  // namespace

void TForm1::makeDraggable(QWidget* window, std::initializer_list<QWidget*> surfaces) {
    for (QWidget* s : surfaces) new DragSurface(this, window, s);
}

void TForm1::windowDragMouseDown(QWidget* window) {
    Editor& e = *editor_;
    // Only a restored picture window moves; filling the work space it stays put.
    if (window == Panel_Editor_Picture && e.layout.pictureMaximised) return;
    const QPoint p = platform_.pointerPos();
    e.drag.WindowDragging[NameOf(window)] = true;
    e.drag.DragStartPoint = {p.x(), p.y()};
    e.drag.DragStartOrigin = {window->x(), window->y()};
}

void TForm1::windowDragMouseMove(QWidget* window) {
    Editor& e = *editor_;
    const auto it = e.drag.WindowDragging.find(NameOf(window));
    if (it == e.drag.WindowDragging.end() || !it->second) return;
    // From the pointer on the screen: the event's own point moves with the window.
    const QPoint p = platform_.pointerPos();
    const int left = e.drag.DragStartOrigin.x + (p.x() - e.drag.DragStartPoint.x);
    const int top = e.drag.DragStartOrigin.y + (p.y() - e.drag.DragStartPoint.y);
    if (window == Panel_Editor_Picture)
        e.layout.pictureBounds = {left, top, window->width(), window->height()};
    window->move(left, top);
}

void TForm1::windowDragMouseUp(QWidget* window) {
    editor_->drag.WindowDragging[NameOf(window)] = false;
}

}  // namespace glimmer

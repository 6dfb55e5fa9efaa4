// Moving around the picture with the mouse: Ctrl+wheel zooms (the form does that, it
// changes the editor), the wheel scrolls, Shift+wheel scrolls sideways, and a drag with
// the middle button pans.
#pragma once

#include <QObject>
#include <QPoint>
#include <initializer_list>

class QScrollArea;
class QWheelEvent;
class QWidget;

namespace glimmer {

class CanvasNavigation : public QObject {
    Q_OBJECT
  public:
    // Watches the scroll box's viewport and every widget inside it that the pointer
    // may be over.
    CanvasNavigation(QScrollArea* scrollBox, std::initializer_list<QWidget*> inside);

  signals:
    // A Ctrl+wheel turn; the event's position is in the scroll box's viewport.
    void zoomWheel(QWheelEvent* event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QScrollArea* scrollBox_;
    bool panning_ = false;
    QPoint panFrom_;
    QPoint scrollFrom_;
};

}  // namespace glimmer

// The mouse signals every clickable face of the editor gives: presses, moves and
// releases with their events, and a click (a release over the widget). Panels, image
// views and the canvas derive from it, so that handlers are wired to any of them alike.
#pragma once

#include <QFrame>
#include <QMouseEvent>

namespace glimmer::ui {

class MouseRelay : public QFrame {
    Q_OBJECT
  public:
    using QFrame::QFrame;

  signals:
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace glimmer::ui

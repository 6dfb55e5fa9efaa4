/*
 * Turns a frame's mouse events into signals.
 */
#include "ui/mouse_relay.h"

namespace glimmer::ui {

void MouseRelay::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event);
}
void MouseRelay::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event);
}

void MouseRelay::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event);
    // A release after dragging off the widget still arrives here, but is no click.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace glimmer::ui

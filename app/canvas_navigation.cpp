/*
 * Filters the mouse events of a scroll area's viewport and the listed widgets, and turns them into
 * scroll-bar moves or a zoomWheel signal. A filter result of true ends the event there; false lets
 * it go on as usual.
 */
#include "app/canvas_navigation.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace glimmer {

CanvasNavigation::CanvasNavigation(QScrollArea* scrollBox, std::initializer_list<QWidget*> inside)
    : QObject(scrollBox), scrollBox_(scrollBox) {
    scrollBox->viewport()->installEventFilter(this);
    for (QWidget* w : inside) w->installEventFilter(this);
}

bool CanvasNavigation::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    QWidget* viewport = scrollBox_->viewport();
    switch (event->type()) {
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint delta = wheel->angleDelta();
            if (wheel->modifiers() & Qt::ControlModifier) {
                // Positions arrive relative to whichever widget was hit, so they are mapped to the
                // viewport, which must be that widget or one of its ancestors.
                const QPointF at = widget->mapTo(viewport, wheel->position().toPoint());
                QWheelEvent local(at, wheel->globalPosition(), wheel->pixelDelta(), delta, wheel->buttons(),
                                  wheel->modifiers(), wheel->phase(), wheel->inverted());
                // The event lives on the stack, so a receiver must use it during the call and not
                // keep the pointer.
                emit zoomWheel(&local);
                return true;
            }
            if (wheel->modifiers() & Qt::ShiftModifier) {
                // Some systems turn Shift+wheel into a sideways turn already.
                const int turn = delta.y() != 0 ? delta.y() : delta.x();
                QScrollBar* bar = scrollBox_->horizontalScrollBar();
                // Three single steps per wheel notch of 120: a turn of -120 with a step of 20 adds
                // 60. Multiplying before dividing keeps finer turns: 30 takes off 15.
                bar->setValue(bar->value() - turn * 3 * bar->singleStep() / 120);
                return true;
            }
            return false;  // goes on to the scroll box, which scrolls
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton) return false;
            panning_ = true;
            // Global, because the watched widgets themselves move as the box scrolls.
            panFrom_ = mouse->globalPosition().toPoint();
            scrollFrom_ = {scrollBox_->horizontalScrollBar()->value(),
                           scrollBox_->verticalScrollBar()->value()};
            return true;
        }
        case QEvent::MouseMove: {
            if (!panning_) return false;
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint moved = mouse->globalPosition().toPoint() - panFrom_;
            // Measured from the press, so the picture follows the pointer: 50 right from 200 gives
            // 150.
            scrollBox_->horizontalScrollBar()->setValue(scrollFrom_.x() - moved.x());
            scrollBox_->verticalScrollBar()->setValue(scrollFrom_.y() - moved.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton || !panning_) return false;
            panning_ = false;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace glimmer

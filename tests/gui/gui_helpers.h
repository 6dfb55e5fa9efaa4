// Small helpers of the shell tests: mouse events sent straight to a widget, with the
// screen position the test chooses.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <optional>

namespace glimmer::test {

// Delivers the event synchronously instead of queuing it, so the widget's handlers have run when
// this returns and a test can check the result at once. `w` must not be null.
inline void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint local,
                      std::optional<QPoint> global = std::nullopt) {
    // Qt's buttons() is the state after the event: a left press reports left as held, a left
    // release reports none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : type == QEvent::MouseMove        ? Qt::MouseButtons(button)
                                                                     : Qt::MouseButtons(button);
    const QPointF g = global ? QPointF(*global) : QPointF(w->mapToGlobal(local));
    // A move is caused by no button, so a drag shows only in `held`.
    QMouseEvent ev(type, QPointF(local), g, type == QEvent::MouseMove ? Qt::NoButton : button, held,
                   Qt::NoModifier);
    // sendEvent doesn't take ownership, so the event can live on the stack.
    QApplication::sendEvent(w, &ev);
}

inline void Press(QWidget* w, QPoint local = {2, 2}, Qt::MouseButton b = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseButtonPress, b, local);
}
// Both events carry the same point, with no move between them.
inline void Click(QWidget* w, QPoint local = {2, 2}, Qt::MouseButton b = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseButtonPress, b, local);
    SendMouse(w, QEvent::MouseButtonRelease, b, local);
}

}  // namespace glimmer::test

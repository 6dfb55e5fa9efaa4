// What a handler needs of a mouse event: the point in the widget and the buttons held.
#pragma once

#include <QMouseEvent>
#include <cmath>

#include "editor/mouse_tools.h"
#include "render/image.h"

namespace glimmer {

// The pixel under the pointer: rounded down, as picture pixels are, also when the
// desktop scales by a fraction.
inline Point PixelOf(const QMouseEvent* event) {
    const QPointF p = event->position();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

// The point under the pointer, rounded to the nearest.
inline Point PointOf(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

inline Buttons ButtonsOf(const QMouseEvent* event) {
    const Qt::MouseButtons b = event->buttons();
    return {b.testFlag(Qt::LeftButton), b.testFlag(Qt::RightButton), b.testFlag(Qt::MiddleButton),
            event->modifiers().testFlag(Qt::ShiftModifier)};
}

}  // namespace glimmer

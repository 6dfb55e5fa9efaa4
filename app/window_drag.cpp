/*
 * Works out where a dragged window belongs, leaving the move to the caller. Mouse down records the
 * start in DragState, mouse move reads it, and mouse up clears the window's flag.
 */
#include "app/window_drag.h"

#include <QWidget>

namespace glimmer {

namespace {

// Windows with the same object name would share one flag.
std::string NameOf(const QWidget* window) {
    return window->objectName().toStdString();
}

}  // namespace

void WindowDragMouseDown(DragState& d, const QWidget* window, QPoint pointer) {
    d.WindowDragging[NameOf(window)] = true;
    d.DragStartPoint = {pointer.x(), pointer.y()};
    d.DragStartOrigin = {window->x(), window->y()};
}

std::optional<QPoint> WindowDragMouseMove(const DragState& d, const QWidget* window, QPoint pointer) {
    const auto it = d.WindowDragging.find(NameOf(window));
    if (it == d.WindowDragging.end() || !it->second) return std::nullopt;
    // Offsets count from the start, not the last move: origin 100, start 500 and pointer 530 give
    // 130.
    return QPoint(d.DragStartOrigin.x + (pointer.x() - d.DragStartPoint.x),
                  d.DragStartOrigin.y + (pointer.y() - d.DragStartPoint.y));
}

void WindowDragMouseUp(DragState& d, const QWidget* window) {
    d.WindowDragging[NameOf(window)] = false;
}

}  // namespace glimmer

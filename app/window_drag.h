// Dragging a window by its title strip: shell state, the editor knows nothing of it.
#pragma once

#include <QPoint>
#include <map>
#include <optional>
#include <string>

#include "render/image.h"

class QWidget;

namespace glimmer {

// Only one window moves at a time, so the two start records serve them all. The flags
// are kept by window name.
struct DragState {
    std::map<std::string, bool> WindowDragging;
    Point DragStartPoint;   // the pointer on the screen when the drag began
    Point DragStartOrigin;  // the window's left and top in its parent then
};

// The three steps of a drag, from the pointer's place on the screen: the event's own
// point moves with the window. A move while `window` is dragged gives its new place.
void WindowDragMouseDown(DragState& d, const QWidget* window, QPoint pointer);
std::optional<QPoint> WindowDragMouseMove(const DragState& d, const QWidget* window, QPoint pointer);
void WindowDragMouseUp(DragState& d, const QWidget* window);

}  // namespace glimmer

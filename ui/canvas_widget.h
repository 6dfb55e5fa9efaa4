// The editing canvas Editor_IMG_MGSFull: shows the core canvas, drawing only the
// exposed rectangle, and passes mouse events on with their canvas points.
#pragma once

#include <QWidget>

#include "render/canvas.h"

#include <QMouseEvent>

namespace glimmer::ui {

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    CanvasWidget(QWidget* parent, Canvas& canvas);
    // Repaint what the core canvas changed since the last look.
    void updateDirty();

signals:
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { emit mousePressed(event); }
    void mouseMoveEvent(QMouseEvent* event) override { emit mouseMoved(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { emit mouseReleased(event); }

private:
    Canvas& canvas_;
};

}  // namespace glimmer::ui

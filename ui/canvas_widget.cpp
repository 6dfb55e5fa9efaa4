#include "ui/canvas_widget.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace glimmer::ui {

CanvasWidget::CanvasWidget(QWidget* parent, Canvas& canvas) : MouseRelay(parent), canvas_(&canvas) {
    setObjectName("Editor_IMG_MGSFull");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void CanvasWidget::updateDirty() {
    // Each small rectangle on its own: a frame's dashes, not the area they enclose.
    for (const Rect& d : canvas_->takeDirtyRects()) update(d.x, d.y, d.w, d.h);
}

void CanvasWidget::showCanvas(Canvas& canvas) {
    if (canvas_ == &canvas) return;
    canvas_ = &canvas;
    canvas_->takeDirtyRects();
    update();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect exposed = event->rect();
    const QImage wrapped(reinterpret_cast<const uchar*>(canvas_->data()), canvas_->width(), canvas_->height(),
                         Canvas::kSurfaceWidth * 4, QImage::Format_RGB32);
    // Only the exposed rectangles, not the box around them.
    for (const QRect& r : event->region()) {
        const Rect shown = Rect{r.x(), r.y(), r.width(), r.height()}.intersected(canvas_->area());
        if (shown.empty()) continue;
        canvas_->materialize(shown);
        p.drawImage(QPoint(shown.x, shown.y), wrapped, QRect(shown.x, shown.y, shown.w, shown.h));
    }
    // Past the picture (only while the widget and the zoom disagree) stays white.
    const QRegion rest = QRegion(exposed) - QRegion(0, 0, canvas_->width(), canvas_->height());
    for (const QRect& r : rest) p.fillRect(r, Qt::white);
}

}  // namespace glimmer::ui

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
    // Each small rectangle on its own: a frame's dashes, not the area they enclose;
    // only those the scroll box shows.
    const QRect shown = visibleRegion().boundingRect();
    for (const Rect& d : canvas_->takeDirtyRects()) {
        const QRect r = QRect(d.x, d.y, d.w, d.h).intersected(shown);
        if (!r.isEmpty()) update(r);
    }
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
    // Only the exposed rectangles, not the box around them. Where an overlay lies, the
    // picture and the overlays over it are laid together in a buffer first.
    for (const QRect& r : event->region()) {
        const Rect shown = Rect{r.x(), r.y(), r.width(), r.height()}.intersected(canvas_->area());
        if (shown.empty()) continue;
        if (!canvas_->overlaysMeet(shown)) {
            canvas_->materialize(shown);
            p.drawImage(QPoint(shown.x, shown.y), wrapped, QRect(shown.x, shown.y, shown.w, shown.h));
            continue;
        }
        composed_.resize(static_cast<std::size_t>(shown.w) * static_cast<std::size_t>(shown.h));
        canvas_->compose(shown, composed_.data(), shown.w);
        const QImage laid(reinterpret_cast<const uchar*>(composed_.data()), shown.w, shown.h, shown.w * 4,
                          QImage::Format_RGB32);
        p.drawImage(QPoint(shown.x, shown.y), laid);
    }
    // Past the picture (only while the widget and the zoom disagree) stays white.
    const QRegion rest = QRegion(exposed) - QRegion(0, 0, canvas_->width(), canvas_->height());
    for (const QRect& r : rest) p.fillRect(r, Qt::white);
}

}  // namespace glimmer::ui

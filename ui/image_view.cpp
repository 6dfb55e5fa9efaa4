#include "ui/image_view.h"

#include <algorithm>
#include <utility>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace glimmer::ui {

ImageView::ImageView(QWidget* parent, const QString& objectName, Image* image) : MouseRelay(parent) {
    setObjectName(objectName);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setImage(image);
}

void ImageView::setImage(Image* image) {
    image_ = image;
    if (image_) setFixedSize(image_->width(), image_->height());
    update();
}

void ImageView::updateDirty() {
    if (!image_) return;
    const Rect d = image_->takeDirty();
    if (!d.empty()) update(d.x, d.y, d.w, d.h);
}

void ImageView::setFrameSource(std::function<ImageFrames()> source) {
    frameSource_ = std::move(source);
    updateFrames();
}

void ImageView::updateFrames() {
    ImageFrames now = frameSource_ ? frameSource_() : ImageFrames{};
    if (now == frames_) return;
    for (const ImageFrames* laid :
         {static_cast<const ImageFrames*>(&frames_), static_cast<const ImageFrames*>(&now)})
        for (const ImageFrame& f : *laid)
            for (const Rect& edge : f.edges())
                if (!edge.empty()) update(edge.x, edge.y, edge.w, edge.h);
    frames_ = std::move(now);
}

void ImageView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!image_ || image_->width() == 0) {
        p.fillRect(event->rect(), Qt::white);
        return;
    }
    // The frames as they are now; where they moved since the last look, their old
    // and new edges are painted next.
    updateFrames();
    const QImage wrapped(reinterpret_cast<const uchar*>(image_->data()), image_->width(), image_->height(),
                         image_->stride() * 4, QImage::Format_RGB32);
    // Each exposed rectangle on its own: a frame's edges, not the area they enclose.
    // Where a frame lies, the image's pixels and the frame over them are laid together
    // in a buffer first.
    for (const QRect& q : event->region()) {
        const Rect r = Rect{q.x(), q.y(), q.width(), q.height()}.intersected(image_->bounds());
        if (r.empty()) continue;
        if (!FramesMeet(frames_, r)) {
            p.drawImage(QPoint(r.x, r.y), wrapped, QRect(r.x, r.y, r.w, r.h));
            continue;
        }
        composed_.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
        for (int y = 0; y < r.h; ++y) {
            const Rgb* from = image_->row(r.y + y) + r.x;
            std::copy(from, from + r.w, composed_.data() + static_cast<std::size_t>(y) * r.w);
        }
        LayFrames(frames_, r, composed_.data(), r.w);
        const QImage laid(reinterpret_cast<const uchar*>(composed_.data()), r.w, r.h, r.w * 4,
                          QImage::Format_RGB32);
        p.drawImage(QPoint(r.x, r.y), laid);
    }
}

}  // namespace glimmer::ui

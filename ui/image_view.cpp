#include "ui/image_view.h"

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

void ImageView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!image_ || image_->width() == 0) {
        p.fillRect(event->rect(), Qt::white);
        return;
    }
    const QImage wrapped(reinterpret_cast<const uchar*>(image_->data()), image_->width(), image_->height(),
                         image_->stride() * 4, QImage::Format_RGB32);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), wrapped, r);
}

}  // namespace glimmer::ui

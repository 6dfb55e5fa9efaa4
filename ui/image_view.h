// Shows a core image at 1:1. The image's memory is wrapped, not copied, and only the
// exposed rectangle is drawn.
#pragma once

#include <QWidget>

#include "render/image.h"

#include <QMouseEvent>

namespace glimmer::ui {


class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(QWidget* parent, const QString& objectName, Image* image);
    void setImage(Image* image);
    Image* image() const { return image_; }
    // Ask for a repaint of what changed in the image since the last look.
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
    Image* image_ = nullptr;
};

}  // namespace glimmer::ui

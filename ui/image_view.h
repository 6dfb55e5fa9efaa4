// Shows a core image at 1:1. The image's memory is wrapped, not copied, and only the
// exposed rectangle is drawn.
#pragma once

#include "render/image.h"
#include "ui/mouse_relay.h"

namespace glimmer::ui {

class ImageView : public MouseRelay {
    Q_OBJECT
  public:
    ImageView(QWidget* parent, const QString& objectName, Image* image);
    void setImage(Image* image);
    Image* image() const { return image_; }
    // Ask for a repaint of what changed in the image since the last look.
    void updateDirty();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Image* image_ = nullptr;
};

}  // namespace glimmer::ui

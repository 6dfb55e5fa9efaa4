// An image view whose black pixels are transparent: the parent panel's face shows
// through them. The gradient palette is drawn this way.
#pragma once

#include <QImage>

#include "ui/image_view.h"

namespace glimmer::ui {

class TransparentImageView : public ImageView {
    Q_OBJECT
  public:
    using ImageView::ImageView;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage argb_;
    const Image* converted_ = nullptr;
};

}  // namespace glimmer::ui

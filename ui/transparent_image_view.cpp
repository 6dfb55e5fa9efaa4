#include "ui/transparent_image_view.h"

#include <QPainter>

#include "ui/panel.h"

namespace glimmer::ui {

void TransparentImageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Image* img = image();
    const auto* panel = qobject_cast<const ui::Panel*>(parentWidget());
    p.fillRect(rect(), panel ? panel->colour() : kBtnFace);
    if (!img || img->width() == 0) return;
    // The picture is made once at start, so its transparent form is made once too.
    if (converted_ != img) {
        argb_ = QImage(img->width(), img->height(), QImage::Format_ARGB32);
        for (int y = 0; y < img->height(); ++y) {
            const Rgb* in = img->row(y);
            auto* out = reinterpret_cast<QRgb*>(argb_.scanLine(y));
            for (int x = 0; x < img->width(); ++x) out[x] = (in[x] & 0xFFFFFFu) == 0 ? 0u : in[x];
        }
        converted_ = img;
    }
    p.drawImage(0, 0, argb_);
}

}  // namespace glimmer::ui

/*
 * Paints the icon into a transparent square image by scaling one fixed drawing to the wanted size.
 */
#include "ui/app_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmer::ui {

// On a 64-unit grid, as in the SVG.
QImage DrawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0, 0, 64, 64), 10, 10);
    p.fillPath(tile, QColor(0x20, 0x20, 0x3a));
    // Only the tile's round corners want smoothing. At size 24, unit 34 falls on 12.75, and a
    // smoothed cell edge there would blur.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(8, 8, 22, 22), QColor(0x00, 0xc0, 0xc0));
    p.fillRect(QRectF(34, 8, 22, 22), QColor(0xc0, 0x00, 0xc0));
    p.fillRect(QRectF(8, 34, 22, 22), QColor(0xc0, 0xc0, 0x00));
    p.fillRect(QRectF(34, 34, 22, 22), QColor(0x60, 0x00, 0xc0));
    return image;
}

}  // namespace glimmer::ui

/*
 * Shows a picture from the resources and reports presses and clicks on it.
 */
#include "ui/icon_label.h"

#include <QMouseEvent>
#include <QPixmap>

namespace glimmer::ui {

IconLabel::IconLabel(QWidget* parent, const QString& objectName, const QString& resource) : QLabel(parent) {
    setObjectName(objectName);
    setIcon(resource);
}

void IconLabel::setIcon(const QString& resource) {
    if (resource == resource_) return;
    resource_ = resource;
    const QPixmap pixmap(resource);
    setPixmap(pixmap);
    // A picture that fails to load leaves the old size in place.
    if (!pixmap.isNull()) setFixedSize(pixmap.size());
}

void IconLabel::mousePressEvent(QMouseEvent* event) { emit mousePressed(event); }

void IconLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed, even when the pointer has left it.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace glimmer::ui

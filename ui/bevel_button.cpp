/*
 * Builds icon and caption buttons on a panel and turns a press into a signal without arguments. A
 * press does not change the on state; that takes a call to setOn, which shows it through the bevel
 * chosen by the look.
 */
#include "ui/bevel_button.h"

#include "ui/icon_label.h"

namespace glimmer::ui {

BevelButton::BevelButton(QWidget* parent, const QString& name, const QString& iconName,
                         const QString& iconResource, const QString& hint, Look look)
    : Panel(parent, name), look_(look) {
    setColour(Qt::white);
    setFixedSize(32, 32);
    icon_ = new IconLabel(this, iconName, iconResource);
    icon_->move(4, 4);
    icon_->setToolTip(hint);
    connect(this, &Panel::mousePressed, this, [this] { emit pressed(); });
    // The icon covers part of the panel and takes presses there itself, so it needs its own
    // connection.
    connect(icon_, &IconLabel::mousePressed, this, [this] { emit pressed(); });
}

BevelButton::BevelButton(QWidget* parent, const QString& name, const QString& caption, QSize size, Look look)
    : Panel(parent, name), look_(look) {
    setColour(Qt::white);
    setFixedSize(size);
    setCaption(caption);
    setCaptionBold(true);
    connect(this, &Panel::mousePressed, this, [this] { emit pressed(); });
}

void BevelButton::setOn(bool on) {
    on_ = on;
    const Bevel b = on ? Bevel::Lowered : Bevel::None;
    if (look_ == Look::Inner) {
        setBevelInner(b);
    } else {
        setBevelOuter(b);
    }
}

}  // namespace glimmer::ui

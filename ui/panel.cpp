/*
 * Draws a flat panel with its border, bevels and caption. The setters store a value and ask for an
 * update, which Qt merges into a later paint. Painting goes from the outside in, with each border
 * or outer bevel shrinking the rectangle left for the next.
 */
#include "ui/panel.h"

#include <QPainter>

namespace glimmer::ui {

namespace {
void DrawBevel(QPainter& p, const QRect& r, Bevel b) {
    if (b == Bevel::None) return;
    // Lowered: dark along the top and left, a lighter grey along the bottom and right,
    // so that a pressed white tool button still reads as pressed.
    const QColor tl = b == Bevel::Raised ? kBtnHighlight : kBtnDarkShadow;
    const QColor br = b == Bevel::Raised ? kBtnShadow : kBtnLightShadow;
    p.setPen(tl);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    // Drawn second, so the top right and bottom left corner pixels take this colour.
    p.setPen(br);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (b == Bevel::Lowered) {
        p.setPen(kBtnShadow);
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    }
}
}  // namespace

Panel::Panel(QWidget* parent, const QString& objectName) : MouseRelay(parent) {
    setObjectName(objectName);
    // Qt no longer clears the background, so paintEvent must fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setColour(const QColor& c) {
    if (c == colour_) return;
    colour_ = c;
    update();
}

void Panel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::setCaptionBold(bool bold) {
    bold_ = bold;
    update();
}

void Panel::setCaptionAlignment(Qt::Alignment a) {
    alignment_ = a;
    update();
}

void Panel::setBevelInner(Bevel b) {
    if (b == inner_) return;
    inner_ = b;
    update();
}

void Panel::setBevelOuter(Bevel b) {
    if (b == outer_) return;
    outer_ = b;
    update();
}

void Panel::setSingleBorder(bool on) {
    singleBorder_ = on;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, colour_);
    if (singleBorder_) {
        p.setPen(kBtnDarkShadow);
        // With a one-pixel pen drawRect covers one pixel more than the given size, so a panel 100
        // wide passes 99 to keep its right edge visible.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (outer_ != Bevel::None) {
        DrawBevel(p, r, outer_);
        r.adjust(1, 1, -1, -1);
    }
    // Without an outer bevel this one moves out to the edge.
    DrawBevel(p, r, inner_);
    if (!caption_.isEmpty()) {
        QFont f = font();
        f.setBold(bold_);
        p.setFont(f);
        p.setPen(Qt::black);
        // Uses the full rectangle, not the shrunken one, so the text stays put when a bevel
        // changes.
        p.drawText(rect().adjusted(4, 0, -4, 0), static_cast<int>(alignment_), caption_);
    }
}

}  // namespace glimmer::ui

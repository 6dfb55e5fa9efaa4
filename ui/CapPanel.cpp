/*
 * Moves and resizes a panel with the mouse, and builds the hidden tool windows and their title
 * strips. A press hit-tests the pointer and stores the zone, the panel's geometry and the
 * pointer's screen position. Each move works from those three, and the release sets the zone back
 * to Client, which also stands for "no drag". Only events outside a drag go on to Panel.
 */
#include "ui/CapPanel.h"

#include <QMouseEvent>

namespace glimmer::ui {

namespace {

Qt::CursorShape CursorOf(PanelZone z) {
    switch (z) {
        case PanelZone::BottomRight:
        case PanelZone::TopLeft:
            return Qt::SizeFDiagCursor;
        case PanelZone::TopRight:
        case PanelZone::BottomLeft:
            return Qt::SizeBDiagCursor;
        case PanelZone::Left:
        case PanelZone::Right:
            return Qt::SizeHorCursor;
        case PanelZone::Top:
        case PanelZone::Bottom:
            return Qt::SizeVerCursor;
        case PanelZone::Caption:
            return Qt::SizeAllCursor;
        case PanelZone::Client:
            break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

TFreePanel::TFreePanel(QWidget* parent, const QString& objectName) : TPanelCaption(parent, objectName) {
    // Without tracking, Qt sends moves only while a button is held, and the cursor could not
    // follow the zones on hover.
    setMouseTracking(true);
}

void TFreePanel::setFillsParent(bool fills) {
    fillsParent_ = fills;
    // A resize cursor left by the last hover would otherwise stay until the next move.
    if (fills) unsetCursor();
}

PanelZone TFreePanel::zoneAt(const QPoint& p) const {
    return HitTestPanel(p.x(), p.y(), width(), height(), align(), Moving);
}

void TFreePanel::mousePressEvent(QMouseEvent* event) {
    const PanelZone z = zoneAt(event->position().toPoint());
    if (z == PanelZone::Client) {
        dragZone_ = PanelZone::Client;
        Panel::mousePressEvent(event);
        return;
    }
    dragZone_ = z;
    dragStart_ = geometry();
    dragPointer_ = event->globalPosition().toPoint();
}

void TFreePanel::mouseMoveEvent(QMouseEvent* event) {
    if (dragZone_ == PanelZone::Client) {
        if (event->buttons() == Qt::NoButton) setCursor(CursorOf(zoneAt(event->position().toPoint())));
        Panel::mouseMoveEvent(event);
        return;
    }
    // From the pointer on the screen: the panel moves under it while it is dragged.
    const QPoint d = event->globalPosition().toPoint() - dragPointer_;
    // The offset applies to the geometry at the press, not the current one, so steps never add up:
    // moves of 10 and then 5 pixels give one offset of 15.
    Rect r{dragStart_.x(), dragStart_.y(), dragStart_.width(), dragStart_.height()};
    if (dragZone_ == PanelZone::Caption) {
        r.x += d.x();
        r.y += d.y();
    } else {
        r = ResizePanel(r, dragZone_, d.x(), d.y(), MinWidth, MinHeight);
    }
    setGeometry(r.x, r.y, r.w, r.h);
}

void TFreePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (dragZone_ == PanelZone::Client) {
        Panel::mouseReleaseEvent(event);
        return;
    }
    dragZone_ = PanelZone::Client;
}

Panel* MakeToolWindow(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* w = new Panel(parent, name);
    w->setBevelOuter(Bevel::Raised);
    w->setBevelInner(Bevel::Raised);
    w->setGeometry(geometry);
    // An explicit hide keeps the window closed when its parent is shown; a child merely never
    // shown would appear with it.
    w->hide();
    return w;
}

// Inside the window's two bevels.
Panel* MakeTitleStrip(QWidget* window, const QString& name, const QString& caption, int y) {
    auto* strip = new Panel(window, name);
    strip->setColour(kSkyBlue);
    strip->setCaption(caption);
    strip->setCaptionBold(true);
    strip->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Needs the window's final width, as it is read once: 200 gives a strip 196 wide from x = 2.
    strip->setGeometry(2, y, window->width() - 4, kTitleStripHeight);
    return strip;
}

}  // namespace glimmer::ui

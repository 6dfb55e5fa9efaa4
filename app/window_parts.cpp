/*
 * Shows and hides tool windows and makes the small widgets they are built from. The Make functions
 * create, name and place a widget under the given parent and return it.
 */
#include "app/window_parts.h"

#include <QLabel>
#include <QPushButton>

#include "ui/image_view.h"
#include "ui/panel.h"

namespace glimmer {

// Acts on a change, so repeated calls do not raise a window already visible over the others.
void ShowWindow(QWidget* window, bool visible) {
    if (visible && !window->isVisible()) {
        window->show();
        window->raise();
    } else if (!visible && window->isVisible()) {
        window->hide();
    }
}

ui::Panel* MakeFramedImage(QWidget* parent, const QString& panelName, QRect geometry, ui::ImageView*& view,
                           const QString& viewName, Image* image) {
    auto* panel = new ui::Panel(parent, panelName);
    panel->setSingleBorder(true);
    panel->setGeometry(geometry);
    // Also hands the new view back through the reference parameter.
    view = new ui::ImageView(panel, viewName, image);
    view->move(1, 1);
    return panel;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                        bool enabled) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setEnabled(enabled);
    // A click then leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(at);
    // Fits the label to its text, since the caller gives no size.
    l->adjustSize();
    return l;
}

}  // namespace glimmer

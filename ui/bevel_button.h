// A tool-bar button: a 32 x 32 white panel with a 22 x 22 icon at (4, 4). A press of
// any mouse button on the panel or on its icon runs the button's handler at once. "On"
// shows as a lowered inner bevel (tools, zoom, grids, PIX, RGB) or, for the buttons
// of tool windows, a lowered outer bevel.
#pragma once

#include "ui/panel.h"

namespace glimmer::ui {

class IconLabel;

class BevelButton : public Panel {
    Q_OBJECT
public:
    enum class Look { Inner, Outer };

    // An icon button; the icon carries the hint.
    BevelButton(QWidget* parent, const QString& name, const QString& iconName, const QString& iconResource,
                const QString& hint, Look look);
    // A caption button without icon ("PIX", "RGB").
    BevelButton(QWidget* parent, const QString& name, const QString& caption, QSize size, Look look);

    void setOn(bool on);
    bool isOn() const { return on_; }
    IconLabel* iconLabel() const { return icon_; }

signals:
    void pressed();

private:
    Look look_;
    bool on_ = false;
    IconLabel* icon_ = nullptr;
};

}  // namespace glimmer::ui

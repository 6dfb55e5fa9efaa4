// The resizable panel of the picture window: a panel that, while free (not filling its
// parent), can be resized from its edges and corners, never below its minimum size.
#pragma once

#include "ui/panel.h"

namespace glimmer::ui {

class TPanelCaption : public Panel {
    Q_OBJECT
public:
    using Panel::Panel;
};

class TFreePanel : public TPanelCaption {
    Q_OBJECT
public:
    TFreePanel(QWidget* parent, const QString& objectName);

    int MinWidth = 0;
    int MinHeight = 0;
    // While on (and the panel is free), a drag anywhere moves the panel.
    bool Moving = false;

    // Filling the parent: no resize zone exists.
    void setFillsParent(bool fills) { fillsParent_ = fills; }
    bool fillsParent() const { return fillsParent_; }

private:
    bool fillsParent_ = false;
};

}  // namespace glimmer::ui

// The resizable panel of the picture window: a panel that, while free (not filling its
// parent), can be resized from its edges and corners, never below its minimum size.
#pragma once

#include "ui/panel.h"
#include "editor/resize_zones.h"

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
    void setFillsParent(bool fills);
    bool fillsParent() const { return fillsParent_; }
    PanelAlign align() const { return fillsParent_ ? PanelAlign::Client : PanelAlign::None; }
    // The frame the contents keep clear: while free, wide enough to grab.
    int contentInset() const { return fillsParent_ ? 1 : kFreeFrame; }
    static constexpr int kFreeFrame = 4;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    PanelZone zoneAt(const QPoint& p) const;

    bool fillsParent_ = false;
    PanelZone dragZone_ = PanelZone::Client;
    QRect dragStart_;
    QPoint dragPointer_;
};

// The parts every tool window is made of: a hidden raised panel, and its 17-pixel
// sky-blue title strips with a bold caption, across the window at height y. Hook the
// strips to the form's makeDraggable.
constexpr int kTitleStripHeight = 17;
Panel* MakeToolWindow(QWidget* parent, const QString& name, const QRect& geometry);
Panel* MakeTitleStrip(QWidget* window, const QString& name, const QString& caption, int y);

}  // namespace glimmer::ui

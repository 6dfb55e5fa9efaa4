// Small parts the window classes share: showing a tool window over the others, and
// the framed images, buttons and labels several windows are made of.
#pragma once

#include <QRect>
#include <QString>

#include "render/image.h"

class QLabel;
class QPushButton;
class QWidget;

namespace glimmer::ui {
class ImageView;
class Panel;
}  // namespace glimmer::ui

namespace glimmer {

// Shown windows lie over the others, the last one shown on top; each keeps its place.
void ShowWindow(QWidget* window, bool visible);

// A panel with a one-pixel border holding an image view at (1, 1).
ui::Panel* MakeFramedImage(QWidget* parent, const QString& panelName, QRect geometry, ui::ImageView*& view,
                           const QString& viewName, Image* image);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                        bool enabled);
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at);

}  // namespace glimmer

#include "ui/CapPanel.h"

namespace glimmer::ui {

TFreePanel::TFreePanel(QWidget* parent, const QString& objectName) : TPanelCaption(parent, objectName) {}

}  // namespace glimmer::ui

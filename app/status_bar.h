// The status bar Panel_StatusBar_1: the colours of the cell under the pointer, the
// pixel, cell and mix under it, the selection's size, the canvas position labels that
// are kept up to date but never shown, and the flicker map's legend and figures.
#pragma once

#include <array>

#include "render/image.h"

class QLabel;
class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class ImageView;
class Panel;
}  // namespace ui

class StatusBar {
  public:
    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e) const;

    ui::Panel* Panel_StatusBar_1 = nullptr;
    std::array<ui::Panel*, 4> Status_Color{};
    std::array<QLabel*, 4> labels{};     // Status_Ax, Status_Ay, Status_Bx, Status_By
    QLabel* Status_Pointer = nullptr;    // the pixel under the pointer, its cell and mix
    QLabel* Status_Selection = nullptr;  // the selection's size in cells
    // While the flicker map is on, at the right end: its legend and the picture's mean
    // and 95th percentile.
    QWidget* FlickerMapField = nullptr;
    ui::ImageView* FlickerMapLegend = nullptr;
    QLabel* Status_FlickerMap = nullptr;
    QLabel* Status_MixNotice = nullptr;  // what the mixed-colour brush had to give up

  private:
    Image legend_;
};

}  // namespace glimmer

// The status bar Panel_StatusBar_1: the colours of the cell under the pointer, and the
// canvas position labels that are kept up to date but never shown.
#pragma once

#include <array>

class QLabel;
class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class Panel;
}

class StatusBar {
  public:
    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e) const;

    ui::Panel* Panel_StatusBar_1 = nullptr;
    std::array<ui::Panel*, 4> Status_Color{};
    std::array<QLabel*, 4> labels{};     // Status_Ax, Status_Ay, Status_Bx, Status_By
    QLabel* Status_MixNotice = nullptr;  // what the mixed-colour brush had to give up
};

}  // namespace glimmer

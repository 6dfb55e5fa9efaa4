// The "Export to *.BMP" panel Panel_ExportToBmp: a tool window with the nine sizes.
#pragma once

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class Panel;
}

class BmpExportPanel {
  public:
    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e) const;
    // Show the panel over every other window, also when it is up already.
    void open(Editor& e) const;
    // The chosen size, 1 to 9.
    int chosenSize() const;

    ui::Panel* Panel_ExportToBmp = nullptr;
    ui::Panel* Panel19 = nullptr;
    QLabel* Size = nullptr;
    std::array<QRadioButton*, 9> RadioButtons{};
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
};

}  // namespace glimmer

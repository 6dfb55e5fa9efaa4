// The "Export to *.png" panel Panel_ExportToPng: the nine sizes of the BMP export and
// which picture to write, the mixed one or one screen alone.
#pragma once

#include <array>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class Panel;
}

class PngExportPanel {
  public:
    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e) const;
    void open();
    void close();
    // The chosen size, 1 to 9.
    int chosenSize() const;
    // -1 for the mixed picture, else the screen.
    int chosenScreen() const;

    ui::Panel* Panel_ExportToPng = nullptr;
    ui::Panel* Panel22 = nullptr;
    std::array<QRadioButton*, 9> PngSize{};
    std::array<QRadioButton*, 3> PngScreen{};  // mixed, Screen 0, Screen 1
    QPushButton* PngExportOk = nullptr;
    QPushButton* PngExportCancel = nullptr;

  private:
    QButtonGroup* sizes_ = nullptr;
    QButtonGroup* screens_ = nullptr;
    bool shown_ = false;
};

}  // namespace glimmer

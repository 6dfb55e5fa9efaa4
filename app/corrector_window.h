// The colour corrector Panel_Corrector: both screens at 2:1, the chosen cell and its
// neighbours of each screen, the strips marking the cell's colours, and the exchange.
#pragma once

class QPushButton;
class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class IconLabel;
class ImageView;
class Panel;
}  // namespace ui

class CorrectorWindow {
  public:
    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e) const;

    ui::Panel* Panel_Corrector = nullptr;
    ui::Panel* Panel12 = nullptr;
    ui::IconLabel* Image16 = nullptr;
    ui::ImageView* IMGCorrector0 = nullptr;
    ui::ImageView* IMGCorrector1 = nullptr;
    ui::Panel* PanelCorrChar0 = nullptr;
    ui::Panel* PanelCorrChar1 = nullptr;
    ui::ImageView* IMGCorrChar0 = nullptr;
    ui::ImageView* IMGCorrChar1 = nullptr;
    ui::ImageView* ImgCorrPAP0 = nullptr;
    ui::ImageView* ImgCorrINK0 = nullptr;
    ui::ImageView* ImgCorrPAP1 = nullptr;
    ui::ImageView* ImgCorrINK1 = nullptr;
    QPushButton* Button1 = nullptr;
};

}  // namespace glimmer

// The Border Palette window Panel_Border: the border table to pick a border pair from.
#pragma once

class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class ImageView;
class Panel;
}  // namespace ui

class BorderPaletteWindow {
  public:
    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e) const;

    ui::Panel* Panel_Border = nullptr;
    ui::Panel* Panel5 = nullptr;
    ui::ImageView* Img_Palette_Border = nullptr;
};

}  // namespace glimmer

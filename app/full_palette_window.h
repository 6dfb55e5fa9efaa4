// The Full Palette window Panel_Color: the gradient palette, the full palette, the four
// ZX palette strips with their row buttons and the char palette swatches.
#pragma once

#include <array>

class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class BevelButton;
class ImageView;
class Panel;
}  // namespace ui

class FullPaletteWindow {
  public:
    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e) const;

    ui::Panel* Panel_Color = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::ImageView* Image_PaletteGradient = nullptr;
    ui::Panel* Panel_Palette = nullptr;
    ui::ImageView* Img_Palette_full = nullptr;
    ui::Panel* Panel2 = nullptr;
    std::array<ui::BevelButton*, 4> rowButtons{};  // PalZX_i0, PalZX_p0, PalZX_i1, PalZX_p1
    std::array<ui::ImageView*, 4> zxStrips{};      // IMG_INK0, IMG_PAP0, IMG_INK1, IMG_PAP1
    ui::Panel* Panel11 = nullptr;
    std::array<ui::Panel*, 4> Pal4Color{};
};

}  // namespace glimmer

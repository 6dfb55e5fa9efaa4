// The tool bar Panel_Instruments: zoom levels, grids, the tool windows' buttons, the
// char palette swatches, the two edit flags, the tools and the two flicker views.
#pragma once

#include <array>

class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class BevelButton;
class Panel;
}  // namespace ui

class ToolBar {
  public:
    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e) const;

    ui::Panel* Panel_Instruments = nullptr;
    std::array<ui::BevelButton*, 4> zoomButtons{};  // KEY_Zoom1_1 .. KEY_Zoom4_1
    ui::BevelButton* Key_Grid = nullptr;
    ui::BevelButton* Key_zGrid = nullptr;
    ui::BevelButton* KEY_Palette = nullptr;
    ui::BevelButton* KEY_BorderPalette = nullptr;
    ui::BevelButton* KEY_Preview = nullptr;
    ui::BevelButton* KEY_ZoomPreview = nullptr;
    ui::Panel* Panel_CurrentColors = nullptr;
    std::array<ui::Panel*, 4> CharPal_SelectedColor{};
    ui::BevelButton* KEY_EditMode_PIX = nullptr;
    ui::BevelButton* KEY_EditMode_RGB = nullptr;
    // Key_Instrument_Paint, _Line, _FillChar, _Select, _FloodFill, _Rectangle, _FilledRectangle,
    // _Ellipse, _FilledEllipse
    std::array<ui::BevelButton*, 9> toolButtons{};
    ui::BevelButton* KEY_FlickerView = nullptr;
    ui::BevelButton* KEY_FlickerMap = nullptr;
    ui::BevelButton* KEY_EditMode_MIX = nullptr;
    ui::BevelButton* Key_BrushShape = nullptr;  // shows the brush's size and shape
};

}  // namespace glimmer

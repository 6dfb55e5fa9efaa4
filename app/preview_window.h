// The preview window Panel_Preview: the picture at 2:1 on its border, with the frame
// that chooses where the canvas zooms to.
#pragma once

class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class ImageView;
class Panel;
}  // namespace ui

class PreviewWindow {
  public:
    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e) const;

    ui::Panel* Panel_Preview = nullptr;
    ui::Panel* Panel20 = nullptr;
    ui::Panel* PanelBorderPreview = nullptr;
    ui::ImageView* Editor_IMG_Preview = nullptr;
};

}  // namespace glimmer

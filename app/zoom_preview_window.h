// The zoom-preview window Panel_ZoomPreview: the picture round the pointer at 4:1.
#pragma once

class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class ImageView;
class Panel;
}  // namespace ui

class ZoomPreviewWindow {
  public:
    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e) const;

    ui::Panel* Panel_ZoomPreview = nullptr;
    ui::Panel* Panel21 = nullptr;
    ui::Panel* Panel17 = nullptr;
    ui::ImageView* Editor_IMG_ZoomPreview = nullptr;
};

}  // namespace glimmer

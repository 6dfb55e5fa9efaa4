// The editing canvas Editor_IMG_MGSFull: shows the core canvas with its overlays,
// drawing only the exposed rectangle, and passes mouse events on with their canvas
// points.
#pragma once

#include <vector>

#include "render/canvas.h"
#include "ui/mouse_relay.h"

namespace glimmer::ui {

class CanvasWidget : public MouseRelay {
    Q_OBJECT
  public:
    CanvasWidget(QWidget* parent, Canvas& canvas);
    // Repaint what the core canvas changed since the last look.
    void updateDirty();
    // Show another canvas of the same picture (a screen alone, a map): all of it is
    // painted again, which is one copy of what the window shows.
    void showCanvas(Canvas& canvas);
    const Canvas& shownCanvas() const { return *canvas_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Canvas* canvas_;
    std::vector<Rgb> composed_;  // an exposed rectangle with overlays, as shown
};

}  // namespace glimmer::ui

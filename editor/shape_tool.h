// Rectangle and ellipse, outline or filled: a left drag spans the shape, shown as a
// rubber band while the button is down; the release paints it as one undo step. Shift
// makes it a square or a circle.
#pragma once

#include <vector>

#include "editor/canvas_tool.h"

namespace glimmer {

enum class ShapeKind : std::uint8_t { Rectangle, Ellipse };

class ShapeTool final : public CanvasTool {
  public:
    ShapeTool(ShapeKind kind, bool filled) : CanvasTool(PaintWrites::Nothing), kind_(kind), filled_(filled) {}

    void press(Editor& e, Point p, Buttons held) override;
    void move(Editor& e, Point p, Buttons held) override;
    void release(Editor& e) override;
    void cancel(Editor& e) override;
    void leave(Editor& e) override { cancel(e); }

    bool dragging() const { return dragging_; }
    // The picture pixels the shape covers now.
    std::vector<Point> pixels() const;

  private:
    ShapeKind kind_;
    bool filled_;
    bool dragging_ = false;
    bool square_ = false;
    Point from_;  // picture pixels
    Point to_;
};

}  // namespace glimmer

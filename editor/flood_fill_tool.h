// The flood fill: a left press fills the 4-connected area of the pixel's colour with the
// current colour, as one undo step.
#pragma once

#include "editor/canvas_tool.h"

namespace glimmer {

class FloodFillTool final : public CanvasTool {
  public:
    FloodFillTool() : CanvasTool(PaintWrites::Nothing) {}

    void press(Editor& e, Point p, Buttons held) override;
    void move(Editor& e, Point p, Buttons held) override;
};

}  // namespace glimmer

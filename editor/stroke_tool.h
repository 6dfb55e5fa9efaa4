// Pencil and Fill Char: a press paints under the pointer, a drag paints the whole way
// it went, and with no button down the status bar shows the cell under the pointer.
#pragma once

#include "editor/tool_box.h"

namespace glimmer {

class StrokeTool final : public CanvasTool {
  public:
    StrokeTool(PaintStroke& stroke, PaintWrites writes) : CanvasTool(writes), stroke_(stroke) {}

    void press(Editor& e, Point p, Buttons held) override;
    void move(Editor& e, Point p, Buttons held) override;
    void release(Editor& e) override;
    void cancel(Editor& e) override;
    bool holdsUndoStep() const override { return stroke_.active; }

    const PaintStroke& stroke() const { return stroke_; }

  private:
    PaintStroke& stroke_;
};

}  // namespace glimmer

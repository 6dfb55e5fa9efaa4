// The Selection tool: a press selects the cell under the pointer and a drag stretches
// the selection over every cell between that cell and the pointer's.
#pragma once

#include "editor/canvas_tool.h"

namespace glimmer {

class SelectionTool final : public CanvasTool {
  public:
    SelectionTool() : CanvasTool(PaintWrites::Nothing) {}

    void press(Editor& e, Point p, Buttons held) override;
    void move(Editor& e, Point p, Buttons held) override;
    void release(Editor& e) override;
    void cancel(Editor& e) override;

    // Select the one cell at byte column `col`, cell row `row`, and drag from it.
    void begin(Editor& e, int col, int row);

    bool dragging() const { return dragging_; }
    void setDragging(bool on) { dragging_ = on; }
    // The cell the drag started on: byte column and cell row.
    Point anchor() const { return anchor_; }

  private:
    bool dragging_ = false;
    Point anchor_;
};

// The editor's Selection tool, whichever tool is in hand.
SelectionTool& SelectionToolOf(Editor& e);

}  // namespace glimmer

// The Line tool: each left press ends a segment at the pointer and starts the next
// there; between presses a rubber band shows the segment a press would paint.
#pragma once

#include "editor/canvas_tool.h"

namespace glimmer {

class LineTool final : public CanvasTool {
  public:
    // A press of both buttons draws the segment in the colours picked at its end.
    LineTool() : CanvasTool(PaintWrites::PixelBits, true) {}

    void press(Editor& e, Point p, Buttons held) override;
    void move(Editor& e, Point p, Buttons held) override;
    // The polyline ends; the next press starts a new one.
    void cancel(Editor& e) override;

    bool started() const { return started_; }
    // The polyline's last point, a canvas point.
    Point start() const { return start_; }
    void startAt(Point p) {
        start_ = p;
        started_ = true;
    }

  private:
    Point start_;
    bool started_ = false;
};

}  // namespace glimmer

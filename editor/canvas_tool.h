// A mouse tool of the canvas: what a press, a move and a release do while it is in
// hand, and what it remembers between them. The editor keeps one object of each tool
// (see tool_box.h) and hands the canvas's mouse events to the one in hand.
#pragma once

#include <cstdint>

#include "geometry/geometry.h"

namespace glimmer {

struct Editor;

// The mouse buttons held during an event.
struct Buttons {
    bool left = false;
    bool right = false;
    bool middle = false;
    bool shift = false;  // Shift held: a shape becomes a square or a circle
};

// What PaintAt writes into a cell while the tool is in hand, besides the cell's pairs
// when RGB is on.
enum class PaintWrites : std::uint8_t {
    Nothing,    // the pairs only
    PixelBits,  // the pixel's bit, when PIX is on
    CellLines,  // every line of the cell in the pixel's byte column
};

class CanvasTool {
  public:
    explicit CanvasTool(PaintWrites writes, bool picksFirst = false)
        : writes_(writes), picksFirst_(picksFirst) {}
    CanvasTool(const CanvasTool&) = delete;
    CanvasTool& operator=(const CanvasTool&) = delete;
    virtual ~CanvasTool() = default;

    // A press of any button at canvas point p, which lies on the picture.
    virtual void press(Editor& e, Point p, Buttons held) = 0;
    // A move to canvas point p, which may lie off the picture.
    virtual void move(Editor& e, Point p, Buttons held) = 0;
    // A button released. Every tool hears it, not only the one in hand: a drag begun
    // with one tool ends also when another was chosen while the button was down.
    virtual void release(Editor& /*e*/) {}
    // Drop what is in progress.
    virtual void cancel(Editor& /*e*/) {}
    // Another tool is chosen. Work in progress that must not outlive the choice goes
    // here; the polyline and the selection outlive it.
    virtual void leave(Editor& /*e*/) {}
    // A press or drag in progress belongs to the undo step it began.
    virtual bool holdsUndoStep() const { return false; }

    PaintWrites writes() const { return writes_; }
    // The right-button pick runs before the press, so that a press of both buttons
    // works with the colours picked; else after it.
    bool picksFirst() const { return picksFirst_; }

  private:
    PaintWrites writes_;
    bool picksFirst_;
};

}  // namespace glimmer

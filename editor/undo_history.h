// The undo history, toolkit-free: every change of the picture is one step, kept as the
// bytes it changed, so that Ctrl+Z walks back one change at a time and Ctrl+Y forward.
//
// How a command records its change: call TakeUndoSnapshot(Editor&) (picture_commands.h)
// once, just before it changes the picture (planes, char height or border), after it
// knows that it will go ahead (a file that fails to read records nothing), and
// CloseUndoStep(Editor&) where the change ends: before the command returns, or at the
// release for a stroke that lasts many events. What the command changed in between is
// worked out then. A command that changes nothing leaves no step. A change made
// without the calls is still recorded, as a step of its own, when the next step begins
// or the user undoes or redoes.
//
// The history keeps the picture as it stood at the last step boundary (the base, in its
// own aligned buffer). Closing a step compares the picture with the base 64 bytes at a
// time and keeps, for each run of changed bytes, their XOR with the old bytes: the same
// bytes undo and redo the step. A step costs 4 bytes per run of changed bytes plus the
// changed bytes (runs closer than 8 bytes are joined), and 64 bytes of its own;
// the largest, a whole new picture, at most 36,868 bytes of runs.
//
// The history also marks the place that was last saved (or opened, or made new): the
// picture is modified exactly while the history stands anywhere else. Once the marked
// place is gone (dropped by the limits, or ahead of a new change after undo), no place
// is marked until the next save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/geometry.h"
#include "model/border_table.h"
#include "model/picture.h"

namespace glimmer {

// The border as a step keeps it: the chosen cell of the border table.
struct UndoBorder {
    int column = 0;
    int row = 0;
    friend bool operator==(const UndoBorder&, const UndoBorder&) = default;
};
inline UndoBorder UndoBorderOf(const BorderPair& b) {
    return {b.BorderColumn, b.BorderRow};
}

// What undoing or redoing a step changed, for the refresh that follows.
struct UndoEffect {
    Rect area;  // picture pixels whose planes changed (empty: none)
    bool charHeightChanged = false;
    bool borderChanged = false;
    UndoBorder border;  // the border the picture has now
};

class UndoHistory {
  public:
    struct Limits {
        std::size_t maxSteps = 1000;
        // 500 steps of a whole new picture each fit with room to spare.
        std::size_t maxBytes = std::size_t{24} << 20;
    };

    UndoHistory() : UndoHistory(Limits{}) {}
    explicit UndoHistory(Limits limits);

    // Forget every step; the picture as it is becomes the base, and the saved place.
    void clear(const Picture& picture, UndoBorder border);

    // Before a change: close the step before, and open one.
    void begin(const Picture& picture, UndoBorder border);
    // Close the open step (and record any change made without one). A step that
    // changed nothing is dropped, and keeps the steps ahead.
    void settle(const Picture& picture, UndoBorder border);

    // Settle, then take back the last step: the picture is as before it.
    std::optional<UndoEffect> undo(Picture& picture, UndoBorder border);
    // Settle, then do again the step undone last.
    std::optional<UndoEffect> redo(Picture& picture, UndoBorder border);

    // Whether there is a step to take back or to do again. An open step counts as one
    // to take back, and hides the steps ahead that it drops if it changes anything.
    bool canUndo() const { return done_ > 0 || open_; }
    bool canRedo() const { return !open_ && done_ < steps_.size(); }
    bool isOpen() const { return open_; }

    // Settle, and mark where the history stands as the saved place.
    void markSaved(const Picture& picture, UndoBorder border);
    // The saved file holds none of the history's pictures (a picture brought back from
    // a recovery file): modified at every place until the next save.
    void forgetSaved() { saved_.reset(); }
    // Whether the picture is elsewhere than the saved place: the history stands at
    // another place, or the picture has changed since its last step (an open step or
    // a change made without one).
    bool isModified(const Picture& picture, UndoBorder border) const;

    std::size_t undoCount() const { return done_; }
    std::size_t redoCount() const { return steps_.size() - done_; }
    // The memory all steps take together, counted against the limit.
    std::size_t bytes() const { return bytes_; }
    // The memory the step undone next takes (0: none).
    std::size_t lastStepBytes() const;
    const Limits& limits() const { return limits_; }

  private:
    struct Step {
        std::vector<std::uint8_t> runs;  // [offset u16][length u16][XOR bytes] ...
        Rect area;
        std::uint8_t heightBefore = 1, heightAfter = 1;
        UndoBorder borderBefore, borderAfter;
        std::size_t cost() const { return runs.size() + sizeof(Step); }
    };
    struct alignas(64) Base {
        Planes planes;
    };

    // Apply the step's runs to the picture and the base, and set char height and border.
    UndoEffect apply(const Step& step, Picture& picture, bool forward);
    void push(Step&& step);

    Limits limits_;
    std::unique_ptr<Base> base_;
    std::uint8_t baseHeight_ = 1;
    UndoBorder baseBorder_;
    bool open_ = false;
    std::deque<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
    // The saved place as a count of steps done, none once it has been dropped.
    std::optional<std::size_t> saved_ = 0;
    std::size_t bytes_ = 0;
    std::vector<std::uint8_t> scratch_;  // the runs of the step being closed
};

}  // namespace glimmer

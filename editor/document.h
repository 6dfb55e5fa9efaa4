// The document: the picture, its border and its undo history. Whatever changes them
// says so through the document, and the views that listen (canvas, preview, title, ...)
// bring themselves up to date from that notice; no command picks a view's refresh.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "editor/undo_history.h"
#include "geometry/geometry.h"
#include "model/border_table.h"
#include "model/picture.h"

namespace glimmer {

// What one change of the document changed.
struct PictureChange {
    Rect area;                // picture pixels whose planes changed (empty: none)
    bool planes = false;      // pixel bits inside `area`
    bool attributes = false;  // paper and ink pairs inside `area`
    bool charHeight = false;  // the cells are read anew: every pixel shows otherwise
    bool border = false;
    // The undo history moved (a step began, closed, went back or forward; the saved
    // place was marked): what undo and redo offer, and whether the picture is modified,
    // may be otherwise.
    bool history = false;
    // What the planes held before, where the command keeps a copy: a view drawn from
    // other planes draws everything again. Not part of what the change is.
    const Planes* before = nullptr;

    // Whether the picture itself changed, and not only the history around it.
    bool pictureChanged() const { return !area.empty() || charHeight || border; }

    // What changed in the picture; the history's moving is left out.
    friend bool operator==(const PictureChange& a, const PictureChange& b) {
        return a.area == b.area && a.planes == b.planes && a.attributes == b.attributes &&
               a.charHeight == b.charHeight && a.border == b.border;
    }
};

// The usual notices.
inline PictureChange PixelsChanged(const Rect& area) {
    PictureChange c;
    c.area = area;
    c.planes = true;
    return c;
}
inline PictureChange CellsChanged(const Rect& area) {
    PictureChange c = PixelsChanged(area);
    c.attributes = true;
    return c;
}
inline PictureChange WholePictureChanged(bool charHeight = false) {
    PictureChange c = CellsChanged({0, 0, kPictureWidth, kPictureHeight});
    c.charHeight = charHeight;
    return c;
}
inline PictureChange BorderChanged() {
    PictureChange c;
    c.border = true;
    return c;
}
inline PictureChange HistoryMoved() {
    PictureChange c;
    c.history = true;
    return c;
}

class Document {
  public:
    using Listener = std::function<void(const PictureChange&)>;

    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Picture picture;
    BorderPair border;
    UndoHistory undoHistory;

    // The undo history's steps, each told as the history moving.
    void beginStep() {
        undoHistory.begin(picture, UndoBorderOf(border));
        tellHistory();
    }
    void closeStep() {
        undoHistory.settle(picture, UndoBorderOf(border));
        tellHistory();
    }
    void clearHistory() {
        undoHistory.clear(picture, UndoBorderOf(border));
        tellHistory();
    }
    void markSaved() {
        undoHistory.markSaved(picture, UndoBorderOf(border));
        tellHistory();
    }
    void forgetSaved() {
        undoHistory.forgetSaved();
        tellHistory();
    }
    // Whether the picture stands elsewhere in the history than where it was last saved.
    bool modified() const { return undoHistory.isModified(picture, UndoBorderOf(border)); }

    // Every listener hears every notice once, in the order they began to listen. The
    // number returned stops it.
    int listen(Listener listener) {
        listeners_.emplace_back(++lastListener_, std::move(listener));
        return lastListener_;
    }
    void stopListening(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    // Tell the listeners what changed. A change that changed nothing is not told.
    void tell(const PictureChange& change) {
        if (change.area.empty() && !change.charHeight && !change.border && !change.history) return;
        // By index: a listener told may add another, which may move the vector.
        // NOLINTNEXTLINE(modernize-loop-convert)
        for (std::size_t k = 0; k < listeners_.size(); ++k) listeners_[k].second(change);
    }

  private:
    void tellHistory() { tell(HistoryMoved()); }

    std::vector<std::pair<int, Listener>> listeners_;
    int lastListener_ = 0;
};

}  // namespace glimmer

// The canvas's mouse tools, one object each, keyed by their `Tool` id, and the one in hand.
#pragma once

#include <memory>
#include <vector>

#include "editor/canvas_tool.h"
#include "editor/tool_state.h"

namespace glimmer {

// The pointer held down through a Pencil or Fill Char stroke: the canvas point of its
// last event, so that a move paints the whole way from there, however far the pointer
// jumped. The painting tools share it: a stroke goes on with the tool chosen under it.
struct PaintStroke {
    Point last;
    bool active = false;
};

class ToolBox {
  public:
    ToolBox();  // makes every tool; the Pencil is in hand
    ToolBox(const ToolBox&) = delete;
    ToolBox& operator=(const ToolBox&) = delete;

    CanvasTool& current() const { return *current_; }
    Tool currentId() const { return currentId_; }
    // Put tool `id` in hand, nothing else; an id without a tool changes nothing.
    void choose(Tool id);

    CanvasTool* find(Tool id) const;
    // Tool `id` as the class it was made of, which must be T.
    template <class T>
    T& get(Tool id) const {
        return dynamic_cast<T&>(*find(id));
    }

    template <class F>
    void forEach(F&& f) const {
        for (const Entry& t : tools_) f(*t.tool);
    }

  private:
    template <class T, class... Args>
    void add(Tool id, Args&&... args) {
        tools_.push_back({id, std::make_unique<T>(std::forward<Args>(args)...)});
    }

    struct Entry {
        Tool id;
        std::unique_ptr<CanvasTool> tool;
    };
    PaintStroke stroke_;
    std::vector<Entry> tools_;
    CanvasTool* current_ = nullptr;
    Tool currentId_ = Tool::Pencil;
};

}  // namespace glimmer

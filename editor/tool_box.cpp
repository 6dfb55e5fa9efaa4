/*
 * Creates the tools once and finds them by id; the two stroke tools receive the same stroke_ by
 * reference, so both see one active flag and last point.
 */
#include "editor/tool_box.h"

#include "editor/flood_fill_tool.h"
#include "editor/line_tool.h"
#include "editor/selection_tool.h"
#include "editor/shape_tool.h"
#include "editor/stroke_tool.h"

namespace glimmer {

// One line for each tool.
ToolBox::ToolBox() {
    add<StrokeTool>(Tool::Pencil, stroke_, PaintWrites::PixelBits);
    add<StrokeTool>(Tool::FillChar, stroke_, PaintWrites::CellLines);
    add<LineTool>(Tool::Line);
    add<SelectionTool>(Tool::Selection);
    add<FloodFillTool>(Tool::FloodFill);
    add<ShapeTool>(Tool::Rectangle, ShapeKind::Rectangle, false);
    add<ShapeTool>(Tool::FilledRectangle, ShapeKind::Rectangle, true);
    add<ShapeTool>(Tool::Ellipse, ShapeKind::Ellipse, false);
    add<ShapeTool>(Tool::FilledEllipse, ShapeKind::Ellipse, true);
    // Must follow the adds: choose ignores an id it cannot find, which would leave current_ null
    // for current() to dereference.
    choose(Tool::Pencil);
}

void ToolBox::choose(Tool id) {
    if (CanvasTool* t = find(id)) {
        current_ = t;
        currentId_ = id;
    }
}

// The pointer stays owned by tools_. A missing id gives null, which get() would dereference.
CanvasTool* ToolBox::find(Tool id) const {
    for (const Entry& t : tools_)
        if (t.id == id) return t.tool.get();
    return nullptr;
}

}  // namespace glimmer

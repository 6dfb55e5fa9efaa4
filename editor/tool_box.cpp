#include "editor/tool_box.h"

#include "editor/line_tool.h"
#include "editor/selection_tool.h"
#include "editor/stroke_tool.h"

namespace glimmer {

// One line for each tool.
ToolBox::ToolBox() {
    add<StrokeTool>(Tool::Pencil, stroke_, PaintWrites::PixelBits);
    add<StrokeTool>(Tool::FillChar, stroke_, PaintWrites::CellLines);
    add<LineTool>(Tool::Line);
    add<SelectionTool>(Tool::Selection);
    choose(Tool::Pencil);
}

void ToolBox::choose(Tool id) {
    if (CanvasTool* t = find(id)) {
        current_ = t;
        currentId_ = id;
    }
}

CanvasTool* ToolBox::find(Tool id) const {
    for (const Entry& t : tools_)
        if (t.id == id) return t.tool.get();
    return nullptr;
}

}  // namespace glimmer

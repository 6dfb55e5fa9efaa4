// "De-flicker…": the cells of the selection, or of the whole picture without one, solved
// again for steadier colours within a tolerance, as one undo step.
#pragma once

#include <string>

#include "convert/deflicker.h"
#include "editor/editor.h"

namespace glimmer {

// The pixels (whole cells) the command works on: the selected cells, else the picture.
Rect DeflickerArea(const Editor& e);

// Measured in the editor's mix model. A picture no cell of which gets steadier is left
// as it is, without an undo step. Throws std::invalid_argument for a tolerance out of
// range, changing nothing.
DeflickerReport DeflickerPicture(Editor& e, float tolerance);

// What the command tells the user: the mean flicker before and after.
std::string DeflickerMessage(const DeflickerReport& report);

}  // namespace glimmer

// Paste image: an image from outside the editor converted into the selected cells, or
// into the whole picture without a selection.
#pragma once

#include "convert/convert.h"
#include "editor/editor.h"
#include "geometry/geometry.h"

namespace glimmer {

// The picture lines and byte columns the paste writes: the selection's cells (whole
// 8 x 8 cells where it touches the outer columns of an 8x1 picture), else everything.
// x and width in byte columns, y and height in lines; empty when nothing is selected
// inside the picture.
Rect ImagePasteArea(const Editor& e);

// Fit the image to the area's pixel rectangle, convert it with the picture's char
// height and these options, and write those cells only, as one undoable step.
void PasteImage(Editor& e, const RgbImage& image, ConvertOptions options = {});

}  // namespace glimmer

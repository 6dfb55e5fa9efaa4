// The colour corrector's pictures from explicit inputs: the enlarged neighbourhood of
// a cell, and the marching-ants frame laid round a cell of a 2:1 screen image.
#pragma once

#include "render/image.h"
#include "render/image_frames.h"
#include "render/pattern_lines.h"

namespace glimmer {

// The cell (c, r) of char height h and its eight neighbours from a 1:1 screen image,
// 4:1 with dotted gaps between them; hatch where no cell is.
void DrawCorrectorCharView(Image& view, const Image& screen, const PatternLines& lines, int c, int r, int h);

// The frame laid round the 16 x 2h cell at (x0, y0) of a 2:1 image, its dashes at phase p.
ImageFrame CorrectorCellFrame(int x0, int y0, int h, int p);

}  // namespace glimmer

// Turning the planes into display images: the full render into the four render
// buffers, the render of a part of them, and the redraw of one cell.
#pragma once

#include "geometry/geometry.h"
#include "model/mix_model.h"
#include "model/picture.h"
#include "render/image.h"
#include "render/render_buffers.h"

namespace glimmer {

// Full render of both screens into the four render buffers, the mixed ones in the
// buffers' mix model.
void RenderPicture(const Picture& picture, RenderBuffers& buffers);

// The picture at 1:1 as the editor shows it (any other `screen`), or Screen 0 or
// Screen 1 alone in its own colours: the same pixels as the buffers of a full render,
// for writers that need only the one image.
Image RenderPictureImage(const Picture& picture, int screen, MixModel model = MixModel::Table);

// Render again only the whole cells that cover `area` (picture pixels), and note the
// planes as shown. Returns those cells, in picture pixels. The caller knows that the
// buffers showed the rest of the planes already.
Rect RenderPictureArea(const Picture& picture, RenderBuffers& buffers, const Rect& area);

// Redraw one attribute cell (byte column, first line) on the two mixed buffers and on
// a 2:1 copy of the mixed picture (the preview image). Returns the cell in picture pixels.
Rect DrawMixedCell(const Picture& picture, int column, int cellTop, RenderBuffers& buffers,
                   Image& mixed2xCopy);

// The same for one picture pixel, when only its bits changed: its cell's colours are
// as the buffers show them.
void DrawMixedPixel(const Picture& picture, int x, int y, RenderBuffers& buffers, Image& mixed2xCopy);

}  // namespace glimmer

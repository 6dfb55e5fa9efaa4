// The preview images from explicit inputs: the view frame laid over the 2:1 picture
// and the part of the picture the zoom preview enlarges.
#pragma once

#include "geometry/geometry.h"
#include "render/image_frames.h"
#include "render/layout.h"

namespace glimmer {

// The view frame in preview pixels: whole 8-pixel chars the scroll box shows at zoom
// level 2 (64 screen pixels per char), 16 preview pixels each. maxCol and maxRow keep
// the frame's top-left char inside the picture while the frame fits in it; a wider
// scroll box makes them negative.
struct PreviewFrame {
    int w = 0;
    int h = 0;
    int maxCol = 0;
    int maxRow = 0;
};
PreviewFrame PreviewFrameSize(const CanvasLayout& layout);

// The dotted frame laid over the preview image with its top-left char at (column, row).
ImageFrame PreviewFrameAt(const PreviewFrame& frame, int column, int row);

// The zoom preview shows the 64 x 48 picture pixels around a picture pixel at 4:1,
// kept inside the picture at its edges.
constexpr int kZoomPreviewSpanX = 64;
constexpr int kZoomPreviewSpanY = 48;
Rect ZoomPreviewSource(Point picturePixel);
}  // namespace glimmer

// The preview window (the whole picture at 2:1 with a frame the size of the editing
// view at zoom level 2, that a click zooms and scrolls to) and the zoom preview (the
// picture around the pointer over the canvas, enlarged four times).
#pragma once

#include "model/editor.h"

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

// The mouse moved to preview pixel (x, y) over Editor_IMG_Preview: follow it with the
// frame. Returns whether the frame moved to another char (and was redrawn).
bool PreviewMouseMove(Editor& e, int x, int y);

// Draw the frame again where a copy of the picture may have covered it, while shown.
void RedrawShownPreviewFrame(Editor& e);

// A press in the preview: zoom to level 2, scroll to the framed place, refresh, and
// close the preview.
void PreviewMouseDown(Editor& e);

// The mouse over the border around the picture: the frame goes, its char stays.
void PreviewBorderMouseMove(Editor& e);

// Show or hide the preview; showing brings its picture up to date.
void TogglePreviewWindow(Editor& e);
// Show or hide the zoom preview; showing redraws it around the last pointer position.
void ToggleZoomPreviewWindow(Editor& e);

// The zoom preview shows the 64 x 48 picture pixels around a picture pixel at 4:1,
// kept inside the picture at its edges.
constexpr int kZoomPreviewSpanX = 64;
constexpr int kZoomPreviewSpanY = 48;
Rect ZoomPreviewSource(Point picturePixel);
// The pointer moved to canvas point p (canvas pixels): follow it while shown.
void UpdateZoomPreview(Editor& e, Point canvasPoint);
void RedrawZoomPreview(Editor& e);
// After a render, while shown: the zoom preview must not show the old picture.
void RefreshZoomPreview(Editor& e);

}  // namespace glimmer

// The preview window (the whole picture at 2:1 with a frame the size of the editing
// view at zoom level 2, that a click zooms and scrolls to) and the zoom preview (the
// picture around the pointer over the canvas, enlarged four times).
#pragma once

#include "editor/editor.h"
#include "render/preview_images.h"

namespace glimmer {

// The mouse moved to preview pixel (x, y) over Editor_IMG_Preview: follow it with the
// frame. Returns whether the frame moved to another char (and shows there).
bool PreviewMouseMove(Editor& e, int x, int y);

// The frame the preview window lays over Editor_IMG_Preview (and over the flicker
// view's previews): none unless the pointer is over the picture.
ImageFrames PreviewFrames(const Editor& e);

// A press in the preview: zoom to level 2, scroll to the framed place, refresh, and
// close the preview.
void PreviewMouseDown(Editor& e);

// The mouse over the border around the picture: the frame goes, its char stays.
void PreviewBorderMouseMove(Editor& e);

// Show or hide the preview; showing brings its picture up to date.
void TogglePreviewWindow(Editor& e);
// Show or hide the zoom preview; showing redraws it around the last pointer position.
void ToggleZoomPreviewWindow(Editor& e);

// The pointer moved to canvas point p (canvas pixels): follow it while shown.
void UpdateZoomPreview(Editor& e, Point canvasPoint);
void RedrawZoomPreview(Editor& e);

}  // namespace glimmer

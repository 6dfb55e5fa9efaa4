#include "editor/preview.h"

#include <algorithm>

#include "editor/refresh.h"
#include "editor/zoom.h"

namespace glimmer {

namespace {

constexpr int kPreviewChar = 16;  // preview pixels per 8-pixel char
constexpr int kZoomLevelOfPreview = 2;

}  // namespace

bool PreviewMouseMove(Editor& e, int x, int y) {
    PreviewState& p = e.preview;
    const PreviewFrame f = PreviewFrameSize(e.layout);
    const int oldCol = p.PreviewFrameCol, oldRow = p.PreviewFrameRow;
    if (x >= 0 && x < p.Editor_IMG_Preview.width() && y >= 0 && y < p.Editor_IMG_Preview.height()) {
        // No lower limit: a scroll box wider than the picture at zoom 2 puts the frame's
        // column below 0, and the frame is shown clipped.
        p.PreviewFrameCol = std::min(x / kPreviewChar, f.maxCol);
        p.PreviewFrameRow = std::min(y / kPreviewChar, f.maxRow);
    }
    if (p.PreviewFrameCol == oldCol && p.PreviewFrameRow == oldRow) return false;
    UpdatePreview(e);
    p.frameShown = true;
    return true;
}

ImageFrames PreviewFrames(const Editor& e) {
    const PreviewState& p = e.preview;
    if (!p.frameShown) return {};
    return {PreviewFrameAt(PreviewFrameSize(e.layout), p.PreviewFrameCol, p.PreviewFrameRow)};
}

void PreviewMouseDown(Editor& e) {
    e.preview.frameShown = false;
    SetZoom(e, kZoomLevelOfPreview);
    // The scroll box limits these to its own range when the shell applies them.
    e.layout.scrollX = e.view.PixelScale * 8 * e.preview.PreviewFrameCol;
    e.layout.scrollY = e.view.PixelScale * 8 * e.preview.PreviewFrameRow;
    RefreshCanvas(e, true);
    TogglePreviewWindow(e);
}

void PreviewBorderMouseMove(Editor& e) {
    e.preview.frameShown = false;
}

void TogglePreviewWindow(Editor& e) {
    e.preview.frameShown = false;
    e.windows.Panel_Preview = !e.windows.Panel_Preview;
    if (e.windows.Panel_Preview) {
        UpdatePreview(e);
        e.preview.Editor_IMG_Preview.markAllDirty();
    }
}

void ToggleZoomPreviewWindow(Editor& e) {
    e.windows.Panel_ZoomPreview = !e.windows.Panel_ZoomPreview;
    if (e.windows.Panel_ZoomPreview) RedrawZoomPreview(e);
}

void UpdateZoomPreview(Editor& e, Point canvasPoint) {
    const int s = std::max(e.view.PixelScale, 1);
    const Point q{std::clamp(canvasPoint.x / s, 0, kPictureWidth - 1),
                  std::clamp(canvasPoint.y / s, 0, kPictureHeight - 1)};
    e.preview.zoomCentre = q;
    // Hidden, it is redrawn when shown.
    if (e.windows.Panel_ZoomPreview) RedrawZoomPreview(e);
}

void RedrawZoomPreview(Editor& e) {
    Image& z = e.preview.Editor_IMG_ZoomPreview;
    z.stretch(e.buffers.MixedBuffer, ZoomPreviewSource(e.preview.zoomCentre), z.bounds());
}

}  // namespace glimmer

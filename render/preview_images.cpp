/*
 * Works out where the preview's frame and the zoom preview's source lie, from the arguments and
 * constants alone, with no state kept between calls.
 */
#include "render/preview_images.h"

#include <algorithm>

#include "model/picture.h"

namespace glimmer {

namespace {

constexpr int kPreviewChar = 16;  // preview pixels per 8-pixel char
constexpr int kZoomLevelOfPreview = 2;
constexpr int kScreenPixelsPerChar = 8 * kScalePerZoom * kZoomLevelOfPreview;

}  // namespace

PreviewFrame PreviewFrameSize(const CanvasLayout& layout) {
    PreviewFrame f;
    // Dividing first drops a partly shown char: a scroll box 1000 wide gives 15 chars, so w is 240
    // and maxCol 17.
    f.w = (layout.scrollBoxWidth / kScreenPixelsPerChar) * kPreviewChar;
    f.h = (layout.scrollBoxHeight / kScreenPixelsPerChar) * kPreviewChar;
    f.maxCol = kByteColumns - f.w / kPreviewChar;
    f.maxRow = kPictureHeight / 8 - f.h / kPreviewChar;
    return f;
}

ImageFrame PreviewFrameAt(const PreviewFrame& f, int column, int row) {
    return {ImageFrame::Pattern::Dots, {kPreviewChar * column, kPreviewChar * row, f.w, f.h}, 0};
}

Rect ZoomPreviewSource(Point q) {
    // Centred on q, then clamped: q.x 10 gives 0, and 250 gives 192 instead of 218.
    const int x = std::clamp(q.x - kZoomPreviewSpanX / 2, 0, kPictureWidth - kZoomPreviewSpanX);
    const int y = std::clamp(q.y - kZoomPreviewSpanY / 2, 0, kPictureHeight - kZoomPreviewSpanY);
    return {x, y, kZoomPreviewSpanX, kZoomPreviewSpanY};
}

}  // namespace glimmer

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
    f.w = (layout.scrollBoxWidth / kScreenPixelsPerChar) * kPreviewChar;
    f.h = (layout.scrollBoxHeight / kScreenPixelsPerChar) * kPreviewChar;
    f.maxCol = kByteColumns - f.w / kPreviewChar;
    f.maxRow = kPictureHeight / 8 - f.h / kPreviewChar;
    return f;
}

void DrawPreviewFrame(Image& img, const PatternLines& lines, const PreviewFrame& f, int column, int row) {
    const int px = kPreviewChar * column, py = kPreviewChar * row;
    // The side edges take the vertical dot line from its second row on, stretched.
    const Rect side{0, 1, 1, f.h - 1};
    img.stretch(lines.DotLineWhiteV, side, {px, py, 1, f.h});
    img.stretch(lines.DotLineWhiteV, side, {px + f.w - 1, py, 1, f.h});
    img.blit(lines.DotLineWhiteH, {0, 0, f.w, 1}, px, py);
    img.blit(lines.DotLineWhiteH, {0, 0, f.w, 1}, px, py + f.h - 1);
}

Rect ZoomPreviewSource(Point q) {
    const int x = std::clamp(q.x - kZoomPreviewSpanX / 2, 0, kPictureWidth - kZoomPreviewSpanX);
    const int y = std::clamp(q.y - kZoomPreviewSpanY / 2, 0, kPictureHeight - kZoomPreviewSpanY);
    return {x, y, kZoomPreviewSpanX, kZoomPreviewSpanY};
}

}  // namespace glimmer

/*
 * Zooms the canvas, then scrolls it so that the picture point under the pointer stays put. The
 * other entries end in the ZoomStep form of ZoomAround. It must take the picture point before
 * ApplyZoom, which overwrites the scale, the panel and the scroll it is worked out from.
 */
#include "editor/wheel_zoom.h"

#include <algorithm>

#include "editor/refresh.h"

namespace glimmer {

namespace {

// Canvas pixel -> viewport: the canvas sits 1 pixel inside its panel.
double PictureCoord(int viewport, int scroll, int panelPos, int scale) {
    // Kept as a fraction, so that the place inside an enlarged pixel survives: viewport 6 at scale
    // 4, with scroll and panel at 0, gives 1.25.
    return static_cast<double>(viewport + scroll - panelPos - 1) / scale;
}

int ScrollFor(double picture, int scale, int panelPos, int viewport, int panelSize, int boxSize) {
    // Picture 100 at scale 8 under viewport 300, panel at 0, gives 800 + 0 + 1 - 300 = 501. A
    // panel smaller than the box has an upper limit of 0, so it never scrolls.
    const int scroll = static_cast<int>(picture * scale) + panelPos + 1 - viewport;
    return std::clamp(scroll, 0, std::max(0, panelSize - boxSize));
}

}  // namespace

void ZoomAround(Editor& e, int level, Point viewportPos) {
    ZoomAround(e, ZoomStep{kScalePerZoom * std::clamp(level, 1, kZoomLevels), false}, viewportPos);
}

void WalkZoomAround(Editor& e, int direction, Point viewportPos) {
    ZoomAround(e, NextZoom(e, direction), viewportPos);
}

void ZoomAround(Editor& e, ZoomStep step, Point viewportPos) {
    CanvasLayout& l = e.layout;
    const int oldScale = e.view.PixelScale;
    const double px = std::clamp(PictureCoord(viewportPos.x, l.scrollX, l.panel.x, oldScale), 0.0, 256.0);
    const double py = std::clamp(PictureCoord(viewportPos.y, l.scrollY, l.panel.y, oldScale), 0.0, 192.0);
    ApplyZoom(e, step);
    const int scale = e.view.PixelScale;
    l.scrollX = ScrollFor(px, scale, l.panel.x, viewportPos.x, l.panel.w, l.scrollBoxWidth);
    l.scrollY = ScrollFor(py, scale, l.panel.y, viewportPos.y, l.panel.h, l.scrollBoxHeight);
    RefreshCanvas(e, true);
}

}  // namespace glimmer

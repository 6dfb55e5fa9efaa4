#include "editor/zoom.h"

#include <algorithm>

namespace glimmer {

void SetZoom(Editor& e, int level) {
    level = std::clamp(level, 1, kZoomLevels);
    e.view.ZoomLevel = level;
    e.view.PixelScale = kScalePerZoom * level;
    CanvasLayout& l = e.layout;
    l.scrollY = 0;
    l.scrollX = 0;
    l.panel.w = 1024 * level + 2;
    l.panel.h = 768 * level + 2;
    l.canvasWidth = 1024 * level;
    l.canvasHeight = 768 * level;
    CentreCanvas(l);
}

void CentreCanvas(CanvasLayout& l) {
    if (l.panel.w < l.scrollBoxWidth) {
        l.panel.x = (l.scrollBoxWidth - l.panel.w) / 2;
    } else {
        l.scrollX = 0;
        l.panel.x = 0;
    }
    if (l.panel.h < l.scrollBoxHeight) {
        l.panel.y = (l.scrollBoxHeight - l.panel.h) / 2;
    } else {
        l.scrollY = 0;
        l.panel.y = 0;
    }
}

void SetScrollBoxSize(Editor& e, int width, int height) {
    e.layout.scrollBoxWidth = width;
    e.layout.scrollBoxHeight = height;
    CentreCanvas(e.layout);
}

void ToggleMaximise(Editor& e) {
    CanvasLayout& l = e.layout;
    l.scrollY = 0;
    l.scrollX = 0;
    if (l.pictureMaximised) {
        l.pictureMaximised = false;
        l.pictureBounds = l.SavedPictureBounds;
    } else {
        l.SavedPictureBounds = l.pictureBounds;
        l.pictureMaximised = true;
    }
}

}  // namespace glimmer

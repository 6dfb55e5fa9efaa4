// Zoom levels and the layout of the canvas inside the picture window's scroll box.
#pragma once

#include "model/mix_model.h"
#include "render/image.h"

namespace glimmer {

constexpr int kZoomLevels = 4;
constexpr int kScalePerZoom = 4;  // the tool bar's levels: PixelScale 4 x ZoomLevel
constexpr int kMaxPixelScale = 16;
constexpr int kMinGridScale = 4;  // the grids are drawn from this scale up

// The zoom: one of the tool bar's four levels (ZoomLevel 1..4), or 1:1 and 2:1 below
// them (ZoomLevel 0), or Fit: the largest scale that shows the whole picture, which
// follows the picture window's size (ZoomLevel 0 too).
struct ViewState {
    int ZoomLevel = 1;
    int PixelScale = 4;
    bool ZoomToFit = false;
    bool CharGridOn = false;
    bool PixelGridOn = false;
    // How the canvas, the preview and the image exports show a pixel's two colours.
    MixModel mixModel = MixModel::Table;
};

// Sizes and positions the shell gives its widgets; the shell reports back the scroll
// box's size and the scroll positions the user sets.
struct CanvasLayout {
    int scrollBoxWidth = 0;  // outer size of ScrollBox_EditPicture
    int scrollBoxHeight = 0;
    Rect panel{0, 0, 1026, 770};  // Panel_EditPicture inside the scroll box
    int canvasWidth = 1024;       // Editor_IMG_MGSFull
    int canvasHeight = 768;
    int scrollX = 0;
    int scrollY = 0;

    // The picture window: maximised (filling the work space) or at its own bounds.
    bool pictureMaximised = true;
    Rect pictureBounds{2, 42, 640, 480};
    Rect SavedPictureBounds{2, 42, 640, 480};
};

}  // namespace glimmer

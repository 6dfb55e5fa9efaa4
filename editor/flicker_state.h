// What the flicker view and the flicker map keep: each screen alone as the canvas, the
// preview and the zoom preview show it, and each pixel's lightness difference between
// its two screen colours. Made when a view is turned on, dropped when both are off.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/picture.h"
#include "render/canvas.h"
#include "render/image.h"

namespace glimmer {

struct FlickerState {
    bool view = false;          // the canvas and the previews alternate Screen 0 and Screen 1
    bool map = false;           // the canvas shows the lightness difference of the two screens
    int shown = 0;              // the screen the flicker view shows now
    std::int64_t phase = 0;     // the pace's last change shown
    std::uint64_t changes = 0;  // how often it changed screens since it was turned on

    // The picture the images below show, to tell what changed since.
    Planes planes{};
    int charHeight = 0;            // 0: nothing drawn yet
    std::uint64_t generation = 0;  // counts the full redraws, for the canvases' sources

    std::array<Image, 2> screen;   // each screen alone at 1:1, 256 x 192
    std::array<Image, 2> preview;  // at 2:1, as the preview window shows it
    std::array<Image, 2> zoom;     // the zoom preview's part at 4:1
    Point zoomCentre{-1, -1};      // what the zoom images were drawn around
    std::array<std::unique_ptr<Canvas>, 2> canvas;

    // |L0 - L1| in OKLab for each picture pixel, row by row, and its picture.
    std::vector<float> lightnessDifference;
    float mean = 0;
    float percentile95 = 0;
    Image mapImage;  // 256 x 192
    std::unique_ptr<Canvas> mapCanvas;
};

}  // namespace glimmer

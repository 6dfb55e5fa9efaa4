// Zoom commands, centring the canvas in its scroll box, and the picture window's
// maximise/restore switch.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"

namespace glimmer {

// Zoom level 1..4: sizes, scroll back to the top-left, centre. It does not render;
// callers follow it with RefreshCanvas.
void SetZoom(Editor& e, int level);

// One place on the zoom walk: a pixel scale of its own, or Fit at the scale it has now.
struct ZoomStep {
    int scale = 4;
    bool fit = false;
    friend bool operator==(const ZoomStep&, const ZoomStep&) = default;
};

// The fixed scales, smallest first: 1:1 and 2:1, then the tool bar's four levels.
inline constexpr std::array<int, 6> kFixedScales = {1, 2, 4, 8, 12, 16};

// The largest scale (1..16) at which the whole canvas panel fits the scroll box; 1
// when not even 1:1 fits.
int FitScale(const CanvasLayout& layout);
// Every place of the walk, smallest first; Fit sits before the fixed scale that
// equals or passes its own.
std::vector<ZoomStep> ZoomWalk(const CanvasLayout& layout);
ZoomStep CurrentZoom(const Editor& e);
// One place up (direction > 0) or down the walk from the current zoom, passing over
// places of the scale shown now; at either end the zoom stays.
ZoomStep NextZoom(const Editor& e, int direction);

// Show the picture at one of the fixed scales, or at Fit. Like SetZoom they scroll
// back to the top-left and do not render.
void SetPixelScale(Editor& e, int scale);
void SetZoomToFit(Editor& e);
void ApplyZoom(Editor& e, ZoomStep step);

// The zoom as the settings file keeps it: "fit", or the scale as "4:1". Older files
// hold the tool bar level alone ("1" .. "4"), read as that level. Anything else: none.
std::string ZoomSettingText(ZoomStep step);
std::optional<ZoomStep> ParseZoomSetting(std::string_view text);

// Centre the canvas panel in the scroll box where it is smaller, else put it at 0
// and scroll to 0; width first, then height.
void CentreCanvas(CanvasLayout& layout);

// The scroll box got a new outer size (the picture window was resized). At Fit the
// picture takes the scale that fits the new size, drawn afresh.
void SetScrollBoxSize(Editor& e, int width, int height);

// Switch the picture window between filling the work space and its own bounds.
void ToggleMaximise(Editor& e);

}  // namespace glimmer

// The flicker view and the flicker map.
//
// A gigascreen picture flickers wherever a pixel's two screen colours differ in
// lightness. The flicker view shows the canvas, the preview and the zoom preview as
// the television does: Screen 0 and Screen 1 alone, in turns at the display's refresh
// rate. Each screen's images are kept drawn, so that a change of screen is only a
// change of which image the shell paints. The flicker map shows, over the canvas, each
// pixel's OKLab lightness difference between its two screen colours on a legend scale,
// and the picture's mean and 95th percentile of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor.h"

namespace glimmer {

void ToggleFlickerView(Editor& e);
void ToggleFlickerMap(Editor& e);

// Bring the flicker images in line with the picture, the zoom and the grids: what
// changed since is drawn again, nothing when nothing did. Every command's end and
// every change of screen call it.
void FollowPictureInFlicker(Editor& e);

// What the editing canvas, the preview and the zoom preview show now.
Canvas& ShownCanvas(Editor& e);
Image& ShownPreview(Editor& e);
Image& ShownZoomPreview(Editor& e);

// The pace of the flicker view: one change of screen per refresh of the display, at
// least 50 a second. `displayHz` is what the screen reports (0 or less: unknown).
double FlickerRate(double displayHz);
// The changes due by `elapsedNs` since the view was turned on, and the time to the next.
std::int64_t FlickerPhase(std::int64_t elapsedNs, double rate);
std::int64_t NanosecondsToNextChange(std::int64_t elapsedNs, double rate);
// The clock reached `phase`: past the phase shown, the other screen is shown (once,
// however many changes a busy moment made late). True when the screen changed.
bool FlickerTick(Editor& e, std::int64_t phase);

// OKLab lightness of a display colour, 0 (black) to 1 (white).
float LightnessOf(Rgb colour);
// The legend's colour of a lightness difference (0 to 1).
Rgb FlickerMapColour(float difference);
// A pixel that does not flicker shows its mixed colour's grey, dimmed: the picture
// stays readable under the map.
Rgb QuietPixelColour(Rgb mixed);
// |L(screen0) - L(screen1)| for every pixel of two equal-sized images, row by row.
std::vector<float> LightnessDifferences(const Image& screen0, const Image& screen1);
struct FlickerStats {
    float mean = 0;
    float percentile95 = 0;  // nearest rank: 95 of every 100 pixels flicker no more
};
FlickerStats FlickerStatsOf(const std::vector<float>& differences);
// The map of the differences over the mixed picture (quiet pixels from it).
Image FlickerMapImage(const std::vector<float>& differences, const Image& mixed);
// The legend: 0 at the left to 1 at the right.
Image FlickerLegend(int width, int height);
// "Flicker ΔL: mean 0.21, 95% 0.58".
std::string FlickerMapText(const FlickerStats& stats);

}  // namespace glimmer

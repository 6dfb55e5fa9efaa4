/*
 * Sets the pixel scale of the canvas, fixed or fitted to the scroll box, and lays out the panel
 * and scroll to match. The zoom setters meet in ShowAtScale, which reads ZoomToFit, so they set
 * that flag first. FitScale serves both SetZoomToFit and ZoomWalk, so the walk's Fit place has the
 * scale Fit would show. Rendering is left to the caller, except in SetScrollBoxSize when a resize
 * changes the Fit scale.
 */
#include "editor/zoom.h"

#include <algorithm>
#include <charconv>

#include "editor/refresh.h"

namespace glimmer {

namespace {

// The canvas and its panel (one pixel of border all round) at scale s, from the top-left.
void ShowAtScale(Editor& e, int s) {
    e.view.PixelScale = s;
    // ZoomLevel is 0 wherever no tool bar level applies: at 1:1, at 2:1, and at Fit even if its
    // scale equals a level's.
    e.view.ZoomLevel = !e.view.ZoomToFit && s % kScalePerZoom == 0 ? s / kScalePerZoom : 0;
    CanvasLayout& l = e.layout;
    l.scrollY = 0;
    l.scrollX = 0;
    l.canvasWidth = kPictureWidth * s;
    l.canvasHeight = kPictureHeight * s;
    l.panel.w = l.canvasWidth + 2;
    l.panel.h = l.canvasHeight + 2;
    CentreCanvas(l);
}

}  // namespace

void SetZoom(Editor& e, int level) {
    SetPixelScale(e, kScalePerZoom * std::clamp(level, 1, kZoomLevels));
}

void SetPixelScale(Editor& e, int scale) {
    // Any scale from 1 to kMaxPixelScale is accepted here, not just those in kFixedScales.
    e.view.ZoomToFit = false;
    ShowAtScale(e, std::clamp(scale, 1, kMaxPixelScale));
}

void SetZoomToFit(Editor& e) {
    e.view.ZoomToFit = true;
    ShowAtScale(e, FitScale(e.layout));
}

void ApplyZoom(Editor& e, ZoomStep step) {
    // With fit set, the scale in the step is ignored and worked out from the scroll box instead.
    if (step.fit) {
        SetZoomToFit(e);
    } else {
        SetPixelScale(e, step.scale);
    }
}

int FitScale(const CanvasLayout& l) {
    // The 2 is the panel's border, and the division rounds down: a box 514 wide gives 2, one 513
    // wide gives 1. A tiny box comes out as 0 and is raised to 1 below.
    const int byWidth = (l.scrollBoxWidth - 2) / kPictureWidth;
    const int byHeight = (l.scrollBoxHeight - 2) / kPictureHeight;
    return std::clamp(std::min(byWidth, byHeight), 1, kMaxPixelScale);
}

std::vector<ZoomStep> ZoomWalk(const CanvasLayout& l) {
    const int fit = FitScale(l);
    std::vector<ZoomStep> walk;
    bool fitPlaced = false;
    for (const int s : kFixedScales) {
        // A fit of 3 gives 1, 2, Fit, 4, 8, 12, 16.
        if (!fitPlaced && fit <= s) {
            walk.push_back({fit, true});
            fitPlaced = true;
        }
        walk.push_back({s, false});
    }
    if (!fitPlaced) walk.push_back({fit, true});
    return walk;
}

ZoomStep CurrentZoom(const Editor& e) {
    return {e.view.PixelScale, e.view.ZoomToFit};
}

ZoomStep NextZoom(const Editor& e, int direction) {
    const std::vector<ZoomStep> walk = ZoomWalk(e.layout);
    const ZoomStep now = CurrentZoom(e);
    const int shown = e.view.PixelScale;
    if (direction > 0) {
        // Scales are compared, not places. If Fit equals 4, going up from 2 meets Fit first, while
        // going down from 8 meets the fixed 4; from either of those two, the next step leaves
        // scale 4 altogether.
        for (const ZoomStep& z : walk)
            if (z.scale > shown) return z;
    } else if (direction < 0) {
        // From the top down: the first smaller one met is the nearest below.
        const auto below =
            std::find_if(walk.rbegin(), walk.rend(), [shown](const ZoomStep& z) { return z.scale < shown; });
        if (below != walk.rend()) return *below;
    }
    return now;
}

std::string ZoomSettingText(ZoomStep step) {
    return step.fit ? std::string("fit") : std::to_string(step.scale) + ":1";
}

std::optional<ZoomStep> ParseZoomSetting(std::string_view text) {
    if (text == "fit") return ZoomStep{1, true};  // its scale comes with the window
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, n);
    // A leading space or plus sign, or a number too large for int, counts as an error here.
    if (error != std::errc{}) return std::nullopt;
    // What follows the digits decides: "3" alone is a level and gives scale 12, "8:1" gives scale
    // 8, and "3:1" is refused because 3 is not a fixed scale.
    const std::string_view tail(rest, static_cast<std::size_t>(end - rest));
    if (tail.empty()) {
        // A tool bar level, as files written before 1:1, 2:1 and Fit keep it.
        if (n < 1 || n > kZoomLevels) return std::nullopt;
        return ZoomStep{kScalePerZoom * n, false};
    }
    if (tail != ":1" || std::find(kFixedScales.begin(), kFixedScales.end(), n) == kFixedScales.end())
        return std::nullopt;
    return ZoomStep{n, false};
}

void CentreCanvas(CanvasLayout& l) {
    // An odd gap leaves its spare pixel on the right. A panel exactly as wide as the box takes the
    // other branch.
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
    // The new size is stored first because FitScale and CentreCanvas read it. If the Fit scale
    // comes out the same, or the scale is fixed, the canvas is only centred and not rendered.
    if (e.view.ZoomToFit && FitScale(e.layout) != e.view.PixelScale) {
        SetZoomToFit(e);
        RefreshCanvas(e, false);
        return;
    }
    CentreCanvas(e.layout);
}

// Own bounds are saved on the way in and copied back on the way out. Maximising sets only the flag
// and leaves pictureBounds as it is; the canvas is neither centred nor rendered here.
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

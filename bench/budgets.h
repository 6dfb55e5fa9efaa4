// Each benchmark's baseline and the most it may take, as a multiple of the baseline.
#pragma once

namespace glimmer::bench {

struct Budget {
    const char* name;
    const char* baseline;
    double budget;
};

inline constexpr Budget kBudgets[] = {
    {"BM_RenderPicture", "BM_RenderPicture_Baseline", 4.0},
    {"BM_PaintAtZoom4", "BM_PaintAtZoom4_Baseline", 4.0},
    {"BM_WipeRubberBandZoom4", "BM_Viewport_Baseline", 2.0},
    {"BM_WipeSelectionFrameZoom4", "BM_Viewport_Baseline", 2.0},
    {"BM_Timer1TickZoom4", "BM_Viewport_Baseline", 2.0},
    {"BM_TransformRotate90", "BM_RenderPicture_Baseline", 6.0},
    // The conversion on every core against the exhaustive search on one; the one-thread
    // conversion beside it.
    {"BM_ConvertImage/8x8", "BM_ConvertImage_Exhaustive/8x8", 0.1},
    {"BM_ConvertImage/8x4", "BM_ConvertImage_Exhaustive/8x4", 0.1},
    {"BM_ConvertImage/8x2", "BM_ConvertImage_Exhaustive/8x2", 0.1},
    {"BM_ConvertImage/8x1", "BM_ConvertImage_Exhaustive/8x1", 0.1},
    {"BM_ConvertImage_SingleThread/8x8", "BM_ConvertImage_Exhaustive/8x8", 0.1},
    {"BM_ConvertImage_SingleThread/8x4", "BM_ConvertImage_Exhaustive/8x4", 0.1},
    {"BM_ConvertImage_SingleThread/8x2", "BM_ConvertImage_Exhaustive/8x2", 0.1},
    {"BM_ConvertImage_SingleThread/8x1", "BM_ConvertImage_Exhaustive/8x1", 0.1},
};

}  // namespace glimmer::bench

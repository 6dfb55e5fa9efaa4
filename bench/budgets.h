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
    {"BM_TakeUndoSnapshot", "BM_TakeUndoSnapshot_Baseline", 1.5},
    {"BM_UndoStep", "BM_RenderPicture", 1.0},
    {"BM_RedoStep", "BM_RenderPicture", 1.0},
    {"BM_UndoStrokeCommand", "BM_RenderPicture", 1.0},
};

}  // namespace glimmer::bench

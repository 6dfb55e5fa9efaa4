// Each benchmark's baseline and the most it may take, as a multiple of the baseline.
#pragma once

namespace glimmer::bench {

struct Budget {
    const char* name;
    const char* baseline;
    double budget;  // 0: the ratio is shown, not budgeted
};

inline constexpr Budget kBudgets[] = {
    {"BM_RenderPicture", "BM_RenderPicture_Baseline", 3.0},
    {"BM_PaintAtZoom4", "BM_PaintAtZoom4_Baseline", 4.0},
    {"BM_WipeRubberBandZoom4", "BM_Viewport_Baseline", 2.0},
    {"BM_WipeSelectionFrameZoom4", "BM_Viewport_Baseline", 2.0},
    {"BM_Timer1TickZoom4", "BM_Viewport_Baseline", 2.0},
    {"BM_TransformRotate90", "BM_RenderPicture_Baseline", 6.0},
    // Against exactly the bytes the operation must change, where they lie.
    {"BM_Timer1TickZoom4", "BM_Timer1TickZoom4_Baseline", 10.0},
    {"BM_PaintPixelZoom4", "BM_PaintPixelZoom4_Baseline", 10.0},
    {"BM_PaintAtZoom4", "BM_PaintAtZoom4_CellBaseline", 2.0},
    // A MIX paint against a plain one, at each char height: the worst must keep within.
    {"BM_PaintMixZoom4/8x8", "BM_PaintAtZoom4", 3.0},
    {"BM_PaintMixZoom4/8x4", "BM_PaintAtZoom4", 3.0},
    {"BM_PaintMixZoom4/8x2", "BM_PaintAtZoom4", 3.0},
    {"BM_PaintMixZoom4/8x1", "BM_PaintAtZoom4", 3.0},
    // Reported, not budgeted: strokes that change colour until cells cannot show them all.
    {"BM_PaintMixCrowdedZoom4/8x8", "BM_PaintAtZoom4", 0.0},
    {"BM_PaintMixCrowdedZoom4/8x1", "BM_PaintAtZoom4", 0.0},
    {"BM_WipeRubberBandZoom4", "BM_WipeRubberBandZoom4_Baseline", 2.0},
    {"BM_TransformRotate90", "BM_TransformRotate90_Baseline", 3.0},
    // Reported, not budgeted: a one-cell turn is mostly its fixed costs.
    {"BM_TransformRotate90_1x1", "BM_TransformRotate90_1x1_Baseline", 0.0},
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
    // A snapshot compares the picture with the copy the history keeps: it must read both.
    // A copy of the planes (read once, written once) is shown beside it.
    {"BM_TakeUndoSnapshot", "BM_TakeUndoSnapshot_CompareBaseline", 1.5},
    {"BM_TakeUndoSnapshot", "BM_TakeUndoSnapshot_Baseline", 0.0},
    {"BM_UndoStep", "BM_RenderPicture", 1.0},
    {"BM_RedoStep", "BM_RenderPicture", 1.0},
    {"BM_UndoStrokeCommand", "BM_RenderPicture", 1.0},
    // A change of screen in the flicker view: one copy of the visible canvas.
    {"BM_FlickerFrameZoom4", "BM_FlickerFrameZoom4_Baseline", 2.0},
};

}  // namespace glimmer::bench

// The editor's hot paths beside baselines measured in the same run: a memset of the
// bytes the operation must write.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "editor/mouse_tools.h"
#include "editor/painting.h"
#include "editor/selection_frame.h"
#include "editor/timer.h"
#include "editor/transforms.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

// What a 1280 x 800 window onto the canvas shows.
constexpr Rect kViewport{0, 0, 1280, 800};

// A picture with every byte different, at zoom 4 with both grids on, rendered.
void ShowPatternAtZoom4(Editor& e) {
    e.picture = test::PatternedPicture(1);
    SetZoom(e, 4);
    e.view.PixelGridOn = e.view.CharGridOn = true;
    RefreshCanvas(e, true);
}

void Memset(benchmark::State& state, std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    int value = 0;
    for (auto _ : state) {
        std::memset(buffer.data(), ++value & 0xFF, buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}

// A render writes MixedBuffer (256 x 192), MixedBuffer2x (512 x 384) and both screen
// buffers (256 x 192 each).
void BM_RenderPicture_Baseline(benchmark::State& state) {
    Memset(state, (256 * 192 * 3 + 512 * 384) * sizeof(Rgb));
}
BENCHMARK(BM_RenderPicture_Baseline);

void BM_RenderPicture(benchmark::State& state) {
    static Editor e;
    e.picture = test::PatternedPicture(1);
    for (auto _ : state) {
        RenderPicture(e);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderPicture);

void BM_Viewport_Baseline(benchmark::State& state) { Memset(state, 1280 * 800 * sizeof(Rgb)); }
BENCHMARK(BM_Viewport_Baseline);

// A refresh without re-render and the paint of the window that shows it.
void RefreshCanvasAtZoom(benchmark::State& state, int zoom) {
    static Editor e;
    e.picture = test::PatternedPicture(1);
    SetZoom(e, zoom);
    e.view.PixelGridOn = e.view.CharGridOn = true;
    RefreshCanvas(e, true);
    for (auto _ : state) {
        // As after a render: every block of the window drawn anew. (A refresh of the
        // same render only puts back what overlays covered.)
        ++e.buffers.generation;
        RefreshCanvas(e, false);
        e.canvas.materialize(kViewport);
        benchmark::ClobberMemory();
    }
}
void BM_RefreshCanvasZoom1(benchmark::State& state) { RefreshCanvasAtZoom(state, 1); }
void BM_RefreshCanvasZoom4(benchmark::State& state) { RefreshCanvasAtZoom(state, 4); }
BENCHMARK(BM_RefreshCanvasZoom1);
BENCHMARK(BM_RefreshCanvasZoom4);


// A paint at zoom 4 redraws one 8x8 cell: 128 x 128 canvas pixels.
void BM_PaintAtZoom4_Baseline(benchmark::State& state) { Memset(state, 128 * 128 * sizeof(Rgb)); }
BENCHMARK(BM_PaintAtZoom4_Baseline);

// PaintAt on a pixel not painted just before, with both grids on: the cell's redraw on
// the mixed buffers, the canvas and the preview included. Each paint falls in another
// cell of what the window shows, where painting happens.
void BM_PaintAtZoom4(benchmark::State& state) {
    static Editor e;
    e.picture = test::PatternedPicture(8);
    SetZoom(e, 4);
    e.view.PixelGridOn = e.view.CharGridOn = true;
    RefreshCanvas(e, true);
    e.canvas.materialize(kViewport);
    const int s = e.view.PixelScale;
    int i = 0;
    for (auto _ : state) {
        // 10 x 6 cells of 8 x 8 in the 80 x 50 picture pixels of the window.
        const int cell = i % 60, pixel = (i / 60) % 64;
        const int px = 8 * (cell % 10) + pixel % 8, py = 8 * (cell / 10) + pixel / 8;
        ++i;
        e.colours.CurrentColorIndex = i & 3;
        PaintAt(e, px * s, py * s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintAtZoom4);

// The Line tool at zoom 4 with the rubber band from one corner of the picture to the
// other: wipe the last band, draw the next, and paint the window onto the canvas.
void BM_WipeRubberBandZoom4(benchmark::State& state) {
    static Editor e;
    ShowPatternAtZoom4(e);
    SetTool(e, Tool::Line);
    CanvasMouseDown(e, 0, 0, Buttons{true, false, false});
    int i = 0;
    for (auto _ : state) {
        CanvasMouseMove(e, 4095 - (i++ & 1), 3071, Buttons{});
        e.canvas.materialize(kViewport);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WipeRubberBandZoom4);

// A selection of the whole picture at zoom 4: its frame wiped and drawn again at the
// next phase, and the window painted.
void BM_WipeSelectionFrameZoom4(benchmark::State& state) {
    static Editor e;
    ShowPatternAtZoom4(e);
    e.selection = {true, false, 0, 0, 32, 192, 0, 0};
    for (auto _ : state) {
        e.FramePhase = (e.FramePhase + 4) % 16;
        DrawSelectionFrame(e);
        e.canvas.materialize(kViewport);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WipeSelectionFrameZoom4);

// One frame-timer tick at zoom 4 with the whole picture selected: the refresh that
// wipes the old frame, the four edge copies, and the paint of the window that shows it.
void BM_Timer1TickZoom4(benchmark::State& state) {
    static Editor e;
    ShowPatternAtZoom4(e);
    e.selection = {true, false, 0, 0, 32, 192, 0, 0};
    for (auto _ : state) {
        Timer1Tick(e);
        e.canvas.materialize(kViewport);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Timer1TickZoom4);

// A quarter turn of a 16 x 16-cell selection at 8x8 and zoom 1, with its full render
// and refresh and the paint of the whole 1024 x 768 canvas.
void BM_TransformRotate90(benchmark::State& state) {
    static Editor e;
    e.picture = test::PatternedPicture(8);
    SetZoom(e, 1);
    RefreshCanvas(e, true);
    e.selection = {true, false, 8, 4, 16, 16, 8, 4};
    for (auto _ : state) {
        Rotate90cw(e);
        e.canvas.materializeAll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TransformRotate90);

}  // namespace
}  // namespace glimmer

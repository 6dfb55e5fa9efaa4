// The editor's hot paths beside baselines measured in the same run: a memset of the
// bytes the operation must write.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "editor/flicker.h"
#include "editor/mouse_tools.h"
#include "editor/painting.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/selection_frame.h"
#include "editor/timer.h"
#include "editor/transforms.h"
#include "editor/zoom.h"
#include "geometry/pen_line.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

// What a 1280 x 800 window onto the canvas shows.
constexpr Rect kViewport{0, 0, 1280, 800};

// A picture with every byte different, at zoom 4 with both grids on, rendered.
void ShowPatternAtZoom4(Editor& e, int charHeight = 1) {
    e.picture = test::PatternedPicture(charHeight);
    SetZoom(e, 4);
    e.view.PixelGridOn = e.view.CharGridOn = true;
    RefreshCanvas(e, true);
}

// What the shell does after an event: repaint each rectangle the canvas told dirty that
// the window shows, as the canvas widget does: where an overlay lies, the picture with
// the overlays over it laid into a buffer; elsewhere the picture's blocks brought up to
// date, to be shown from the surface as they are.
void PaintDirty(Editor& e, std::vector<Rgb>& buffer) {
    for (const Rect& d : e.canvas.takeDirtyRects()) {
        const Rect r = d.intersected(kViewport);
        if (r.empty()) continue;
        if (!e.canvas.overlaysMeet(r)) {
            e.canvas.materialize(r);
            continue;
        }
        const std::size_t n = static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
        if (buffer.size() < n) buffer.resize(n);
        e.canvas.compose(r, buffer.data(), r.w);
    }
    benchmark::DoNotOptimize(buffer.data());
}

// The window shown once and its dirty rectangles taken: the state between events.
void ShowWindow(Editor& e) {
    e.canvas.materialize(kViewport);
    e.canvas.takeDirty();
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

// Runs of bytes at their places in a buffer laid out like the image they stand for: the
// baseline of an operation that must change just those bytes.
struct Runs {
    std::size_t bufferBytes = 0;
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // offset, bytes
    // `w` pixels from (x, y) of an image `stride` pixels wide.
    void add(int x, int y, int w, int stride) {
        if (w <= 0) return;
        const std::size_t at = (static_cast<std::size_t>(y) * stride + x) * sizeof(Rgb);
        runs.emplace_back(at, static_cast<std::size_t>(w) * sizeof(Rgb));
        bufferBytes = std::max(bufferBytes, at + static_cast<std::size_t>(w) * sizeof(Rgb));
    }
    void addRect(const Rect& r, int stride) {
        for (int y = r.y; y < r.bottom(); ++y) add(r.x, y, r.w, stride);
    }
};

void MemsetRuns(benchmark::State& state, const std::vector<Runs>& all) {
    std::vector<std::vector<unsigned char>> buffers;
    std::size_t bytes = 0;
    for (const Runs& r : all) {
        buffers.emplace_back(r.bufferBytes);
        for (const auto& run : r.runs) bytes += run.second;
    }
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (const auto& [at, n] : all[i].runs) std::memset(buffers[i].data() + at, value & 0xFF, n);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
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

void BM_Viewport_Baseline(benchmark::State& state) {
    Memset(state, 1280 * 800 * sizeof(Rgb));
}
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
void BM_RefreshCanvasZoom1(benchmark::State& state) {
    RefreshCanvasAtZoom(state, 1);
}
void BM_RefreshCanvasZoom4(benchmark::State& state) {
    RefreshCanvasAtZoom(state, 4);
}
BENCHMARK(BM_RefreshCanvasZoom1);
BENCHMARK(BM_RefreshCanvasZoom4);

// A paint at zoom 4 redraws one 8x8 cell: 128 x 128 canvas pixels.
void BM_PaintAtZoom4_Baseline(benchmark::State& state) {
    Memset(state, 128 * 128 * sizeof(Rgb));
}
BENCHMARK(BM_PaintAtZoom4_Baseline);

// The same bytes where they lie: each paint's cell at its place on a canvas-sized
// surface, through the same 60 cells as the paints below.
void BM_PaintAtZoom4_CellBaseline(benchmark::State& state) {
    std::vector<Rgb> surface(static_cast<std::size_t>(Canvas::kSurfaceWidth) * 800);
    int i = 0;
    for (auto _ : state) {
        const int cell = i++ % 60;
        Rgb* at = surface.data() + static_cast<std::size_t>(128 * (cell / 10)) * Canvas::kSurfaceWidth +
                  128 * (cell % 10);
        for (int y = 0; y < 128; ++y)
            std::memset(at + static_cast<std::size_t>(y) * Canvas::kSurfaceWidth, i & 0xFF,
                        128 * sizeof(Rgb));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintAtZoom4_CellBaseline);

// PaintAt at zoom 4 with both grids on, each time on a pixel not painted just before and
// in another cell of what the window shows, where painting happens: 10 x 6 cells of 8 x 8
// in the 80 x 50 picture pixels of the window. With `newColours` the cell's colours
// change at every paint; else the editor is set up so that only the pixel's bits do.
// Each paint in another cell of the window, with another of the four entries.
void PaintCellAfterCell(benchmark::State& state, Editor& e, bool newColours) {
    const int s = e.view.PixelScale;
    int i = 0;
    for (auto _ : state) {
        const int cell = i % 60, pixel = (i / 60) % 64;
        const int px = 8 * (cell % 10) + pixel % 8, py = 8 * (cell / 10) + pixel / 8;
        ++i;
        e.colours.CurrentColorIndex = i & 3;
        if (newColours) e.colours.Pap0 = static_cast<ZxColor>(i % 7);
        PaintAt(e, px * s, py * s);
        benchmark::ClobberMemory();
    }
}

void PaintAcrossTheWindow(benchmark::State& state, Editor& e, bool newColours) {
    ShowPatternAtZoom4(e, 8);
    e.canvas.materialize(kViewport);
    PaintCellAfterCell(state, e, newColours);
}

// The cell's redraw on the mixed buffers, the canvas and the preview included.
void BM_PaintAtZoom4(benchmark::State& state) {
    static Editor e;
    PaintAcrossTheWindow(state, e, true);
}
BENCHMARK(BM_PaintAtZoom4);

// MIX paints at zoom 4 inside one long stroke, as PaintAcrossTheWindow paints: each pixel
// in another cell, with another of the four entries each time, so that every cell fills
// with held pixels of four mixes. With `crowded` the colours change too, so that the cells
// hold more mixes than they can show and the newest must win.
void PaintMixAcrossTheWindow(benchmark::State& state, int charHeight, bool crowded) {
    static Editor e;
    ShowPatternAtZoom4(e, charHeight);
    e.canvas.materialize(kViewport);
    e.mode.mix = true;
    SetTool(e, Tool::Pencil);
    e.colours = {1, 11, 3, 7, 0, 0, 0};  // blue and yellow, red and green
    TakeUndoSnapshot(e);
    PaintCellAfterCell(state, e, crowded);
    CloseUndoStep(e);
    e.mode.mix = false;
}
// Each char height on its own; the slowest is the one that counts.
void BM_PaintMixZoom4(benchmark::State& state, int charHeight) {
    PaintMixAcrossTheWindow(state, charHeight, false);
}
BENCHMARK_CAPTURE(BM_PaintMixZoom4, 8x8, 8);
BENCHMARK_CAPTURE(BM_PaintMixZoom4, 8x4, 4);
BENCHMARK_CAPTURE(BM_PaintMixZoom4, 8x2, 2);
BENCHMARK_CAPTURE(BM_PaintMixZoom4, 8x1, 1);
void BM_PaintMixCrowdedZoom4(benchmark::State& state, int charHeight) {
    PaintMixAcrossTheWindow(state, charHeight, true);
}
BENCHMARK_CAPTURE(BM_PaintMixCrowdedZoom4, 8x8, 8);
BENCHMARK_CAPTURE(BM_PaintMixCrowdedZoom4, 8x1, 1);

// A paint that changes only one picture pixel's bits must change its 16 x 16 block on
// the canvas (and a few pixels of the mixed buffers and the preview).
void BM_PaintPixelZoom4_Baseline(benchmark::State& state) {
    Runs runs;
    runs.addRect({256, 128, 16, 16}, Canvas::kSurfaceWidth);
    MemsetRuns(state, {runs});
}
BENCHMARK(BM_PaintPixelZoom4_Baseline);

// PaintAt with the colours left alone (RGB off), so that only a pixel's bits change.
void BM_PaintPixelZoom4(benchmark::State& state) {
    static Editor e;
    e.mode.rgb = false;
    e.mode.pix = true;
    SetTool(e, Tool::Pencil);
    PaintAcrossTheWindow(state, e, false);
}
BENCHMARK(BM_PaintPixelZoom4);

// The two ends the long rubber band swings between, 1024 canvas pixels apart.
constexpr Point kBandEnds[2] = {{4095, 3071}, {3071, 3071}};

// The canvas pixels in the window of the old band and of the new one (the pen is 16
// wide at zoom 4).
void BM_WipeRubberBandZoom4_Baseline(benchmark::State& state) {
    Runs runs;
    for (const Point end : kBandEnds) {
        const PenLine pen({0, 0}, end, 8.0);
        for (int y = 0; y < kViewport.h; ++y) {
            int xa = 0, xb = 0;
            if (!pen.span(y, xa, xb)) continue;
            xa = std::max(xa, 0);
            xb = std::min(xb, kViewport.w);
            runs.add(xa, y, xb - xa, Canvas::kSurfaceWidth);
        }
    }
    MemsetRuns(state, {runs});
}
BENCHMARK(BM_WipeRubberBandZoom4_Baseline);

// The Line tool at zoom 4 with a rubber band from one corner of the picture across it,
// its far end swinging by 1024 pixels: the last band goes, the next comes, and the
// window repaints where they lie.
void BM_WipeRubberBandZoom4(benchmark::State& state) {
    static Editor e;
    ShowPatternAtZoom4(e);
    SetTool(e, Tool::Line);
    CanvasMouseDown(e, 0, 0, Buttons{true, false, false});
    ShowWindow(e);
    std::vector<Rgb> buffer;
    int i = 0;
    for (auto _ : state) {
        const Point end = kBandEnds[i++ & 1];
        CanvasMouseMove(e, end.x, end.y, Buttons{});
        PaintDirty(e, buffer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WipeRubberBandZoom4);

// A selection of the whole picture at zoom 4: its frame gone and laid again at the next
// phase, and the window repainted where it lies.
void BM_WipeSelectionFrameZoom4(benchmark::State& state) {
    static Editor e;
    ShowPatternAtZoom4(e);
    e.selection = {true, 0, 0, 32, 192};
    ShowWindow(e);
    std::vector<Rgb> buffer;
    for (auto _ : state) {
        e.FramePhase = (e.FramePhase + 4) % 16;
        DrawSelectionFrame(e);
        PaintDirty(e, buffer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WipeSelectionFrameZoom4);

// A selection of 16 x 16 cells of 8 x 8 at zoom 4 from the picture's corner: a 512 x 512
// frame, all of it in the window.
void SelectSixteenCells(Editor& e) {
    ShowPatternAtZoom4(e, 8);
    e.selection = {true, 0, 0, 16, 16};
}

// The frame pixels in the window that one tick changes, where they lie on the canvas
// surface.
void BM_Timer1TickZoom4_Baseline(benchmark::State& state) {
    static Editor e;
    SelectSixteenCells(e);
    Timer1Tick(e);
    e.canvas.materialize(kViewport);
    const Rect box = kViewport;
    std::vector<Rgb> before;
    for (int y = box.y; y < box.bottom(); ++y)
        for (int x = box.x; x < box.right(); ++x) before.push_back(e.canvas.pixel(x, y));
    Timer1Tick(e);
    e.canvas.materialize(kViewport);
    Runs runs;
    std::size_t i = 0;
    for (int y = box.y; y < box.bottom(); ++y) {
        int start = -1;
        for (int x = box.x; x <= box.right(); ++x, ++i) {
            const bool changed = x < box.right() && e.canvas.pixel(x, y) != before[i];
            if (changed && start < 0) start = x;
            if (!changed && start >= 0) {
                runs.add(start, y, x - start, Canvas::kSurfaceWidth);
                start = -1;
            }
        }
        --i;  // the x == right step read nothing
    }
    MemsetRuns(state, {runs});
}
BENCHMARK(BM_Timer1TickZoom4_Baseline);

// One frame-timer tick at zoom 4 with 16 x 16 cells selected: the old frame gone, the
// four edges at the next phase, and the window's repaint of the strips they lie on.
void BM_Timer1TickZoom4(benchmark::State& state) {
    static Editor e;
    SelectSixteenCells(e);
    ShowWindow(e);
    std::vector<Rgb> buffer;
    for (auto _ : state) {
        Timer1Tick(e);
        PaintDirty(e, buffer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Timer1TickZoom4);

// The flicker view changes the screen the canvas shows: what the window shows of the
// canvas, 1024 x 768 of the zoom-4 surface, goes to the window once, row by row, as
// the widget's paint copies it.
constexpr Rect kFlickerWindow{0, 0, 1024, 768};

void CopyWindow(const Rgb* surface, std::vector<Rgb>& out) {
    const int w = kFlickerWindow.w;
    for (int y = 0; y < kFlickerWindow.h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * w,
                    surface + static_cast<std::size_t>(y) * Canvas::kSurfaceWidth, w * sizeof(Rgb));
}

// The baseline: a plain copy of the visible canvas.
void BM_FlickerFrameZoom4_Baseline(benchmark::State& state) {
    std::vector<Rgb> surface(static_cast<std::size_t>(Canvas::kSurfaceWidth) * kFlickerWindow.h, kBlack);
    std::vector<Rgb> out(static_cast<std::size_t>(kFlickerWindow.w) * kFlickerWindow.h);
    for (auto _ : state) {
        surface[static_cast<std::size_t>(state.iterations() % 1024)] ^= 1;
        CopyWindow(surface.data(), out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlickerFrameZoom4_Baseline);

// One change of screen at zoom 4 with both grids on: the tick's look for changes to the
// picture, the other screen's canvas brought up to date where the window shows it, and
// its copy to the window.
void BM_FlickerFrameZoom4(benchmark::State& state) {
    static Editor e;
    ShowPatternAtZoom4(e);
    if (!e.flicker.view) ToggleFlickerView(e);
    std::vector<Rgb> out(static_cast<std::size_t>(kFlickerWindow.w) * kFlickerWindow.h);
    std::int64_t phase = e.flicker.phase;
    for (auto _ : state) {
        FollowPictureInFlicker(e);
        FlickerTick(e, ++phase);
        Canvas& shown = ShownCanvas(e);
        shown.materialize(kFlickerWindow);
        CopyWindow(shown.data(), out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlickerFrameZoom4);

// What a quarter turn of n x n cells of 8 x 8 at zoom 1 must write: the cells on the
// canvas (4 x 4 per picture pixel), on MixedBuffer, both screen buffers, MixedBuffer2x
// and the preview image.
void RotateBaseline(benchmark::State& state, int n) {
    const Rect area{64, 32, 8 * n, 8 * n};
    const Rect twice{2 * area.x, 2 * area.y, 2 * area.w, 2 * area.h};
    std::vector<Runs> all(6);
    all[0].addRect({4 * area.x, 4 * area.y, 4 * area.w, 4 * area.h}, Canvas::kSurfaceWidth);
    for (int i = 1; i <= 3; ++i) all[static_cast<std::size_t>(i)].addRect(area, 256);
    all[4].addRect(twice, 512);
    all[5].addRect(twice, 512);
    MemsetRuns(state, all);
}

// A quarter turn of an n x n-cell selection at 8x8 and zoom 1, with its render and
// refresh and the paint of the whole 1024 x 768 canvas.
void Rotate(benchmark::State& state, int n) {
    static Editor e;
    e.picture = test::PatternedPicture(8);
    SetZoom(e, 1);
    RefreshCanvas(e, true);
    e.selection = {true, 8, 4, n, n};
    for (auto _ : state) {
        Rotate90cw(e);
        e.canvas.materializeAll();
        benchmark::ClobberMemory();
    }
}

void BM_TransformRotate90_Baseline(benchmark::State& state) {
    RotateBaseline(state, 16);
}
void BM_TransformRotate90(benchmark::State& state) {
    Rotate(state, 16);
}
void BM_TransformRotate90_1x1_Baseline(benchmark::State& state) {
    RotateBaseline(state, 1);
}
void BM_TransformRotate90_1x1(benchmark::State& state) {
    Rotate(state, 1);
}
BENCHMARK(BM_TransformRotate90_Baseline);
BENCHMARK(BM_TransformRotate90);
BENCHMARK(BM_TransformRotate90_1x1_Baseline);
BENCHMARK(BM_TransformRotate90_1x1);

}  // namespace
}  // namespace glimmer

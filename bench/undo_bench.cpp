// The undo history's costs beside baselines in the same run: the hook every change
// begins with against a compare of the planes with a copy of them, and a step back or
// forward deep in the history against a full render.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>

#include "editor/mouse_tools.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/undo_history.h"
#include "editor/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

struct alignas(64) PlaneCopy {
    unsigned char bytes[sizeof(Planes)];
};

// A copy of the planes between two buffers of their own: what a snapshot that copied
// the whole planes would cost.
void BM_TakeUndoSnapshot_Baseline(benchmark::State& state) {
    const auto from = std::make_unique<PlaneCopy>();
    const auto to = std::make_unique<PlaneCopy>();
    std::memset(from->bytes, 7, sizeof from->bytes);
    for (auto _ : state) {
        from->bytes[0]++;
        std::memcpy(to->bytes, from->bytes, sizeof to->bytes);
        benchmark::DoNotOptimize(to->bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TakeUndoSnapshot_Baseline);

// The bytes a snapshot must look at: the planes against the copy of them the history
// keeps, compared to the end (they are equal).
void BM_TakeUndoSnapshot_CompareBaseline(benchmark::State& state) {
    const auto a = std::make_unique<PlaneCopy>();
    const auto b = std::make_unique<PlaneCopy>();
    std::memset(a->bytes, 7, sizeof a->bytes);
    std::memset(b->bytes, 7, sizeof b->bytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memcmp(a->bytes, b->bytes, sizeof a->bytes));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TakeUndoSnapshot_CompareBaseline);

// A stroke press's hook on a full history: the stroke before (one byte) closed as a
// step, the oldest step dropped, the next one opened.
void BM_TakeUndoSnapshot(benchmark::State& state) {
    static Editor e;
    e.picture = test::PatternedPicture(8);
    ClearUndoHistory(e);
    int i = 0;
    for (auto _ : state) {
        e.picture.screen(i & 1).pixel((i >> 1) & 31, (i >> 6) % 192) ^= 0x10;
        ++i;
        TakeUndoSnapshot(e);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TakeUndoSnapshot);

// 600 steps of a whole new picture each, the largest steps there are.
constexpr int kSteps = 600;
constexpr int kDepth = 500;
void FillWithWholePictureSteps(UndoHistory& h, Picture& p) {
    std::mt19937 random(5);
    for (int k = 0; k < kSteps; ++k) {
        h.begin(p, {});
        auto* bytes = reinterpret_cast<std::uint8_t*>(&p.planes);
        for (std::size_t b = 0; b < sizeof(Planes); ++b) bytes[b] = static_cast<std::uint8_t>(random());
        p.CharHeight = static_cast<std::uint8_t>(1 << (k % 4));
    }
    h.settle(p, {});
}

// One step back, from 500 steps deep on, of a step that changed the whole picture.
void BM_UndoStep(benchmark::State& state) {
    static UndoHistory h;
    static Picture p;
    if (h.undoCount() == 0) FillWithWholePictureSteps(h, p);
    while (h.redoCount() < kDepth - 1) h.undo(p, {});
    for (auto _ : state) {
        if (h.undoCount() == 0) {
            state.PauseTiming();
            while (h.redoCount() > kDepth - 1) h.redo(p, {});
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(h.undo(p, {}));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UndoStep);

// One step forward, 500 steps and more below the newest.
void BM_RedoStep(benchmark::State& state) {
    static UndoHistory h;
    static Picture p;
    if (h.undoCount() == 0) FillWithWholePictureSteps(h, p);
    while (h.undoCount() > 0) h.undo(p, {});
    for (auto _ : state) {
        if (h.redoCount() <= kDepth) {
            state.PauseTiming();
            while (h.undoCount() > 0) h.undo(p, {});
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(h.redo(p, {}));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RedoStep);

// Ctrl+Z of a short pencil stroke at zoom 4, 500 steps deep: the step taken back and
// the changed cells rendered and shown on canvas and preview.
void BM_UndoStrokeCommand(benchmark::State& state) {
    static Editor e;
    e.picture = test::PatternedPicture(8);
    SetZoom(e, 4);
    RefreshCanvas(e, true);
    ClearUndoHistory(e);
    const int s = e.view.PixelScale;
    const auto strokes = [&] {
        for (int k = 0; k < kSteps; ++k) {
            const int x = (k * 37) % 250, y = (k * 11) % 190;
            CanvasMouseDown(e, x * s, y * s, Buttons{true, false, false});
            CanvasMouseMove(e, (x + 5) * s, y * s, Buttons{true, false, false});
            CanvasMouseUp(e);
            e.colours.CurrentColorIndex = k & 3;
        }
        SettleUndoHistory(e);
        RefreshCanvas(e, true);
        while (e.undoHistory.redoCount() < kDepth - 1) Undo(e);
    };
    strokes();
    for (auto _ : state) {
        if (!CanUndo(e)) {
            state.PauseTiming();
            while (e.undoHistory.redoCount() > kDepth - 1) Redo(e);
            state.ResumeTiming();
        }
        Undo(e);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UndoStrokeCommand);

}  // namespace
}  // namespace glimmer

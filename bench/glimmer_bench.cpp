// The editor's hot paths beside baselines measured in the same run: a memset of the
// bytes the operation must write.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "render/renderer.h"
#include "render/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

// What a 1280 x 800 window onto the canvas shows.
constexpr Rect kViewport{0, 0, 1280, 800};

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
        RefreshCanvas(e, false);
        e.canvas.materialize(kViewport);
        benchmark::ClobberMemory();
    }
}
void BM_RefreshCanvasZoom1(benchmark::State& state) { RefreshCanvasAtZoom(state, 1); }
void BM_RefreshCanvasZoom4(benchmark::State& state) { RefreshCanvasAtZoom(state, 4); }
BENCHMARK(BM_RefreshCanvasZoom1);
BENCHMARK(BM_RefreshCanvasZoom4);

}  // namespace
}  // namespace glimmer

// The image conversion at each char height on a photo-like 256 x 192 image: on every
// core, on one thread, and the plain exhaustive search of the tests as the in-run
// baseline.
#include <benchmark/benchmark.h>

#include "convert/convert.h"
#include "convert/quality.h"
#include "tests/convert/images.h"

namespace glimmer {
namespace {

// The static local is built on the first call and kept, so every benchmark here converts the same
// pixels.
const RgbImage& Source() {
    static const RgbImage image = test::PhotoLikeImage(256, 192, 1);
    return image;
}

// Everything but the height and the thread count stays at its default, so two rows differ only in
// what their names say.
ConvertOptions At(int h, int threads) {
    ConvertOptions o;
    o.charHeight = h;
    o.threads = threads;
    return o;
}

void Convert(benchmark::State& state, int h, int threads) {
    const ConvertOptions o = At(h, threads);
    Picture picture;
    for (auto _ : state) {
        ConvertImage(Source(), o, picture);
        // Nothing else in the loop reads the result; these two calls keep the compiler from
        // dropping the conversion's writes.
        benchmark::DoNotOptimize(picture.planes.screen[0].pixels.data());
        benchmark::ClobberMemory();
    }
}

void BM_ConvertImage(benchmark::State& state, int h) {
    Convert(state, h, 0);
}
void BM_ConvertImage_SingleThread(benchmark::State& state, int h) {
    Convert(state, h, 1);
}

// Runs on one thread, so its times compare with the single-thread rows. The exhaustive search
// takes an image already fitted to the screen, so the fit is made inside the timed loop:
// ConvertImage starts from the raw image too.
void BM_ConvertImage_Exhaustive(benchmark::State& state, int h) {
    const ConvertOptions o = At(h, 1);
    Picture picture;
    for (auto _ : state) {
        ConvertScreenImageExhaustive(FitToScreen(Source(), o.fit), o, picture);
        benchmark::DoNotOptimize(picture.planes.screen[0].pixels.data());
        benchmark::ClobberMemory();
    }
    // The race is only fair if both searches reach the same pictures' error.
    Picture fast;
    // Outside the loop, so not timed; only this picture's error counts, and it may use every core.
    ConvertImage(Source(), At(h, 0), fast);
    const ScreenImage screen = FitToScreen(Source(), o.fit);
    // An exact comparison: any difference in the mean turns the row into an error.
    if (PictureError(screen, fast).meanSquared != PictureError(screen, picture).meanSquared)
        state.SkipWithError("the fast search's error differs from the exhaustive one's");
}

// Real time is measured because the work of other threads would not show in the main thread's CPU
// time. The last argument is the char height; 8x8 is only the row's label.
BENCHMARK_CAPTURE(BM_ConvertImage, 8x8, 8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage, 8x4, 4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage, 8x2, 2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage, 8x1, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage_SingleThread, 8x8, 8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage_SingleThread, 8x4, 4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage_SingleThread, 8x2, 2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage_SingleThread, 8x1, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage_Exhaustive, 8x8, 8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage_Exhaustive, 8x4, 4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage_Exhaustive, 8x2, 2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertImage_Exhaustive, 8x1, 1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmer

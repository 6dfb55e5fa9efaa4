/*
 * Keeps the two screens drawn apart, so that alternating them takes no new render.
 * FollowPictureInFlicker compares the picture with the planes it last drew, renders both screens
 * when they differ, and passes the changed area on to the canvases. The toggles make or drop the
 * images and then call it. FlickerPhase turns elapsed time into a phase, FlickerTick flips the
 * shown screen when given a later one, and the Shown functions pick the image to paint.
 */
#include "editor/flicker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "convert/colour_space.h"
#include "render/preview_images.h"
#include "render/renderer.h"

namespace glimmer {

namespace {

constexpr Rect kWholePicture{0, 0, kPictureWidth, kPictureHeight};
constexpr double kMinRate = 50;   // a Spectrum's frame rate: never slower
constexpr double kMaxRate = 500;  // past this a display's report is not believed
constexpr double kUnknownRate = 60;

// The picture pixels whose colours a change between the two planes can touch: a pixel
// byte its own eight pixels, a pair the lines it may colour (up to a cell of eight).
Rect ChangedArea(const Planes& before, const Planes& after) {
    if (before == after) return {};
    int c0 = kByteColumns, c1 = -1, y0 = kPictureHeight, y1 = -1;
    const auto grow = [&](int c, int top, int bottom) {
        c0 = std::min(c0, c), c1 = std::max(c1, c);
        y0 = std::min(y0, top), y1 = std::max(y1, bottom);
    };
    for (std::size_t s = 0; s < 2; ++s) {
        const Screen& a = before.screen[s];
        const Screen& b = after.screen[s];
        for (int c = 0; c < kByteColumns; ++c)
            for (int y = 0; y < kPictureHeight; ++y) {
                if (a.pixel(c, y) != b.pixel(c, y)) grow(c, y, y + 1);
                if (a.paper(c, y) != b.paper(c, y) || a.ink(c, y) != b.ink(c, y))
                    grow(c, y, std::min(kPictureHeight, y + 8));
            }
    }
    if (c1 < 0) return {};
    return {8 * c0, y0, 8 * (c1 - c0 + 1), y1 - y0};
}

// Takes scale and grids from the editor but the flicker's own generation, which counts redraws of
// these images and not those of the render buffers.
CanvasSource SourceOf(const Editor& e, const Image& image) {
    CanvasSource s = CanvasSourceOf(e);
    s.mixed = &image;
    s.generation = e.flicker.generation;
    return s;
}

void ShowOn(Canvas& canvas, const CanvasSource& source, const Rect& changed, bool whole) {
    // With nothing changed in the picture the zoom or the grids still may have, so the whole
    // source is offered again.
    if (whole || changed.empty()) {
        canvas.refresh(source);
    } else {
        canvas.refreshPicturePixels(source, changed);
    }
}

void DrawPreviews(Editor& e) {
    FlickerState& f = e.flicker;
    for (std::size_t i = 0; i < 2; ++i) {
        Image& twice = f.preview[i];
        if (twice.width() == 0) twice = Image(512, 384);
        twice.stretch(f.screen[i], f.screen[i].bounds(), twice.bounds());
    }
}

void DrawZoomPreviews(Editor& e) {
    FlickerState& f = e.flicker;
    for (std::size_t i = 0; i < 2; ++i) {
        Image& z = f.zoom[i];
        if (z.width() == 0) z = Image(256, 192);
        z.stretch(f.screen[i], ZoomPreviewSource(e.preview.zoomCentre), z.bounds());
    }
    f.zoomCentre = e.preview.zoomCentre;
}

// Needs both screens rendered and MixedBuffer up to date, so the listener that updates the buffers
// must stay registered ahead of the flicker's.
void DrawMap(Editor& e) {
    FlickerState& f = e.flicker;
    f.lightnessDifference = LightnessDifferences(f.screen[0], f.screen[1]);
    const FlickerStats stats = FlickerStatsOf(f.lightnessDifference);
    f.mean = stats.mean;
    f.percentile95 = stats.percentile95;
    // The mixed buffer is the picture as shown (its mix model, painting included).
    f.mapImage = FlickerMapImage(f.lightnessDifference, e.buffers.MixedBuffer);
}

}  // namespace

void ToggleFlickerView(Editor& e) {
    FlickerState& f = e.flicker;
    f.view = !f.view;
    f.shown = 0;
    f.phase = 0;
    f.changes = 0;
    if (f.view) {
        for (auto& c : f.canvas) c = std::make_unique<Canvas>();
        f.charHeight = 0;  // everything drawn afresh
    } else {
        // Their memory goes back: off, the view costs nothing.
        for (auto& c : f.canvas) c.reset();
        f.preview = {};
        f.zoom = {};
    }
    FollowPictureInFlicker(e);
}

void ToggleFlickerMap(Editor& e) {
    FlickerState& f = e.flicker;
    f.map = !f.map;
    if (f.map) {
        f.mapCanvas = std::make_unique<Canvas>();
        // A zero here differs from the picture's char height, so the follow below redraws
        // everything, even with unchanged planes; without it the new map would stay empty.
        f.charHeight = 0;
    } else {
        f.mapCanvas.reset();
        f.lightnessDifference.clear();
        f.mapImage = Image();
    }
    FollowPictureInFlicker(e);
}

void FollowPictureInFlicker(Editor& e) {
    FlickerState& f = e.flicker;
    if (!f.view && !f.map) return;
    // A new char height can colour other lines with the same planes, so comparing planes would not
    // be enough.
    const bool whole = f.charHeight != e.picture.CharHeight;
    const Rect changed = whole ? kWholePicture : ChangedArea(f.planes, e.picture.planes);
    if (!changed.empty()) {
        // The two screens alone are a small render; the canvases draw only what changed.
        f.screen[0] = RenderPictureImage(e.picture, 0);
        f.screen[1] = RenderPictureImage(e.picture, 1);
        f.planes = e.picture.planes;
        f.charHeight = e.picture.CharHeight;
        if (whole) ++f.generation;
        if (f.map) DrawMap(e);
    }
    if (f.view) {
        // The preview window lays its frame over these as over the mixed picture.
        if (!changed.empty() || f.preview[0].width() == 0) DrawPreviews(e);
        if (!changed.empty() || f.zoom[0].width() == 0 || !(f.zoomCentre == e.preview.zoomCentre))
            DrawZoomPreviews(e);
        for (std::size_t i = 0; i < 2; ++i)
            if (f.canvas[i]) ShowOn(*f.canvas[i], SourceOf(e, f.screen[i]), changed, whole);
    }
    if (f.map && f.mapCanvas) ShowOn(*f.mapCanvas, SourceOf(e, f.mapImage), changed, whole);
}

Canvas& ShownCanvas(Editor& e) {
    FlickerState& f = e.flicker;
    // The map is still: over the flicker view it wins on the canvas.
    if (f.map && f.mapCanvas) return *f.mapCanvas;
    if (f.view && f.canvas[static_cast<std::size_t>(f.shown)])
        return *f.canvas[static_cast<std::size_t>(f.shown)];
    return e.canvas;
}

// The map does not count here: with both on, the canvas shows the map while the previews go on
// alternating.
Image& ShownPreview(Editor& e) {
    FlickerState& f = e.flicker;
    Image& twice = f.preview[static_cast<std::size_t>(f.shown)];
    return f.view && twice.width() != 0 ? twice : e.preview.Editor_IMG_Preview;
}

Image& ShownZoomPreview(Editor& e) {
    FlickerState& f = e.flicker;
    Image& z = f.zoom[static_cast<std::size_t>(f.shown)];
    return f.view && z.width() != 0 ? z : e.preview.Editor_IMG_ZoomPreview;
}

double FlickerRate(double displayHz) {
    // The negated test makes NaN count as unknown too. Otherwise 30 Hz gives 50, 144 stays and
    // 1000 gives 500.
    if (!(displayHz > 0)) return kUnknownRate;
    return std::clamp(displayHz, kMinRate, kMaxRate);
}

// At 60 Hz, 40 ms make 2.4 refreshes, so phase 2.
std::int64_t FlickerPhase(std::int64_t elapsedNs, double rate) {
    if (elapsedNs <= 0) return 0;
    return static_cast<std::int64_t>(std::floor(static_cast<double>(elapsedNs) * rate / 1e9));
}

// Continuing with 40 ms at 60 Hz: phase 3 begins at 50,000,000 ns, so 10,000,000 are left. The
// minimum of 1 keeps rounding from giving a wait of zero or less.
std::int64_t NanosecondsToNextChange(std::int64_t elapsedNs, double rate) {
    const std::int64_t next = FlickerPhase(elapsedNs, rate) + 1;
    const auto at = static_cast<std::int64_t>(std::ceil(static_cast<double>(next) * 1e9 / rate));
    return std::max<std::int64_t>(at - elapsedNs, 1);
}

// A jump from phase 2 to 4 flips the screen once, not twice, so a late tick still shows a change;
// flipping by parity would leave the same screen up. The counter counts flips, not phases.
bool FlickerTick(Editor& e, std::int64_t phase) {
    FlickerState& f = e.flicker;
    if (!f.view || phase <= f.phase) return false;
    f.phase = phase;
    f.shown ^= 1;
    ++f.changes;
    return true;
}

float LightnessOf(Rgb colour) {
    return OklabOf(colour).L;
}

Rgb FlickerMapColour(float d) {
    // From a deep violet through magenta and red to a pale yellow: lighter means more
    // flicker, and every step differs in hue too.
    struct Stop {
        float at;
        float r, g, b;
    };
    static constexpr std::array<Stop, 5> kStops = {{{0.00f, 40, 16, 96},
                                                    {0.25f, 150, 32, 160},
                                                    {0.50f, 228, 64, 48},
                                                    {0.75f, 255, 160, 0},
                                                    {1.00f, 255, 255, 160}}};
    d = std::clamp(std::isfinite(d) ? d : 0.0f, 0.0f, 1.0f);
    // Finds the segment holding d, with k stopping at the last stop. For 0.6 that is 0.50 to 0.75,
    // t is 0.4 and the colour comes out as 239, 102, 29.
    std::size_t k = 1;
    while (k + 1 < kStops.size() && d > kStops[k].at) ++k;
    const Stop& a = kStops[k - 1];
    const Stop& b = kStops[k];
    const float t = (d - a.at) / (b.at - a.at);
    const auto channel = [t](float x, float y) { return static_cast<Rgb>(std::lround(x + (y - x) * t)); };
    return 0xFF000000u | channel(a.r, b.r) << 16 | channel(a.g, b.g) << 8 | channel(a.b, b.b);
}

Rgb QuietPixelColour(Rgb mixed) {
    const Rgb r = (mixed >> 16) & 0xFF, g = (mixed >> 8) & 0xFF, b = mixed & 0xFF;
    const Rgb grey = (2 * r + 5 * g + b) / 8 / 4;
    return 0xFF000000u | grey << 16 | grey << 8 | grey;
}

std::vector<float> LightnessDifferences(const Image& screen0, const Image& screen1) {
    const int w = std::min(screen0.width(), screen1.width());
    const int h = std::min(screen0.height(), screen1.height());
    std::vector<float> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // A picture has at most fifteen colours per screen: each lightness once.
    std::vector<std::pair<Rgb, float>> known;
    // Both images share this list. A linear search is enough for so few colours, and the OKLab
    // conversion runs once per colour instead of once per pixel.
    const auto lightness = [&known](Rgb c) {
        for (const auto& [colour, L] : known)
            if (colour == c) return L;
        known.emplace_back(c, LightnessOf(c));
        return known.back().second;
    };
    std::size_t i = 0;
    for (int y = 0; y < h; ++y) {
        const Rgb* a = screen0.row(y);
        const Rgb* b = screen1.row(y);
        for (int x = 0; x < w; ++x) out[i++] = std::abs(lightness(a[x]) - lightness(b[x]));
    }
    return out;
}

FlickerStats FlickerStatsOf(const std::vector<float>& d) {
    FlickerStats s;
    if (d.empty()) return s;
    double sum = 0;
    for (float v : d) sum += v;
    s.mean = static_cast<float>(sum / static_cast<double>(d.size()));
    std::vector<float> sorted = d;
    // For 49152 pixels the rank is 46695; subtracting 1 below turns it into an index, and a
    // non-empty list keeps the rank at 1 or more.
    const std::size_t rank = (95 * d.size() + 99) / 100;  // ceil(0.95 n), 1-based
    const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(sorted.begin(), at, sorted.end());
    s.percentile95 = *at;
    return s;
}

Image FlickerMapImage(const std::vector<float>& d, const Image& mixed) {
    Image map(kPictureWidth, kPictureHeight, kBlack);
    if (d.size() != static_cast<std::size_t>(kPictureWidth * kPictureHeight)) return map;
    for (int y = 0; y < kPictureHeight; ++y) {
        Rgb* out = map.row(y);
        for (int x = 0; x < kPictureWidth; ++x) {
            const float v = d[static_cast<std::size_t>(y * kPictureWidth + x)];
            // The test is exact: the slightest difference gets the scale's violet end, and only
            // equal lightness shows the grey picture.
            out[x] = v > 0 ? FlickerMapColour(v) : QuietPixelColour(mixed.pixel(x, y));
        }
    }
    return map;
}

Image FlickerLegend(int width, int height) {
    Image legend(width, height, kBlack);
    for (int x = 0; x < width; ++x) {
        // Width 5 gives 0, 0.25, 0.5, 0.75 and 1, the five stops themselves; width 1 would divide
        // by zero.
        const float d = width > 1 ? static_cast<float>(x) / static_cast<float>(width - 1) : 0.0f;
        legend.fill({x, 0, 1, height}, FlickerMapColour(d));
    }
    return legend;
}

std::string FlickerMapText(const FlickerStats& s) {
    char text[80];
    // The two escapes are the UTF-8 bytes of the capital delta; the L after them is no hex digit,
    // so it ends the second escape.
    std::snprintf(text, sizeof text, "Flicker \xCE\x94L: mean %.2f, 95%% %.2f", static_cast<double>(s.mean),
                  static_cast<double>(s.percentile95));
    return text;
}

}  // namespace glimmer

// The overlays are laid over the canvas picture where it is read, never into it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "geometry/pen_line.h"
#include "render/canvas.h"
#include "render/pattern_lines.h"
#include "render/render_buffers.h"
#include "render/renderer.h"
#include "tests/support/pictures.h"

namespace glimmer {
namespace {

constexpr Rgb kBand = 0xFF123456;
constexpr Rgb kOtherBand = 0xFF654321;

struct Shown {
    explicit Shown(int scale = 8) {
        picture = test::PatternedPicture(1);
        RenderPicture(picture, buffers);
        src.mixed = &buffers.MixedBuffer;
        src.scale = scale;
        src.pixelGrid = src.charGrid = true;
        src.charHeight = picture.CharHeight;
        src.generation = buffers.generation;
        canvas.refresh(src);
    }
    // The surface as it holds pixel (x, y): the picture alone.
    Rgb surface(int x, int y) {
        return canvas.data()[static_cast<std::size_t>(y) * Canvas::kSurfaceWidth + x];
    }
    Picture picture;
    RenderBuffers buffers;
    PatternLines lines = MakePatternLines();
    CanvasSource src;
    Canvas canvas;
};

// What one overlay shows at canvas pixel (x, y), worked out on its own; false where it
// does not cover the pixel.
using Expected = std::function<bool(int x, int y, Rgb& colour)>;

struct OverlayCase {
    const char* name;
    std::function<void(Shown&)> lay;
    std::function<Expected(const Shown&)> expected;
};

Expected LineAt(Point a, Point b, int width, Rgb colour) {
    return [=](int x, int y, Rgb& c) {
        const PenLine pen(a, b, width / 2.0, width % 2 != 0);
        int xa = 0, xb = 0;
        if (!pen.span(y, xa, xb) || x < xa || x >= xb) return false;
        c = colour;
        return true;
    };
}

const std::vector<OverlayCase>& Cases() {
    static const std::vector<OverlayCase> cases = {
        {"line",
         [](Shown& s) {
             s.canvas.drawLine({5, 7}, {700, 420}, 8, kBand);
         },
         [](const Shown&) {
             return LineAt({5, 7}, {700, 420}, 8, kBand);
         }},
        {"row strip",
         [](Shown& s) {
             s.canvas.copyStrip(Canvas::Strip::Row, s.lines.AntLineH, {3, 0}, 500, {40, 100});
         },
         [](const Shown& s) -> Expected {
             const Image* p = &s.lines.AntLineH;
             return [p](int x, int y, Rgb& c) {
                 if (y != 100 || x < 40 || x >= 540) return false;
                 c = p->pixel(x - 40 + 3, 0);
                 return true;
             };
         }},
        {"column strip",
         [](Shown& s) {
             s.canvas.copyStrip(Canvas::Strip::Column, s.lines.AntLineV, {0, 9}, 300, {77, 20});
         },
         [](const Shown& s) -> Expected {
             const Image* p = &s.lines.AntLineV;
             return [p](int x, int y, Rgb& c) {
                 if (x != 77 || y < 20 || y >= 320) return false;
                 c = p->pixel(0, y - 20 + 9);
                 return true;
             };
         }},
        {"a line over a strip",
         [](Shown& s) {
             s.canvas.copyStrip(Canvas::Strip::Row, s.lines.AntLineH, {0, 0}, 800, {0, 200});
             s.canvas.drawLine({300, 0}, {300, 600}, 12, kBand);
         },
         [](const Shown& s) -> Expected {
             const Image* p = &s.lines.AntLineH;
             const Expected line = LineAt({300, 0}, {300, 600}, 12, kBand);
             return [p, line](int x, int y, Rgb& c) {
                 if (line(x, y, c)) return true;  // the later one on top
                 if (y != 200 || x >= 800) return false;
                 c = p->pixel(x, 0);
                 return true;
             };
         }},
        {"two lines crossing",
         [](Shown& s) {
             s.canvas.drawLine({0, 300}, {900, 300}, 6, kBand);
             s.canvas.drawLine({450, 0}, {450, 700}, 6, kOtherBand);
         },
         [](const Shown&) -> Expected {
             const Expected first = LineAt({0, 300}, {900, 300}, 6, kBand);
             const Expected second = LineAt({450, 0}, {450, 700}, 6, kOtherBand);
             return [=](int x, int y, Rgb& c) { return second(x, y, c) || first(x, y, c); };
         }},
    };
    return cases;
}

// Every pixel of a window, read one by one, laid out in rows, and as the surface holds it.
struct Window {
    static constexpr Rect kArea{0, 0, 960, 720};
    std::vector<Rgb> read, surface;
    explicit Window(Shown& s) {
        for (int y = 0; y < kArea.h; ++y)
            for (int x = 0; x < kArea.w; ++x) {
                read.push_back(s.canvas.pixel(x, y));
                surface.push_back(s.surface(x, y));
            }
    }
    Rgb at(const std::vector<Rgb>& v, int x, int y) const {
        return v[static_cast<std::size_t>(y * kArea.w + x)];
    }
};

TEST(CanvasOverlayList, APixelReadIsThePictureWithTheOverlaysOverIt) {
    for (const OverlayCase& k : Cases()) {
        SCOPED_TRACE(k.name);
        Shown plain;
        const Window base(plain);
        Shown s;
        k.lay(s);
        const Expected expected = k.expected(s);
        const Window w(s);
        int covered = 0;
        for (int y = 0; y < Window::kArea.h; ++y)
            for (int x = 0; x < Window::kArea.w; ++x) {
                Rgb c = base.at(base.read, x, y);
                if (expected(x, y, c)) ++covered;
                ASSERT_EQ(w.at(w.read, x, y), c) << x << "," << y;
                // The surface never holds an overlay.
                ASSERT_EQ(w.at(w.surface, x, y), base.at(base.read, x, y)) << x << "," << y;
            }
        EXPECT_GT(covered, 250);
    }
}

TEST(CanvasOverlayList, AComposedRectangleIsWhatPixelReadsGive) {
    for (const OverlayCase& k : Cases()) {
        SCOPED_TRACE(k.name);
        Shown s;
        k.lay(s);
        // Partly past the canvas's right edge at scale 4 (1024 wide).
        Shown small(4);
        k.lay(small);
        for (Shown* c : {&s, &small}) {
            const Rect r{c == &s ? 31 : 1000, 95, 64, 240};
            std::vector<Rgb> out(static_cast<std::size_t>(r.w * r.h), 0xFFABCDEF);
            c->canvas.compose(r, out.data(), r.w);
            for (int y = r.y; y < r.bottom(); ++y)
                for (int x = r.x; x < r.right(); ++x) {
                    const Rgb got = out[static_cast<std::size_t>((y - r.y) * r.w + (x - r.x))];
                    // Past the canvas the buffer is left as it was.
                    const Rgb want = x < c->canvas.width() ? c->canvas.pixel(x, y) : 0xFFABCDEF;
                    ASSERT_EQ(got, want) << x << "," << y;
                }
        }
    }
}

TEST(CanvasOverlayList, AnOverlayGoneLeavesThePictureAndEveryBlockDrawn) {
    for (const OverlayCase& k : Cases()) {
        SCOPED_TRACE(k.name);
        Shown plain;
        const Window base(plain);
        Shown s;
        s.canvas.materialize(Window::kArea);
        k.lay(s);
        const Window with(s);
        const int drawn = s.canvas.freshBlockCount();
        s.canvas.takeDirty();
        s.canvas.refresh(s.src);  // the same picture: the overlays go
        EXPECT_TRUE(s.canvas.overlays().empty());
        EXPECT_EQ(s.canvas.freshBlockCount(), drawn);
        const std::vector<Rect> told = s.canvas.takeDirtyRects();
        const Window after(s);
        for (int y = 0; y < Window::kArea.h; ++y)
            for (int x = 0; x < Window::kArea.w; ++x) {
                ASSERT_EQ(after.at(after.read, x, y), base.at(base.read, x, y)) << x << "," << y;
                if (with.at(with.read, x, y) == base.at(base.read, x, y)) continue;
                // Wherever the overlay showed, the shell is told to repaint.
                bool inTold = false;
                for (const Rect& r : told) inTold = inTold || r.contains(x, y);
                ASSERT_TRUE(inTold) << x << "," << y;
            }
    }
}

TEST(CanvasOverlayList, ANewOverlayIsToldWhereBlocksAreDrawnOnly) {
    Shown s;
    s.canvas.materialize({0, 0, 400, 400});
    s.canvas.takeDirty();
    s.canvas.drawLine({0, 0}, {2000, 2000}, 8, kBand);
    const std::vector<Rect> told = s.canvas.takeDirtyRects();
    ASSERT_FALSE(told.empty());
    int area = 0;
    for (const Rect& r : told) {
        EXPECT_TRUE((Rect{0, 0, 400, 400}.intersected(r) == r))
            << r.x << "," << r.y << " " << r.w << "x" << r.h;
        area += r.w * r.h;
    }
    // Close around the band (about 11 pixels a row over 400 rows), not its box.
    EXPECT_LT(area, 400 * 40);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            if (s.canvas.pixel(x, y) != kBand) continue;
            bool inTold = false;
            for (const Rect& r : told) inTold = inTold || r.contains(x, y);
            ASSERT_TRUE(inTold) << x << "," << y;
        }
    // Between the band's rows an overlay's box holds no pixel of it.
    EXPECT_TRUE(s.canvas.overlaysMeet({1000, 1000, 4, 4}));
    EXPECT_FALSE(s.canvas.overlaysMeet({1500, 200, 64, 64}));
}

TEST(CanvasOverlayList, PaintingUnderAnOverlayHidesItThereUntilTheNextOneComes) {
    Shown s(4);
    s.canvas.materializeAll();
    s.canvas.drawLine({0, 10}, {1000, 10}, 8, kBand);
    // Picture pixels 8..15 of line 2 change and are drawn again: canvas 32..63, 8..11.
    s.picture.screen(0).pixel(1, 2) ^= 0xFF;
    RenderPicture(s.picture, s.buffers);
    s.canvas.redrawPicturePixels({8, 2, 8, 1});
    for (int x = 32; x < 64; ++x)
        for (int y = 8; y < 12; ++y) ASSERT_EQ(s.canvas.pixel(x, y), s.surface(x, y)) << x << "," << y;
    EXPECT_NE(s.canvas.pixel(40, 9), kBand);
    EXPECT_EQ(s.canvas.pixel(40, 13), kBand);  // below the painted pixels
    EXPECT_EQ(s.canvas.pixel(80, 9), kBand);
    // The surface shows the new picture there.
    EXPECT_EQ(s.surface(33, 9), s.buffers.MixedBuffer.pixel(8, 2));
    // An overlay laid after the paint shows over it.
    s.canvas.drawLine({20, 9}, {70, 9}, 2, kOtherBand);
    EXPECT_EQ(s.canvas.pixel(40, 9), kOtherBand);
    EXPECT_NE(s.canvas.pixel(40, 11), kBand);
    // The next refresh: every overlay gone, the painted picture stays.
    s.canvas.refresh(s.src);
    EXPECT_EQ(s.canvas.pixel(40, 9), s.surface(40, 9));
    EXPECT_EQ(s.canvas.pixel(80, 9), s.surface(80, 9));
    EXPECT_EQ(s.canvas.pixel(33, 9), s.buffers.MixedBuffer.pixel(8, 2));
}

TEST(CanvasOverlayList, BlocksDroppedAndDrawnAgainShowTheOverlaysStill) {
    Shown s(16);
    s.canvas.materialize({0, 0, 1280, 800});
    s.canvas.drawLine({100, 100}, {200, 100}, 16, kBand);
    // Scroll far enough that the first tiles give their memory back.
    for (int y = 0; y + 800 <= 3072; y += 400) s.canvas.materialize({2816, y, 1280, 800});
    EXPECT_LE(s.canvas.residentTileCount(), Canvas::kMaxResidentTiles);
    EXPECT_EQ(s.canvas.pixel(150, 100), kBand);
    EXPECT_NE(s.canvas.pixel(150, 130), kBand);
}

}  // namespace
}  // namespace glimmer

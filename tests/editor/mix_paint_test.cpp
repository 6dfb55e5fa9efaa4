// The mixed-colour brush against a search of every attribute choice and pixel bit, and
// the paint tools that go through it: flood fill, shapes, the brush sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "convert/colour_space.h"
#include "edit/shapes.h"
#include "editor/mouse_tools.h"
#include "editor/paint_pixels.h"
#include "editor/painting.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/toggles.h"
#include "editor/zoom.h"

namespace glimmer {
namespace {

constexpr Buttons kLeft{true, false, false};
constexpr Buttons kRight{false, true, false};

// Every pair one screen may hold, paper and ink as one set (which is which does not
// change what a cell can show).
std::vector<std::pair<ZxColor, ZxColor>> ScreenSets() {
    std::vector<std::pair<ZxColor, ZxColor>> sets;
    for (int p = 0; p < kZxColourCount; ++p)
        for (int i = p; i < kZxColourCount; ++i)
            if (p == 0 || i == 0 || IsBright(static_cast<ZxColor>(p)) == IsBright(static_cast<ZxColor>(i)))
                sets.emplace_back(static_cast<ZxColor>(p), static_cast<ZxColor>(i));
    return sets;
}

// One cell of the picture: its pixels line by line and what each showed.
struct Cell {
    int column = 0;
    int top = 0;
    int rows = 0;
    int count() const { return 8 * rows; }
    Point pixel(int j) const { return {8 * column + j % 8, top + j / 8}; }
};

// What the converter measures pixel j of the cell as: the OKLab colour of its pair.
Oklab Measured(const Picture& picture, const Cell& cell, int j) {
    const Point p = cell.pixel(j);
    const int mask = 0x80 >> (p.x % 8);
    const Screen& s0 = picture.screen(0);
    const Screen& s1 = picture.screen(1);
    const int a =
        (s0.pixel(cell.column, p.y) & mask) ? s0.ink(cell.column, cell.top) : s0.paper(cell.column, cell.top);
    const int b =
        (s1.pixel(cell.column, p.y) & mask) ? s1.ink(cell.column, cell.top) : s1.paper(cell.column, cell.top);
    return Shown().mixed[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
}

struct Held {
    int pixel;
    Rgb mix;
};

// The brute-force answer: the least summed squared OKLab distance of the pixels not
// held, over every choice of both screens' colours and every pixel's two bits, where
// the held pixels (newest last) show their mixes; mixes are taken newest first while
// some choice can show all those taken.
struct Brute {
    float least = std::numeric_limits<float>::infinity();
    std::vector<Rgb> taken;
    bool allTaken = true;
};

// The mixes some choice of both screens can show together, newest first while they fit.
bool ShowsAll(const std::vector<Rgb>& mixes, const std::pair<ZxColor, ZxColor>& s0,
              const std::pair<ZxColor, ZxColor>& s1) {
    const ZxColor c0[2] = {s0.first, s0.second}, c1[2] = {s1.first, s1.second};
    for (Rgb m : mixes) {
        bool found = false;
        for (int k = 0; k < 4; ++k) found = found || MixTable[c0[k & 1]][c1[k >> 1]] == m;
        if (!found) return false;
    }
    return true;
}

Brute TakenMixes(const std::vector<Held>& held) {
    static const auto sets = ScreenSets();
    std::vector<Rgb> distinct;
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if (std::find(distinct.begin(), distinct.end(), it->mix) == distinct.end())
            distinct.push_back(it->mix);
    Brute b;
    for (Rgb m : distinct) {
        b.taken.push_back(m);
        bool any = false;
        for (const auto& s0 : sets)
            for (const auto& s1 : sets) any = any || ShowsAll(b.taken, s0, s1);
        if (!any) {
            b.taken.pop_back();
            b.allTaken = false;
            break;
        }
    }
    return b;
}

Brute SearchEverything(const std::vector<Oklab>& before, const std::vector<Held>& held) {
    static const auto sets = ScreenSets();
    const ShownColours& shown = Shown();
    Brute b = TakenMixes(held);
    std::vector<bool> isHeld(before.size());
    for (const Held& h : held)
        if (std::find(b.taken.begin(), b.taken.end(), h.mix) != b.taken.end())
            isHeld[static_cast<std::size_t>(h.pixel)] = true;
    for (const auto& s0 : sets)
        for (const auto& s1 : sets) {
            if (!ShowsAll(b.taken, s0, s1)) continue;
            const ZxColor c0[2] = {s0.first, s0.second}, c1[2] = {s1.first, s1.second};
            float sum = 0;
            for (std::size_t j = 0; j < before.size(); ++j) {
                if (isHeld[j]) continue;
                float best = std::numeric_limits<float>::infinity();
                for (int k = 0; k < 4; ++k)
                    best = std::min(best, SquaredDistance(before[j], shown.mixed[c0[k & 1]][c1[k >> 1]]));
                sum += best;
            }
            b.least = std::min(b.least, sum);
        }
    return b;
}

class MixBrush : public ::testing::Test {
  protected:
    void Show(int h) {
        e.picture.CharHeight = static_cast<std::uint8_t>(h);
        SetZoom(e, 1);
        RefreshCanvas(e, true);
        ClearUndoHistory(e);
        e.mode.mix = true;
        SetTool(e, Tool::Pencil);
    }
    // Random pairs (not always BRIGHT-valid, as files may hold) and random bits.
    void Scramble(std::mt19937& rng) {
        std::uniform_int_distribution<int> colour(0, kZxColourCount - 1), byte(0, 255);
        for (Screen& s : e.picture.planes.screen) {
            for (auto& b : s.pixels) b = static_cast<std::uint8_t>(byte(rng));
            for (auto& a : s.attrs) a = static_cast<std::uint8_t>(colour(rng));
        }
        RefreshCanvas(e, true);
        ClearUndoHistory(e);
    }
    // The current colour: a full palette pick of (a, b) for entry k.
    void Choose(int a, int b, int k) {
        e.colours.CurrentColorIndex = k;
        ZxColor& s0 = (k & 2) ? e.colours.Ink0 : e.colours.Pap0;
        ZxColor& s1 = (k & 1) ? e.colours.Ink1 : e.colours.Pap1;
        s0 = static_cast<ZxColor>(a);
        s1 = static_cast<ZxColor>(b);
        ForgetLastPaintPosition(e);  // as every palette pick does
    }
    Rgb Shows(Point p) const { return ShownColour(e.picture, p.x, p.y); }

    Editor e;
};

// Random cells at every char height (middle and outer columns of 8x1), random strokes of
// one to three colours: every touched cell is an optimum of the rule.
TEST_F(MixBrush, EveryCellIsAnOptimumOfAnExhaustiveSearch) {
    struct Case {
        int h;
        int column;
    };
    const Case cases[] = {{8, 5}, {4, 12}, {2, 30}, {1, 14}, {1, 2}};
    std::mt19937 rng(1234);
    int crowded = 0;       // strokes with more mixes than their cell could show
    int crowdedAtEnd = 0;  // ... also at their end, so that some pixels lost
    for (const Case& c : cases) {
        for (int round = 0; round < 40; ++round) {
            Show(c.h);
            Scramble(rng);
            const int h = c.h;
            std::uniform_int_distribution<int> anyRow(0, kPictureHeight - 1);
            const int line = anyRow(rng);
            const Cell cell{c.column, CellTop(c.column, line, h), CellRows(c.column, h)};
            const Picture start = e.picture;
            std::vector<Oklab> before(static_cast<std::size_t>(cell.count()));
            for (int j = 0; j < cell.count(); ++j)
                before[static_cast<std::size_t>(j)] = Measured(start, cell, j);
            std::uniform_int_distribution<int> pixel(0, cell.count() - 1), colour(0, kZxColourCount - 1),
                entry(0, 3), length(1, 10), colours(1, 3);
            const int n = length(rng), changes = colours(rng);
            std::vector<Held> held;
            bool crowdedOnce = false;  // the status bar says so until the next stroke
            TakeUndoSnapshot(e);
            for (int i = 0; i < n; ++i) {
                if (i == 0 || (i * changes) / n != ((i - 1) * changes) / n)
                    Choose(colour(rng), colour(rng), entry(rng));
                const int j = pixel(rng);
                std::erase_if(held, [j](const Held& x) { return x.pixel == j; });
                held.push_back({j, CurrentMix(e)});
                const Point p = cell.pixel(j);
                PaintPixel(e, p.x, p.y);
                crowdedOnce = crowdedOnce || !TakenMixes(held).allTaken;
            }
            const Brute brute = SearchEverything(before, held);
            CloseUndoStep(e);
            crowded += crowdedOnce ? 1 : 0;
            crowdedAtEnd += brute.allTaken ? 0 : 1;

            SCOPED_TRACE(testing::Message() << "8x" << h << " column " << c.column << " round " << round);
            float sum = 0;
            for (int j = 0; j < cell.count(); ++j) {
                const Point p = cell.pixel(j);
                const auto mine =
                    std::find_if(held.begin(), held.end(), [j](const Held& x) { return x.pixel == j; });
                if (mine != held.end() &&
                    std::find(brute.taken.begin(), brute.taken.end(), mine->mix) != brute.taken.end()) {
                    ASSERT_EQ(Shows(p), mine->mix) << "held pixel " << j;
                    continue;
                }
                sum += SquaredDistance(before[static_cast<std::size_t>(j)], Measured(e.picture, cell, j));
            }
            EXPECT_LE(sum, brute.least + 1e-4f);
            EXPECT_GE(sum, brute.least - 1e-4f);  // else the search above is wrong
            // Both screens' pairs obey the BRIGHT rule.
            for (int k = 0; k < 2; ++k) {
                const ZxColor p = e.picture.screen(k).paper(c.column, cell.top);
                const ZxColor i = e.picture.screen(k).ink(c.column, cell.top);
                EXPECT_TRUE(p == 0 || i == 0 || IsBright(p) == IsBright(i));
            }
            EXPECT_EQ(e.status.mixNotice.empty(), !crowdedOnce);
            // Nothing outside the cell changed.
            Picture outside = e.picture;
            for (int k = 0; k < 2; ++k) {
                outside.screen(k).setPair(c.column, cell.top, start.screen(k).paper(c.column, cell.top),
                                          start.screen(k).ink(c.column, cell.top));
                for (int l = 0; l < cell.rows; ++l)
                    outside.screen(k).pixel(c.column, cell.top + l) =
                        start.screen(k).pixel(c.column, cell.top + l);
            }
            EXPECT_TRUE(outside.planes == start.planes);
        }
    }
    EXPECT_GT(crowded, 0);
    EXPECT_GT(crowdedAtEnd, 0);
}

}  // namespace
}  // namespace glimmer

namespace glimmer {
namespace {

class PaintTools : public MixBrush {
  protected:
    void SetUp() override {
        Show(8);
        e.mode.mix = false;
        e.colours = {1, 11, 3, 7, 3, 1, 1};  // blue and yellow, red and green; entry 3
    }
    int s() const { return e.view.PixelScale; }
    Point At(int x, int y) const { return {x * s() + s() / 2, y * s() + s() / 2}; }
    void Press(int x, int y, Buttons b = kLeft) { CanvasMouseDown(e, At(x, y).x, At(x, y).y, b); }
    void Move(int x, int y, Buttons b = kLeft) { CanvasMouseMove(e, At(x, y).x, At(x, y).y, b); }
    void Release() { CanvasMouseUp(e); }
    // Four cells of four different colour sets side by side on row 0, with a pattern.
    void PaintFourCells() {
        const ZxColor sets[4][4] = {{1, 13, 3, 5}, {4, 8, 2, 14}, {9, 0, 11, 13}, {6, 10, 12, 2}};
        for (int c = 0; c < 4; ++c) {
            e.picture.screen(0).setPair(c, 0, sets[c][0], sets[c][1]);
            e.picture.screen(1).setPair(c, 0, sets[c][2], sets[c][3]);
            for (int y = 0; y < 8; ++y) {
                e.picture.screen(0).pixel(c, y) = static_cast<std::uint8_t>(0x5A ^ (y * 37));
                e.picture.screen(1).pixel(c, y) = static_cast<std::uint8_t>(0xC3 ^ (y * 11));
            }
        }
        RefreshCanvas(e, true);
        ClearUndoHistory(e);
    }
};

// A stroke across cells of four colour sets leaves exactly the stroke's colour on its
// pixels, and one undo takes it all back.
TEST_F(PaintTools, MixStrokeShowsItsColourAcrossCellsAndIsOneUndoStep) {
    PaintFourCells();
    const Planes start = e.picture.planes;
    e.mode.mix = true;
    e.colours = {6, 14, 9, 0, 2, 1, 0};  // entry 2: bright white with cyan
    const Rgb mix = CurrentMix(e);
    Press(1, 2);
    Move(30, 5);
    Release();
    int shown = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) shown += Shows({x, y}) == mix;
    EXPECT_GE(shown, 30);
    // The path's own pixels, as PaintPath walks them.
    EXPECT_EQ(Shows({1, 2}), mix);
    EXPECT_EQ(Shows({30, 5}), mix);
    EXPECT_EQ(Shows({16, 3}) == mix || Shows({16, 4}) == mix, true);
    EXPECT_TRUE(e.status.mixNotice.empty());
    Undo(e);
    EXPECT_TRUE(e.picture.planes == start);
}

// In MIX mode the right button picks the pixel's own mix.
TEST_F(PaintTools, MixPickTakesThePixelsColour) {
    PaintFourCells();
    e.mode.mix = true;
    for (const Point p : {Point{9, 3}, Point{20, 6}, Point{0, 0}}) {
        Press(p.x, p.y, kRight);
        Release();
        EXPECT_EQ(CurrentMix(e), Shows(p));
    }
}

// Fill Char and Line paint in MIX mode too.
TEST_F(PaintTools, FillCharAndLinePaintTheMix) {
    PaintFourCells();
    e.mode.mix = true;
    const Rgb mix = CurrentMix(e);
    SetTool(e, Tool::FillChar);
    Press(18, 4);
    Release();
    for (int x = 16; x < 24; ++x) EXPECT_EQ(Shows({x, 4}), mix) << x;
    SetTool(e, Tool::Line);
    Press(0, 7);
    Release();
    Press(31, 7);
    Release();
    for (int x = 0; x < 31; ++x) EXPECT_EQ(Shows({x, 7}), mix) << x;
}

// The flood fill takes the 4-connected area of the pixel's colour: by the Pencil's rules
// with PIX and RGB, exactly the colour in MIX mode; one undo step each.
TEST_F(PaintTools, FloodFillPaintsTheAreaOfOneColour) {
    // Two cells on a black picture; a white ring in cell 1 closes off its middle.
    e.picture.screen(0).setPair(1, 8, 0, 13);
    for (int y = 9; y <= 13; ++y) e.picture.screen(0).pixel(1, y) = (y == 9 || y == 13) ? 0x7C : 0x44;
    RefreshCanvas(e, true);
    ClearUndoHistory(e);
    const Picture start = e.picture;
    for (const bool mix : {false, true}) {
        e.picture = start;
        e.mode.mix = mix;
        SetTool(e, Tool::FloodFill);
        Press(11, 11);  // inside the ring: (10..12, 10..12)
        Release();
        const Rgb want = CurrentMix(e);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const bool inside = x >= 10 && x <= 12 && y >= 10 && y <= 12;
                if (inside) EXPECT_EQ(Shows({x, y}), want) << x << "," << y << " mix " << mix;
                if (!inside && (x < 8 || x >= 16 || y < 8 || y >= 16))
                    EXPECT_EQ(Shows({x, y}), ShownColour(start, x, y)) << x << "," << y;
            }
        Undo(e);
        EXPECT_TRUE(e.picture.planes == start.planes);
    }
    // Outside the ring the black area runs round it: everything black takes the colour.
    e.mode.mix = true;
    Press(0, 0);
    Release();
    EXPECT_EQ(Shows({200, 150}), CurrentMix(e));
    EXPECT_EQ(Shows({7, 9}), CurrentMix(e));
    // Only the filled pixels are held: where the cell cannot also keep the ring and the
    // black inside, it gives up one of those, never the fill, and has nothing to report.
    EXPECT_EQ(e.status.mixNotice, "");
}

// A drag spans the shape with a band over the canvas; the release paints it.
TEST_F(PaintTools, ShapesAreDrawnWithABandAndPaintedOnRelease) {
    struct Case {
        Tool tool;
        bool filled;
        bool ellipse;
    };
    for (const Case c : {Case{Tool::Rectangle, false, false}, Case{Tool::FilledRectangle, true, false},
                         Case{Tool::Ellipse, false, true}, Case{Tool::FilledEllipse, true, true}}) {
        for (const bool mix : {false, true}) {
            Show(8);
            e.colours = {1, 11, 3, 7, 3, 1, 1};
            e.mode.mix = mix;
            SetTool(e, c.tool);
            const Picture start = e.picture;
            Press(40, 30);
            Move(52, 37);
            // The band shows on the canvas at a corner pixel's centre, the picture is untouched.
            const Point edge = c.ellipse ? At(46, 30) : At(40, 30);
            EXPECT_EQ(e.canvas.pixel(edge.x, edge.y), CurrentMix(e));
            EXPECT_TRUE(e.picture.planes == start.planes);
            Release();
            const Rect box = ShapeBox({40, 30}, {52, 37}, false);
            const std::vector<Point> want =
                c.ellipse ? EllipsePixels(box, c.filled) : RectanglePixels(box, c.filled);
            for (int y = 26; y < 42; ++y)
                for (int x = 36; x < 56; ++x) {
                    const bool in = std::find(want.begin(), want.end(), Point{x, y}) != want.end();
                    if (in) EXPECT_EQ(Shows({x, y}), CurrentMix(e)) << x << "," << y;
                    if (!in && mix) EXPECT_EQ(Shows({x, y}), ShownColour(start, x, y)) << x << "," << y;
                }
            Undo(e);
            EXPECT_TRUE(e.picture.planes == start.planes);
        }
    }
}

// Shift held at the last move makes the drag's rectangle a square, grown towards the pointer.
TEST_F(PaintTools, ShiftMakesASquare) {
    constexpr Buttons kLeftShift{true, false, false, true};
    SetTool(e, Tool::FilledRectangle);
    Press(40, 30);
    Move(45, 50, kLeftShift);
    Release();
    int painted = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 30; x < 70; ++x) painted += Shows({x, y}) == CurrentMix(e);
    EXPECT_EQ(painted, 21 * 21);
    EXPECT_EQ(Shows({60, 50}), CurrentMix(e));
    EXPECT_NE(Shows({61, 50}), CurrentMix(e));
}

TEST(Shapes, Geometry) {
    // Shift: the longer side, grown towards the pointer.
    EXPECT_EQ(ShapeBox({10, 10}, {4, 12}, true), (Rect{4, 10, 7, 7}));
    EXPECT_EQ(ShapeBox({10, 10}, {4, 12}, false), (Rect{4, 10, 7, 3}));
    EXPECT_EQ(RectanglePixels({0, 0, 1, 1}, false).size(), 1u);
    EXPECT_EQ(RectanglePixels({0, 0, 5, 4}, false).size(), 14u);
    EXPECT_EQ(RectanglePixels({0, 0, 5, 4}, true).size(), 20u);
    // A circle is symmetric both ways and its outline is a closed ring around its inside.
    for (const int d : {1, 2, 5, 8, 13}) {
        const Rect box{3, 3, d, d};
        const auto ring = EllipsePixels(box, false), disc = EllipsePixels(box, true);
        const auto has = [](const std::vector<Point>& v, Point p) {
            return std::find(v.begin(), v.end(), p) != v.end();
        };
        for (const Point p : disc) {
            EXPECT_TRUE(has(disc, {2 * 3 + d - 1 - p.x, p.y})) << d;
            EXPECT_TRUE(has(disc, {p.y, p.x})) << d;
        }
        for (const Point p : ring) EXPECT_TRUE(has(disc, p));
        // The widest row and column touch the box.
        EXPECT_TRUE(has(ring, {3, 3 + (d - 1) / 2}));
        EXPECT_TRUE(has(ring, {3 + (d - 1) / 2, 3}));
    }
}

// Brush sizes 1 to 8, square or round, for the Pencil and the Line.
TEST_F(PaintTools, BrushStampsBySizeAndShape) {
    for (int n = 1; n <= 8; ++n) {
        e.brush = {n, false};
        EXPECT_EQ(BrushPixels(e, 100, 100).size(), static_cast<std::size_t>(n * n)) << n;
    }
    e.brush = {3, true};
    EXPECT_EQ(BrushPixels(e, 100, 100).size(), 5u);  // a plus
    e.brush = {8, true};
    const auto round8 = BrushPixels(e, 100, 100);
    EXPECT_LT(round8.size(), 64u);
    EXPECT_GT(round8.size(), 44u);
    // Clipped at the picture's edge.
    e.brush = {4, false};
    EXPECT_EQ(BrushPixels(e, 0, 0).size(), 9u);

    // A Pencil press with a 3 brush paints 3 x 3 pixels of entry 3 (Screen-0 ink bits).
    e.brush = {3, false};
    Press(50, 50);
    Release();
    int painted = 0;
    for (int y = 45; y < 56; ++y)
        for (int x = 45; x < 56; ++x)
            painted += (e.picture.screen(0).pixel(x / 8, y) & (0x80 >> (x % 8))) != 0;
    EXPECT_EQ(painted, 9);
    EXPECT_EQ(Shows({49, 49}), CurrentMix(e));
    EXPECT_EQ(Shows({51, 51}), CurrentMix(e));
    // [ and ] keep within 1 .. 8.
    ChangeBrushSize(e, 10);
    EXPECT_EQ(e.brush.size, 8);
    ChangeBrushSize(e, -20);
    EXPECT_EQ(e.brush.size, 1);
}

// Where the cell cannot show every colour painted into it, the newest win and the status
// bar says so.
TEST_F(PaintTools, NewestColoursWinInACrowdedCell) {
    e.mode.mix = true;
    TakeUndoSnapshot(e);
    // Five different mixes in one cell: one cell shows at most four.
    const int pairs[5][2] = {{1, 3}, {5, 7}, {9, 11}, {13, 2}, {4, 6}};
    for (int k = 0; k < 5; ++k) {
        Choose(pairs[k][0], pairs[k][1], 0);
        PaintPixel(e, k, 0);
    }
    CloseUndoStep(e);
    EXPECT_EQ(e.status.mixNotice, kMixNewestWin);
    EXPECT_EQ(Shows({4, 0}), MixTable[4][6]);  // the newest always wins
    // The next stroke starts afresh.
    TakeUndoSnapshot(e);
    PaintPixel(e, 100, 100);
    CloseUndoStep(e);
    EXPECT_TRUE(e.status.mixNotice.empty());
}

}  // namespace
}  // namespace glimmer

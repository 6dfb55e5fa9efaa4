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

#include "editor/transforms.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "editor/clipboard.h"
#include "editor/painting.h"
#include "editor/picture_commands.h"
#include "editor/preview.h"
#include "editor/refresh.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

using TransformFn = void (*)(Editor&);

void Select(Editor& e, int left, int top, int width, int height) {
    e.selection.Active = true;
    e.selection.Left = left;
    e.selection.Top = top;
    e.selection.Width = width;
    e.selection.Height = height;
}

int Bit(const Picture& p, int screen, int x, int y) {
    return (p.screen(screen).pixel(x / 8, y) & BitMask[static_cast<std::size_t>(x % 8)]) != 0;
}

// Every set pixel bit of one screen, in reading order.
std::vector<Point> SetBits(const Picture& p, int screen) {
    std::vector<Point> out;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x)
            if (Bit(p, screen, x, y)) out.push_back({x, y});
    return out;
}

// A cell's pair on one screen as one number, for comparisons.
int PairAt(const Picture& p, int screen, int c, int y) {
    return 16 * p.screen(screen).paper(c, y) + p.screen(screen).ink(c, y);
}

// A blank picture whose every line of every column has a pair of its own on each
// screen, with one Screen-0 pixel at `a` and one Screen-1 pixel at `b`.
Picture Marked(int charHeight, Point a, Point b) {
    Picture p;
    p.CharHeight = static_cast<std::uint8_t>(charHeight);
    for (int c = 0; c < 32; ++c)
        for (int y = 0; y < 192; ++y) {
            const int n = c * 192 + y;
            p.screen(0).setPair(c, y, static_cast<ZxColor>(n % 15), static_cast<ZxColor>(n / 15 % 15));
            p.screen(1).setPair(c, y, static_cast<ZxColor>(n / 225 % 15), static_cast<ZxColor>((n + 7) % 15));
        }
    test::SetPixelBits(p, a.x, a.y, 1, 0);
    test::SetPixelBits(p, b.x, b.y, 0, 1);
    return p;
}

struct CellMove {
    Point from, to;  // cells, as offsets from the rectangle's top-left cell
};

struct TransformCase {
    const char* name;
    TransformFn fn;
    int charHeight;
    Rect cells;                   // Left, Top, Width, Height
    Point a, aTo, b, bTo;         // pixels, as offsets from the rectangle's top-left pixel
    std::vector<CellMove> pairs;  // empty: no pair moves
    bool aStays = false;          // a lies outside the turned block and keeps its old value
};

void PrintTo(const TransformCase& t, std::ostream* os) {
    *os << t.name;
}

class Transforms : public ::testing::TestWithParam<TransformCase> {};

TEST_P(Transforms, MovesPixelsOfBothScreensAndTheCellsFirstLinePairs) {
    const TransformCase& t = GetParam();
    Editor e;
    const int h = t.charHeight;
    const int x0 = 8 * t.cells.x, y0 = h * t.cells.y;
    e.picture = Marked(h, {x0 + t.a.x, y0 + t.a.y}, {x0 + t.b.x, y0 + t.b.y});
    const Picture before = e.picture;
    Select(e, t.cells.x, t.cells.y, t.cells.w, t.cells.h);
    t.fn(e);

    std::vector<Point> a{{x0 + t.aTo.x, y0 + t.aTo.y}};
    if (t.aStays) a.insert(a.begin(), {x0 + t.a.x, y0 + t.a.y});
    EXPECT_EQ(SetBits(e.picture, 0), a);
    EXPECT_EQ(SetBits(e.picture, 1), (std::vector<Point>{{x0 + t.bTo.x, y0 + t.bTo.y}}));

    // Expected pairs: the old ones, with each listed cell's first-line pair moved.
    Picture expected = before;
    for (const CellMove& m : t.pairs) {
        const int sc = t.cells.x + m.from.x, sy = (t.cells.y + m.from.y) * h;
        const int dc = t.cells.x + m.to.x, dy = (t.cells.y + m.to.y) * h;
        for (int s = 0; s < 2; ++s)
            expected.screen(s).setPair(dc, dy, before.screen(s).paper(sc, sy), before.screen(s).ink(sc, sy));
    }
    for (int s = 0; s < 2; ++s)
        EXPECT_TRUE(e.picture.screen(s).attrs == expected.screen(s).attrs) << "screen " << s;
    EXPECT_TRUE(e.selection.Active);
    // The picture is rendered afresh.
    RenderBuffers fresh;
    RenderPicture(e.picture, fresh);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(e.buffers.MixedBuffer.pixel(x, y), fresh.MixedBuffer.pixel(x, y));
}

std::vector<CellMove> Swap2(Point a, Point b) {
    return {{a, b}, {b, a}};
}

const TransformCase kCases[] = {
    {"FlipHorizontalOneCell", FlipHorizontal, 8, {5, 3, 1, 1}, {0, 2}, {7, 2}, {6, 5}, {1, 5}, {}},
    {"FlipHorizontalTwoCells",
     FlipHorizontal,
     8,
     {5, 3, 2, 1},
     {1, 0},
     {14, 0},
     {12, 7},
     {3, 7},
     Swap2({0, 0}, {1, 0})},
    {"FlipHorizontal8x1",
     FlipHorizontal,
     1,
     {9, 40, 3, 2},
     {0, 1},
     {23, 1},
     {9, 0},
     {14, 0},
     {{{0, 0}, {2, 0}}, {{2, 0}, {0, 0}}, {{0, 1}, {2, 1}}, {{2, 1}, {0, 1}}}},
    {"FlipVertical", FlipVertical, 4, {2, 6, 1, 2}, {3, 0}, {3, 7}, {5, 6}, {5, 1}, Swap2({0, 0}, {0, 1})},
    {"FlipVerticalThreeRows",
     FlipVertical,
     2,
     {2, 6, 2, 3},
     {3, 0},
     {3, 5},
     {9, 2},
     {9, 3},
     {{{0, 0}, {0, 2}}, {{0, 2}, {0, 0}}, {{1, 0}, {1, 2}}, {{1, 2}, {1, 0}}}},
    {"Rotate90cwSquare",
     Rotate90cw,
     8,
     {4, 4, 2, 2},
     {1, 0},
     {15, 1},
     {0, 15},
     {0, 0},
     {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}}},
    // 16 x 4 pixels turn into 4 x 16: cells map as if they were square, and what the
    // old area had outside the new one stays.
    {"Rotate90cwWide",
     Rotate90cw,
     4,
     {10, 10, 2, 1},
     {15, 0},
     {3, 15},
     {0, 3},
     {0, 0},
     {{{0, 0}, {0, 0}}, {{1, 0}, {0, 1}}},
     true},
    {"RotatePixelsRight", RotatePixelsRight, 8, {3, 1, 2, 1}, {15, 4}, {0, 4}, {3, 0}, {4, 0}, {}},
    {"RotatePixelsLeft", RotatePixelsLeft, 1, {3, 100, 1, 1}, {0, 0}, {7, 0}, {7, 0}, {6, 0}, {}},
    {"RotatePixelsUp", RotatePixelsUp, 8, {0, 0, 1, 2}, {2, 0}, {2, 15}, {4, 9}, {4, 8}, {}},
    {"RotatePixelsUpOneLine", RotatePixelsUp, 1, {3, 7, 2, 1}, {2, 0}, {2, 0}, {9, 0}, {9, 0}, {}},
    {"RotatePixelsDown", RotatePixelsDown, 2, {31, 95, 1, 1}, {7, 1}, {7, 0}, {0, 0}, {0, 1}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Transforms, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PixelBits, ReadFromTheScratchCopyAndWrittenIntoThePictureOnly) {
    Editor e;
    e.TransformScratch.screen[0].pixel(3, 9) = 0x20;  // x 26 on Screen 0
    e.picture.screen(1).pixel(3, 9) = 0xFF;
    EXPECT_EQ(GetPixelBits(e, 26, 9), 2);
    EXPECT_EQ(GetPixelBits(e, 27, 9), 0);  // the picture's bits are not read
    SetPixelBits(e, 27, 9, 2);
    EXPECT_EQ(e.picture.screen(0).pixel(3, 9), 0x10);
    EXPECT_EQ(e.picture.screen(1).pixel(3, 9), 0xEF);  // the other bits stay
    EXPECT_EQ(e.TransformScratch.screen[0].pixel(3, 9), 0x20);
}

TEST(TransformBytes, MirrorAndRotationOfLineBytes) {
    struct Case {
        TransformFn fn;
        std::uint8_t in, out;
    };
    const Case cases[] = {
        {FlipHorizontal, 0x80, 0x01},   {FlipHorizontal, 0xC1, 0x83},    {RotatePixelsLeft, 0x80, 0x01},
        {RotatePixelsLeft, 0x01, 0x02}, {RotatePixelsRight, 0x01, 0x80}, {RotatePixelsRight, 0x96, 0x4B},
    };
    for (const Case& c : cases) {
        Editor e;
        e.picture.CharHeight = 1;
        e.picture.screen(0).pixel(12, 50) = c.in;
        e.picture.screen(1).pixel(12, 50) = static_cast<std::uint8_t>(~c.in);
        Select(e, 12, 50, 1, 1);
        c.fn(e);
        EXPECT_EQ(e.picture.screen(0).pixel(12, 50), c.out) << int(c.in);
        EXPECT_EQ(e.picture.screen(1).pixel(12, 50), static_cast<std::uint8_t>(~c.out)) << int(c.in);
    }
}

const TransformFn kAll[] = {FlipHorizontal,   FlipVertical,   Rotate90cw,      RotatePixelsRight,
                            RotatePixelsLeft, RotatePixelsUp, RotatePixelsDown};

TEST(TransformUndo, OneUndoGivesBackThePicture) {
    for (TransformFn fn : kAll) {
        Editor e;
        e.picture = test::PatternedPicture(8);
        const Planes before = e.picture.planes;
        Select(e, 3, 2, 3, 3);
        e.LastPaintPosition = {1, 1, 1, 1};
        fn(e);
        EXPECT_NE(e.picture.planes, before);
        EXPECT_EQ(e.LastPaintPosition.Ax, -1);
        const Planes after = e.picture.planes;
        Undo(e);
        EXPECT_EQ(e.picture.planes, before);
        Redo(e);
        EXPECT_EQ(e.picture.planes, after);
    }
}

TEST(TransformUndo, AnEmptyRectangleLeavesNoStep) {
    for (TransformFn fn : kAll) {
        Editor e;
        e.picture = test::PatternedPicture(2);
        ClearUndoHistory(e);
        const Planes before = e.picture.planes;
        fn(e);  // before any selection: the rectangle is empty
        EXPECT_EQ(e.picture.planes, before);
        SettleUndoHistory(e);
        EXPECT_FALSE(CanUndo(e));
    }
}

TEST(TransformArea, WorksOnTheAreaLastSelectedAfterTheSelectionWasRemoved) {
    Editor e;
    e.picture.CharHeight = 8;
    e.picture.screen(0).pixel(7, 16) = 0x80;
    Select(e, 7, 2, 1, 1);
    RemoveSelection(e);
    RotatePixelsLeft(e);
    EXPECT_EQ(e.picture.screen(0).pixel(7, 16), 0x01);
    EXPECT_FALSE(e.selection.Active);
}

TEST(TransformArea, Rotate90cwThatDoesNotFitIsClippedToThePicture) {
    // One column of four cells at the right edge: the turned block would be 32 pixels
    // wide from x 248, and its cells would reach byte columns 31..34.
    Editor e;
    e.picture = test::PatternedPicture(8);
    const Picture before = e.picture;
    Select(e, 31, 1, 1, 4);
    Rotate90cw(e);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 32; ++j) {
            const int tx = 248 + 31 - j, ty = 8 + i;
            if (tx >= 256) continue;
            for (int s = 0; s < 2; ++s) ASSERT_EQ(Bit(e.picture, s, tx, ty), Bit(before, s, 248 + i, 8 + j));
        }
    // Only the last cell row's pair lands (in column 31); the others fall off.
    for (int s = 0; s < 2; ++s) EXPECT_EQ(PairAt(e.picture, s, 31, 8), PairAt(before, s, 31, 32));
    // Outside the target, nothing changed: columns 0..30 and lines past 15 of column 31.
    for (int s = 0; s < 2; ++s)
        for (int y = 0; y < 192; ++y) {
            for (int c = 0; c < 31; ++c)
                ASSERT_EQ(e.picture.screen(s).pixel(c, y), before.screen(s).pixel(c, y));
            if (y >= 16) {
                ASSERT_EQ(e.picture.screen(s).pixel(31, y), before.screen(s).pixel(31, y));
            }
        }
}

TEST(TransformArea, Rotate90cwPastTheLastLineIsClipped) {
    // Ten cells of one line at 8x1 from line 185: the turned block is 1 pixel wide and
    // 80 lines high, and its pairs would go to lines 185..194.
    Editor e;
    e.picture = test::PatternedPicture(1);
    const Picture before = e.picture;
    Select(e, 0, 185, 10, 1);
    Rotate90cw(e);
    for (int i = 0; i < 7; ++i)
        for (int s = 0; s < 2; ++s) EXPECT_EQ(Bit(e.picture, s, 0, 185 + i), Bit(before, s, i, 185));
    for (int c = 0; c < 7; ++c)
        for (int s = 0; s < 2; ++s) EXPECT_EQ(PairAt(e.picture, s, 0, 185 + c), PairAt(before, s, c, 185));
}

TEST(TransformArea, ASelectionReachingPastThePictureIsCut) {
    // Rows 20..27 made at 8x1, read at 8x8, reach line 223: only rows 20..23 take part.
    Editor e;
    e.picture = test::PatternedPicture(8);
    const Picture before = e.picture;
    Select(e, 28, 20, 6, 8);
    FlipVertical(e);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(e.picture.screen(s).pixel(28, 160), before.screen(s).pixel(28, 191));
        EXPECT_EQ(PairAt(e.picture, s, 31, 160), PairAt(before, s, 31, 184));
    }
}

}  // namespace
}  // namespace glimmer

namespace glimmer {
namespace {

// A transform renders only what it changed. Whatever was painted or rendered before,
// the buffers, the canvas and the preview must end exactly as a full refresh leaves
// them.
TEST(TransformRefresh, EndsAsAFullRefreshWould) {
    using Command = void (*)(Editor&);
    const Command commands[] = {FlipHorizontal,   FlipVertical,   Rotate90cw,      RotatePixelsRight,
                                RotatePixelsLeft, RotatePixelsUp, RotatePixelsDown};
    for (int h : {1, 2, 8}) {
        for (Command command : commands) {
            Editor e;
            e.picture = test::PatternedPicture(h);
            e.view.PixelGridOn = true;
            RefreshCanvas(e, true);
            e.canvas.materializeAll();
            e.colours = {14, 13, 2, 6, 3, 1, 1};
            // An outer column of an 8x1 picture and a cell reaching past the rectangle
            // when turned.
            e.selection = {true, 5, 6 / h, 4, 20 / h + 1};
            // Painted since the render: the per-screen buffers do not show it, so the
            // first transform renders everything; the next one renders only its area.
            PaintPixel(e, 70, 30);
            auto renders = e.buffers.generation;
            command(e);
            EXPECT_NE(e.buffers.generation, renders);
            renders = e.buffers.generation;
            command(e);
            EXPECT_EQ(e.buffers.generation, renders);

            Editor full;
            full.picture = e.picture;
            full.view.PixelGridOn = true;
            RefreshCanvas(full, true);
            SCOPED_TRACE(testing::Message() << "char height " << h);
            ASSERT_EQ(e.buffers.renderedPlanes, e.picture.planes);
            for (int y = 0; y < 384; ++y)
                for (int x = 0; x < 512; ++x) {
                    ASSERT_EQ(e.buffers.MixedBuffer2x.pixel(x, y), full.buffers.MixedBuffer2x.pixel(x, y));
                    ASSERT_EQ(ShownPixel(e.preview.Editor_IMG_Preview, PreviewFrames(e), x, y),
                              ShownPixel(full.preview.Editor_IMG_Preview, PreviewFrames(full), x, y));
                }
            for (int y = 0; y < 192; ++y)
                for (int x = 0; x < 256; ++x) {
                    ASSERT_EQ(e.buffers.MixedBuffer.pixel(x, y), full.buffers.MixedBuffer.pixel(x, y));
                    ASSERT_EQ(e.buffers.Screen0Buffer.pixel(x, y), full.buffers.Screen0Buffer.pixel(x, y));
                    ASSERT_EQ(e.buffers.Screen1Buffer.pixel(x, y), full.buffers.Screen1Buffer.pixel(x, y));
                }
            for (int y = 0; y < 768; y += 3)
                for (int x = 0; x < 1024; x += 3) ASSERT_EQ(e.canvas.pixel(x, y), full.canvas.pixel(x, y));
        }
    }
}

// Only the cells a transform changed are rendered again, so those cells must be whole:
// in an 8x1 picture a selection in an outer column that starts or ends inside an 8x8
// cell changes the pair that lines outside the selection show.
TEST(TransformRefresh, RendersWholeCellsOfEveryCharHeight) {
    using Command = void (*)(Editor&);
    const Command commands[] = {FlipHorizontal,   FlipVertical,   Rotate90cw,      RotatePixelsRight,
                                RotatePixelsLeft, RotatePixelsUp, RotatePixelsDown};
    const SelectionState selections[] = {
        // One outer column from line 3 of an 8x8 cell: turned, it stays inside its rows.
        {true, 2, 3, 1, 10},
        {true, 25, 1, 1, 12},
        {true, 6, 13, 4, 7},  // across an outer and a middle column
    };
    for (int h : {1, 2, 4, 8}) {
        for (const SelectionState& sel : selections) {
            for (std::size_t k = 0; k < std::size(commands); ++k) {
                SCOPED_TRACE(testing::Message() << "char height " << h << ", selection at " << sel.Left << ","
                                                << sel.Top << ", command " << k);
                Editor e;
                e.picture = test::PatternedPicture(h);
                RefreshCanvas(e, true);
                e.selection = sel;
                e.selection.Height = std::min(sel.Height, kPictureHeight / h - sel.Top);
                const auto renders = e.buffers.generation;
                commands[k](e);
                ASSERT_EQ(e.buffers.generation, renders) << "rendered everything: the test shows nothing";
                Editor full;
                full.picture = e.picture;
                RefreshCanvas(full, true);
                for (int y = 0; y < 192; ++y)
                    for (int x = 0; x < 256; ++x) {
                        ASSERT_EQ(e.buffers.MixedBuffer.pixel(x, y), full.buffers.MixedBuffer.pixel(x, y))
                            << x << "," << y;
                        ASSERT_EQ(e.buffers.Screen0Buffer.pixel(x, y), full.buffers.Screen0Buffer.pixel(x, y))
                            << x << "," << y;
                        ASSERT_EQ(e.buffers.Screen1Buffer.pixel(x, y), full.buffers.Screen1Buffer.pixel(x, y))
                            << x << "," << y;
                    }
                for (int y = 0; y < 768; y += 4)
                    for (int x = 0; x < 1024; x += 4)
                        ASSERT_EQ(e.canvas.pixel(x, y), full.canvas.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace glimmer

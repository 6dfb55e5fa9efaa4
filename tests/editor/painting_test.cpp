#include "editor/painting.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "editor/picture_commands.h"
#include "editor/preview.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

constexpr ZxColor kBlue = 1, kRed = 3, kGreen = 7, kYellow = 11, kBrightWhite = 14;

// An editor over a picture of char height h at zoom z, rendered and shown.
void Prepare(Editor& e, int h, int zoom, bool grids = false) {
    e.picture.CharHeight = static_cast<std::uint8_t>(h);
    SetZoom(e, zoom);
    e.view.PixelGridOn = e.view.CharGridOn = grids;
    RefreshCanvas(e, true);
}

void SetColours(Editor& e, ZxColor p0, ZxColor i0, ZxColor p1, ZxColor i1, int index) {
    e.colours.Pap0 = p0;
    e.colours.Ink0 = i0;
    e.colours.Pap1 = p1;
    e.colours.Ink1 = i1;
    e.colours.CurrentColorIndex = index;
}

// Every surface painting draws on must show what a full refresh of the same planes
// shows: the mixed buffers, the preview image and every canvas pixel of the area.
void ExpectSurfacesAsFullRefresh(Editor& e, const Rect& pictureArea) {
    Editor full;
    full.picture = e.picture;
    SetZoom(full, e.view.ZoomLevel);
    full.view = e.view;
    RefreshCanvas(full, true);
    const int s = e.view.PixelScale;
    for (int y = pictureArea.y; y < pictureArea.bottom(); ++y) {
        for (int x = pictureArea.x; x < pictureArea.right(); ++x) {
            ASSERT_EQ(e.buffers.MixedBuffer.pixel(x, y), full.buffers.MixedBuffer.pixel(x, y))
                << x << "," << y;
            ASSERT_EQ(e.buffers.MixedBuffer2x.pixel(2 * x + 1, 2 * y + 1),
                      full.buffers.MixedBuffer2x.pixel(2 * x + 1, 2 * y + 1));
            ASSERT_EQ(ShownPixel(e.preview.Editor_IMG_Preview, PreviewFrames(e), 2 * x, 2 * y + 1),
                      ShownPixel(full.preview.Editor_IMG_Preview, PreviewFrames(full), 2 * x, 2 * y + 1));
        }
    }
    for (int y = pictureArea.y * s; y < pictureArea.bottom() * s; ++y)
        for (int x = pictureArea.x * s; x < pictureArea.right() * s; ++x)
            if (e.canvas.pixel(x, y) != full.canvas.pixel(x, y))
                FAIL() << "canvas " << x << "," << y << ": " << test::Hex(e.canvas.pixel(x, y))
                       << " instead of " << test::Hex(full.canvas.pixel(x, y));
}

struct PosCase {
    int zoom, h, x, y;
    int Ax, Ay, Bx, By, CellTop;
};

TEST(CanvasPos, PictureCoordinatesOfACanvasPoint) {
    const PosCase cases[] = {
        {3, 8, 120, 240, 1, 2, 2, 20, 16},  // picture pixel (10, 20) covers 120..131 x 240..251
        {3, 8, 131, 251, 1, 2, 2, 20, 16},
        {1, 4, 17 * 4, 6 * 4, 2, 1, 1, 6, 4},        // 8x4: pixel (17, 6) takes the pairs at line 4
        {1, 1, 20 * 4, 13 * 4, 2, 13, 4, 13, 8},     // 8x1 outer column: 8-line cell
        {1, 1, 100 * 4, 13 * 4, 12, 13, 4, 13, 13},  // 8x1 middle column
        {2, 1, 255 * 8 + 7, 191 * 8 + 7, 31, 191, 7, 191, 184},
        {4, 2, 9 * 16, 5 * 16, 1, 2, 1, 5, 4},
    };
    for (const PosCase& c : cases) {
        Editor e;
        Prepare(e, c.h, c.zoom);
        const CanvasPosition p = CanvasPos(e, c.x, c.y);
        EXPECT_EQ(p.Ax, c.Ax) << c.x << "," << c.y;
        EXPECT_EQ(p.Ay, c.Ay) << c.x << "," << c.y;
        EXPECT_EQ(p.Bx, c.Bx) << c.x << "," << c.y;
        EXPECT_EQ(p.By, c.By) << c.x << "," << c.y;
        EXPECT_EQ(p.CellTop, c.CellTop) << c.x << "," << c.y;
    }
}

// Which lines of byte column c hold a pair other than (0, 0) on either screen.
std::set<int> PairLines(const Picture& p, int c) {
    std::set<int> lines;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int s = 0; s < 2; ++s)
            if (p.screen(s).paper(c, y) || p.screen(s).ink(c, y)) lines.insert(y);
    return lines;
}
std::set<int> ByteLines(const Picture& p, int c) {
    std::set<int> lines;
    for (int y = 0; y < kPictureHeight; ++y)
        if (p.screen(0).pixel(c, y) || p.screen(1).pixel(c, y)) lines.insert(y);
    return lines;
}

struct PaintCase {
    const char* what;
    int h, px, py;
    Tool tool;
    bool pix, rgb;
    int index;
    std::set<int> pairLines;    // lines of the column whose pairs painting wrote
    std::set<int> byteLines;    // lines of the column whose bytes it set
    std::uint8_t byte0, byte1;  // the bytes at the painted line afterwards
};

TEST(PaintAt, WritesWhatTheFlagsAndToolSay) {
    const PaintCase cases[] = {
        {"8x2 pencil", 2, 9, 5, Tool::Pencil, true, true, 3, {4}, {5}, 0x40, 0x40},
        {"8x1 outer column", 1, 20, 13, Tool::Pencil, true, true, 3, {8}, {13}, 0x08, 0x08},
        {"8x1 middle column", 1, 100, 13, Tool::Pencil, true, true, 3, {13}, {13}, 0x08, 0x08},
        {"8x1 right outer column", 1, 250, 3, Tool::Pencil, true, true, 1, {0}, {3}, 0x00, 0x20},
        {"index 2 at bit 3", 8, 3, 0, Tool::Pencil, true, true, 2, {0}, {0}, 0x10, 0x00},
        {"line tool paints a pixel", 8, 3, 0, Tool::Line, true, true, 1, {0}, {0}, 0x00, 0x10},
        {"pix off", 8, 3, 9, Tool::Pencil, false, true, 3, {8}, {}, 0x00, 0x00},
        {"rgb off", 8, 3, 9, Tool::Pencil, true, false, 3, {}, {9}, 0x10, 0x10},
        {"both off", 8, 3, 9, Tool::Pencil, false, false, 3, {}, {}, 0x00, 0x00},
        {"fill 8x8", 8, 3, 9, Tool::FillChar, true, true, 2, {8}, {8, 9, 10, 11, 12, 13, 14, 15}, 0xFF, 0x00},
        {"fill with pix off",
         8,
         3,
         9,
         Tool::FillChar,
         false,
         true,
         1,
         {8},
         {8, 9, 10, 11, 12, 13, 14, 15},
         0x00,
         0xFF},
        {"fill with rgb off", 4, 3, 9, Tool::FillChar, true, false, 3, {}, {8, 9, 10, 11}, 0xFF, 0xFF},
        {"fill 8x1 outer column", 1, 20, 13, Tool::FillChar, true, true, 3, {8}, {13}, 0xFF, 0xFF},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e;
        Prepare(e, c.h, 2);
        SetColours(e, kBlue, kYellow, kRed, kGreen, c.index);
        e.tools.choose(c.tool);
        e.mode = {c.pix, c.rgb};
        PaintPixel(e, c.px, c.py);
        const int col = c.px / 8;
        EXPECT_EQ(PairLines(e.picture, col), c.pairLines);
        EXPECT_EQ(ByteLines(e.picture, col), c.byteLines);
        EXPECT_EQ(e.picture.screen(0).pixel(col, c.py), c.byte0);
        EXPECT_EQ(e.picture.screen(1).pixel(col, c.py), c.byte1);
        for (int line : c.pairLines) {
            EXPECT_EQ(e.picture.screen(0).paper(col, line), kBlue);
            EXPECT_EQ(e.picture.screen(0).ink(col, line), kYellow);
            EXPECT_EQ(e.picture.screen(1).paper(col, line), kRed);
            EXPECT_EQ(e.picture.screen(1).ink(col, line), kGreen);
        }
        // Nothing outside the column changes.
        for (int other = 0; other < kByteColumns; ++other)
            if (other != col) {
                EXPECT_TRUE(PairLines(e.picture, other).empty()) << other;
                EXPECT_TRUE(ByteLines(e.picture, other).empty()) << other;
            }
        EXPECT_EQ(e.LastPaintPosition, (PaintPosition{col, c.py / c.h, c.px % 8, c.py}));
    }
}

TEST(PaintAt, OnlyTheBitOfThePixelChanges) {
    Editor e;
    Prepare(e, 8, 1);
    e.picture.screen(0).pixel(4, 50) = 0b10110101;
    e.picture.screen(1).pixel(4, 50) = 0b01001010;
    SetColours(e, 0, 0, 0, 0, 2);  // Screen-0 bit 1, Screen-1 bit 0
    for (int bit = 0; bit < 8; ++bit) PaintPixel(e, 32 + bit, 50);
    EXPECT_EQ(e.picture.screen(0).pixel(4, 50), 0xFF);
    EXPECT_EQ(e.picture.screen(1).pixel(4, 50), 0x00);
}

TEST(PaintAt, TheSamePixelTwiceDoesNothingTheSecondTime) {
    Editor e;
    Prepare(e, 8, 4);
    SetColours(e, kBlue, kYellow, kRed, kGreen, 3);
    PaintAt(e, 100, 100);
    const Planes after = e.picture.planes;
    // Another colour, another tool, the flags turned: still inside the same pixel.
    SetColours(e, kRed, kRed, kBlue, kBlue, 0);
    e.tools.choose(Tool::FillChar);
    e.mode = {false, true};
    PaintAt(e, 111, 111);
    EXPECT_EQ(e.picture.planes, after);
    // Once forgotten, the same pixel paints again.
    ForgetLastPaintPosition(e);
    PaintAt(e, 111, 111);
    EXPECT_NE(e.picture.planes, after);
}

TEST(PaintAt, StatusLabelsHoldTheBareNumbersEvenWhenNothingIsPainted) {
    Editor e;
    Prepare(e, 2, 1);
    EXPECT_EQ(e.status.Status_Ax, "CurrAx:0");
    PaintAt(e, 9 * 4, 5 * 4);
    EXPECT_EQ(e.status.Status_Ax, "1");
    EXPECT_EQ(e.status.Status_Ay, "2");
    EXPECT_EQ(e.status.Status_Bx, "1");
    EXPECT_EQ(e.status.Status_By, "5");
    e.status.Status_Ax = "x";
    PaintAt(e, 9 * 4 + 3, 5 * 4 + 3);  // the same pixel: nothing painted
    EXPECT_EQ(e.status.Status_Ax, "1");
}

struct RedrawCase {
    int h, zoom, px, py;
    Tool tool;
};

// A paint redraws the cell and its grid lines on every surface exactly as a full
// refresh would, in 8x8 and multicolour pictures, outer columns included.
TEST(RedrawCell, SurfacesMatchAFullRefresh) {
    const RedrawCase cases[] = {
        {8, 1, 13, 21, Tool::Pencil},  {2, 2, 9, 5, Tool::Pencil},     {1, 3, 20, 13, Tool::Pencil},
        {1, 4, 100, 13, Tool::Pencil}, {1, 2, 20, 13, Tool::FillChar}, {4, 3, 255, 191, Tool::FillChar},
        {1, 1, 0, 191, Tool::Pencil},
    };
    for (const RedrawCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "h " << c.h << " zoom " << c.zoom << " pixel " << c.px << "," << c.py);
        Editor e;
        e.picture = test::PatternedPicture(c.h);
        Prepare(e, c.h, c.zoom, true);
        SetColours(e, kBlue, kBrightWhite, kRed, 0, 2);
        e.tools.choose(c.tool);
        PaintPixel(e, c.px, c.py);
        // The painted cell and its neighbours, whose grid lines it must leave alone.
        const int col = c.px / 8;
        const int top = CellTop(col, c.py, c.h);
        const Rect area =
            Rect{8 * col - 8, top - 8, 24, CellRows(col, c.h) + 16}.intersected({0, 0, 256, 192});
        ExpectSurfacesAsFullRefresh(e, area);
    }
}

TEST(RedrawCell, DrawsOverTheRubberBandOnlyInTheCell) {
    Editor e;
    Prepare(e, 8, 1);
    SetColours(e, kBlue, kBlue, kBlue, kBlue, 3);
    e.canvas.drawLine({0, 2}, {400, 2}, 4, kWhite);
    PaintPixel(e, 0, 0);
    EXPECT_EQ(e.canvas.pixel(2, 2), MixTable.At(kBlue, kBlue));
    EXPECT_EQ(e.canvas.pixel(31, 2), MixTable.At(kBlue, kBlue));  // the whole cell took the colours
    EXPECT_EQ(e.canvas.pixel(40, 2), kWhite);                     // the band past the cell stays
}

struct LineCase {
    Point from, to;  // picture pixels
    std::set<std::pair<int, int>> painted;
};

std::set<std::pair<int, int>> PaintedPixels(const Picture& p) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            if (p.screen(0).pixel(x / 8, y) & BitMask[static_cast<std::size_t>(x % 8)]) out.insert({x, y});
    return out;
}

TEST(PaintLine, PaintsEveryPixelButTheLast) {
    const LineCase cases[] = {
        {{0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}}},
        {{0, 0}, {0, 3}, {{0, 0}, {0, 1}, {0, 2}}},
        {{3, 1}, {0, 0}, {{3, 1}, {2, 1}, {1, 0}}},
        {{5, 5}, {5, 5}, {}},
        {{10, 10}, {7, 13}, {{10, 10}, {9, 11}, {8, 12}}},
        {{0, 0}, {2, 4}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},  // an error of exactly 0 steps the minor axis
    };
    for (const LineCase& c : cases) {
        Editor e;
        Prepare(e, 8, 3);
        e.tools.choose(Tool::Line);
        SetColours(e, 0, 0, 0, 0, 3);
        const int s = e.view.PixelScale;
        // Canvas points anywhere inside the pixels: only the pixels count.
        PaintLine(e, c.from.x * s + 5, c.from.y * s + 1, c.to.x * s + 11, c.to.y * s);
        EXPECT_EQ(PaintedPixels(e.picture), c.painted)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(PaintLine, EachPixelSetsItsOwnCell) {
    Editor e;
    Prepare(e, 8, 1);
    e.tools.choose(Tool::Line);
    SetColours(e, kBlue, kYellow, kRed, kGreen, 3);
    PaintLine(e, 0, 0, 20 * 4, 0);  // pixels 0..19: byte columns 0, 1, 2
    for (int c = 0; c < 3; ++c) EXPECT_EQ(e.picture.screen(0).paper(c, 0), kBlue) << c;
    EXPECT_EQ(e.picture.screen(0).paper(3, 0), 0);
}

TEST(PickCellColors, TakesTheCellsPairsWhicheverPixel) {
    Editor e;
    test::SetPair(e.picture, 0, 3, 8, kBlue, kYellow);
    test::SetPair(e.picture, 1, 3, 8, kGreen, kRed);
    test::SetPair(e.picture, 0, 3, 9, kRed, kRed);  // not the cell's first line: not read
    Prepare(e, 8, 2);
    e.colours.CurrentColorIndex = 2;
    PaintPixel(e, 0, 0);
    const Planes before = e.picture.planes;
    for (Point p : {Point{3 * 64, 8 * 8}, Point{3 * 64 + 63, 15 * 8 + 7}}) {
        e.colours = ColourState{};
        e.colours.CurrentColorIndex = 2;
        PickCellColors(e, p.x, p.y);
        EXPECT_EQ(e.colours.Pap0, kBlue);
        EXPECT_EQ(e.colours.Ink0, kYellow);
        EXPECT_EQ(e.colours.Pap1, kGreen);
        EXPECT_EQ(e.colours.Ink1, kRed);
        EXPECT_EQ(e.colours.CurrentColorIndex, 2);
    }
    EXPECT_EQ(e.picture.planes, before);
    // The new colours paint the pixel painted last at the next click.
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
    // The palette strips show the picked colours: IMG_INK0 marks Pap0.
    Editor fresh;
    EXPECT_NE(test::Hex(e.palettes.IMG_INK0.pixel(16 * kBlue + 8, 8)),
              test::Hex(fresh.palettes.IMG_INK0.pixel(16 * kBlue + 8, 8)));
}

TEST(PickCellColors, OuterColumnOf8x1UsesTheEightLineCell) {
    Editor e;
    test::SetPair(e.picture, 0, 30, 16, kYellow, kBlue);
    Prepare(e, 1, 1);
    PickCellColors(e, 30 * 32 + 5, 21 * 4);
    EXPECT_EQ(e.colours.Pap0, kYellow);
    EXPECT_EQ(e.colours.Ink0, kBlue);
}

}  // namespace
}  // namespace glimmer

namespace glimmer {
namespace {

// A paint that changes only a pixel's bits draws only that pixel's block; one that
// changes the cell's colours draws the cell. Either way every surface ends as after a
// full refresh.
TEST(PaintAt, BitsAloneRedrawOnlyTheirBlock) {
    struct Case {
        bool rgb;
        bool newColours;     // the paint's pairs differ from the cell's
        int blockW, blockH;  // canvas pixels told to the shell, at zoom 1
    };
    const Case cases[] = {{false, false, 4, 4}, {true, false, 4, 4}, {true, true, 32, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rgb " << c.rgb << " new colours " << c.newColours);
        Editor e;
        e.picture = test::PatternedPicture(8);
        Prepare(e, 8, 1, true);
        const Screen& s0 = e.picture.screen(0);
        const Screen& s1 = e.picture.screen(1);
        SetColours(e, s0.paper(5, 8), s0.ink(5, 8), s1.paper(5, 8), s1.ink(5, 8), 0);
        if (c.newColours) e.colours.Pap0 = static_cast<ZxColor>((e.colours.Pap0 + 1) % 15);
        e.mode.rgb = c.rgb;
        e.mode.pix = true;
        e.tools.choose(Tool::Pencil);
        e.canvas.materializeAll();
        e.canvas.takeDirty();
        for (int index = 0; index < 4; ++index) {
            e.colours.CurrentColorIndex = index;
            ForgetLastPaintPosition(e);
            PaintPixel(e, 43, 12);
        }
        const Rect d = e.canvas.dirty();
        EXPECT_EQ(d.w, c.blockW);
        EXPECT_EQ(d.h, c.blockH);
        EXPECT_TRUE(d.contains(43 * 4, 12 * 4));
        ExpectSurfacesAsFullRefresh(e, {32, 0, 24, 24});
    }
}

}  // namespace
}  // namespace glimmer

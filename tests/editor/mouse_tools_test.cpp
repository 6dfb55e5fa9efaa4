#include "editor/mouse_tools.h"

#include <gtest/gtest.h>

#include "editor/line_tool.h"
#include "editor/painting.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/selection_tool.h"
#include "editor/toggles.h"
#include "editor/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

constexpr ZxColor kBlue = 1, kRed = 3, kGreen = 7, kYellow = 11, kCyan = 9;
constexpr Buttons kLeft{true, false, false};
constexpr Buttons kRight{false, true, false};
constexpr Buttons kNone{};

class MouseTools : public ::testing::Test {
  protected:
    void SetUp() override { Show(8, 1); }
    void Show(int h, int zoom) {
        e.picture.CharHeight = static_cast<std::uint8_t>(h);
        SetZoom(e, zoom);
        RefreshCanvas(e, true);
        e.colours = {kBlue, kYellow, kRed, kGreen, 3, 1, 1};
        ClearUndoHistory(e);
    }
    int s() const { return e.view.PixelScale; }
    // The Screen-0 bit of picture pixel (x, y): set where index 3 painted.
    bool Painted(int x, int y) const {
        return (e.picture.screen(0).pixel(x / 8, y) & BitMask[static_cast<std::size_t>(x % 8)]) != 0;
    }
    int PaintedCount() const {
        int n = 0;
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x) n += Painted(x, y);
        return n;
    }
    // Press and release on picture pixel (x, y).
    void Click(int x, int y, Buttons b = kLeft) {
        CanvasMouseDown(e, x * s() + 1, y * s() + 1, b);
        CanvasMouseUp(e);
    }
    Editor e;
};

TEST_F(MouseTools, SetToolChangesOnlyTheTool) {
    LineTool& line = e.tools.get<LineTool>(Tool::Line);
    line.startAt({40, 40});
    e.selection.Active = true;
    for (Tool t : {Tool::Line, Tool::FillChar, Tool::Selection, Tool::Pencil}) {
        SetTool(e, t);
        EXPECT_EQ(CurrentTool(e), t);
        EXPECT_TRUE(line.started());
        EXPECT_EQ(line.start(), (Point{40, 40}));
        EXPECT_TRUE(e.selection.Active);
    }
}

TEST_F(MouseTools, AnotherToolPaintsThePixelPaintedLast) {
    e.picture.CharHeight = 8;
    e.colours.CurrentColorIndex = 3;
    CanvasMouseDown(e, 100 * 4, 10 * 4, Buttons{true, false});
    CanvasMouseUp(e);
    EXPECT_EQ(e.picture.screen(0).pixel(12, 10), 0x08);
    SetTool(e, Tool::FillChar);
    CanvasMouseDown(e, 100 * 4, 10 * 4, Buttons{true, false});
    EXPECT_EQ(e.picture.screen(0).pixel(12, 10), 0xFF);
}

TEST_F(MouseTools, AFastDragPaintsEveryPixelOnItsPath) {
    // Moves far apart, as a fast hand or a busy machine delivers them: the stroke is
    // unbroken between each pair, and leaving the canvas paints only what is on it.
    struct Case {
        int zoom;
        std::vector<Point> pixels;  // picture pixels of the press and the moves
        int expected;               // pixels painted
    };
    const Case cases[] = {
        {1, {{10, 10}, {40, 10}}, 31},
        {1, {{10, 10}, {10, 40}, {40, 70}}, 31 + 30},
        {3, {{5, 5}, {25, 15}}, 21},
        {1, {{250, 100}, {270, 100}, {250, 120}}, 6 + 6},  // out past the right edge and back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", " << c.pixels.size() << " points");
        e.picture = Picture{};
        Show(8, c.zoom);
        CanvasMouseDown(e, c.pixels[0].x * s() + 1, c.pixels[0].y * s() + 1, kLeft);
        for (std::size_t i = 1; i < c.pixels.size(); ++i)
            CanvasMouseMove(e, c.pixels[i].x * s() + 1, c.pixels[i].y * s() + 1, kLeft);
        CanvasMouseUp(e);
        EXPECT_EQ(PaintedCount(), c.expected);
        for (std::size_t i = 0; i + 1 < c.pixels.size(); ++i) {
            const Point a = c.pixels[i], b = c.pixels[i + 1];
            // Points along straight and diagonal segments are painted (others by count).
            const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
            if (dx != 0 && dy != 0 && dx != dy) continue;
            for (int k = 0; k <= 8; ++k) {
                const int x = a.x + (b.x - a.x) * k / 8, y = a.y + (b.y - a.y) * k / 8;
                if (x < kPictureWidth) {
                    EXPECT_TRUE(Painted(x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(MouseTools, AFastFillCharDragFillsEveryCellOnItsPath) {
    SetTool(e, Tool::FillChar);
    CanvasMouseDown(e, 4 * s(), 4 * s(), kLeft);
    CanvasMouseMove(e, 60 * s(), 4 * s(), kLeft);  // seven cells further in one move
    CanvasMouseUp(e);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(e.picture.screen(0).pixel(c, 4), 0xFF) << c;
    EXPECT_EQ(e.picture.screen(0).pixel(8, 4), 0x00);
    // After the release, a move with no button paints nothing.
    CanvasMouseMove(e, 100 * s(), 4 * s(), kNone);
    EXPECT_EQ(e.picture.screen(0).pixel(12, 4), 0x00);
}

TEST_F(MouseTools, APencilStrokeIsOneUndoStep) {
    test::SetPixelBits(e.picture, 200, 100, 1, 1);  // what was there before the stroke
    const Planes before = e.picture.planes;
    CanvasMouseDown(e, 10 * s(), 10 * s(), kLeft);
    for (int x = 11; x < 20; ++x) CanvasMouseMove(e, x * s() + 2, 10 * s() + 3, kLeft);
    CanvasMouseUp(e);
    for (int x = 10; x < 20; ++x) EXPECT_TRUE(Painted(x, 10)) << x;
    Undo(e);
    EXPECT_EQ(e.picture.planes, before);
}

TEST_F(MouseTools, AFastStrokePaintsTheWayBetweenTheReportedPixels) {
    CanvasMouseDown(e, 0, 0, kLeft);
    CanvasMouseMove(e, 5 * s(), 0, kLeft);
    CanvasMouseMove(e, 9 * s(), 4 * s(), kLeft);
    EXPECT_EQ(PaintedCount(), 6 + 4);
    for (int x = 0; x <= 5; ++x) EXPECT_TRUE(Painted(x, 0)) << x;
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(Painted(5 + k, k)) << k;
}

TEST_F(MouseTools, MovesWithoutTheLeftButtonDoNotPaint) {
    CanvasMouseMove(e, 50, 50, kNone);
    CanvasMouseMove(e, 50, 50, kRight);
    EXPECT_EQ(PaintedCount(), 0);
}

TEST_F(MouseTools, FillCharPressTakesTheSnapshotToo) {
    SetTool(e, Tool::FillChar);
    const Planes before = e.picture.planes;
    CanvasMouseDown(e, 3, 3, kLeft);
    CanvasMouseMove(e, 9 * 8 * s(), 3, kLeft);
    EXPECT_EQ(e.picture.screen(0).pixel(0, 0), 0xFF);
    EXPECT_EQ(e.picture.screen(0).pixel(9, 0), 0xFF);
    Undo(e);
    EXPECT_EQ(e.picture.planes, before);
}

TEST_F(MouseTools, PointsOffTheCanvasAreIgnoredButRecorded) {
    const Planes before = e.picture.planes;
    for (Point p : {Point{-1, 5}, Point{5, -1}, Point{256 * 4, 5}, Point{5, 192 * 4}}) {
        CanvasMouseDown(e, p.x, p.y, kLeft);
        CanvasMouseMove(e, p.x, p.y, kLeft);
        EXPECT_EQ(e.LastPointer, p);
    }
    SetTool(e, Tool::Selection);
    CanvasMouseDown(e, -3, 0, kLeft);
    EXPECT_FALSE(e.selection.Active);
    EXPECT_EQ(e.picture.planes, before);
    EXPECT_EQ(e.status.Status_Ax, "CurrAx:0");
}

TEST_F(MouseTools, ThePolylineContinuesAcrossPresses) {
    SetTool(e, Tool::Line);
    Click(0, 0);
    EXPECT_EQ(PaintedCount(), 0);  // the first press only starts
    Click(3, 0);
    EXPECT_EQ(PaintedCount(), 3);  // 0..2: the end pixel is not painted
    EXPECT_FALSE(Painted(3, 0));
    Click(3, 2);
    EXPECT_TRUE(Painted(3, 0));  // continues from the second press
    EXPECT_TRUE(Painted(3, 1));
    EXPECT_FALSE(Painted(3, 2));
    // Two presses inside one picture pixel paint nothing but move the start.
    const int n = PaintedCount();
    CanvasMouseDown(e, 50 * s(), 50 * s(), kLeft);
    CanvasMouseDown(e, 50 * s() + 2, 50 * s() + 3, kLeft);
    EXPECT_EQ(PaintedCount(), n + 48);  // only the segment from (3, 2) to (50, 50): 48 pixels
    EXPECT_EQ(e.tools.get<LineTool>(Tool::Line).start(), (Point{50 * s() + 2, 50 * s() + 3}));
    // Each segment is a step; the one that painted nothing is none.
    Undo(e);
    EXPECT_EQ(PaintedCount(), n);
    Undo(e);
    Undo(e);
    EXPECT_EQ(PaintedCount(), 0);
    EXPECT_FALSE(CanUndo(e));
}

TEST_F(MouseTools, UndoTakesBackOneLineSegmentAtATimeThenThePencilPress) {
    Click(100, 100);
    SetTool(e, Tool::Line);
    Click(0, 0);
    Click(5, 0);
    Click(5, 5);
    ASSERT_EQ(PaintedCount(), 1 + 5 + 5);
    Undo(e);
    EXPECT_EQ(PaintedCount(), 6);
    Undo(e);
    EXPECT_EQ(PaintedCount(), 1);
    Undo(e);
    EXPECT_EQ(PaintedCount(), 0);
}

TEST_F(MouseTools, ThePolylineSurvivesToolChanges) {
    SetTool(e, Tool::Line);
    Click(0, 0);
    SetTool(e, Tool::Selection);
    Click(40, 40);
    SetTool(e, Tool::Line);
    Click(0, 4);
    EXPECT_EQ(PaintedCount(), 4);
    for (int y = 0; y < 4; ++y) EXPECT_TRUE(Painted(0, y)) << y;
}

TEST_F(MouseTools, LineStartIsACanvasPointAcrossZoomChanges) {
    SetTool(e, Tool::Line);
    CanvasMouseDown(e, 40, 0, kLeft);  // picture pixel 10 at zoom 1
    SetZoom(e, 2);
    RefreshCanvas(e, true);
    CanvasMouseDown(e, 0, 0, kLeft);  // at zoom 2 the start lies on picture pixel 5
    EXPECT_EQ(PaintedCount(), 5);
    for (int x = 1; x <= 5; ++x) EXPECT_TRUE(Painted(x, 0)) << x;
}

TEST_F(MouseTools, TheRubberBandFollowsThePointerAndIsWipedByTheNext) {
    SetTool(e, Tool::Line);
    e.colours.CurrentColorIndex = 1;  // Pap0 + Ink1
    const Rgb band = MixTable.At(kBlue, kGreen);
    CanvasMouseMove(e, 100, 300, kNone);
    EXPECT_NE(e.canvas.pixel(50, 150), band);  // no band before the line starts
    CanvasMouseDown(e, 0, 0, kLeft);
    CanvasMouseMove(e, 100, 300, kNone);
    EXPECT_EQ(e.canvas.pixel(50, 150), band);
    EXPECT_EQ(e.canvas.pixel(0, 0), band);
    CanvasMouseMove(e, 300, 0, kNone);
    EXPECT_EQ(e.canvas.pixel(50, 150), kBlack);  // the old band is gone
    EXPECT_EQ(e.canvas.pixel(150, 0), band);
    EXPECT_EQ(PaintedCount(), 0);  // drawn on the canvas only
    EXPECT_EQ(e.picture.planes, Planes{});
}

TEST_F(MouseTools, TheBandIsAsWideAsAPictureUnitAtEveryZoom) {
    for (int zoom = 1; zoom <= 4; ++zoom) {
        SetZoom(e, zoom);
        RefreshCanvas(e, true);
        SetTool(e, Tool::Line);
        CanvasMouseDown(e, 0, 100 * s(), kLeft);
        CanvasMouseMove(e, 200 * s(), 100 * s(), kNone);
        const Rgb band = CharPaletteColour(e.colours, 3);
        int rows = 0;
        for (int y = 90 * s(); y < 110 * s(); ++y) rows += e.canvas.pixel(100 * s(), y) == band;
        EXPECT_EQ(rows, s()) << zoom;
        EndLine(e);
    }
}

TEST_F(MouseTools, TheSelectionRectangleFollowsTheDrag) {
    SetTool(e, Tool::Selection);
    const int cw = 8 * s(), ch = 8 * s();
    CanvasMouseDown(e, 5 * cw + 3, 3 * ch + 3, kLeft);
    const SelectionState& sel = e.selection;
    EXPECT_TRUE(sel.Active);
    const SelectionTool& tool = SelectionToolOf(e);
    EXPECT_TRUE(tool.dragging());
    EXPECT_EQ((Rect{sel.Left, sel.Top, sel.Width, sel.Height}), (Rect{5, 3, 1, 1}));
    CanvasMouseMove(e, 2 * cw + 1, 7 * ch + 1, kLeft);
    EXPECT_EQ((Rect{sel.Left, sel.Top, sel.Width, sel.Height}), (Rect{2, 3, 4, 5}));
    EXPECT_EQ(tool.anchor(), (Point{5, 3}));
    // The next move shows the frame of the rectangle just made, before following on.
    CanvasMouseMove(e, 9 * cw, 1 * ch, kLeft);
    EXPECT_EQ((Rect{sel.Left, sel.Top, sel.Width, sel.Height}), (Rect{5, 1, 5, 3}));
    const Rgb atTopLeftCorner = e.canvas.pixel(2 * cw, 3 * ch);
    EXPECT_TRUE(atTopLeftCorner == kWhite || atTopLeftCorner == kBlack);
    EXPECT_EQ(e.canvas.pixel(2 * cw + 1, 3 * ch), e.lines.AntLineH.pixel(15 - e.FramePhase + 1, 0));
    CanvasMouseUp(e);
    EXPECT_FALSE(tool.dragging());
    EXPECT_TRUE(sel.Active);
    // Moves after the release leave the rectangle alone.
    CanvasMouseMove(e, 0, 0, kNone);
    EXPECT_EQ((Rect{sel.Left, sel.Top, sel.Width, sel.Height}), (Rect{5, 1, 5, 3}));
}

TEST_F(MouseTools, SelectionRowsAreCellRowsAlsoInTheOuterColumns) {
    Show(1, 2);
    SetTool(e, Tool::Selection);
    CanvasMouseDown(e, 1 * 8 * s(), 10 * s(), kLeft);  // outer column 1, line 10
    CanvasMouseMove(e, 3 * 8 * s(), 12 * s() + 7, kLeft);
    EXPECT_EQ((Rect{e.selection.Left, e.selection.Top, e.selection.Width, e.selection.Height}),
              (Rect{1, 10, 3, 3}));
}

TEST_F(MouseTools, RightPressWithTheSelectionToolSelectsAndPicks) {
    test::SetPair(e.picture, 0, 6, 16, kGreen, kRed);
    SetTool(e, Tool::Selection);
    CanvasMouseDown(e, 6 * 32 + 1, 17 * 4, kRight);
    EXPECT_TRUE(e.selection.Active);
    EXPECT_EQ(e.selection.Left, 6);
    EXPECT_EQ(e.selection.Top, 2);
    EXPECT_EQ(e.colours.Pap0, kGreen);
    EXPECT_EQ(e.colours.Ink0, kRed);
}

TEST_F(MouseTools, LeftAndRightTogetherPaintThenPick) {
    CanvasMouseDown(e, 0, 0, Buttons{true, true, false});
    // Painting wrote the cell's pairs from the colours; the pick read them back.
    EXPECT_TRUE(Painted(0, 0));
    EXPECT_EQ(e.colours.Pap0, kBlue);
    EXPECT_EQ(e.colours.Ink1, kGreen);
    EXPECT_EQ(e.LastPaintPosition.Ax, -1);
}

TEST_F(MouseTools, StatusSwatchesShowTheCellUnderThePointer) {
    test::SetPair(e.picture, 0, 2, 0, kBlue, kYellow);
    test::SetPair(e.picture, 1, 2, 0, kRed, kGreen);
    const Rgb expected[4] = {MixTable.At(kBlue, kRed), MixTable.At(kBlue, kGreen), MixTable.At(kYellow, kRed),
                             MixTable.At(kYellow, kGreen)};
    CanvasMouseMove(e, 2 * 32 + 31, 7 * 4 + 3, kNone);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(e.status.Status_Color[k], expected[k]) << k;
    EXPECT_EQ(e.status.Status_Ax, "2");
    EXPECT_EQ(e.status.Status_By, "7");
    // Only while Pencil or Fill Char is active and the left button is up.
    for (Tool t : {Tool::Line, Tool::Selection}) {
        SetTool(e, t);
        CanvasMouseMove(e, 0, 0, kNone);
        EXPECT_EQ(e.status.Status_Color[0], expected[0]);
    }
    SetTool(e, Tool::Pencil);
    CanvasMouseMove(e, 0, 0, kLeft);
    EXPECT_EQ(e.status.Status_Color[0], expected[0]);
    SetTool(e, Tool::FillChar);
    CanvasMouseMove(e, 0, 0, kNone);
    EXPECT_EQ(e.status.Status_Color[0], MixTable.At(kBlue, kRed));  // the cell just painted
    EXPECT_EQ(e.status.Status_Color[3], MixTable.At(kYellow, kGreen));
}

// The swatches are a view of the picture: a change to their cell that no move made (an
// undo, a command), or another mix model, shows at once.
TEST_F(MouseTools, StatusSwatchesFollowChangesOfTheirCell) {
    test::SetPair(e.picture, 0, 2, 0, kBlue, kYellow);
    test::SetPair(e.picture, 1, 2, 0, kRed, kGreen);
    CanvasMouseMove(e, 2 * 32 + 31, 7 * 4 + 3, kNone);
    EXPECT_EQ(e.status.Status_Color[0], MixTable.At(kBlue, kRed));
    test::SetPair(e.picture, 0, 2, 0, kCyan, kYellow);
    e.tell(PictureChange{{16, 0, 8, 8}, false, true});
    EXPECT_EQ(e.status.Status_Color[0], MixTable.At(kCyan, kRed));
    EXPECT_EQ(e.status.Status_Color[3], MixTable.At(kYellow, kGreen));
    SetMixModel(e, MixModel::Light);
    EXPECT_EQ(e.status.Status_Color[0], LightMixTable.At(kCyan, kRed));
}

// Choosing a tool with the button still down: the stroke goes on with the tool chosen
// and the release ends every drag, whichever tool is in hand then.
TEST_F(MouseTools, ToolsChosenUnderAHeldButton) {
    // Pencil pressed, Fill Char chosen: the drag fills every cell from the press on.
    CanvasMouseDown(e, 4 * s(), 4 * s(), kLeft);
    SetTool(e, Tool::FillChar);
    CanvasMouseMove(e, 40 * s(), 4 * s(), kLeft);
    for (int c = 0; c <= 5; ++c) EXPECT_EQ(e.picture.screen(0).pixel(c, 4), 0xFF) << c;
    // Released under the Line tool: the stroke is over, so the moves that follow paint
    // where they land and not the way between.
    SetTool(e, Tool::Line);
    CanvasMouseUp(e);
    SetTool(e, Tool::Pencil);
    CanvasMouseMove(e, 100 * s(), 100 * s(), kLeft);
    CanvasMouseMove(e, 110 * s(), 100 * s(), kLeft);
    EXPECT_TRUE(Painted(100, 100));
    EXPECT_TRUE(Painted(110, 100));
    EXPECT_FALSE(Painted(105, 100));
    // A selection drag released under the Pencil is over: moves with it leave the rectangle.
    SetTool(e, Tool::Selection);
    CanvasMouseDown(e, 2 * 8 * s(), 2 * 8 * s(), kLeft);
    SetTool(e, Tool::Pencil);
    CanvasMouseUp(e);
    SetTool(e, Tool::Selection);
    CanvasMouseMove(e, 6 * 8 * s(), 6 * 8 * s(), kLeft);
    EXPECT_EQ((Rect{e.selection.Left, e.selection.Top, e.selection.Width, e.selection.Height}),
              (Rect{2, 2, 1, 1}));
}

// The undo step of a stroke stays open until the release, also under another tool.
TEST_F(MouseTools, AStrokeHoldsItsUndoStepUntilTheRelease) {
    CanvasMouseDown(e, 0, 0, kLeft);
    SetTool(e, Tool::Selection);
    SettleUndoHistory(e);
    SetTool(e, Tool::Pencil);
    CanvasMouseMove(e, 9 * s(), 0, kLeft);
    CanvasMouseUp(e);
    SettleUndoHistory(e);
    ASSERT_EQ(PaintedCount(), 10);
    Undo(e);  // the press and the move are one step
    EXPECT_EQ(PaintedCount(), 0);
}

// Both buttons at once: Pencil paints with the colours it had and then picks; the Line
// tool picks first and draws its segment in the colours picked.
TEST_F(MouseTools, BothButtonsOnTheLineToolPickBeforeTheSegment) {
    test::SetPair(e.picture, 0, 4, 0, kGreen, kRed);
    test::SetPair(e.picture, 1, 4, 0, kYellow, kBlue);
    SetTool(e, Tool::Line);
    Click(0, 0);
    CanvasMouseDown(e, 4 * 32 + 1, 1, Buttons{true, true, false});
    EXPECT_EQ(e.colours.Pap0, kGreen);
    EXPECT_EQ(e.colours.Ink0, kRed);
    for (int c = 0; c <= 4; ++c) {
        EXPECT_EQ(e.picture.screen(0).paper(c, 0), kGreen) << c;
        EXPECT_EQ(e.picture.screen(1).ink(c, 0), kBlue) << c;
    }
    EXPECT_TRUE(Painted(20, 0));
}

TEST_F(MouseTools, StatusSwatchesUseTheEightLineCellOfOuterColumns) {
    Show(1, 1);
    test::SetPair(e.picture, 0, 31, 8, kYellow, kYellow);
    CanvasMouseMove(e, 31 * 32, 13 * 4, kNone);
    EXPECT_EQ(e.status.Status_Color[0], MixTable.At(kYellow, 0));
}

}  // namespace
}  // namespace glimmer

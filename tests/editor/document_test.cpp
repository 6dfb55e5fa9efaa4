/*
 * Checks that changes made through the editor reach listeners as PictureChange notices with the
 * right area and flags. Notices records what a listener hears and re-reads the undo, redo and
 * modified state on each notice, so a state that moves without a notice shows up as stale. Mirror
 * goes further and rebuilds the picture from the notices alone. In the editor tests, setup runs
 * first, then the listener is attached, then the commands run, because notices from setup would
 * spoil the counts. One test uses a bare Document to pin down the listening rules themselves.
 */
#include "editor/document.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "edit/transforms.h"
#include "editor/clipboard.h"
#include "editor/corrector.h"
#include "editor/editor.h"
#include "editor/mouse_tools.h"
#include "editor/painting.h"
#include "editor/palette_controller.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/transforms.h"
#include "editor/unsaved_work.h"

namespace glimmer {

// Lets gtest print a notice when a comparison fails: an area at 16,8 of 8 by 8 starts as "{area
// 16,8 8x8", followed by the name of each flag that is set. It sits outside the unnamed namespace
// below so that lookup by argument type can find it from inside gtest.
std::ostream& operator<<(std::ostream& out, const PictureChange& c) {
    return out << "{area " << c.area.x << "," << c.area.y << " " << c.area.w << "x" << c.area.h
               << (c.planes ? " planes" : "") << (c.attributes ? " attributes" : "")
               << (c.charHeight ? " charHeight" : "") << (c.border ? " border" : "") << "}";
}

namespace {

// What undo, redo and the title would show.
struct HistoryState {
    bool canUndo, canRedo, modified;
    friend bool operator==(const HistoryState&, const HistoryState&) = default;
};
HistoryState HistoryOf(const Editor& e) {
    return {CanUndo(e), CanRedo(e), IsModified(e)};
}

// Every notice of a change of the picture the document gives, in order, and the
// history as the last notice left it.
struct Notices {
    // Holds only notices that change the picture; the others still refresh history.
    std::vector<PictureChange> seen;
    HistoryState history;
    int id = 0;
    // history starts from the editor's present state, so a command that tells nothing is compared
    // with the state before it.
    explicit Notices(Editor& e) : history(HistoryOf(e)) {
        // The lambda keeps this and is not taken off the list again, so a Notices must stay where
        // it was built and must not be copied while its editor can still tell.
        id = e.listen([this, &e](const PictureChange& c) {
            if (c.pictureChanged()) seen.push_back(c);
            history = HistoryOf(e);
        });
    }
};

// The four numbers count character cells, not pixels: the cases below pass the same ones to
// CellsInPicture.
void Select(Editor& e, int left, int top, int width, int height) {
    // Start from a default selection, so nothing set by an earlier one is carried over.
    e.selection = {};
    e.selection.Active = true;
    e.selection.Left = left;
    e.selection.Top = top;
    e.selection.Width = width;
    e.selection.Height = height;
}

// Four colours that all differ, so the first paint in a fresh cell changes its colours too, while
// a second paint there finds them in place.
void ColoursForPainting(Editor& e) {
    e.colours.Pap0 = 1;
    e.colours.Ink0 = 6;
    e.colours.Pap1 = 2;
    e.colours.Ink1 = 5;
    e.colours.CurrentColorIndex = 3;
}

// An editor command, among the edit level's functions of the same name.
template <void (*F)(Editor&)>
void Cmd(Editor& e) {
    // The parameter type void (*)(Editor&) selects the overload that takes an Editor; the bare
    // name of an overloaded function would be ambiguous when put in a std::function.
    F(e);
}

struct CommandCase {
    std::string what;
    int charHeight;
    std::function<void(Editor&)> prepare;  // before the listener starts
    // Runs with the listener attached and must give exactly one notice of a picture change, equal
    // to expected.
    std::function<void(Editor&)> command;
    PictureChange expected;
};

PictureChange CharHeightOnly() {
    PictureChange c;
    c.charHeight = true;
    return c;
}

PictureChange WithBorder(PictureChange c) {
    c.border = true;
    return c;
}

TEST(Document, EachCommandTellsWhatItChangedOnce) {
    const auto nothing = [](Editor&) {};
    const CommandCase cases[] = {
        {"paint a pixel of new colours: its cell", 8, ColoursForPainting,
         [](Editor& e) { PaintPixel(e, 20, 13); }, CellsChanged({16, 8, 8, 8})},
        {"paint a pixel of an 8x1 outer column: its 8-line cell", 1, ColoursForPainting,
         [](Editor& e) { PaintPixel(e, 250, 13); }, CellsChanged({248, 8, 8, 8})},
        {"paint a pixel of an 8x1 middle column: its line", 1, ColoursForPainting,
         [](Editor& e) { PaintPixel(e, 100, 13); }, CellsChanged({96, 13, 8, 1})},
        {"paint a pixel in the colours already there: the pixel", 8,
         [](Editor& e) {
             ColoursForPainting(e);
             // Gives the cell its colours beforehand, so painting its neighbour (21, 13) changes
             // one pixel and no attributes.
             PaintPixel(e, 20, 13);
         },
         [](Editor& e) { PaintPixel(e, 21, 13); }, PixelsChanged({21, 13, 1, 1})},
        {"flip the selection", 8, [](Editor& e) { Select(e, 2, 1, 3, 2); }, Cmd<FlipHorizontal>,
         CellsChanged(TransformedArea(CellsInPicture(2, 1, 3, 2, 8), 8))},
        {"rotate the selection", 4, [](Editor& e) { Select(e, 1, 1, 2, 5); }, Cmd<Rotate90cw>,
         CellsChanged(TransformedArea(CellsInPicture(1, 1, 2, 5, 4), 4))},
        {"delete the selection: the whole picture", 8, [](Editor& e) { Select(e, 2, 1, 3, 2); },
         DeleteSelection, WholePictureChanged()},
        {"paste: the whole picture", 8,
         [](Editor& e) {
             Select(e, 0, 0, 2, 2);
             CopySelection(e, false);
         },
         [](Editor& e) {
             PasteClipAt(e, {64, 64});
         },
         WholePictureChanged()},
        {"new picture: everything, cells read anew", 8, nothing, [](Editor& e) { NewPicture(e, 2); },
         WholePictureChanged(true)},
        {"change char height: the cells only", 8, nothing, [](Editor& e) { ChangeCharHeight(e, 4); },
         CharHeightOnly()},
        {"pick a border", 8, nothing, [](Editor& e) { PickBorder(e, 16 * 5 + 3, 16 * 2 + 3); },
         BorderChanged()},
        {"undo a painted pixel: the lines its step holds", 8,
         [](Editor& e) {
             ColoursForPainting(e);
             TakeUndoSnapshot(e);
             PaintPixel(e, 20, 13);
         },
         Undo, CellsChanged({16, 8, 8, 6})},
        {"redo a painted pixel", 8,
         [](Editor& e) {
             ColoursForPainting(e);
             TakeUndoSnapshot(e);
             PaintPixel(e, 20, 13);
             // Taken back before the listener starts, so only the notice from Redo is counted.
             Undo(e);
         },
         Redo, CellsChanged({16, 8, 8, 6})},
        {"undo a change of char height", 8, [](Editor& e) { ChangeCharHeight(e, 2); }, Undo,
         CharHeightOnly()},
        {"undo a border", 8, [](Editor& e) { PickBorder(e, 16 * 5 + 3, 16 * 2 + 3); }, Undo,
         WithBorder(PictureChange{})},
        {"undo a change made without a word: its area", 8,
         [](Editor& e) {
             TakeUndoSnapshot(e);
             e.picture.screen(0).pixel(3, 3) = 0xFF;
         },
         Undo, CellsChanged({24, 3, 8, 1})},
        {"exchange a corrector cell", 4,
         [](Editor& e) {
             // Column 5 is x = 40, and row 7 at char height 4 is y = 28, hence {40, 28, 8, 4}.
             e.corrector.CorrectorColumn = 5;
             e.corrector.CorrectorRow = 7;
         },
         ExchangeCorrectorCell, CellsChanged({40, 28, 8, 4})},
        {"restore a picture: everything, cells read anew", 8, nothing,
         [](Editor& e) {
             Editor other;
             other.picture.CharHeight = 2;
             other.picture.screen(1).pixel(7, 7) = 0x81;
             RestorePictureBytes(e, PictureBytes(other), "kept.mgs");
         },
         WholePictureChanged(true)},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e;
        e.picture.CharHeight = static_cast<std::uint8_t>(c.charHeight);
        // Comes after the char height is set by hand, so the history starts from that height.
        ClearUndoHistory(e);
        RenderPicture(e);
        c.prepare(e);
        Notices notices(e);
        c.command(e);
        // An ASSERT, because seen[0] is read next and would not exist if nothing had been told.
        ASSERT_EQ(notices.seen.size(), 1u);
        EXPECT_EQ(notices.seen[0], c.expected);
        // The command that began the step closed it: no call after the event is needed,
        // and what undo, redo and the title show was told.
        EXPECT_FALSE(e.undoHistory.isOpen());
        EXPECT_EQ(notices.history, HistoryOf(e));
    }
}

// A stroke is one step, open from the press and closed at the release, with one
// notice for each picture pixel it paints.
TEST(Document, AStrokeTellsEachPixelAndClosesItsStepAtTheRelease) {
    Editor e;
    ColoursForPainting(e);
    Notices notices(e);
    // Mouse positions are in canvas pixels, so picture coordinates are multiplied by the scale.
    const int s = e.view.PixelScale;
    CanvasMouseDown(e, 10 * s, 5 * s, Buttons{true, false, false});
    // The press painted x = 10; this move fills in 11, 12 and 13, making four notices although the
    // mouse was seen at two places only.
    CanvasMouseMove(e, 13 * s, 5 * s, Buttons{true, false, false});
    EXPECT_TRUE(e.undoHistory.isOpen());
    EXPECT_EQ(notices.seen.size(), 4u);
    CanvasMouseUp(e);
    EXPECT_FALSE(e.undoHistory.isOpen());
    EXPECT_EQ(e.undoHistory.undoCount(), 1u);
    EXPECT_TRUE(IsModified(e));
    EXPECT_EQ(notices.history, HistoryOf(e));
    // Forget the notices of the stroke, so the count below belongs to Undo alone.
    notices.seen.clear();
    Undo(e);
    EXPECT_EQ(notices.seen.size(), 1u);
    EXPECT_FALSE(IsModified(e));
    EXPECT_EQ(notices.history, HistoryOf(e));
    EXPECT_EQ(e.picture.planes, Planes{});
}

TEST(Document, CommandsThatChangeNothingTellNothing) {
    Editor e;
    Notices notices(e);
    Undo(e);  // nothing to take back
    Redo(e);
    DeleteSelection(e);  // nothing selected
    PaintAt(e, -5, 10);  // off the canvas
    NewPicture(e, 3);    // no such char height
    ChangeCharHeight(e, 5);
    // seen leaves out notices that change no picture, so only picture changes are ruled out here.
    EXPECT_TRUE(notices.seen.empty());
}

// A copy of the picture kept up to date from the notices alone: wherever the copy and
// the picture part, a change went untold.
struct Mirror {
    Picture copy;
    // The copy is taken before listening starts; from then on it changes only through take.
    explicit Mirror(Editor& e) : copy(e.picture) {
        e.listen([this, &e](const PictureChange& c) { take(e.picture, c); });
    }
    void take(const Picture& from, const PictureChange& c) {
        if (c.charHeight) copy.CharHeight = from.CharHeight;
        // Clipped to the picture, so an area reaching past the edge cannot index outside the
        // planes.
        const Rect a = c.area.intersected({0, 0, kPictureWidth, kPictureHeight});
        // Whole byte columns are copied, rounded outwards: for {21, 13, 1, 1} the columns run from
        // 21 / 8 = 2 up to, not including, (22 + 7) / 8 = 3. Pixels, paper and ink are all copied
        // whatever the planes and attributes flags say, so the area alone is put to the test.
        for (int k = 0; k < 2; ++k)
            for (int col = a.x / 8; col < (a.right() + 7) / 8; ++col)
                for (int y = a.y; y < a.bottom(); ++y) {
                    copy.screen(k).pixel(col, y) = from.screen(k).pixel(col, y);
                    copy.screen(k).paper(col, y) = from.screen(k).paper(col, y);
                    copy.screen(k).ink(col, y) = from.screen(k).ink(col, y);
                }
    }
};

TEST(Document, AListenerHearsOfEveryChangeOfTheEditingCommands) {
    Editor e;
    e.picture.CharHeight = 1;
    ClearUndoHistory(e);
    Mirror mirror(e);
    const std::function<void(Editor&)> steps[] = {
        ColoursForPainting,
        [](Editor& e) {
            TakeUndoSnapshot(e);
            // The remainder keeps each line within 0 to 191 while the pixels spread over many
            // cells, outer columns included.
            for (int x = 0; x < 256; x += 7) PaintPixel(e, x, (3 * x) % 192);
        },
        [](Editor& e) {
            e.colours.CurrentColorIndex = 1;
            for (int x = 0; x < 256; x += 5) PaintPixel(e, x, (3 * x) % 192);
        },
        [](Editor& e) { Select(e, 0, 2, 5, 40); },
        Cmd<FlipVertical>,
        Cmd<RotatePixelsRight>,
        Cmd<Rotate90cw>,
        Undo,
        Undo,
        Redo,
        [](Editor& e) { ChangeCharHeight(e, 8); },
        [](Editor& e) { Select(e, 28, 20, 4, 4); },
        Cmd<FlipHorizontal>,
        Undo,
        Undo,
        Redo,
        [](Editor& e) {
            e.corrector.CorrectorColumn = 31;
            e.corrector.CorrectorRow = 0;
        },
        ExchangeCorrectorCell,
        Undo,
        Redo,
    };
    int n = 0;
    for (const auto& step : steps) {
        step(e);
        // Compared after each step and stopped at the first difference, since a copy that has gone
        // wrong would usually fail the later steps as well. n counts from 0.
        ASSERT_EQ(mirror.copy.CharHeight, e.picture.CharHeight) << "after step " << n;
        ASSERT_EQ(mirror.copy.planes, e.picture.planes) << "after step " << n;
        ++n;
    }
}

TEST(Document, ListenersHearInTurnUntilTheyStop) {
    Document d;
    std::vector<std::string> heard;
    const int a = d.listen([&heard](const PictureChange&) { heard.push_back("a"); });
    d.listen([&heard](const PictureChange&) { heard.push_back("b"); });
    // Both listeners hear this one, in the order they were added; after a has stopped, only b
    // hears the border change, which gives a, b, b.
    d.tell(PixelsChanged({1, 2, 1, 1}));
    d.stopListening(a);
    d.tell(BorderChanged());
    d.tell(PictureChange{});  // nothing changed: nothing told
    d.stopListening(a);       // stopping twice is harmless
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
}

// Save, undo past the saved place, a new change dropping it, and a restored picture:
// each time the last notice leaves what the title and the menu show right.
TEST(Document, TheSavedPlaceAndTheStepsAreToldAsTheyMove) {
    Editor e;
    ColoursForPainting(e);
    Notices notices(e);
    // RememberSaved moves the saved place without touching the picture, so it shows why Notices
    // refreshes history even for notices it does not record. The char height change after the
    // second Undo is made before the saved place, which can then no longer be reached by Redo.
    const std::function<void(Editor&)> steps[] = {
        [](Editor& e) { PickBorder(e, 3, 3); },
        RememberSaved,
        Undo,
        Redo,
        Undo,
        [](Editor& e) { ChangeCharHeight(e, 2); },
        Undo,
        [](Editor& e) { NewPicture(e, 8); },
        [](Editor& e) {
            Editor other;
            RestorePictureBytes(e, PictureBytes(other), "again.mgs");
        },
        Undo,
        Redo,
    };
    int n = 0;
    for (const auto& step : steps) {
        step(e);
        // Compares what was read at the last notice with the state now; a step that moved the
        // history after its last notice, or without one, fails here.
        EXPECT_EQ(notices.history, HistoryOf(e)) << "after step " << n;
        ++n;
    }
}

}  // namespace
}  // namespace glimmer

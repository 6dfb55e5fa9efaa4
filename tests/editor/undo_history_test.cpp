#include "editor/undo_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/clipboard.h"
#include "editor/corrector.h"
#include "editor/file_commands.h"
#include "editor/mouse_tools.h"
#include "editor/palette_controller.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/transforms.h"
#include "editor/unsaved_work.h"
#include "formats/mg.h"
#include "formats/mgs.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

constexpr Buttons kLeft{true, false, false};
constexpr ZxColor kBlue = 1, kRed = 3, kGreen = 7, kYellow = 11;

bool SameImage(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + std::size_t(a.width()) * std::size_t(a.height()), b.data());
}

// Everything a step restores.
struct PictureState {
    Planes planes;
    int charHeight;
    UndoBorder border;
    friend bool operator==(const PictureState&, const PictureState&) = default;
};
PictureState StateOf(const Editor& e) {
    return {e.picture.planes, e.picture.CharHeight, UndoBorderOf(e.border)};
}

class UndoSequence : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("undo_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        e = std::make_unique<Editor>();
        e->colours = {kBlue, kYellow, kRed, kGreen, 3, 1, 1};
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Press at picture pixel `from`, move through `to`, release.
    void Stroke(Tool t, Point from, Point to) {
        const int s = e->view.PixelScale;
        SetTool(*e, t);
        CanvasMouseDown(*e, from.x * s, from.y * s, kLeft);
        CanvasMouseMove(*e, to.x * s, to.y * s, kLeft);
        CanvasMouseUp(*e);
    }
    void LineTo(Point p) {
        const int s = e->view.PixelScale;
        SetTool(*e, Tool::Line);
        CanvasMouseDown(*e, p.x * s + 1, p.y * s + 1, kLeft);
        CanvasMouseUp(*e);
    }
    void Select(int left, int top, int width, int height) { e->selection = {true, left, top, width, height}; }
    std::string File(const char* name) const { return (dir / name).string(); }
    // A ZX screen whose bytes all differ from their neighbours.
    void WriteScreenFile(const std::string& path) const {
        Bytes b(kZxScreenBlockSize);
        for (std::size_t k = 0; k < b.size(); ++k) b[k] = static_cast<std::uint8_t>(k * 37 + 11);
        WriteFileAtomically(path, b);
    }

    std::filesystem::path dir;
    std::unique_ptr<Editor> e;
};

// Each command of the table changes the picture once; undoing them one by one gives
// back every picture in between exactly, and redoing them brings each back again.
TEST_F(UndoSequence, UndoAndRedoReturnEveryIntermediatePicture) {
    WriteScreenFile(File("a.scr"));
    WriteMgFile(test::PatternedPicture(4), BorderTableAt(1, 1), File("b.mg4"));

    struct Command {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Command> commands = {
        {"pencil stroke",
         [&] {
             Stroke(Tool::Pencil, {3, 3}, {40, 9});
         }},
        {"fill char stroke",
         [&] {
             Stroke(Tool::FillChar, {80, 20}, {120, 20});
         }},
        {"first line segment",
         [&] {
             LineTo({10, 100});
             LineTo({90, 150});
         }},
        {"second line segment",
         [&] {
             LineTo({200, 30});
         }},
        {"rotate 90",
         [&] {
             EndLine(*e);
             Select(1, 0, 3, 3);
             Rotate90cw(*e);
         }},
        {"paste",
         [&] {
             CopySelection(*e, false);
             e->LastPointer = {20 * 8 * e->view.PixelScale, 10 * 8 * e->view.PixelScale};
             PasteClip(*e, true);
         }},
        {"delete",
         [&] {
             Select(24, 12, 4, 5);
             DeleteSelection(*e);
         }},
        {"convert to 8x2", [&] { ChangeCharHeight(*e, 2); }},
        {"border pick", [&] { PickBorder(*e, 16 * 3 + 2, 16 * 2 + 2); }},
        {"import scr", [&] { ImportZxScreenFile(*e, File("a.scr"), false, ZxScreenKind::SCR); }},
        {"pencil on the imported picture",
         [&] {
             Stroke(Tool::Pencil, {128, 96}, {130, 99});
         }},
        {"import", [&] { ImportMgFile(*e, File("b.mg4")); }},
        {"corrector exchange",
         [&] {
             ChooseCorrectorCell(*e, 70, 90);
             ExchangeCorrectorCell(*e);
         }},
        {"pencil over the whole picture",
         [&] {
             Stroke(Tool::Pencil, {0, 0}, {255, 191});
         }},
    };
    std::vector<PictureState> states = {StateOf(*e)};
    for (const Command& c : commands) {
        c.run();
        SettleUndoHistory(*e);
        ASSERT_NE(StateOf(*e), states.back()) << c.what << " changed nothing";
        states.push_back(StateOf(*e));
    }
    ASSERT_EQ(e->undoHistory.undoCount(), commands.size());

    for (std::size_t k = states.size() - 1; k-- > 0;) {
        ASSERT_TRUE(CanUndo(*e));
        Undo(*e);
        ASSERT_EQ(StateOf(*e), states[k]) << "undo back to before " << commands[k].what;
        // The canvas shows the picture undone to, as a fresh render would.
        Editor fresh;
        fresh.picture = e->picture;
        RenderPicture(fresh);
        ASSERT_TRUE(SameImage(e->buffers.MixedBuffer, fresh.buffers.MixedBuffer)) << commands[k].what;
    }
    EXPECT_FALSE(CanUndo(*e));
    for (std::size_t k = 1; k < states.size(); ++k) {
        ASSERT_TRUE(CanRedo(*e));
        Redo(*e);
        ASSERT_EQ(StateOf(*e), states[k]) << "redo of " << commands[k - 1].what;
    }
    EXPECT_FALSE(CanRedo(*e));
    // The border palette marks the border redone last.
    EXPECT_EQ(e->border.BorderPreviewColour, BorderCellColour(e->border.BorderColumn, e->border.BorderRow));
}

TEST_F(UndoSequence, ANewChangeAfterUndoDropsTheStepsAhead) {
    Stroke(Tool::Pencil, {1, 1}, {5, 1});
    Stroke(Tool::Pencil, {1, 9}, {5, 9});
    Stroke(Tool::Pencil, {1, 19}, {5, 19});
    Undo(*e);
    Undo(*e);
    const PictureState afterFirst = StateOf(*e);
    ASSERT_TRUE(CanRedo(*e));
    Stroke(Tool::Pencil, {100, 100}, {100, 100});
    SettleUndoHistory(*e);
    EXPECT_FALSE(CanRedo(*e));
    EXPECT_EQ(e->undoHistory.undoCount(), 2u);
    Redo(*e);  // nothing ahead any more
    Undo(*e);
    EXPECT_EQ(StateOf(*e), afterFirst);
}

// Open and New begin the history afresh, at the picture they bring, which is the saved
// place; an import is one step like any change. Each of them ends the selection.
TEST_F(UndoSequence, OpenAndNewStartAfreshImportsAreSteps) {
    WriteMgsFile(test::PatternedPicture(2), BorderTableAt(6, 2), File("a.mgs"));
    WriteScreenFile(File("s.scr"));
    WriteMgFile(test::PatternedPicture(4), BorderTableAt(1, 1), File("m.mg4"));
    struct Case {
        const char* what;
        std::function<void()> run;
        bool startsAfresh;
    };
    const Case cases[] = {
        {"open", [&] { LoadMgs(*e, File("a.mgs")); }, true},
        {"new", [&] { NewPicture(*e, 4); }, true},
        {"import scr", [&] { ImportZxScreenFile(*e, File("s.scr"), false, ZxScreenKind::SCR); }, false},
        {"import mg", [&] { ImportMgFile(*e, File("m.mg4")); }, false},
    };
    for (const Case& c : cases) {
        e = std::make_unique<Editor>();
        e->colours = {kBlue, kYellow, kRed, kGreen, 3, 1, 1};
        // Two strokes, one undone: there is a step back and one ahead.
        Stroke(Tool::Pencil, {1, 1}, {5, 1});
        Stroke(Tool::Pencil, {1, 9}, {5, 9});
        Undo(*e);
        Select(2, 2, 3, 3);
        const PictureState before = StateOf(*e);
        c.run();
        SettleUndoHistory(*e);
        EXPECT_FALSE(e->selection.Active) << c.what;
        const PictureState after = StateOf(*e);
        DeleteSelection(*e);  // nothing selected: nothing to fill
        SettleUndoHistory(*e);
        EXPECT_EQ(StateOf(*e), after) << c.what;
        EXPECT_FALSE(CanRedo(*e)) << c.what;
        if (c.startsAfresh) {
            EXPECT_FALSE(CanUndo(*e)) << c.what;
            EXPECT_FALSE(IsModified(*e)) << c.what;
            Undo(*e);
            EXPECT_EQ(StateOf(*e), after) << c.what << ": undo left the picture opened";
            EXPECT_FALSE(IsModified(*e)) << c.what;
        } else {
            EXPECT_TRUE(IsModified(*e)) << c.what;
            EXPECT_EQ(e->undoHistory.undoCount(), 2u) << c.what;
            Undo(*e);
            EXPECT_EQ(StateOf(*e), before) << c.what;
            Undo(*e);
            EXPECT_FALSE(IsModified(*e)) << c.what;
        }
    }
}

// A command that changes nothing is no step: the steps ahead stay.
TEST_F(UndoSequence, ACommandThatChangesNothingKeepsTheStepsAhead) {
    Stroke(Tool::Pencil, {1, 1}, {5, 1});
    Undo(*e);
    ASSERT_TRUE(CanRedo(*e));
    SetTool(*e, Tool::Line);
    PickBorder(*e, 2, 2);  // the border it has already
    FlipHorizontal(*e);    // no selection yet: nothing to flip
    SettleUndoHistory(*e);
    EXPECT_TRUE(CanRedo(*e));
    EXPECT_FALSE(CanUndo(*e));
}

TEST_F(UndoSequence, AStrokeStaysOpenUntilTheButtonIsReleased) {
    const int s = e->view.PixelScale;
    CanvasMouseDown(*e, 10 * s, 10 * s, kLeft);
    SettleUndoHistory(*e);
    EXPECT_TRUE(e->undoHistory.isOpen());
    CanvasMouseMove(*e, 20 * s, 10 * s, kLeft);
    SettleUndoHistory(*e);
    CanvasMouseUp(*e);
    SettleUndoHistory(*e);
    EXPECT_FALSE(e->undoHistory.isOpen());
    EXPECT_EQ(e->undoHistory.undoCount(), 1u);
    Undo(*e);
    EXPECT_EQ(e->picture.planes, Planes{});
}

// A change made without the hook still comes back exactly, as a step of its own.
TEST_F(UndoSequence, AChangeWithoutTheHookIsAStepOfItsOwn) {
    e->picture = test::PatternedPicture(4);
    Stroke(Tool::Pencil, {1, 1}, {5, 1});
    Undo(*e);
    EXPECT_EQ(e->picture.planes, test::PatternedPicture(4).planes);
    EXPECT_EQ(e->picture.CharHeight, 4);
    Undo(*e);
    EXPECT_EQ(e->picture.planes, Planes{});
    EXPECT_EQ(e->picture.CharHeight, 1);
}

TEST_F(UndoSequence, AFileThatFailsToLoadRecordsNothing) {
    Stroke(Tool::Pencil, {1, 1}, {5, 1});
    EXPECT_ANY_THROW(LoadMgs(*e, File("missing.mgs")));
    EXPECT_ANY_THROW(ImportMgFile(*e, File("missing.mg1")));
    SettleUndoHistory(*e);
    EXPECT_EQ(e->undoHistory.undoCount(), 1u);
}

// What steps cost: a short stroke a few dozen bytes, a whole new picture about the
// size of the planes.
TEST_F(UndoSequence, AStepCostsTheBytesItChanged) {
    Stroke(Tool::Pencil, {8, 8}, {30, 8});  // three cells of one line
    SettleUndoHistory(*e);
    const std::size_t stroke = e->undoHistory.lastStepBytes();
    EXPECT_LT(stroke, 200u);
    e->picture = test::PatternedPicture(8);
    TakeUndoSnapshot(*e);
    SettleUndoHistory(*e);
    const std::size_t whole = e->undoHistory.lastStepBytes();
    EXPECT_GT(whole, sizeof(Planes));
    EXPECT_LE(whole, sizeof(Planes) + 200);
    ::testing::Test::RecordProperty("stroke_step_bytes", static_cast<int>(stroke));
    ::testing::Test::RecordProperty("whole_picture_step_bytes", static_cast<int>(whole));
}

// The history alone, over pictures with changes of every shape: single bytes, runs
// across plane boundaries, the first and the last byte, gaps just under and over the
// joining distance, char height and border.
TEST(UndoHistory, RandomChangesComeBackExactlyBothWays) {
    std::mt19937 random(11);
    UndoHistory h;
    Picture p;
    UndoBorder border;
    std::vector<std::pair<Picture, UndoBorder>> states = {{p, border}};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&p.planes);
    constexpr int kSize = sizeof(Planes);
    for (int step = 0; step < 300; ++step) {
        h.begin(p, border);
        switch (step % 6) {
            case 0:
                bytes[random() % kSize] ^= 1 + random() % 255;
                break;
            case 1: {  // a run across the boundary between two planes
                const int at = kPixelPlaneSize - 5 + static_cast<int>(random() % 10);
                for (int k = 0; k < 12; ++k) bytes[at + k] ^= 0x5A;
                break;
            }
            case 2:  // two bytes 8 and 9 apart, the first and the last byte
                bytes[100] ^= 1, bytes[109] ^= 1, bytes[200] ^= 2, bytes[210] ^= 2;
                bytes[0] ^= 4, bytes[kSize - 1] ^= 8;
                break;
            case 3:
                for (int k = 0; k < kSize; ++k) bytes[k] = static_cast<std::uint8_t>(random());
                break;
            case 4:
                p.CharHeight = static_cast<std::uint8_t>(1 << (random() % 4));
                bytes[random() % kSize] ^= 0x80;
                break;
            case 5:
                border = {(border.column + 1 + static_cast<int>(random() % 8)) % 9,
                          static_cast<int>(random() % 3)};
                break;
        }
        states.emplace_back(p, border);
    }
    h.settle(p, border);
    ASSERT_EQ(h.undoCount(), 300u);
    for (std::size_t k = states.size() - 1; k-- > 0;) {
        const std::optional<UndoEffect> done = h.undo(p, border);
        ASSERT_TRUE(done);
        border = done->border;
        ASSERT_TRUE(p.planes == states[k].first.planes) << k;
        ASSERT_EQ(p.CharHeight, states[k].first.CharHeight) << k;
        ASSERT_EQ(border, states[k].second) << k;
    }
    EXPECT_FALSE(h.undo(p, border));
    for (std::size_t k = 1; k < states.size(); ++k) {
        const std::optional<UndoEffect> done = h.redo(p, border);
        ASSERT_TRUE(done);
        border = done->border;
        ASSERT_TRUE(p.planes == states[k].first.planes) << k;
        ASSERT_EQ(p.CharHeight, states[k].first.CharHeight) << k;
        ASSERT_EQ(border, states[k].second) << k;
    }
}

// Changed bytes closer than the joining distance share one run (a 4-byte header and
// every byte from the first change to the last); farther apart, each has its own.
TEST(UndoHistory, NearChangesShareARunFarOnesDoNot) {
    struct Case {
        std::vector<int> changed;
        std::size_t runBytes;
    };
    const Case cases[] = {
        {{100}, 4 + 1},
        {{100, 109}, 4 + 10},       // eight unchanged between: joined
        {{100, 110}, 2 * (4 + 1)},  // nine: apart
        {{100, 101, 102, 200}, 4 + 3 + 4 + 1},
        {{96, 104, 112, 120, 128}, 4 + 33},  // a chain of joins across words
        {{0, sizeof(Planes) - 1}, 2 * (4 + 1)},
        {{static_cast<int>(sizeof(Planes)) - 9, static_cast<int>(sizeof(Planes)) - 1}, 4 + 9},
    };
    UndoHistory base;
    Picture p;
    base.begin(p, {});
    base.settle(p, {});
    for (const Case& c : cases) {
        UndoHistory h;
        Picture q;
        h.begin(q, {});
        auto* bytes = reinterpret_cast<std::uint8_t*>(&q.planes);
        for (int at : c.changed) bytes[at] ^= 0x21;
        h.settle(q, {});
        ASSERT_EQ(h.undoCount(), 1u);
        // The step's cost beyond its fixed part is its runs.
        Picture one;
        UndoHistory single;
        single.begin(one, {});
        reinterpret_cast<std::uint8_t*>(&one.planes)[50] ^= 1;
        single.settle(one, {});
        EXPECT_EQ(h.lastStepBytes() - single.lastStepBytes() + 5, c.runBytes) << c.changed.front();
    }
}

// The area a step reports covers every pixel whose planes it changed.
TEST(UndoHistory, TheEffectNamesTheChangedArea) {
    struct Case {
        const char* what;
        std::function<void(Picture&)> change;
        Rect area;
    };
    const Case cases[] = {
        {"one pixel byte", [](Picture& p) { p.screen(0).pixel(3, 17) = 1; }, {24, 17, 8, 1}},
        {"a pair on Screen 1", [](Picture& p) { p.screen(1).setPair(31, 191, 2, 3); }, {248, 191, 8, 1}},
        {"a column's lines",
         [](Picture& p) {
             p.screen(0).pixel(5, 10) = 1;
             p.screen(0).pixel(5, 20) = 1;
         },
         {40, 10, 8, 11}},
        {"two columns",
         [](Picture& p) {
             p.screen(0).ink(2, 191) = 1;
             p.screen(0).ink(3, 0) = 1;
         },
         {16, 0, 16, 192}},
    };
    for (const Case& c : cases) {
        UndoHistory h;
        Picture p;
        h.begin(p, {});
        c.change(p);
        const std::optional<UndoEffect> done = h.undo(p, {});
        ASSERT_TRUE(done) << c.what;
        EXPECT_EQ(done->area, c.area) << c.what;
        EXPECT_FALSE(done->charHeightChanged) << c.what;
    }
}

// 500 steps of a whole new picture each are all kept, within the memory limit, and
// undo walks back through every one of them.
TEST(UndoHistory, KeepsFiveHundredWholePictureSteps) {
    UndoHistory h;
    Picture p;
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t k = 0; k < 520; ++k) {
        h.begin(p, {});
        std::mt19937 random(k);
        for (std::uint8_t& b : p.planes.screen[0].attrs) b = static_cast<std::uint8_t>(random());
        for (std::uint8_t& b : p.planes.screen[1].pixels) b = static_cast<std::uint8_t>(random());
        seeds.push_back(k);
    }
    h.settle(p, {});
    EXPECT_EQ(h.undoCount(), 520u);
    EXPECT_LE(h.bytes(), h.limits().maxBytes);
    for (std::size_t k = 0; k < 519; ++k) ASSERT_TRUE(h.undo(p, {}));
    std::mt19937 random(0);
    for (std::uint8_t b : p.planes.screen[0].attrs) ASSERT_EQ(b, static_cast<std::uint8_t>(random()));
    ASSERT_TRUE(h.undo(p, {}));
    EXPECT_TRUE(p.planes == Planes{});
}

// Past either limit the oldest steps go; the newest are still exact.
TEST(UndoHistory, BeyondTheLimitsTheOldestStepsGo) {
    struct Case {
        const char* what;
        UndoHistory::Limits limits;
        std::size_t kept;
    };
    const Case cases[] = {
        {"steps", {10, std::size_t{1} << 30}, 10},
        // Each step changes both attribute planes, 24,576 bytes: four fit in three planes.
        {"bytes", {1000, 3 * sizeof(Planes)}, 4},
    };
    for (const Case& c : cases) {
        UndoHistory h(c.limits);
        Picture p;
        std::vector<Planes> states = {p.planes};
        for (int k = 0; k < 15; ++k) {
            h.begin(p, {});
            for (std::uint8_t& b : p.planes.screen[0].attrs) b = static_cast<std::uint8_t>(k + 1);
            for (std::uint8_t& b : p.planes.screen[1].attrs) b = static_cast<std::uint8_t>(k + 1);
            states.push_back(p.planes);
        }
        h.settle(p, {});
        EXPECT_EQ(h.undoCount(), c.kept) << c.what;
        EXPECT_LE(h.bytes(), std::max(c.limits.maxBytes, h.lastStepBytes())) << c.what;
        for (std::size_t k = 1; k <= c.kept; ++k) {
            ASSERT_TRUE(h.undo(p, {})) << c.what;
            ASSERT_TRUE(p.planes == states[states.size() - 1 - k]) << c.what << " " << k;
        }
        EXPECT_FALSE(h.canUndo()) << c.what;
    }
}

// Many small steps cost little: 600 short strokes in well under a megabyte.
TEST(UndoHistory, SixHundredSmallStepsStayed) {
    UndoHistory h;
    Picture p;
    for (int k = 0; k < 600; ++k) {
        h.begin(p, {});
        p.screen(k % 2).pixel(k % 32, k % 192) ^= 0x18;
        p.screen(k % 2).setPair(k % 32, k % 192, 3, 4);
    }
    h.settle(p, {});
    EXPECT_EQ(h.undoCount(), 600u);
    EXPECT_LT(h.bytes(), std::size_t{600} * 256);
    for (int k = 0; k < 600; ++k) ASSERT_TRUE(h.undo(p, {}));
    EXPECT_TRUE(p.planes == Planes{});
}

// The saved place: each script runs on a fresh history over a fresh picture (saved
// there), and after each action the history says whether the picture is modified.
TEST(UndoHistory, TheSavedPlaceDecidesWhetherThePictureIsModified) {
    enum Action {
        Change,      // a step that changes one byte not changed before
        ChangeBack,  // a step that changes that byte back
        Open,        // a step begun that has changed one byte, not closed yet
        OpenEmpty,   // a step begun that has changed nothing yet
        Bare,        // a byte changed without a step begun
        Height,      // a step that changes the char height only
        Border,      // a step that changes the border only
        Settle,
        UndoStep,
        RedoStep,
        Mark,
        Clear,
    };
    struct Case {
        const char* what;
        std::vector<std::pair<Action, bool>> script;  // the action, then modified?
        UndoHistory::Limits limits = {};
    };
    const Case cases[] = {
        {"a fresh history stands at its saved place", {{Settle, false}}},
        {"step away, undo back, redo",
         {{Change, true}, {UndoStep, false}, {RedoStep, true}, {UndoStep, false}, {UndoStep, false}}},
        {"saved between two steps",
         {{Change, true},
          {Mark, false},
          {Change, true},
          {UndoStep, false},
          {UndoStep, true},
          {RedoStep, false},
          {RedoStep, true}}},
        {"an open step counts once it has changed something",
         {{OpenEmpty, false}, {Settle, false}, {Open, true}, {Settle, true}, {UndoStep, false}}},
        {"marking settles the open step", {{Open, true}, {Mark, false}, {UndoStep, true}, {RedoStep, false}}},
        {"a change back by hand is a step of its own",
         {{Change, true}, {ChangeBack, true}, {UndoStep, true}, {UndoStep, false}}},
        {"a change without a step begun", {{Bare, true}, {Settle, true}, {UndoStep, false}}},
        {"char height and border", {{Height, true}, {UndoStep, false}, {Border, true}, {UndoStep, false}}},
        {"a new change drops the saved place ahead of it",
         {{Change, true},
          {Change, true},
          {Mark, false},
          {UndoStep, true},
          {Change, true},
          {UndoStep, true},
          {UndoStep, true},
          {RedoStep, true},
          {Mark, false}}},
        {"a change after undo keeps the saved place behind it",
         {{Change, true},
          {Change, true},
          {UndoStep, true},
          {Change, true},
          {UndoStep, true},
          {UndoStep, false}}},
        {"the limits keep the saved place while its steps stay",
         {{Change, true},
          {Mark, false},
          {Change, true},
          {Change, true},
          {Change, true},  // the oldest step goes; the saved place is now the oldest
          {UndoStep, true},
          {UndoStep, true},
          {UndoStep, false},
          {UndoStep, false}},  // nothing further back
         {3, std::size_t{1} << 30}},
        {"the limits drop the saved place: modified until the next save",
         {{Change, true},
          {Change, true},
          {Change, true},
          {Change, true},  // the place before the first step is out of reach
          {UndoStep, true},
          {UndoStep, true},
          {UndoStep, true},
          {UndoStep, true},
          {RedoStep, true},
          {Mark, false},
          {Change, true},
          {UndoStep, false}},
         {3, std::size_t{1} << 30}},
        {"clear makes the picture as it is the saved place",
         {{Change, true}, {Clear, false}, {UndoStep, false}, {Change, true}, {UndoStep, false}}},
        {"clear after undo", {{Change, true}, {UndoStep, false}, {Clear, false}, {RedoStep, false}}},
    };
    for (const Case& c : cases) {
        UndoHistory h(c.limits);
        Picture p;
        UndoBorder border;
        auto* bytes = reinterpret_cast<std::uint8_t*>(&p.planes);
        std::size_t next = 0, last = 0;
        const auto changeNew = [&] {
            last = (next++ * 4099) % sizeof(Planes);
            bytes[last] ^= 0x24;
        };
        h.clear(p, border);
        ASSERT_FALSE(h.isModified(p, border)) << c.what;
        for (std::size_t k = 0; k < c.script.size(); ++k) {
            switch (c.script[k].first) {
                case Change:
                    h.begin(p, border);
                    changeNew();
                    h.settle(p, border);
                    break;
                case ChangeBack:
                    h.begin(p, border);
                    bytes[last] ^= 0x24;
                    h.settle(p, border);
                    break;
                case Open:
                    h.begin(p, border);
                    changeNew();
                    break;
                case OpenEmpty:
                    h.begin(p, border);
                    break;
                case Bare:
                    changeNew();
                    break;
                case Height:
                    h.begin(p, border);
                    p.CharHeight = p.CharHeight == 8 ? 1 : 8;
                    h.settle(p, border);
                    break;
                case Border:
                    h.begin(p, border);
                    border.column = (border.column + 1) % 9;
                    h.settle(p, border);
                    break;
                case Settle:
                    h.settle(p, border);
                    break;
                case UndoStep:
                    if (const auto done = h.undo(p, border)) border = done->border;
                    break;
                case RedoStep:
                    if (const auto done = h.redo(p, border)) border = done->border;
                    break;
                case Mark:
                    h.markSaved(p, border);
                    break;
                case Clear:
                    h.clear(p, border);
                    break;
            }
            EXPECT_EQ(h.isModified(p, border), c.script[k].second) << c.what << ", action " << k;
        }
    }
}

}  // namespace
}  // namespace glimmer

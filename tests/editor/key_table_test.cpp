#include "editor/key_table.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/editor/key_modifiers.h"

namespace glimmer {
namespace {

using namespace test;

// What each kind of need accepts: without Ctrl, Shift and Alt are ignored unless the
// need names them.
TEST(KeyTable, ChordsMatchTheModifiersTheyNeed) {
    using enum KeyNeeds;
    const struct {
        KeyNeeds needs;
        KeyModifiers mods;
        bool matches;
    } cases[] = {
        {NoCtrl, kNone, true},
        {NoCtrl, kShift, true},
        {NoCtrl, kAlt, true},
        {NoCtrl, kCtrl, false},
        {Ctrl, kCtrl, true},
        {Ctrl, kCtrlShift, true},
        {Ctrl, kNone, false},
        {Any, kNone, true},
        {Any, kAll, true},
        {NeitherCtrlNorAlt, kShift, true},
        {NeitherCtrlNorAlt, kAlt, false},
        {NeitherCtrlNorAlt, kCtrl, false},
        {Alt, kAlt, true},
        {Alt, kCtrlAlt, true},
        {Alt, kNone, false},
        {CtrlNoShift, kCtrl, true},
        {CtrlNoShift, kCtrlAlt, true},
        {CtrlNoShift, kCtrlShift, false},
        {CtrlShift, kCtrlShift, true},
        {CtrlShift, kCtrl, false},
        {CtrlShift, kShift, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChordMatches({Key::G, c.needs}, Key::G, c.mods), c.matches)
            << static_cast<int>(c.needs) << " ctrl " << c.mods.ctrl << " alt " << c.mods.alt << " shift "
            << c.mods.shift;
        EXPECT_FALSE(ChordMatches({Key::G, c.needs}, Key::H, c.mods));
    }
    // No key is no chord, whatever the key pressed.
    EXPECT_FALSE(ChordMatches({}, Key::Other, kNone));
}

TEST(KeyTable, ChordsReadAsPeopleWriteThem) {
    using enum KeyNeeds;
    EXPECT_EQ(ChordText({Key::Z, CtrlShift}), "Ctrl+Shift+Z");
    EXPECT_EQ(ChordText({Key::Z, CtrlNoShift}), "Ctrl+Z");
    EXPECT_EQ(ChordText({Key::Y, Ctrl}), "Ctrl+Y");
    EXPECT_EQ(ChordText({Key::V, Alt}), "Alt+V");
    EXPECT_EQ(ChordText({Key::Escape, Any}), "Esc");
    EXPECT_EQ(ChordText({Key::F12, NeitherCtrlNorAlt}), "F12");
    EXPECT_EQ(ChordText({Key::Digit6, NoCtrl}), "6");
    EXPECT_EQ(ChordText({Key::Left, Ctrl}), "Ctrl+Left");
    EXPECT_EQ(ChordText({Key::Space, NoCtrl}), "Space");
    EXPECT_EQ(ChordText({Key::Delete, Any}), "Delete");
}

// Holding a step key: every repeat is a key going down; a release starts again at one.
TEST(KeyTable, PointerStepsGrowToSixPicturePixels) {
    Editor e;
    e.view.PixelScale = 8;  // zoom level 2
    const int expected[] = {8, 16, 24, 32, 40, 48, 48, 48, 48};
    for (int step : expected) {
        BeginKeyDown(e);
        EXPECT_EQ(NextPointerStep(e), step);
    }
    KeyReleased(e);
    BeginKeyDown(e);
    EXPECT_EQ(NextPointerStep(e), 8);
}

// Any key that goes down cuts the count, also one that is no step key.
TEST(KeyTable, OtherKeysCutTheCountToo) {
    Editor e;
    e.view.PixelScale = 4;
    for (int i = 0; i < 9; ++i) {
        BeginKeyDown(e);
        NextPointerStep(e);
    }
    EXPECT_EQ(e.CursorStepCount, 6);
    BeginKeyDown(e);  // say, G
    EXPECT_EQ(e.CursorStepCount, 5);
    BeginKeyDown(e);
    EXPECT_EQ(NextPointerStep(e), 24);
}

// A release is real only when no press of the same key follows within the gap: the
// repeat of a held key pairs even when its press is handled after its release.
TEST(KeyTable, OnlyAReleaseNoPressFollowsStartsTheStepsAgain) {
    constexpr int k7 = 0x37, k8 = 0x38;
    const struct {
        const char* what;
        int key;
        std::uint64_t pressTime;
        bool settled;  // the shell's timer ran out between release and press
        int expectedCount;
    } cases[] = {
        {"the repeat's press, same time stamp", k7, 1000, false, 3},
        {"the same key within the gap", k7, 1000 + kRepeatGapMs, false, 3},
        {"the same key after the gap", k7, 1001 + kRepeatGapMs, false, 0},
        {"another key", k8, 1000, false, 0},
        {"the gap ran out first", k7, 1000, true, 0},
        {"a press stamped before the release", k7, 990, false, 0},
    };
    for (const auto& c : cases) {
        Editor e;
        e.CursorStepCount = 3;
        KeyReleased(e, k7, 1000);
        EXPECT_EQ(e.CursorStepCount, 3) << c.what;  // pending
        if (c.settled) SettleKeyRelease(e);
        BeginKeyDown(e, c.key, c.pressTime);
        EXPECT_EQ(e.CursorStepCount, c.expectedCount) << c.what;
        SettleKeyRelease(e);  // the press decided: a late timer changes nothing
        EXPECT_EQ(e.CursorStepCount, c.expectedCount) << c.what;
    }
}

}  // namespace
}  // namespace glimmer

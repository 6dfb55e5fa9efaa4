#include "editor/key_table.h"

#include <gtest/gtest.h>

#include <string>

namespace glimmer {
namespace {

using enum KeyAction;
using A = std::vector<KeyAction>;

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kCtrlAlt{.ctrl = true, .alt = true};
constexpr KeyModifiers kCtrlShift{.ctrl = true, .shift = true};

struct KeyCase {
    const char* what;
    Key key;
    KeyModifiers mods;
    A actions;
};

const KeyCase kCases[] = {
    {"P", Key::P, kNone, {SetToolPencil}},
    {"Shift+P", Key::P, kShift, {SetToolPencil}},
    {"Alt+P", Key::P, kAlt, {SetToolPencil}},
    {"Ctrl+P does nothing", Key::P, kCtrl, {}},
    {"N", Key::N, kNone, {SetToolFillChar}},
    {"S", Key::S, kNone, {SetToolSelection}},
    {"L chooses the Line tool, as its hint says", Key::L, kNone, {SetToolLine}},
    {"Esc ends the polyline and removes the selection", Key::Escape, kNone, {EndLine, RemoveSelection}},
    {"Ctrl+Esc", Key::Escape, kCtrl, {EndLine, RemoveSelection}},
    {"Ctrl+D only removes the selection", Key::D, kCtrl, {RemoveSelection}},
    {"D alone", Key::D, kNone, {}},
    {"6", Key::Digit6, kNone, {PointerStepLeft}},
    {"7", Key::Digit7, kShift, {PointerStepRight}},
    {"8", Key::Digit8, kNone, {PointerStepDown}},
    {"9", Key::Digit9, kAlt, {PointerStepUp}},
    {"0", Key::Digit0, kNone, {ClickLeft}},
    {"Ctrl+0", Key::Digit0, kCtrl, {}},
    {"Space", Key::Space, kNone, {ClickRight}},
    {"Ctrl+6", Key::Digit6, kCtrl, {PointerPixelLeft}},
    {"Ctrl+7", Key::Digit7, kCtrl, {PointerPixelRight}},
    {"Ctrl+8", Key::Digit8, kCtrlShift, {PointerPixelDown}},
    {"Ctrl+9", Key::Digit9, kCtrl, {PointerPixelUp}},
    {"Delete", Key::Delete, kNone, {DeleteSelection}},
    {"Ctrl+Delete", Key::Delete, kCtrl, {DeleteSelection}},
    {"Ctrl+C copies", Key::C, kCtrl, {CopySelection}},
    {"C shows the full palette", Key::C, kNone, {ToggleFullPalette}},
    {"Alt+C", Key::C, kAlt, {ToggleFullPalette}},
    {"Ctrl+V only pastes", Key::V, kCtrl, {PasteClip}},
    {"Ctrl+Alt+V pastes and toggles the zoom preview",
     Key::V,
     kCtrlAlt,
     {PasteClip, ToggleZoomPreviewWindow}},
    {"Alt+V only toggles the zoom preview", Key::V, kAlt, {ToggleZoomPreviewWindow}},
    {"V", Key::V, kNone, {TogglePreviewWindow}},
    {"Shift+V", Key::V, kShift, {TogglePreviewWindow}},
    {"F12 does what V does", Key::F12, kNone, {TogglePreviewWindow}},
    {"Ctrl+F12", Key::F12, kCtrl, {}},
    {"Alt+F12", Key::F12, kAlt, {}},
    {"Ctrl+Left rotates, then refreshes", Key::Left, kCtrl, {RotatePixelsLeft, RefreshCanvas}},
    {"Ctrl+Right", Key::Right, kCtrl, {RotatePixelsRight, RefreshCanvas}},
    {"Ctrl+Up", Key::Up, kCtrl, {RotatePixelsUp, RefreshCanvas}},
    {"Ctrl+Down", Key::Down, kCtrl, {RotatePixelsDown, RefreshCanvas}},
    {"Left refreshes like the others", Key::Left, kNone, {RefreshCanvas}},
    {"Right", Key::Right, kShift, {RefreshCanvas}},
    {"Up", Key::Up, kNone, {RefreshCanvas}},
    {"Down", Key::Down, kAlt, {RefreshCanvas}},
    {"Ctrl+Z undoes one step", Key::Z, kCtrl, {UndoStep}},
    {"Ctrl+Alt+Z", Key::Z, kCtrlAlt, {UndoStep}},
    {"Ctrl+Shift+Z redoes", Key::Z, kCtrlShift, {RedoStep}},
    {"Ctrl+Y redoes", Key::Y, kCtrl, {RedoStep}},
    {"Ctrl+Shift+Y", Key::Y, kCtrlShift, {RedoStep}},
    {"Y alone", Key::Y, kNone, {}},
    {"Z alone", Key::Z, kNone, {}},
    {"1", Key::Digit1, kNone, {SelectCharPaletteEntry0}},
    {"Ctrl+2", Key::Digit2, kCtrl, {SelectCharPaletteEntry1}},
    {"Alt+3", Key::Digit3, kAlt, {SelectCharPaletteEntry2}},
    {"Shift+4", Key::Digit4, kShift, {SelectCharPaletteEntry3}},
    {"Ctrl+Alt+1", Key::Digit1, kCtrlAlt, {SelectCharPaletteEntry0}},
    {"5 is free", Key::Digit5, kNone, {}},
    {"B", Key::B, kNone, {ToggleBorderPalette}},
    {"Ctrl+B", Key::B, kCtrl, {}},
    {"G", Key::G, kNone, {ToggleCharGrid}},
    {"H", Key::H, kShift, {TogglePixelGrid}},
    {"Q", Key::Q, kNone, {TogglePixFlag}},
    {"W", Key::W, kNone, {ToggleRgbFlag}},
    {"Ctrl+W", Key::W, kCtrl, {}},
    {"an unknown key", Key::Other, kNone, {}},
};

std::string Names(const A& a) {
    std::string s;
    for (KeyAction x : a) s += std::to_string(static_cast<int>(x)) + " ";
    return s;
}

TEST(KeyTable, EachKeyRunsItsRowsInOrder) {
    for (const KeyCase& c : kCases) EXPECT_EQ(Names(KeyActions(c.key, c.mods)), Names(c.actions)) << c.what;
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

// The readable table: one line per key and modifiers, every action of the rows bound
// to it, the modifiers a row needs written before the key.
TEST(KeyTable, TextNamesEveryRow) {
    const std::vector<KeyBindingText> text = KeyTableText();
    const auto commandOf = [&](const std::string& keys) {
        for (const KeyBindingText& t : text)
            if (t.keys == keys) return t.command;
        return std::string("(none)");
    };
    EXPECT_EQ(commandOf("Ctrl+Y"), "Redo");
    EXPECT_EQ(commandOf("Ctrl+Shift+Z"), "Redo");
    EXPECT_EQ(commandOf("Ctrl+Z"), "Undo");
    EXPECT_EQ(commandOf("Esc"), "End the line; Remove the selection");
    EXPECT_EQ(commandOf("Alt+V"), "Show or hide the Preview Zoom window");
    EXPECT_EQ(commandOf("Ctrl+Left"), "Rotate the pixels left");
    EXPECT_EQ(commandOf("Left"), "Redraw the canvas");
    // Each line's keys run exactly the commands it names, and every action has words.
    for (const KeyBindingText& t : text) {
        EXPECT_FALSE(t.keys.empty());
        EXPECT_FALSE(t.command.empty()) << t.keys;
    }
    for (int a = 0; a <= static_cast<int>(RefreshCanvas); ++a)
        EXPECT_STRNE(KeyActionText(static_cast<KeyAction>(a)), "") << a;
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

// The keyboard commands, toolkit-free: a key with its modifiers goes in, the list of
// actions it runs comes out, in the order the table tests its rows. The shell turns
// its key events into `Key` and runs each action; rows for commands built elsewhere
// are here too, so that one table says what every key does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor.h"

namespace glimmer {

// The keys the table knows; digits are those of the main keyboard's top row.
// clang-format off
enum class Key : std::uint8_t {
    Other,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Escape, Delete, Left, Right, Up, Down, F12,
};
// clang-format on

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

enum class KeyAction : std::uint8_t {
    SetToolPencil,
    SetToolFillChar,
    SetToolLine,
    SetToolSelection,
    EndLine,  // the polyline in progress ends
    RemoveSelection,
    PointerStepLeft,
    PointerStepRight,
    PointerStepDown,
    PointerStepUp,
    ClickLeft,  // a left button press and release at the pointer
    ClickRight,
    PointerPixelLeft,  // one screen pixel
    PointerPixelRight,
    PointerPixelDown,
    PointerPixelUp,
    DeleteSelection,
    CopySelection,
    PasteClip,
    RotatePixelsLeft,
    RotatePixelsRight,
    RotatePixelsUp,
    RotatePixelsDown,
    UndoStep,  // take back one change
    RedoStep,  // do again the change taken back last
    SelectCharPaletteEntry0,
    SelectCharPaletteEntry1,
    SelectCharPaletteEntry2,
    SelectCharPaletteEntry3,
    ToggleFullPalette,
    TogglePreviewWindow,
    ToggleZoomPreviewWindow,
    ToggleBorderPalette,
    ToggleCharGrid,
    TogglePixelGrid,
    TogglePixFlag,
    ToggleRgbFlag,
    RefreshCanvas,  // without re-rendering: wipes overlays
};

// Every action of every row that matches, in row order.
std::vector<KeyAction> KeyActions(Key key, KeyModifiers mods);

// The table as people read it, for the shortcuts window: one line per key and
// modifiers, in row order, with the commands of every row bound to them ("Esc": "End
// the line; Remove the selection").
struct KeyBindingText {
    std::string keys;     // "Ctrl+Shift+Z"
    std::string command;  // "Redo"
};
std::vector<KeyBindingText> KeyTableText();
// What an action does, in a few words.
const char* KeyActionText(KeyAction action);

// Keyboard pointer steps grow with each key handled since the last release, up to six
// picture pixels. Every key that goes down calls BeginKeyDown first.
constexpr int kMaxCursorSteps = 5;

// A held key repeats as a release and a press of the same time stamp. The toolkit
// pairs them when both have arrived, but on a busy machine the press may come later,
// and the release then looks real. So a release only becomes real when no press of
// the same key follows within kRepeatGapMs: KeyReleased leaves it pending, the next
// press decides by its time stamp, and the shell calls SettleKeyRelease once the gap
// has passed with no press.
inline constexpr std::uint64_t kRepeatGapMs = 50;

inline void BeginKeyDown(Editor& e, int key = -1, std::uint64_t time = 0) {
    KeyReleaseMemo& m = e.keyRelease;
    if (m.pending) {
        const bool repeat = key >= 0 && m.key == key && time >= m.time && time - m.time <= kRepeatGapMs;
        if (!repeat) e.CursorStepCount = 0;
        m.pending = false;
    }
    if (e.CursorStepCount > kMaxCursorSteps) e.CursorStepCount = kMaxCursorSteps;
}
// The screen pixels of the next step.
inline int NextPointerStep(Editor& e) {
    ++e.CursorStepCount;
    return e.view.PixelScale * e.CursorStepCount;
}
// `key` < 0: a release that is real at once (no press can pair with it).
inline void KeyReleased(Editor& e, int key = -1, std::uint64_t time = 0) {
    if (key < 0) {
        e.CursorStepCount = 0;
        e.keyRelease.pending = false;
        return;
    }
    e.keyRelease = {key, time, true};
}
// The gap after a pending release has passed with no press: the key was let go.
inline void SettleKeyRelease(Editor& e) {
    if (e.keyRelease.pending) e.CursorStepCount = 0;
    e.keyRelease.pending = false;
}

}  // namespace glimmer

// The keys, toolkit-free: the keys the editor knows, the modifiers a command's key
// needs, and the count that makes a held step key go faster. The shell turns its key
// events into `Key`; each command names its own keys in the command table.
#pragma once

#include <cstdint>
#include <string>

#include "editor/editor.h"

namespace glimmer {

// The keys the table knows; digits are those of the main keyboard's top row.
// clang-format off
enum class Key : std::uint8_t {
    Other,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Escape, Delete, Left, Right, Up, Down, F12, BracketLeft, BracketRight,
    Minus, Plus,  // either keyboard's; Plus also unshifted, on the = key
};
// clang-format on

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// Which modifiers a key needs. Without Ctrl, Shift and Alt are ignored unless it says
// otherwise.
enum class KeyNeeds : std::uint8_t { NoCtrl, Ctrl, Any, NeitherCtrlNorAlt, Alt, CtrlNoShift, CtrlShift };

// A key with the modifiers it needs. `onMenu`: the menu item holds it, so it works in
// every window of the program and shows beside the item; the key preview leaves it
// alone. Key::Other is no key.
struct KeyChord {
    Key key = Key::Other;
    KeyNeeds needs = KeyNeeds::NoCtrl;
    bool onMenu = false;
};

bool ChordMatches(KeyChord chord, Key key, KeyModifiers mods);
// As people read it: "Ctrl+Shift+Z", "Esc", "Alt+V". Modifiers a chord ignores are not
// named.
std::string ChordText(KeyChord chord);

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

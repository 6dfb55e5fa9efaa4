// The keyboard commands, toolkit-free: a key with its modifiers goes in, the list of
// actions it runs comes out, in the order the table tests its rows. The shell turns
// its key events into `Key` and runs each action; rows for commands built elsewhere
// are here too, so that one table says what every key does.
#pragma once

#include <cstdint>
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
    SetToolSelection,
    EndLine,  // LineStarted := false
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
    UndoSwap,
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

// Keyboard pointer steps grow with each key handled since the last release, up to six
// picture pixels. Every key that goes down calls BeginKeyDown first.
constexpr int kMaxCursorSteps = 5;
inline void BeginKeyDown(Editor& e) {
    if (e.CursorStepCount > kMaxCursorSteps) e.CursorStepCount = kMaxCursorSteps;
}
// The screen pixels of the next step.
inline int NextPointerStep(Editor& e) {
    ++e.CursorStepCount;
    return e.view.PixelScale * e.CursorStepCount;
}
inline void KeyReleased(Editor& e) {
    e.CursorStepCount = 0;
}

}  // namespace glimmer

#include "editor/key_table.h"

namespace glimmer {

namespace {

enum class Need : std::uint8_t { NoCtrl, Ctrl, Any, NeitherCtrlNorAlt, Alt, CtrlNoShift, CtrlShift };

struct Row {
    Key key;
    Need need;
    KeyAction action;
};

using enum KeyAction;

// Tested top to bottom; every matching row runs. Without Ctrl, Shift and Alt are
// ignored unless the row says otherwise. L chooses the Line tool, as its hint says.
constexpr Row kRows[] = {
    {Key::P, Need::NoCtrl, SetToolPencil},
    {Key::N, Need::NoCtrl, SetToolFillChar},
    {Key::S, Need::NoCtrl, SetToolSelection},
    {Key::L, Need::NoCtrl, SetToolLine},
    {Key::Escape, Need::Any, EndLine},
    {Key::Escape, Need::Any, RemoveSelection},
    {Key::D, Need::Ctrl, RemoveSelection},
    {Key::Digit6, Need::NoCtrl, PointerStepLeft},
    {Key::Digit7, Need::NoCtrl, PointerStepRight},
    {Key::Digit8, Need::NoCtrl, PointerStepDown},
    {Key::Digit9, Need::NoCtrl, PointerStepUp},
    {Key::Digit0, Need::NoCtrl, ClickLeft},
    {Key::Space, Need::NoCtrl, ClickRight},
    {Key::Digit6, Need::Ctrl, PointerPixelLeft},
    {Key::Digit7, Need::Ctrl, PointerPixelRight},
    {Key::Digit8, Need::Ctrl, PointerPixelDown},
    {Key::Digit9, Need::Ctrl, PointerPixelUp},
    {Key::Delete, Need::Any, DeleteSelection},
    {Key::C, Need::Ctrl, CopySelection},
    {Key::V, Need::Ctrl, PasteClip},
    {Key::Left, Need::Ctrl, RotatePixelsLeft},
    {Key::Right, Need::Ctrl, RotatePixelsRight},
    {Key::Up, Need::Ctrl, RotatePixelsUp},
    {Key::Down, Need::Ctrl, RotatePixelsDown},
    {Key::Z, Need::CtrlNoShift, UndoStep},
    {Key::Z, Need::CtrlShift, RedoStep},
    {Key::Y, Need::Ctrl, RedoStep},
    {Key::Digit1, Need::Any, SelectCharPaletteEntry0},
    {Key::Digit2, Need::Any, SelectCharPaletteEntry1},
    {Key::Digit3, Need::Any, SelectCharPaletteEntry2},
    {Key::Digit4, Need::Any, SelectCharPaletteEntry3},
    {Key::C, Need::NoCtrl, ToggleFullPalette},
    {Key::V, Need::NeitherCtrlNorAlt, TogglePreviewWindow},
    {Key::F12, Need::NeitherCtrlNorAlt, TogglePreviewWindow},
    {Key::V, Need::Alt, ToggleZoomPreviewWindow},
    {Key::B, Need::NoCtrl, ToggleBorderPalette},
    {Key::G, Need::NoCtrl, ToggleCharGrid},
    {Key::H, Need::NoCtrl, TogglePixelGrid},
    {Key::Q, Need::NoCtrl, TogglePixFlag},
    {Key::W, Need::NoCtrl, ToggleRgbFlag},
    // All four arrows wipe what an overlay left on the canvas, Left included.
    {Key::Left, Need::Any, RefreshCanvas},
    {Key::Right, Need::Any, RefreshCanvas},
    {Key::Up, Need::Any, RefreshCanvas},
    {Key::Down, Need::Any, RefreshCanvas},
};

constexpr bool Matches(Need need, KeyModifiers m) {
    switch (need) {
        case Need::NoCtrl:
            return !m.ctrl;
        case Need::Ctrl:
            return m.ctrl;
        case Need::Any:
            return true;
        case Need::NeitherCtrlNorAlt:
            return !m.ctrl && !m.alt;
        case Need::Alt:
            return m.alt;
        case Need::CtrlNoShift:
            return m.ctrl && !m.shift;
        case Need::CtrlShift:
            return m.ctrl && m.shift;
    }
    return false;
}

}  // namespace

std::vector<KeyAction> KeyActions(Key key, KeyModifiers mods) {
    std::vector<KeyAction> out;
    for (const Row& row : kRows) {
        if (row.key == key && Matches(row.need, mods)) out.push_back(row.action);
    }
    return out;
}

}  // namespace glimmer

#include "editor/key_table.h"

#include <algorithm>
#include <iterator>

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

const char* KeyName(Key key) {
    static constexpr const char* kNames[] = {
        "",  "A", "B", "C", "D", "E", "F", "G",     "H",   "I",      "J",    "K",     "L",  "M",    "N",
        "O", "P", "Q", "R", "S", "T", "U", "V",     "W",   "X",      "Y",    "Z",     "0",  "1",    "2",
        "3", "4", "5", "6", "7", "8", "9", "Space", "Esc", "Delete", "Left", "Right", "Up", "Down", "F12",
    };
    static_assert(std::size(kNames) == static_cast<std::size_t>(Key::F12) + 1, "a name for every key");
    return kNames[static_cast<std::size_t>(key)];
}

// The modifiers a row needs, as they are written before the key. Rows that ignore a
// modifier name none.
const char* ModifierText(Need need) {
    switch (need) {
        case Need::Ctrl:
        case Need::CtrlNoShift:
            return "Ctrl+";
        case Need::CtrlShift:
            return "Ctrl+Shift+";
        case Need::Alt:
            return "Alt+";
        case Need::NoCtrl:
        case Need::Any:
        case Need::NeitherCtrlNorAlt:
            break;
    }
    return "";
}

}  // namespace

const char* KeyActionText(KeyAction action) {
    switch (action) {
        case SetToolPencil:
            return "Pencil tool";
        case SetToolFillChar:
            return "Fill Char tool";
        case SetToolLine:
            return "Line tool";
        case SetToolSelection:
            return "Selection tool";
        case EndLine:
            return "End the line";
        case RemoveSelection:
            return "Remove the selection";
        case PointerStepLeft:
            return "Step the pointer left (faster while held)";
        case PointerStepRight:
            return "Step the pointer right (faster while held)";
        case PointerStepDown:
            return "Step the pointer down (faster while held)";
        case PointerStepUp:
            return "Step the pointer up (faster while held)";
        case ClickLeft:
            return "Left click at the pointer";
        case ClickRight:
            return "Right click at the pointer (pick the cell's colours)";
        case PointerPixelLeft:
            return "Move the pointer one screen pixel left";
        case PointerPixelRight:
            return "Move the pointer one screen pixel right";
        case PointerPixelDown:
            return "Move the pointer one screen pixel down";
        case PointerPixelUp:
            return "Move the pointer one screen pixel up";
        case DeleteSelection:
            return "Delete the selection";
        case CopySelection:
            return "Copy the selection";
        case PasteClip:
            return "Paste at the pointer";
        case RotatePixelsLeft:
            return "Rotate the pixels left";
        case RotatePixelsRight:
            return "Rotate the pixels right";
        case RotatePixelsUp:
            return "Rotate the pixels up";
        case RotatePixelsDown:
            return "Rotate the pixels down";
        case UndoStep:
            return "Undo";
        case RedoStep:
            return "Redo";
        case SelectCharPaletteEntry0:
            return "Paint with char palette entry 0 (PAP0 + PAP1)";
        case SelectCharPaletteEntry1:
            return "Paint with char palette entry 1 (PAP0 + INK1)";
        case SelectCharPaletteEntry2:
            return "Paint with char palette entry 2 (INK0 + PAP1)";
        case SelectCharPaletteEntry3:
            return "Paint with char palette entry 3 (INK0 + INK1)";
        case ToggleFullPalette:
            return "Show or hide the Full Palette window";
        case TogglePreviewWindow:
            return "Show or hide the Preview window";
        case ToggleZoomPreviewWindow:
            return "Show or hide the Preview Zoom window";
        case ToggleBorderPalette:
            return "Show or hide the Border Palette window";
        case ToggleCharGrid:
            return "Char grid on or off";
        case TogglePixelGrid:
            return "Pixel grid on or off";
        case TogglePixFlag:
            return "PIX on or off (painting writes pixels)";
        case ToggleRgbFlag:
            return "RGB on or off (painting writes colours)";
        case RefreshCanvas:
            return "Redraw the canvas";
    }
    return "";
}

std::vector<KeyBindingText> KeyTableText() {
    std::vector<KeyBindingText> out;
    for (const Row& row : kRows) {
        const std::string keys = std::string(ModifierText(row.need)) + KeyName(row.key);
        const std::string command = KeyActionText(row.action);
        auto same =
            std::find_if(out.begin(), out.end(), [&](const KeyBindingText& t) { return t.keys == keys; });
        if (same == out.end()) {
            out.push_back({keys, command});
        } else if (same->command.find(command) == std::string::npos) {
            same->command += "; " + command;
        }
    }
    return out;
}

std::vector<KeyAction> KeyActions(Key key, KeyModifiers mods) {
    std::vector<KeyAction> out;
    for (const Row& row : kRows) {
        if (row.key == key && Matches(row.need, mods)) out.push_back(row.action);
    }
    return out;
}

}  // namespace glimmer

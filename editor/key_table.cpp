/*
 * Decides whether a pressed key with its modifiers satisfies a command's chord, and spells a chord
 * as text. Both halves read the same KeyNeeds value, one as a test on the modifier flags, the
 * other as a prefix to the key's name. No state is kept, so calls may come in any order.
 */
#include "editor/key_table.h"

#include <iterator>

namespace glimmer {

namespace {

// Needs can overlap: with Ctrl and Shift held, both Ctrl and CtrlShift are met, so two chords on
// one key can match at once.
constexpr bool Matches(KeyNeeds need, KeyModifiers m) {
    switch (need) {
        case KeyNeeds::NoCtrl:
            return !m.ctrl;
        case KeyNeeds::Ctrl:
            return m.ctrl;
        case KeyNeeds::Any:
            return true;
        case KeyNeeds::NeitherCtrlNorAlt:
            return !m.ctrl && !m.alt;
        case KeyNeeds::Alt:
            return m.alt;
        case KeyNeeds::CtrlNoShift:
            return m.ctrl && !m.shift;
        case KeyNeeds::CtrlShift:
            return m.ctrl && m.shift;
    }
    return false;
}

const char* KeyName(Key key) {
    // Minus and Plus follow BracketRight in the enum, past the table's end, so they must return
    // before the lookup.
    if (key == Key::Minus) return "Minus";
    if (key == Key::Plus) return "Plus";
    static constexpr const char* kNames[] = {
        "",  "A",     "B",   "C",      "D",    "E",     "F",  "G",    "H",   "I", "J", "K",
        "L", "M",     "N",   "O",      "P",    "Q",     "R",  "S",    "T",   "U", "V", "W",
        "X", "Y",     "Z",   "0",      "1",    "2",     "3",  "4",    "5",   "6", "7", "8",
        "9", "Space", "Esc", "Delete", "Left", "Right", "Up", "Down", "F12", "[", "]",
    };
    // This checks the number of names, not their order, which must follow the enum.
    static_assert(std::size(kNames) == static_cast<std::size_t>(Key::BracketRight) + 1,
                  "a name for every key");
    return kNames[static_cast<std::size_t>(key)];
}

// The modifiers a row needs, as they are written before the key. Rows that ignore a
// modifier name none.
const char* ModifierText(KeyNeeds need) {
    switch (need) {
        case KeyNeeds::Ctrl:
        case KeyNeeds::CtrlNoShift:
            return "Ctrl+";
        case KeyNeeds::CtrlShift:
            return "Ctrl+Shift+";
        case KeyNeeds::Alt:
            return "Alt+";
        case KeyNeeds::NoCtrl:
        case KeyNeeds::Any:
        case KeyNeeds::NeitherCtrlNorAlt:
            break;
    }
    return "";
}

}  // namespace

bool ChordMatches(KeyChord chord, Key key, KeyModifiers mods) {
    // Without the first test, an unknown key reported as Key::Other could match a chord that has
    // no key.
    return chord.key != Key::Other && chord.key == key && Matches(chord.needs, mods);
}

std::string ChordText(KeyChord chord) {
    return std::string(ModifierText(chord.needs)) + KeyName(chord.key);
}

}  // namespace glimmer

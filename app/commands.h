// The command table: one row per command, with its id, its place in the menus, its
// caption, its keys, its hint, when it is offered and the function that runs it. The
// menus, the tool bar, the key preview and Help > Keyboard shortcuts are all made from
// it, so a new command is one row and one function.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/key_table.h"

namespace glimmer {

class MainWindow;
struct Editor;

// Where a row sits in the main menu. A Menu, Submenu or Separator row only shapes the
// menus; an Item row is a command with a menu item; a None row is a command reached by
// its tool-bar button or its keys only.
enum class MenuPlace : std::uint8_t { None, Menu, Submenu, Item, Separator };

struct Command {
    MenuPlace place;
    int depth;       // 0: on the menu bar, 1: in a menu, 2: in a submenu
    const char* id;  // the object name of its menu item or tool-bar button
    const char* caption;
    std::array<KeyChord, 2> keys;
    const char* hint;  // what it does, in a few words; empty: the caption says it
    // Whether it is offered now; null: always. The menus ask again whenever the undo
    // history moves, which is all that Undo and Redo depend on.
    bool (*enabled)(const Editor&);
    void (*run)(MainWindow&);
    // For a menu item that is a choice: whether it is chosen now; null: not a choice.
    bool (*checked)(const Editor&) = nullptr;
};

// A command that is not offered does not run, whether by its menu item, its button,
// its keys or its id.
inline bool Offered(const Command& c, const Editor& e) {
    return c.run && (!c.enabled || c.enabled(e));
}

// Every row, in the order of the menus; the rows of one key run in this order.
std::span<const Command> Commands();
const Command* FindCommand(std::string_view id);
// Every command one of whose keys, handled by the key preview, matches, in row order.
std::vector<const Command*> CommandsForKey(Key key, KeyModifiers mods);

// The keys as people read them, for the shortcuts window: one line per key and
// modifiers, in row order, with the commands bound to it ("Esc": "End the line; Remove
// the selection").
struct KeyBindingText {
    std::string keys;     // "Ctrl+Shift+Z"
    std::string command;  // "Redo"
};
std::vector<KeyBindingText> KeyTableText();

}  // namespace glimmer

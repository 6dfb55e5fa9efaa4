// The modifier combinations the key tests press, by name.
#pragma once

#include "editor/key_table.h"

namespace glimmer::test {

inline constexpr KeyModifiers kNone{};
inline constexpr KeyModifiers kCtrl{.ctrl = true};
inline constexpr KeyModifiers kAlt{.alt = true};
inline constexpr KeyModifiers kShift{.shift = true};
inline constexpr KeyModifiers kCtrlAlt{.ctrl = true, .alt = true};
inline constexpr KeyModifiers kCtrlShift{.ctrl = true, .shift = true};
inline constexpr KeyModifiers kAll{.ctrl = true, .alt = true, .shift = true};

}  // namespace glimmer::test

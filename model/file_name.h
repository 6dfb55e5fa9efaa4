// The extension of a file name, as every file kind is told apart by it.
#pragma once

#include <string>

namespace glimmer {

// ".mgs" of "/x/Pic.MGS": from the last dot of the last path element, in lower case;
// empty when there is none.
inline std::string LowerExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    for (char& ch : ext)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return ext;
}

}  // namespace glimmer

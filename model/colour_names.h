// The ZX colours by name, as people say them: "black", "blue" .. "white", and
// "bright red" for a BRIGHT one.
#pragma once

#include <string>

#include "model/zx_colors.h"

namespace glimmer {

inline std::string ZxColourName(unsigned c) {
    static constexpr const char* kCodeNames[8] = {"black", "blue", "red",    "magenta",
                                                  "green", "cyan", "yellow", "white"};
    if (c >= static_cast<unsigned>(kZxColourCount)) return "no colour";
    const auto colour = static_cast<ZxColor>(c);
    const std::string name = kCodeNames[ZxCodeOf(colour)];
    return IsBright(colour) ? "bright " + name : name;
}

// What the eye sees of Screen-0 colour a shown with Screen-1 colour b: "bright red + blue".
inline std::string MixName(unsigned a, unsigned b) {
    return ZxColourName(a) + " + " + ZxColourName(b);
}

}  // namespace glimmer

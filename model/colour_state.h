// The four current ZX colours and the char palette entry that paints.
#pragma once

#include "model/zx_colors.h"

namespace glimmer {

struct ColourState {
    ZxColor Pap0 = 0;  // Screen-0 colour of pixel bit 0
    ZxColor Ink0 = 0;  // Screen-0 colour of pixel bit 1
    ZxColor Pap1 = 0;
    ZxColor Ink1 = 0;
    int CurrentColorIndex = 0;  // 2 * Screen0Choice + Screen1Choice
    std::uint8_t Screen0Choice = 0;
    std::uint8_t Screen1Choice = 0;
};

// Entry k of the char palette: Screen-0 bit k div 2, Screen-1 bit k mod 2.
constexpr Rgb CharPaletteColour(const ColourState& s, int k) {
    const ZxColor a = (k & 2) ? s.Ink0 : s.Pap0;
    const ZxColor b = (k & 1) ? s.Ink1 : s.Pap1;
    return MixTable.At(a, b);
}

}  // namespace glimmer

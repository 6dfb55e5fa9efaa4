// The order of a ZX screen's pixel lines in memory, shared by every file and program
// that holds a screen as the Spectrum does.
#pragma once

namespace glimmer {

// Where pixel line y starts: the bits of y reordered as y7 y6 y2 y1 y0 y5 y4 y3.
constexpr int ZxLineOffset(int y) {
    return 2048 * (y / 64) + 256 * (y % 8) + 32 * ((y / 8) % 8);
}

}  // namespace glimmer

// Small pictures with known cells, made inside the tests.
#pragma once

#include <string>

#include "editor/editor.h"

namespace glimmer::test {

// Colour one pair of both screens and set pixel bits (b0 on Screen 0, b1 on Screen 1).
void SetPair(Picture& p, int screen, int c, int y, ZxColor paper, ZxColor ink);
void SetPixelBits(Picture& p, int x, int y, int b0, int b1);

// A picture where every byte of every plane differs, for round trips.
Picture PatternedPicture(int charHeight);

// The planes the last undo step began from: undone, read, and redone again.
Planes BeforeLastUndoStep(Editor& e);

// "RRGGBB" of a colour, for readable failures.
std::string Hex(Rgb c);

}  // namespace glimmer::test

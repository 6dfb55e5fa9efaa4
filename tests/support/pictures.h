// Small pictures with known cells, made inside the tests, on the model alone: the
// tests of every level may use them.
#pragma once

#include <string>

#include "model/picture.h"

namespace glimmer::test {

// Colour one pair of both screens and set pixel bits (b0 on Screen 0, b1 on Screen 1).
void SetPair(Picture& p, int screen, int c, int y, ZxColor paper, ZxColor ink);
void SetPixelBits(Picture& p, int x, int y, int b0, int b1);

// A picture where every byte of every plane differs, for round trips.
Picture PatternedPicture(int charHeight);

// "RRGGBB" of a colour, for readable failures.
std::string Hex(Rgb c);

}  // namespace glimmer::test

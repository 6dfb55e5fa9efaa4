// A known gigascreen picture for the viewer's tests: random colours in all 32 byte
// columns, and every cell line has another paper and ink than the line above it in
// its char row, so an attribute written a line too early or too late shows; both
// colours show in every cell line.
#pragma once

#include "model/picture.h"

namespace glimmer::test {

// Cells follow the char height (in 8x1 pictures the outer columns keep 8x8 cells).
Picture ZxTestPicture(int charHeight);

}  // namespace glimmer::test

// A known gigascreen picture for the viewer's tests: every cell line of the middle
// columns has another paper and ink than the line above it, so an attribute written a
// line too early or too late shows; both colours show in every cell line.
#pragma once

#include "model/picture.h"

namespace glimmer::test {

// Cells follow the char height, the outer columns keep 8x8 cells whatever the height
// (as the viewer shows them).
Picture ZxTestPicture(int charHeight);

}  // namespace glimmer::test

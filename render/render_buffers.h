// The four images a full render fills.
#pragma once

#include <cstdint>

#include "render/image.h"

namespace glimmer {

struct RenderBuffers {
    Image Screen0Buffer{256, 192};  // Screen 0 alone, in its own ZX colours
    Image Screen1Buffer{256, 192};
    Image MixedBuffer2x{512, 384};  // the mixed picture at 2:1
    Image MixedBuffer{512, 384};    // the mixed picture at 1:1 in the top-left 256 x 192
    // Counts full renders, so that copies of these buffers know when they are behind.
    std::uint64_t generation = 0;
};

}  // namespace glimmer

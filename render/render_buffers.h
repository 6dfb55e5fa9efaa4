// The four images a full render fills.
#pragma once

#include <cstdint>

#include "model/mix_model.h"
#include "model/picture.h"
#include "render/image.h"

namespace glimmer {

struct RenderBuffers {
    Image Screen0Buffer{256, 192};  // Screen 0 alone, in its own ZX colours
    Image Screen1Buffer{256, 192};
    Image MixedBuffer2x{512, 384};  // the mixed picture at 2:1
    Image MixedBuffer{512, 384};    // the mixed picture at 1:1 in the top-left 256 x 192
    // Counts full renders, so that copies of these buffers know when they are behind.
    std::uint64_t generation = 0;
    // The planes and char height all four buffers show, kept by every full render, so
    // that a command that changed only a part of the planes can render only that part
    // when the rest is shown already. Painting redraws the mixed buffers alone, so
    // after it the next such command renders everything.
    Planes renderedPlanes{};
    int renderedCharHeight = 0;  // 0: nothing rendered yet
    // How the mixed buffers show a pixel's two colours; a change needs a full render.
    MixModel mixModel = MixModel::Table;
};

}  // namespace glimmer

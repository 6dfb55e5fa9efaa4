// The six pattern lines made at start-up: the marching-ants dash lines of the
// selection frame, and the dotted lines of the grids and the corrector's enlarged
// views. The preview's and the corrector's frames show the same patterns, laid over
// their images (render/image_frames.h).
#pragma once

#include "render/image.h"

namespace glimmer {

struct PatternLines {
    Image AntLineH;       // 4112 x 1, period 16: 0-7 white, 8-14 black, 15 white
    Image AntLineV;       // 1 x 3088, the same along y
    Image DotLineWhiteH;  // 4096 x 1: even x grey, odd x white
    Image DotLineBlackH;  // 4096 x 1: even x grey, odd x black
    Image DotLineWhiteV;  // 1 x 3072: even y grey, odd y white
    Image DotLineBlackV;  // 1 x 3072: even y grey, odd y black
};

PatternLines MakePatternLines();

}  // namespace glimmer

// PNG encoding of a core image, for the converter.
#pragma once

#include "formats/file_io.h"
#include "render/image.h"

namespace glimmer {

// 8-bit RGB, no alpha: every display colour kept exactly.
Bytes PngBytes(const Image& image);

}  // namespace glimmer

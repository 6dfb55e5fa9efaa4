// The PNG export: a core image encoded with libpng, indexed when it has few colours.
#pragma once

#include <string>

#include "formats/file_io.h"
#include "render/image.h"

namespace glimmer {

// Every display colour kept exactly: an 8-bit palette image when the image has at most
// 256 colours (a ZX picture always has), else 8-bit RGB. No alpha.
Bytes PngBytes(const Image& image);

// The image written to `path` in one piece: an existing file stays whole until the new
// one is complete.
void WritePngFile(const Image& image, const std::string& path);

}  // namespace glimmer

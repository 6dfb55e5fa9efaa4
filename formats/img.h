// The gigascreen image ".img": two ZX screen blocks back to back, 8x8 cells.
#pragma once

#include <string>

#include "formats/file_io.h"
#include "model/picture.h"

namespace glimmer {

constexpr int kImgSize = 13824;

// Each cell takes the attribute of its top line, whatever the char height.
Bytes ImgBytes(const Picture& picture);
void WriteImgFile(const Picture& picture, const std::string& path);

}  // namespace glimmer

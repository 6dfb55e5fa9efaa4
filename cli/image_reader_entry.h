// The one entry of the image reader module, and how the converter finds it.
#pragma once

#include <string>

#include "convert/source_image.h"

// 0 with the image in *out, or 1 with what is wrong in *problem (the file's name not
// included).
using GlimmerReadImageFile = int (*)(const char* path, glimmer::RgbImage* out, std::string* problem);
inline constexpr const char* kImageReaderEntry = "glimmer_read_image_file";
inline constexpr const char* kImageReaderModule = "libglimmer_image_reader.so";

namespace glimmer {

// The image, read by the module beside the converter (in the build) or in
// PREFIX/lib/glimmerdraw (installed); only those two places, found from the program's
// own path, are tried. Throws FileError naming the file.
RgbImage LoadImageFile(const std::string& path);

}  // namespace glimmer

// Which files are images of the PC world (PNG, JPEG, GIF, BMP, WebP, TIFF), by their
// extension, and the largest one read. Needs no toolkit, so the converter knows an
// image input before it loads the image reader.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include "model/file_name.h"

namespace glimmer {

// Larger images are refused before they are decoded.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 40LL * 1000 * 1000;

// The file extensions of the images the editor imports and the converter reads.
inline bool IsImageFileName(const std::string& path) {
    const std::string ext = LowerExtension(path);
    static const char* const kExtensions[] = {".png", ".jpg",  ".jpeg", ".gif",
                                              ".bmp", ".webp", ".tif",  ".tiff"};
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* e) { return ext == e; });
}

}  // namespace glimmer

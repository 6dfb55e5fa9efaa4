// Which files are images of the PC world (PNG, JPEG, GIF, BMP, WebP, TIFF), by their
// extension, and the largest one read. Needs no toolkit, so the converter knows an
// image input before it loads the image reader.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

namespace glimmer {

// Larger images are refused before they are decoded.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 40LL * 1000 * 1000;

// The file extensions of the images the editor imports and the converter reads.
inline bool IsImageFileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string ext = path.substr(dot);
    for (char& ch : ext)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    static const char* const kExtensions[] = {".png", ".jpg",  ".jpeg", ".gif",
                                              ".bmp", ".webp", ".tif",  ".tiff"};
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* e) { return ext == e; });
}

}  // namespace glimmer

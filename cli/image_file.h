// Images of the PC world (PNG, JPEG, GIF, BMP, WebP, TIFF) read by the toolkit's image
// reader into the converter's RGB image: one reader for the editor and the converter.
#pragma once

#include <string>

#include "convert/source_image.h"

class QImage;

namespace glimmer {

// Larger images are refused before they are decoded.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 40LL * 1000 * 1000;

// The file extensions of the images the editor imports and the converter reads.
bool IsImageFileName(const std::string& path);

// The whole image, transparent parts on black, turned as its EXIF orientation says.
// Throws FileError naming the file for one that is empty, truncated, not an image, has
// no pixels or is too large.
RgbImage ReadImageFile(const std::string& path);

// A decoded image (the clipboard's, say) the same way; `name` names it in messages.
RgbImage RgbImageOf(const QImage& image, const std::string& name);

}  // namespace glimmer

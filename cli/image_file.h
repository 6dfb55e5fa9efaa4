// Images of the PC world (PNG, JPEG, GIF, BMP, WebP, TIFF) read by the toolkit's image
// reader into the converter's RGB image: one reader for the editor and the converter.
#pragma once

#include <string>

#include "cli/image_kinds.h"
#include "convert/source_image.h"

class QImage;

namespace glimmer {

// The whole image, transparent parts on black, turned as its EXIF orientation says.
// Throws FileError naming the file for one that is empty, truncated, not an image, has
// no pixels or is too large.
RgbImage ReadImageFile(const std::string& path);

// A decoded image (the clipboard's, say) the same way; `name` names it in messages.
RgbImage RgbImageOf(const QImage& image, const std::string& name);

}  // namespace glimmer

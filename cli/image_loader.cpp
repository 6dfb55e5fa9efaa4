/*
 * Reads an image through the reader module's C entry, turning a nonzero status and its problem
 * text into a FileError that carries the path.
 */
#include "cli/image_reader_entry.h"
#include "cli/modules.h"
#include "formats/file_io.h"

namespace glimmer {

RgbImage LoadImageFile(const std::string& path) {
    const auto read = reinterpret_cast<GlimmerReadImageFile>(
        ModuleEntry(kImageReaderModule, kImageReaderEntry, path, "images cannot be read"));
    RgbImage image;
    std::string problem;
    if (read(path.c_str(), &image, &problem) != 0) throw FileError(path, problem);
    return image;
}

}  // namespace glimmer

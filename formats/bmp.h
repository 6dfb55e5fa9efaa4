// The BMP export: the mixed picture enlarged by a whole factor, optionally framed in
// the border colour, written as an uncompressed 24-bit bottom-up BMP.
#pragma once

#include <array>
#include <string>

#include "formats/file_io.h"
#include "model/picture.h"
#include "render/image.h"

namespace glimmer {

struct BmpSize {
    int width;  // the picture area
    int height;
    int borderX;  // on each side
    int borderY;
    const char* caption;
    int scale() const { return width / 256; }
    int imageWidth() const { return width + 2 * borderX; }
    int imageHeight() const { return height + 2 * borderY; }
};

// The nine sizes, in the order of the export panel's radio buttons.
constexpr int kBmpSizeCount = 9;
constexpr std::array<BmpSize, kBmpSizeCount> kBmpSizes = {{
    {256, 192, 0, 0, "256 x 192 without border"},
    {512, 384, 0, 0, "512 x 384 without border"},
    {768, 576, 0, 0, "768 x 576 without border"},
    {1024, 768, 0, 0, "1024 x 768 without border"},
    {1280, 960, 0, 0, "1280 x 960 without border"},
    {512, 384, 64, 48, "640 x 480 (512x384 with border)"},
    {768, 576, 16, 12, "800 x 600 (768x576 with border)"},
    {768, 576, 128, 96, "1024 x 768 (768x576 with border)"},
    {1024, 768, 128, 96, "1280 x 960 (1024x768 with border)"},
}};

// Size n (1..9): the top-left 256 x 192 of `source` repeated into s x s blocks inside
// a frame of `border`.
Image BuildBmpImage(const Image& source, Rgb border, int size);

// The BMP file of an image: 24 bits a pixel, rows bottom-up, each padded to 4 bytes.
Bytes BmpBytes(const Image& image);
void WriteBmpFile(const Image& image, const std::string& path);

}  // namespace glimmer

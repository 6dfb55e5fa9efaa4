// Small image files of the PC world written byte by byte, for the kinds and header
// variants the toolkit's writer does not make, and the toolkit's own for the others.
#pragma once

#include <QImage>
#include <cstdint>

#include "formats/file_io.h"

namespace glimmer::test {

// The colour every fixture gives the pixel at (x, y), on the 6 x 6 x 6 cube that
// palettes and lossless writers keep exactly.
QRgb FixtureColour(int x, int y);

enum class BmpHeader { Info, Core };  // the 40-byte Windows header, the 12-byte OS/2 one

// A bottom-up BMP of `bits` 24 (true colour) or 8 (a palette of the cube's colours).
Bytes BmpFile(int w, int h, int bits, BmpHeader header);

// A GIF of the image's colours rounded to the 6 x 6 x 6 cube, one frame at (0, 0) on a
// logical screen of screenW x screenH, written by hand: the toolkit reads GIF but does
// not write it.
Bytes GifOfImage(const QImage& image, int screenW, int screenH);

// A GIF of one frame of w x h at (0, 0) on a logical screen of screenW x screenH,
// whose pixels have FixtureColour.
Bytes GifFile(int screenW, int screenH, int w, int h);

// A 16-bit-per-channel RGBA PNG of one colour (each channel's 16-bit value), written
// with zlib: one colour keeps even tens of megapixels a small file.
Bytes Png16File(int w, int h, std::uint16_t r, std::uint16_t g, std::uint16_t b);

// A w x h image of FixtureColour saved by the toolkit as `format` ("PNG", "JPEG",
// "WEBP", "TIFF").
Bytes SavedImage(int w, int h, const char* format);

}  // namespace glimmer::test

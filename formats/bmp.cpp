/*
 * Frames the enlarged picture and lays out an image as BMP file bytes. WriteBmpFile takes an image
 * as it is, so a caller who wants a frame or enlargement runs BuildBmpImage first. The whole file
 * is built in memory before the writer gets it.
 */
#include "formats/bmp.h"

namespace glimmer {

Image BuildBmpImage(const Image& source, Rgb border, int size) {
    if (size < 1 || size > kBmpSizeCount) throw Error("BMP size " + std::to_string(size) + " is not 1..9");
    const BmpSize& s = kBmpSizes[static_cast<std::size_t>(size - 1)];
    // The image starts out in the border colour, and the stretch covers all but the frame. Size 7
    // is 768 + 2 * 16 = 800 wide, with the picture starting at 16, 12.
    Image image(s.imageWidth(), s.imageHeight(), border);
    image.stretch(source, {0, 0, kPictureWidth, kPictureHeight}, {s.borderX, s.borderY, s.width, s.height});
    return image;
}

namespace {

// Low byte first, whatever the machine's own order: 0x1234 is stored as 0x34, 0x12.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

}  // namespace

Bytes BmpBytes(const Image& image) {
    const std::size_t w = static_cast<std::size_t>(image.width());
    const std::size_t h = static_cast<std::size_t>(image.height());
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and takes 16.
    const std::size_t rowBytes = (3 * w + 3) / 4 * 4;
    const std::size_t headers = 14 + 40;
    // Zero filled, so the row padding and the header fields not set below are already 0.
    Bytes out(headers + rowBytes * h, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, static_cast<std::uint32_t>(headers));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<std::uint32_t>(w));
    Put32(out, 22, static_cast<std::uint32_t>(h));  // positive: bottom row first
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    Put32(out, 30, 0);  // no compression
    Put32(out, 34, static_cast<std::uint32_t>(rowBytes * h));
    Put32(out, 38, 2835);  // 72 dpi
    Put32(out, 42, 2835);
    for (std::size_t y = 0; y < h; ++y) {
        // The first row in the file is the image's last, as the positive height promises; each
        // pixel goes out as blue, green, red.
        const Rgb* src = image.row(static_cast<int>(h - 1 - y));
        std::uint8_t* dst = out.data() + headers + y * rowBytes;
        for (std::size_t x = 0; x < w; ++x) {
            dst[3 * x] = static_cast<std::uint8_t>(BlueOf(src[x]));
            dst[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(src[x]));
            dst[3 * x + 2] = static_cast<std::uint8_t>(RedOf(src[x]));
        }
    }
    return out;
}

void WriteBmpFile(const Image& image, const std::string& path) {
    WriteFileAtomically(path, BmpBytes(image));
}

}  // namespace glimmer

/*
 * Converts between the column-major planes of a Screen and the ZX memory order, and builds a
 * two-screen picture from ZX screen data. ReadZxScreen checks the size, cuts out the blocks and
 * passes each to StoreScreenBlock, which expands the attributes after StoreZxPixels has placed the
 * pixels.
 */
#include "formats/zx_screen.h"

namespace glimmer {

ZxPixelBlock ZxPixelsOf(const Screen& s) {
    ZxPixelBlock block{};
    for (int y = 0; y < kPictureHeight; ++y) {
        const int line = ZxLineOffset(y);
        // x counts byte columns, not pixels: the 32 bytes of a line are adjacent in the block but
        // 192 apart in the plane.
        for (int x = 0; x < kByteColumns; ++x) block[static_cast<std::size_t>(line + x)] = s.pixel(x, y);
    }
    return block;
}

void StoreZxPixels(Screen& s, std::span<const std::uint8_t, kZxPixelBytes> block) {
    for (int y = 0; y < kPictureHeight; ++y) {
        const int line = ZxLineOffset(y);
        for (int x = 0; x < kByteColumns; ++x) s.pixel(x, y) = block[static_cast<std::size_t>(line + x)];
    }
}

namespace {

// One screen from a block: pixels, and each attribute byte over its cell's eight lines.
void StoreScreenBlock(Screen& s, std::span<const std::uint8_t> block) {
    StoreZxPixels(s, block.first<kZxPixelBytes>());
    for (int r = 0; r < 24; ++r) {
        for (int c = 0; c < kByteColumns; ++c) {
            const AttrPair a = DecodeAttrByte(block[static_cast<std::size_t>(kZxPixelBytes + 32 * r + c)]);
            for (int y = 8 * r; y < 8 * r + 8; ++y) s.setPair(c, y, a.paper, a.ink);
        }
    }
}

}  // namespace

ReadPicture ReadZxScreen(std::span<const std::uint8_t> bytes, const std::string& path, bool withHeader,
                         ZxScreenKind kind) {
    const std::size_t start = withHeader ? kHobetaHeaderSize : 0;
    const std::size_t blocks = kind == ZxScreenKind::IMG ? 2 : 1;
    const char* what = kind == ZxScreenKind::IMG
                           ? (withHeader ? "a Hobeta gigascreen image" : "a gigascreen image")
                           : (withHeader ? "a Hobeta ZX screen" : "a ZX screen");
    // Has to precede the subspan calls, which require their range to lie inside the data. A Hobeta
    // IMG needs 17 + 2 * 6912 = 13841 bytes.
    RequireSize(path, bytes, start + blocks * kZxScreenBlockSize, what);
    const auto first = bytes.subspan(start, kZxScreenBlockSize);
    const auto second =
        kind == ZxScreenKind::IMG ? bytes.subspan(start + kZxScreenBlockSize, kZxScreenBlockSize) : first;
    ReadPicture read;
    StoreScreenBlock(read.planes.screen[0], first);
    StoreScreenBlock(read.planes.screen[1], second);
    read.CharHeight = 8;
    return read;
}

ReadPicture ReadZxScreenFile(const std::string& path, bool withHeader, ZxScreenKind kind) {
    const Bytes bytes = ReadWholeFile(path);
    return ReadZxScreen(bytes, path, withHeader, kind);
}

}  // namespace glimmer

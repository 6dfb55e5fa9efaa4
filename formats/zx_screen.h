// The ZX screen memory order, the ZX attribute byte, and the import of ZX screens
// (".scr", ".img" and their Hobeta forms).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "formats/file_io.h"
#include "model/picture.h"
#include "model/zx_screen_order.h"

namespace glimmer {

constexpr int kZxPixelBytes = 6144;
constexpr int kZxAttrBytes = 768;
constexpr int kZxScreenBlockSize = kZxPixelBytes + kZxAttrBytes;  // 6912
constexpr int kHobetaHeaderSize = 17;

// One ZX screen as the Spectrum holds it: pixels in ZX line order, then 24 rows of
// 32 attribute bytes.
using ZxScreenBlock = std::array<std::uint8_t, kZxScreenBlockSize>;
using ZxPixelBlock = std::array<std::uint8_t, kZxPixelBytes>;

struct AttrPair {
    ZxColor paper = 0;
    ZxColor ink = 0;
    friend constexpr bool operator==(const AttrPair&, const AttrPair&) = default;
};

// Paper and ink of a ZX attribute byte. One BRIGHT bit serves both; flash is ignored.
constexpr AttrPair DecodeAttrByte(std::uint8_t b) {
    const int bright = (b >> 6) & 1;
    const auto colour = [bright](int n) { return static_cast<ZxColor>(n == 0 ? 0 : 2 * n - 1 + bright); };
    return {colour((b >> 3) & 7), colour(b & 7)};
}

// The attribute byte of a plane entry (c, y): paper bits of the first colour, ink bits
// of the second.
inline std::uint8_t AttrByteAt(const Screen& s, int c, int y) {
    return AttrByte(s.paper(c, y), s.ink(c, y));
}

// A screen's pixel plane in ZX line order, and back.
ZxPixelBlock ZxPixelsOf(const Screen& s);
void StoreZxPixels(Screen& s, std::span<const std::uint8_t, kZxPixelBytes> block);

enum class ZxScreenKind { IMG, SCR };

// Both screens and the char height a reader found in a file: a picture of its own,
// before anything of the editor is changed.
using ReadPicture = Picture;

// The four variants: IMG two screen blocks, SCR one used for both; with the header,
// 17 bytes come first and are not looked at. Bytes after the body are ignored.
ReadPicture ReadZxScreen(std::span<const std::uint8_t> bytes, const std::string& path, bool withHeader,
                         ZxScreenKind kind);

// The same, read from the file at `path`.
ReadPicture ReadZxScreenFile(const std::string& path, bool withHeader, ZxScreenKind kind);

}  // namespace glimmer

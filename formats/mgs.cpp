/*
 * Converts between the in-memory picture and a short header, both screens' pixels, then both
 * screens' ink and paper pairs. Reading validates the whole input before building the result, so a
 * refused file yields an exception and no partial picture. Pairs are kept for every line and as
 * separate colour values, so nothing is sampled or packed into attribute bytes here. ReadMgsBytes
 * and MgsBytes must agree on the order of the bytes.
 */
#include "formats/mgs.h"

namespace glimmer {

namespace {

constexpr std::size_t kHeaderWithBorder = 7;
constexpr std::size_t kPixelsSize = 2 * kPixelPlaneSize;

}  // namespace

std::string WithDefaultExtension(const std::string& name, const std::string& ext) {
    // The match needs an ext of exactly 4 characters; any other length is always appended. With
    // ".mgs", "pic.mgs" stays, "pic.MGS" becomes "pic.MGS.mgs" and "pic" stays bare.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ext) != 0) return name + ext;
    return name;
}

ReadMgs ReadMgsBytes(std::span<const std::uint8_t> bytes, const std::string& path) {
    // Bytes 3 and 4 are read below, and byte 3 decides the full length to require, so five bytes
    // must exist first.
    RequireSize(path, bytes, 5, "an MGS picture");
    const bool hasBorder = bytes[3] != 0;
    // Without a border pair the pixels start at byte 5 instead of 7.
    const std::size_t header = hasBorder ? kHeaderWithBorder : kHeaderWithBorder - 2;
    RequireSize(path, bytes, hasBorder ? kMgsSize : kMgsSizeWithoutBorder, "an MGS picture");

    const int charHeight = bytes[4];
    if (!IsValidCharHeight(charHeight))
        throw FileError(path, "char height " + std::to_string(charHeight) + " is not 1, 2, 4 or 8");
    const auto pixels = bytes.subspan(header, kPixelsSize);
    const auto attrs = bytes.subspan(header + kPixelsSize, 2 * kAttrPlaneSize);
    for (std::size_t i = 0; i < attrs.size(); ++i) {
        if (attrs[i] < kZxColourCount) continue;
        const std::size_t line = (i % kAttrPlaneSize) / 64;
        throw FileError(path, "colour " + std::to_string(attrs[i]) + " of screen " +
                                  std::to_string(i / kAttrPlaneSize) + ", line " + std::to_string(line) +
                                  " is not a ZX colour 0..14");
    }

    ReadMgs read;
    read.picture.CharHeight = static_cast<std::uint8_t>(charHeight);
    // Both codes are taken as stored, with no masking or range check.
    if (hasBorder) read.border = BorderCodes{bytes[5], bytes[6]};
    // The file is line-major with ink before paper; the planes are column-major.
    for (int s = 0; s < 2; ++s) {
        Screen& scr = read.picture.planes.screen[static_cast<std::size_t>(s)];
        const auto pix = pixels.subspan(static_cast<std::size_t>(s) * kPixelPlaneSize, kPixelPlaneSize);
        const auto att = attrs.subspan(static_cast<std::size_t>(s) * kAttrPlaneSize, kAttrPlaneSize);
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int c = 0; c < kByteColumns; ++c) {
                scr.pixel(c, y) = pix[static_cast<std::size_t>(32 * y + c)];
                const std::size_t at = static_cast<std::size_t>(64 * y + 2 * c);
                scr.setPair(c, y, att[at + 1], att[at]);
            }
        }
    }
    return read;
}

Bytes MgsBytes(const Picture& picture, BorderCodes border) {
    Bytes out;
    out.reserve(kMgsSize);
    // The fourth byte is the border flag, always 1 here, so the output has the longer length, 7 +
    // 12288 + 24576 = 36871.
    out.insert(out.end(), {'M', 'G', 'S', 1, picture.CharHeight, border.first, border.second});
    for (int s = 0; s < 2; ++s)
        for (int y = 0; y < kPictureHeight; ++y)
            for (int c = 0; c < kByteColumns; ++c) out.push_back(picture.screen(s).pixel(c, y));
    // A second pass over the screens, since the reader expects all pixels ahead of the first pair.
    for (int s = 0; s < 2; ++s) {
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int c = 0; c < kByteColumns; ++c) {
                out.push_back(picture.screen(s).ink(c, y));
                out.push_back(picture.screen(s).paper(c, y));
            }
        }
    }
    return out;
}

ReadMgs ReadMgsFile(const std::string& path) {
    const Bytes bytes = ReadWholeFile(path);
    return ReadMgsBytes(bytes, path);
}

void WriteMgsFile(const Picture& picture, BorderCodes border, const std::string& path) {
    WriteFileAtomically(path, MgsBytes(picture, border));
}

}  // namespace glimmer

/*
 * Converts pictures to and from a header, two pixel blocks and attributes whose order depends on
 * the char height. Writing runs from the file functions through MgBytes, which joins the attribute
 * bytes MgScreenAttrBytes makes for each screen; reading checks signature, char height and length
 * in that order before it fills any plane. Char height 1 has a split layout of its own, and the
 * other heights share one loop. Both directions use SideColumn and the same block sizes, so a
 * layout change must be made on both sides.
 */
#include "formats/mg.h"

#include <algorithm>
#include <cstring>

namespace glimmer {

namespace {

constexpr std::size_t kCentreBlock = kMgCentreBlockSize;
constexpr std::size_t kSideBlock = kMgSideBlockSize;

// Byte j (0..15) of a side row stands for byte column j, or j + 16 past the first 8.
constexpr int SideColumn(int j) {
    // The side columns are 0..7 and 24..31: j = 7 gives 7 and j = 8 gives 24, skipping the 16
    // centre columns.
    return j < 8 ? j : j + 16;
}

}  // namespace

Bytes MgScreenAttrBytes(const Picture& picture, int screen) {
    const int h = picture.CharHeight;
    // This comes before MgScreenAttrSize, which divides by the height and would divide by zero for
    // 0.
    if (!IsValidCharHeight(h)) throw Error("char height " + std::to_string(h) + " has no MG layout");
    const Screen& scr = picture.screen(screen);
    Bytes out;
    out.reserve(static_cast<std::size_t>(MgScreenAttrSize(h)));
    if (h == 1) {
        for (int y = 0; y < kPictureHeight; ++y)
            for (int c = 8; c < 24; ++c) out.push_back(AttrByteAt(scr, c, y));
        for (int r = 0; r < 24; ++r)
            for (int j = 0; j < 16; ++j) out.push_back(AttrByteAt(scr, SideColumn(j), 8 * r));
    } else {
        for (int r = 0; r < kPictureHeight / h; ++r)
            for (int c = 0; c < kByteColumns; ++c) out.push_back(AttrByteAt(scr, c, h * r));
    }
    return out;
}

Bytes MgBytes(const Picture& picture, BorderCodes border) {
    const int h = picture.CharHeight;
    if (!IsValidCharHeight(h)) throw Error("char height " + std::to_string(h) + " has no MG layout");
    Bytes out(kMgHeaderSize, 0);
    out[0] = 'M';
    out[1] = 'G';
    out[2] = 'H';
    out[3] = 1;
    out[4] = static_cast<std::uint8_t>(h);
    out[5] = border.first;
    out[6] = border.second;
    out[255] = 0xFF;
    out.reserve(static_cast<std::size_t>(MgFileSize(h)));
    for (int s = 0; s < 2; ++s) {
        const ZxPixelBlock block = ZxPixelsOf(picture.screen(s));
        out.insert(out.end(), block.begin(), block.end());
    }
    // Both screens are encoded before either is appended, because the MG1 layout interleaves their
    // parts.
    const Bytes attrs[2] = {MgScreenAttrBytes(picture, 0), MgScreenAttrBytes(picture, 1)};
    if (h == 1) {
        // Both centre blocks come first, then both side blocks.
        const auto centreEnd = static_cast<std::ptrdiff_t>(kCentreBlock);
        // With 3072-byte centres and 384-byte sides, the centres start at file offsets 12544 and
        // 15616, the sides at 18688 and 19072, and the file ends at 19456.
        for (const Bytes& a : attrs) out.insert(out.end(), a.begin(), a.begin() + centreEnd);
        for (const Bytes& a : attrs) out.insert(out.end(), a.begin() + centreEnd, a.end());
    } else {
        for (const Bytes& a : attrs) out.insert(out.end(), a.begin(), a.end());
    }
    return out;
}

void WriteMgFile(const Picture& picture, BorderCodes border, const std::string& path) {
    // MgBytes makes the same check but knows no path; testing here first gives an error that names
    // the file.
    if (!IsValidCharHeight(picture.CharHeight))
        throw FileError(path, "char height " + std::to_string(picture.CharHeight) + " has no MG layout");
    WriteFileAtomically(path, MgBytes(picture, border));
}

void WriteMg1File(const Picture& picture, BorderCodes border, const std::string& path) {
    if (picture.CharHeight != 1)
        throw FileError(path, "the MG1 layout holds pictures of char height 1, this one has " +
                                  std::to_string(picture.CharHeight));
    WriteMgFile(picture, border, path);
}

ReadPicture ReadMgBytes(std::span<const std::uint8_t> bytes, const std::string& path) {
    // The size test guards the memcmp, so an empty or two-byte file is also reported as a format
    // error.
    if (bytes.size() < 3 || std::memcmp(bytes.data(), "MGH", 3) != 0) throw FileFormatError(path);
    RequireSize(path, bytes, kMgHeaderSize, "the MG header");
    const int h = bytes[4];
    // The height must be accepted before MgFileSize divides by it.
    if (!IsValidCharHeight(h))
        throw FileError(path, "char height " + std::to_string(h) + " in the header is not 1, 2, 4 or 8");
    RequireSize(path, bytes, static_cast<std::size_t>(MgFileSize(h)),
                ("an MG" + std::to_string(h) + " file").c_str());

    ReadPicture read;
    read.CharHeight = static_cast<std::uint8_t>(h);
    // The pixel blocks start at offsets 256 and 6400.
    for (int s = 0; s < 2; ++s)
        StoreZxPixels(read.planes.screen[static_cast<std::size_t>(s)],
                      bytes.subspan(kMgHeaderSize + static_cast<std::size_t>(s) * kZxPixelBytes)
                          .first<kZxPixelBytes>());
    const auto attrs = bytes.subspan(kMgAttrStart);
    if (h == 1) {
        for (int s = 0; s < 2; ++s) {
            Screen& scr = read.planes.screen[static_cast<std::size_t>(s)];
            const auto centre = attrs.subspan(static_cast<std::size_t>(s) * kCentreBlock, kCentreBlock);
            // The side blocks lie behind both centre blocks, hence the 2 * kCentreBlock even for
            // screen 0.
            const auto side =
                attrs.subspan(2 * kCentreBlock + static_cast<std::size_t>(s) * kSideBlock, kSideBlock);
            for (int y = 0; y < kPictureHeight; ++y) {
                for (int j = 0; j < 16; ++j) {
                    const AttrPair a = DecodeAttrByte(centre[static_cast<std::size_t>(16 * y + j)]);
                    scr.setPair(8 + j, y, a.paper, a.ink);
                }
            }
            for (int r = 0; r < 24; ++r) {
                for (int j = 0; j < 16; ++j) {
                    const AttrPair a = DecodeAttrByte(side[static_cast<std::size_t>(16 * r + j)]);
                    // Undoes the sampling in MgScreenAttrBytes by giving all eight lines of the
                    // char row the same pair.
                    for (int y = 8 * r; y < 8 * r + 8; ++y) scr.setPair(SideColumn(j), y, a.paper, a.ink);
                }
            }
        }
    } else {
        const std::size_t rows = static_cast<std::size_t>(kPictureHeight / h);
        for (int s = 0; s < 2; ++s) {
            Screen& scr = read.planes.screen[static_cast<std::size_t>(s)];
            // At height 2 there are 96 rows, so each block has 3072 bytes and screen 1 starts 3072
            // into attrs. Bytes after the second block are ignored.
            const auto block = attrs.subspan(static_cast<std::size_t>(s) * 32 * rows, 32 * rows);
            for (std::size_t r = 0; r < rows; ++r) {
                for (int c = 0; c < kByteColumns; ++c) {
                    const AttrPair a = DecodeAttrByte(block[32 * r + static_cast<std::size_t>(c)]);
                    const int top = h * static_cast<int>(r);
                    for (int y = top; y < top + h; ++y) scr.setPair(c, y, a.paper, a.ink);
                }
            }
        }
    }
    return read;
}

ReadPicture ReadMgFile(const std::string& path) {
    const Bytes bytes = ReadWholeFile(path);
    return ReadMgBytes(bytes, path);
}

}  // namespace glimmer

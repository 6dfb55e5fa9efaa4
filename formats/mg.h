// The multicolour gigascreen files MG1, MG2, MG4 and MG8: a 256-byte header, both
// screens' pixels in ZX line order, and attributes at the resolution of the char height.
#pragma once

#include <span>
#include <string>

#include "formats/file_io.h"
#include "formats/zx_screen.h"
#include "model/border_table.h"
#include "model/picture.h"

namespace glimmer {

constexpr int kMgHeaderSize = 256;
constexpr int kMgAttrStart = kMgHeaderSize + 2 * kZxPixelBytes;  // 12544
// Char height 1: a screen's attribute per line of the 16 centre columns, and per char
// row of the 8 columns at each side.
constexpr int kMgCentreBlockSize = 3072;
constexpr int kMgSideBlockSize = 384;

// The attribute bytes one screen takes in the layout of char height h: 32 per cell row
// for 2, 4 and 8; for 1 the centre block (16 bytes a line) followed by the side block
// (16 bytes a char row), which an MG1 file keeps apart.
constexpr int MgScreenAttrSize(int charHeight) {
    return charHeight == 1 ? kMgCentreBlockSize + kMgSideBlockSize : 32 * (192 / charHeight);
}

// The length of an MG file of char height h (1, 2, 4 or 8).
constexpr int MgFileSize(int charHeight) {
    return kMgAttrStart + 2 * MgScreenAttrSize(charHeight);
}

// One screen's attribute bytes (`screen` 0 or 1) in the layout of the picture's char
// height, exactly as an MG file holds them.
Bytes MgScreenAttrBytes(const Picture& picture, int screen);

// The file of the picture's char height: the MG1 layout for 1, else the MGn layout.
// Header byte 4 always names the layout that follows.
Bytes MgBytes(const Picture& picture, BorderCodes border);

// Write the picture in the layout of its char height.
void WriteMgFile(const Picture& picture, BorderCodes border, const std::string& path);
// Write the MG1 layout; only a picture of char height 1 has it.
void WriteMg1File(const Picture& picture, BorderCodes border, const std::string& path);

// A header that does not start with "MGH" is "Error file format"; a char height other
// than 1, 2, 4 or 8 or a file shorter than its layout is refused by name. The version,
// the border colours and the rest of the header are not looked at.
ReadPicture ReadMgBytes(std::span<const std::uint8_t> bytes, const std::string& path);

// The same, read from the file at `path`.
ReadPicture ReadMgFile(const std::string& path);

// The border codes the header of an MG file (already read by ReadMgBytes) holds.
inline BorderCodes MgHeaderBorder(std::span<const std::uint8_t> bytes) {
    return {static_cast<std::uint8_t>(bytes[5] & 7), static_cast<std::uint8_t>(bytes[6] & 7)};
}

}  // namespace glimmer

// The editor's own picture file: both screens with a pair for every line, the char
// height and the border pair.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "formats/file_io.h"
#include "formats/zx_screen.h"
#include "model/border_table.h"
#include "model/picture.h"

namespace glimmer {

constexpr int kMgsSize = 36871;               // as written, with the border pair
constexpr int kMgsSizeWithoutBorder = 36869;  // border flag 0

// `name` followed by `ext` unless its last 4 characters are exactly ext (case matters);
// names of 4 characters or fewer stay as they are.
std::string WithDefaultExtension(const std::string& name, const std::string& ext);

struct ReadMgs {
    ReadPicture picture;
    std::optional<BorderCodes> border;  // absent when the file has no border pair
};

// Check everything before anything is taken: the length its border flag asks for, a
// char height of 1, 2, 4 or 8 and every pair value 0..14. The magic is not looked at.
ReadMgs ReadMgsBytes(std::span<const std::uint8_t> bytes, const std::string& path);

Bytes MgsBytes(const Picture& picture, BorderCodes border);

// The same, read from the file at `path`.
ReadMgs ReadMgsFile(const std::string& path);

// Write the picture with this border pair to exactly this path.
void WriteMgsFile(const Picture& picture, BorderCodes border, const std::string& path);

}  // namespace glimmer

// The assembled Z80 viewer (zxview/viewer/viewer.asm), one build per machine.
#pragma once

#include <cstdint>
#include <span>

namespace glimmer {

// Loaded at 0x8000 in bank 2. spectrum128: the 128K/+2 timing, else the Pentagon's.
std::span<const std::uint8_t> ViewerBytes(bool spectrum128);

}  // namespace glimmer

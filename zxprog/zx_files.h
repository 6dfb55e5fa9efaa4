// The files that carry a ZX program: snapshots, a tape and single screens. Every
// writer returns the whole file; writing it to disk is the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zxprog/zx_program.h"

namespace glimmer {

using ZxFileBytes = std::vector<std::uint8_t>;

// A 128K ".sna": emulators take every 128K .sna for a Pentagon 128.
ZxFileBytes WriteZxSna(const ZxProgram& program);

// A version 3 ".z80" marked for the program's machine (Pentagon 128 or Spectrum 128).
ZxFileBytes WriteZxZ80(const ZxProgram& program);

// A ".tap": a BASIC loader that runs itself, then the viewer, the line tables (char
// heights 4, 2 and 1), Screen 1 (loaded into bank 7) and Screen 0 last, so that the
// loader's messages in bank 5 are overwritten. name: the BASIC program's name (up to
// 10 characters are kept).
ZxFileBytes WriteZxTap(const ZxProgram& program, const std::string& name);

// A ".scr": Screen 0 or Screen 1, 6912 bytes.
ZxFileBytes WriteZxScr(const Picture& picture, int screen);

}  // namespace glimmer

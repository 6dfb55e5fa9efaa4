// One entry for the ZX exports, for the editor and the converter: the kind from the
// output's extension, the machine from its name, the file's bytes.
#pragma once

#include <optional>
#include <string>

#include "model/file_name.h"
#include "zxprog/zx_files.h"

namespace glimmer {

enum class ZxFileKind { Sna, Z80, Tap, Scr };

// ".sna", ".z80", ".tap" or ".scr" in any letter case; nothing for anything else.
// (Here, so that the converter tells its outputs apart without the writers' libraries.)
inline std::optional<ZxFileKind> ZxFileKindOf(const std::string& path) {
    const std::string ext = LowerExtension(path);
    if (ext == ".sna") return ZxFileKind::Sna;
    if (ext == ".z80") return ZxFileKind::Z80;
    if (ext == ".tap") return ZxFileKind::Tap;
    if (ext == ".scr") return ZxFileKind::Scr;
    return std::nullopt;
}

// "pentagon" or "128"; nothing for anything else.
inline std::optional<ZxMachine> ZxMachineNamed(const std::string& name) {
    if (name == "pentagon") return ZxMachine::Pentagon;
    if (name == "128") return ZxMachine::Spectrum128;
    return std::nullopt;
}

struct ZxExportOptions {
    ZxMachine machine = ZxMachine::Pentagon;
    int screen = 0;                    // the screen a .scr holds
    std::string tapeName = "glimmer";  // the BASIC loader's name on a tape
};

// The whole file. Throws Error for what cannot be written: a char height the viewer
// cannot show, a screen other than 0 or 1, a .sna for the Spectrum 128 (emulators run
// every 128K .sna as a Pentagon 128, where its timing would be wrong).
ZxFileBytes ZxFileFor(ZxFileKind kind, const Picture& picture, BorderCodes border,
                      const ZxExportOptions& options);

}  // namespace glimmer

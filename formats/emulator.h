// The emulator preview's files: by char height, the picture file written into the
// "zxview" folder beside the program and the script there that hands it on.
#pragma once

#include <optional>
#include <string>

#include "model/border_table.h"
#include "model/picture.h"

namespace glimmer {

constexpr const char* kZxViewFolder = "zxview";

struct EmulatorPreviewFiles {
    std::string workingDir;   // ProgramDir + "zxview"
    std::string pictureFile;  // e.g. ProgramDir + "zxview/image.mg2"
    std::string batchFile;    // e.g. ProgramDir + "zxview/view8x2.bat"
};

// The row of the table for a char height; none for a height without one.
std::optional<EmulatorPreviewFiles> EmulatorPreviewFor(const std::string& programDir, int charHeight);

// Write the picture file of the picture's char height with that height's writer and
// return where everything is; nothing for a char height without a row. A file that
// cannot be written throws, and then nothing should be started.
std::optional<EmulatorPreviewFiles> WriteEmulatorPicture(const Picture& picture, BorderCodes border,
                                                         const std::string& programDir);

}  // namespace glimmer

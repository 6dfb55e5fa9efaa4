#include "formats/emulator.h"

#include "formats/mg.h"

namespace glimmer {

std::optional<EmulatorPreviewFiles> EmulatorPreviewFor(const std::string& programDir, int charHeight) {
    if (!IsValidCharHeight(charHeight)) return std::nullopt;
    const std::string h = std::to_string(charHeight);
    const std::string folder = programDir + kZxViewFolder;
    return EmulatorPreviewFiles{folder, folder + "/image.mg" + h, folder + "/view8x" + h + ".bat"};
}

std::optional<EmulatorPreviewFiles> WriteEmulatorPicture(const Editor& e) {
    std::optional<EmulatorPreviewFiles> files = EmulatorPreviewFor(e.ProgramDir, e.picture.CharHeight);
    if (!files) return std::nullopt;
    if (e.picture.CharHeight == 1)
        WriteMg1File(e, files->pictureFile);
    else
        WriteMgFile(e, files->pictureFile);
    return files;
}

}  // namespace glimmer

/*
 * Works out the emulator preview's paths from the char height and writes the picture there with
 * the writer for that height.
 */
#include "formats/emulator.h"

#include "formats/mg.h"

namespace glimmer {

std::optional<EmulatorPreviewFiles> EmulatorPreviewFor(const std::string& programDir, int charHeight) {
    if (!IsValidCharHeight(charHeight)) return std::nullopt;
    const std::string h = std::to_string(charHeight);
    // Joined without a separator, so programDir must bring its own trailing slash.
    const std::string folder = programDir + kZxViewFolder;
    return EmulatorPreviewFiles{folder, folder + "/image.mg" + h, folder + "/view8x" + h + ".bat"};
}

std::optional<EmulatorPreviewFiles> WriteEmulatorPicture(const Picture& picture, BorderCodes border,
                                                         const std::string& programDir) {
    std::optional<EmulatorPreviewFiles> files = EmulatorPreviewFor(programDir, picture.CharHeight);
    // Tested before any writing, so an invalid height leaves no file. The extension comes from the
    // same CharHeight that picks the writer below, which keeps the two in step.
    if (!files) return std::nullopt;
    if (picture.CharHeight == 1)
        WriteMg1File(picture, border, files->pictureFile);
    else
        WriteMgFile(picture, border, files->pictureFile);
    return files;
}

}  // namespace glimmer

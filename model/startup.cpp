/*
 * Cuts folders out of paths and picks the lone argument by string work alone, without consulting
 * the file system.
 */
#include "model/startup.h"

namespace glimmer {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a", the cut below would leave an empty string.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string FolderWithSeparator(const std::string& path) {
    const std::string folder = FolderOf(path);
    // Root already ends in its separator; a bare "a" gives "./".
    return folder == "/" ? folder : folder + "/";
}

std::optional<std::string> CommandLinePicture(const std::vector<std::string>& args) {
    if (args.size() != 1) return std::nullopt;
    return args.front();
}

}  // namespace glimmer

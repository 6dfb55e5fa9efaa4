// What the program takes from its own path and its command line at start.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glimmer {

// The folder part of a path, without a trailing separator ("." for a bare name).
std::string FolderOf(const std::string& path);
// The same with the trailing separator kept, as ProgramDir holds it.
std::string FolderWithSeparator(const std::string& path);

// Exactly one argument names an MGS file to open; any other count is none.
std::optional<std::string> CommandLinePicture(const std::vector<std::string>& args);

}  // namespace glimmer

// Reading a file whole and writing one so that it is either complete or untouched.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/error.h"

namespace glimmer {

using Bytes = std::vector<std::uint8_t>;

// A file that could not be read or written, or holds something the reader refuses.
// The message names the file; `problem()` is the part after the name.
class FileError : public Error {
  public:
    FileError(std::string file, std::string problem)
        : Error(file + ": " + problem), file_(std::move(file)), problem_(std::move(problem)) {}
    const std::string& file() const { return file_; }
    const std::string& problem() const { return problem_; }

  protected:
    // For messages that must read exactly as given, without the name in front.
    FileError(std::string file, std::string problem, const std::string& message)
        : Error(message), file_(std::move(file)), problem_(std::move(problem)) {}

  private:
    std::string file_;
    std::string problem_;
};

// The editor's own "Error file format": the message stays exactly that.
class FileFormatError : public FileError {
  public:
    explicit FileFormatError(std::string file)
        : FileError(std::move(file), kErrorFileFormat, kErrorFileFormat) {}
};

// More than any picture file holds. Every reader ignores bytes past its layout, so
// reading no further keeps a huge file or an endless device from filling memory.
constexpr std::size_t kReadLimit = std::size_t{1} << 20;

// The whole file, or its first `limit` bytes; a file that cannot be opened or read, or
// that is not a regular file (a named pipe would block, a device never end), throws
// FileError.
Bytes ReadWholeFile(const std::string& path, std::size_t limit = kReadLimit);

// Throws FileError unless path names a regular file (through links) that exists:
// a folder, device, named pipe or socket is refused without being opened.
void RequireReadableFile(const std::string& path);

// Whether a symbolic link at the target is followed (a save replaces the file it points
// to) or refused (a file the program keeps for itself in a folder of its own).
enum class TargetLinks : std::uint8_t { Follow, Refuse };

// Throws FileError when name (through links, or refusing one) exists and is not a
// regular file, or is one that this user may not write: such a target is never replaced.
void RequireWritableTarget(const std::string& name, TargetLinks links = TargetLinks::Follow);

// Write bytes to a temporary file in the target's folder and rename it over the
// target, so that a failure leaves an existing file as it was and no stray behind.
// The temporary file has no name until it is renamed, where the file system allows;
// a termination signal during the short named moment removes it. A temporary that a
// writer killed outright left behind (".glimmer-*.tmp", locked by no running writer,
// older than a minute) is removed by the next write into its folder. The target is
// checked first with RequireWritableTarget.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         TargetLinks links = TargetLinks::Follow);

// "1 byte", "2 bytes".
std::string ByteCount(std::size_t n);

// "the file ends early: N bytes, WHAT needs M bytes" when bytes is shorter than need.
void RequireSize(const std::string& path, std::span<const std::uint8_t> bytes, std::size_t need,
                 const char* what);

}  // namespace glimmer

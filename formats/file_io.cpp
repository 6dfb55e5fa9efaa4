#include "formats/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace glimmer {

namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// Closes a descriptor and removes the temporary file unless it was renamed.
struct TempFile {
    std::string path;
    int fd = -1;
    bool renamed = false;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!renamed && !path.empty()) ::unlink(path.c_str());
    }
};

// A new, short name in the target's folder (a long target name plus a suffix could
// pass the file system's limit). Created with 0666 the file gets the user's umask,
// like any file the program makes.
int CreateTemp(const std::string& path, std::string& tempPath) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".glimmer-%08x.tmp", static_cast<unsigned>(random()));
        tempPath = folder + name;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Saving over a symbolic link replaces the file it points to, not the link.
std::string ThroughLinks(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

}  // namespace

Bytes ReadWholeFile(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(path, "cannot open the file: " + SystemReason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        throw FileError(path, "cannot read the file: " + SystemReason(err));
    }
    Bytes bytes;
    std::uint8_t buffer[65536];
    while (bytes.size() < limit) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            throw FileError(path, "cannot read the file: " + SystemReason(err));
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

void WriteFileAtomically(const std::string& name, std::span<const std::uint8_t> bytes) {
    const auto fail = [&](const char* what, int error) {
        throw FileError(name, std::string(what) + ": " + SystemReason(error));
    };
    const std::string path = ThroughLinks(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) fail("cannot write the file", EISDIR);

    TempFile temp;
    std::string tempPath;
    temp.fd = CreateTemp(path, tempPath);
    if (temp.fd < 0) fail("cannot create the file", errno);
    temp.path = tempPath;

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(temp.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write the file", errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // A replaced file keeps its permissions.
    if (::stat(path.c_str(), &st) == 0 && ::fchmod(temp.fd, st.st_mode & 07777) != 0)
        fail("cannot write the file", errno);
    if (::fsync(temp.fd) != 0) fail("cannot write the file", errno);
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0) fail("cannot write the file", errno);
    if (::rename(temp.path.c_str(), path.c_str()) != 0) fail("cannot write the file", errno);
    temp.renamed = true;
}

void RequireSize(const std::string& path, std::span<const std::uint8_t> bytes, std::size_t need,
                 const char* what) {
    if (bytes.size() >= need) return;
    throw FileError(path, "the file ends early: " + std::to_string(bytes.size()) + " bytes, " + what +
                              " needs " + std::to_string(need));
}

}  // namespace glimmer

#include "formats/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string_view>

namespace glimmer {

namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// What a file is when it is not a regular file, for the message that refuses it.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a plain file";
}

std::string NotAFile(mode_t mode) {
    return std::string("it is ") + KindOf(mode) + ", not a regular file";
}

// The name a temporary file has between being given one and being renamed over the
// target. A termination signal that arrives then removes it before the process ends,
// so an interrupted save leaves nothing behind. Only the handler reads it; writes
// happen on one thread at a time.
char gPendingName[PATH_MAX + 1];
volatile sig_atomic_t gPending = 0;

extern "C" void RemovePendingAndDie(int sig) {
    if (gPending) ::unlink(gPendingName);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Installs the handler for the signals that end a process politely, where nobody has
// set a handler of their own.
void GuardTerminationSignals() {
    static const bool installed = [] {
        for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
            struct sigaction old {};
            if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
            struct sigaction action {};
            action.sa_handler = RemovePendingAndDie;
            sigemptyset(&action.sa_mask);
            ::sigaction(sig, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

void SetPending(const std::string& name) {
    gPending = 0;
    std::snprintf(gPendingName, sizeof gPendingName, "%s", name.c_str());
    gPending = 1;
}

void ClearPending() {
    gPending = 0;
}

// Closes the descriptor and removes the temporary name unless it was renamed.
struct TempFile {
    std::string path;  // empty while the file has no name
    int fd = -1;
    // A second descriptor of the file that holds its lock from its making until it is
    // renamed or removed, also after `fd` is closed to learn of late write errors.
    int lockFd = -1;
    bool renamed = false;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!renamed && !path.empty()) ::unlink(path.c_str());
        if (lockFd >= 0) ::close(lockFd);
        ClearPending();
    }
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A new, short name in the target's folder (a long target name plus a suffix could
// pass the file system's limit).
std::string TempName(const std::string& folder, std::random_device& random) {
    char name[32];
    std::snprintf(name, sizeof name, ".glimmer-%08x.tmp", static_cast<unsigned>(random()));
    return folder + name;
}

// The names TempName gives.
bool IsTempName(std::string_view name) {
    constexpr std::string_view kPrefix = ".glimmer-", kSuffix = ".tmp";
    return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
           name.ends_with(kSuffix);
}

// A writer holds its temporary file locked from the moment it is made until it is
// renamed or removed; one that is older than this and that nobody holds was left by a
// writer killed between naming it and renaming it (SIGKILL, a power cut).
constexpr std::time_t kStaleTempSeconds = 60;

bool IsStaleTemp(const struct stat& st, std::time_t now) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && now - st.st_mtime >= kStaleTempSeconds;
}

// Removes this program's stale temporaries from the folder. A file is removed only
// while its lock is held here, so a writer still busy with it keeps it.
void RemoveStaleTemps(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name)) continue;
        struct stat named {};
        if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !IsStaleTemp(named, now))
            continue;
        const int fd =
            ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat held {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev && IsStaleTemp(held, now))
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// An unnamed file in the target's folder where the file system makes them, so that a
// process killed while writing leaves nothing; else a named one. Created with 0666 the
// file gets the user's umask, like any file the program makes.
int CreateTemp(const std::string& path, TempFile& temp) {
    const std::string folder = FolderOf(path);
    // The name is given later through /proc, so the unnamed kind needs it.
    if (::access("/proc/self/fd", X_OK) == 0) {
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    }
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TempName(folder, random);
        SetPending(name);
        const int named = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (named >= 0) temp.path = name;
        if (named >= 0 || errno != EEXIST) return named;
    }
    ClearPending();
    return -1;
}

// Gives an unnamed temporary file a name in the target's folder, just before it is
// renamed over the target.
bool NameTemp(const std::string& path, TempFile& temp) {
    if (!temp.path.empty()) return true;
    std::random_device random;
    const std::string procPath = "/proc/self/fd/" + std::to_string(temp.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TempName(FolderOf(path), random);
        SetPending(name);
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp.path = name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    ClearPending();
    return false;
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

std::string ByteCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

Bytes ReadWholeFile(const std::string& path, std::size_t limit) {
    // A socket cannot be opened at all: say what it is rather than "no such device".
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
        throw FileError(path, "cannot read the file: " + NotAFile(named.st_mode));
    // Opened without waiting, so that a named pipe cannot block the caller; it is
    // refused below like every other thing that is not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw FileError(path, "cannot open the file: " + SystemReason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw FileError(path, "cannot read the file: " + SystemReason(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError(path, "cannot read the file: " + NotAFile(st.st_mode));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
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

void RequireReadableFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw FileError(path, "cannot open the file: " + SystemReason(errno));
    if (!S_ISREG(st.st_mode)) throw FileError(path, "cannot read the file: " + NotAFile(st.st_mode));
}

void RequireWritableTarget(const std::string& name, TargetLinks links) {
    struct stat st {};
    if (links == TargetLinks::Refuse && ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        throw FileError(name, "cannot write the file: it is a symbolic link, not a regular file");
    const std::string path = links == TargetLinks::Follow ? ThroughLinks(name) : name;
    if (::stat(path.c_str(), &st) != 0) return;  // a new file: the folder decides
    if (!S_ISREG(st.st_mode)) throw FileError(name, "cannot write the file: " + NotAFile(st.st_mode));
    // Writing it in place would be refused, so replacing it must be too. Opening a
    // regular file for writing without O_TRUNC changes nothing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw FileError(name, "cannot write the file: " + SystemReason(errno));
    ::close(fd);
}

void WriteFileAtomically(const std::string& name, std::span<const std::uint8_t> bytes, TargetLinks links) {
    const auto fail = [&](const char* what, int error) {
        throw FileError(name, std::string(what) + ": " + SystemReason(error));
    };
    RequireWritableTarget(name, links);
    const std::string path = links == TargetLinks::Follow ? ThroughLinks(name) : name;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;

    GuardTerminationSignals();
    RemoveStaleTemps(FolderOf(path));
    TempFile temp;
    temp.fd = CreateTemp(path, temp);
    if (temp.fd < 0) fail("cannot create the file", errno);
    // The next write into this folder leaves a locked temporary alone.
    temp.lockFd = ::fcntl(temp.fd, F_DUPFD_CLOEXEC, 0);
    if (temp.lockFd >= 0) ::flock(temp.lockFd, LOCK_EX);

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
    if (exists && ::fchmod(temp.fd, st.st_mode & 07777) != 0) fail("cannot write the file", errno);
    if (::fsync(temp.fd) != 0) fail("cannot write the file", errno);
    if (!NameTemp(path, temp)) fail("cannot create the file", errno);
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0) fail("cannot write the file", errno);
    if (::rename(temp.path.c_str(), path.c_str()) != 0) fail("cannot write the file", errno);
    temp.renamed = true;
}

void RequireSize(const std::string& path, std::span<const std::uint8_t> bytes, std::size_t need,
                 const char* what) {
    if (bytes.size() >= need) return;
    throw FileError(
        path, "the file ends early: " + ByteCount(bytes.size()) + ", " + what + " needs " + ByteCount(need));
}

}  // namespace glimmer

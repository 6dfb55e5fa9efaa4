#include "app/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <random>
#include <set>

namespace glimmer {

namespace {

const QString kPicture = QStringLiteral(".mgs");
const QString kLock = QStringLiteral(".lock");
const QString kName = QStringLiteral(".name");

// Longer than any path the name file holds.
constexpr std::size_t kNameLimit = 64 * 1024;

std::string Encoded(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString StemOf(const QString& path) {
    return path.left(path.lastIndexOf('.'));
}

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return ::lstat(Encoded(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Nothing at all at the name, not even a link.
bool IsMissing(const QString& path) {
    struct stat st {};
    return ::lstat(Encoded(path).c_str(), &st) != 0;
}

bool IsSameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes the lock of the lock file at path, making the file when it is missing;
// returns its descriptor, or -1 when another editor holds it (or it cannot be had).
// Whatever stands at the name and cannot be a lock (a link, which is never followed,
// anything but a regular file, a file that may not be opened) is removed first: no
// running editor makes one, so it hides nothing. The lock taken is only good while
// the name still leads to the file locked; one removed or replaced meanwhile (by an
// editor that released it) is tried again.
int TakeLock(const QString& path) {
    const std::string name = Encoded(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno != ELOOP && errno != EACCES && errno != EPERM && errno != EISDIR && errno != ENXIO)
                return -1;
            if (::unlink(name.c_str()) != 0 && ::rmdir(name.c_str()) != 0) return -1;
            continue;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            if (::unlink(name.c_str()) != 0) return -1;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        struct stat named {};
        if (::lstat(name.c_str(), &named) == 0 && IsSameFile(held, named)) return fd;
        ::close(fd);
    }
    return -1;
}

// Removes the lock file while it is still held, then lets the lock go: an editor that
// opened it meanwhile finds the name gone and starts again.
void DropLock(const QString& path, int fd) {
    if (fd < 0) return;
    ::unlink(Encoded(path).c_str());
    ::close(fd);
}

void RemoveFile(const QString& path) {
    ::unlink(Encoded(path).c_str());
}

// Makes the folder with only the user's rights, and tightens an existing one; true
// when it is a real folder of this user's own.
bool MakePrivateFolder(const QString& folder) {
    const QFileInfo info(folder);
    QDir().mkpath(info.absolutePath());
    const std::string name = Encoded(folder);
    ::mkdir(name.c_str(), 0700);
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    if ((st.st_mode & 07777) != 0700 && ::chmod(name.c_str(), 0700) != 0) return false;
    return true;
}

QString NewStem(const QString& folder) {
    static std::random_device random;
    return QStringLiteral("%1/recovery-%2-%3")
        .arg(folder)
        .arg(QCoreApplication::applicationPid())
        .arg(static_cast<unsigned>(random()), 8, 16, QLatin1Char('0'));
}

}  // namespace

QString RecoveryFile::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/glimmerdraw/recovery");
}

RecoveryFile::RecoveryFile(QString folder) : folder_(std::move(folder)) {
    usable_ = MakePrivateFolder(folder_);
    stem_ = NewStem(folder_);
    path_ = stem_ + kPicture;
}

RecoveryFile::~RecoveryFile() {
    for (const Claim& claim : claims_) DropLock(StemOf(claim.path) + kLock, claim.lockFd);
    // The picture stays for the next start (a clean exit removed it before); a name
    // file without one is of no use.
    if (lockFd_ >= 0 && !exists()) RemoveFile(stem_ + kName);
    DropLock(stem_ + kLock, lockFd_);
}

QStringList RecoveryFile::claimOrphans() {
    if (!usable_) return {};
    std::set<QString> stems;
    const QStringList names =
        QDir(folder_).entryList({QStringLiteral("recovery-*")}, QDir::Files | QDir::System | QDir::Hidden |
                                                                    QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name.endsWith(kPicture) || name.endsWith(kLock) || name.endsWith(kName))
            stems.insert(folder_ + '/' + name.left(name.lastIndexOf('.')));
    }
    struct Found {
        QString path;
        QDateTime kept;
    };
    std::vector<Found> found;
    for (const QString& stem : stems) {
        if (stem == stem_) continue;
        const QString path = stem + kPicture;
        if (std::any_of(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.path == path; }))
            continue;
        const int fd = TakeLock(stem + kLock);
        if (fd < 0) continue;  // its editor is still running, or another claimed it
        // Looked at only now that nobody else may change it.
        if (IsRegularFile(path)) {
            claims_.push_back({path, fd});
            found.push_back({path, KeptAt(path)});
            continue;
        }
        // A lock and a name without a picture: an editor that was killed before its
        // picture needed keeping. A link or other thing at the picture's name is left
        // for the user, never read.
        if (IsMissing(path)) RemoveFile(stem + kName);
        DropLock(stem + kLock, fd);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.kept > b.kept; });
    QStringList orphans;
    for (const Found& f : found) orphans << f.path;
    return orphans;
}

void RecoveryFile::release(const QString& path, bool remove) {
    const auto it =
        std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.path == path; });
    if (it == claims_.end()) return;
    const QString stem = StemOf(path);
    if (remove) {
        RemoveFile(path);
        RemoveFile(stem + kName);
    }
    DropLock(stem + kLock, it->lockFd);
    claims_.erase(it);
}

QString RecoveryFile::PictureNameOf(const QString& path) {
    try {
        const Bytes bytes = ReadWholeFile(Encoded(StemOf(path) + kName), kNameLimit);
        return QFile::decodeName(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    } catch (const FileError&) {
        return {};  // none, or unreadable: the picture is untitled
    }
}

QDateTime RecoveryFile::KeptAt(const QString& path) {
    return QFileInfo(path).lastModified();
}

void RecoveryFile::start() {
    if (lockFd_ >= 0 || !usable_) return;
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A new name of its own, never one that lies there already. Another editor
        // looking for orphans may take and drop the new lock file before this one locks
        // it: then the name no longer leads to it, and another name is tried.
        const std::string lock = Encoded(stem_ + kLock);
        const int fd =
            ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            struct stat held {};
            struct stat named {};
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
                ::lstat(lock.c_str(), &named) == 0 && IsSameFile(held, named)) {
                lockFd_ = fd;
                return;
            }
            ::close(fd);
        }
        stem_ = NewStem(folder_);
        path_ = stem_ + kPicture;
    }
}

void RecoveryFile::write(const Bytes& bytes, const QString& pictureName) {
    start();
    if (lockFd_ < 0)
        throw FileError(Encoded(path_), "cannot keep the recovery file: its lock cannot be taken");
    // The name first, so that a picture never lies there without its own name.
    if (!nameWritten_ || writtenName_ != pictureName) {
        const QByteArray name = QFile::encodeName(pictureName);
        WriteFileAtomically(Encoded(stem_ + kName),
                            std::span(reinterpret_cast<const std::uint8_t*>(name.constData()),
                                      static_cast<std::size_t>(name.size())),
                            TargetLinks::Refuse);
        nameWritten_ = true;
        writtenName_ = pictureName;
    }
    WriteFileAtomically(Encoded(path_), bytes, TargetLinks::Refuse);
}

void RecoveryFile::remove() {
    RemoveFile(path_);
    RemoveFile(stem_ + kName);
    nameWritten_ = false;
}

bool RecoveryFile::exists() const {
    return IsRegularFile(path_);
}

}  // namespace glimmer

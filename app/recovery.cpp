#include "app/recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace glimmer {

namespace {

QString LockOf(const QString& picturePath) {
    return picturePath.left(picturePath.size() - 4) + QStringLiteral(".lock");
}

}  // namespace

QString RecoveryFile::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/glimmerdraw/recovery");
}

RecoveryFile::RecoveryFile(QString folder) : folder_(std::move(folder)) {
    QDir().mkpath(folder_);
    // The process id keeps two editors apart; the count, two windows of one process.
    static int made = 0;
    path_ = QStringLiteral("%1/recovery-%2-%3.mgs")
                .arg(folder_)
                .arg(QCoreApplication::applicationPid())
                .arg(++made);
}

RecoveryFile::~RecoveryFile() = default;

QStringList RecoveryFile::claimOrphans() {
    QFileInfoList found = QDir(folder_).entryInfoList({QStringLiteral("recovery-*.mgs")}, QDir::Files);
    std::sort(found.begin(), found.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    QStringList orphans;
    for (const QFileInfo& info : found) {
        const QString path = info.absoluteFilePath();
        if (path == path_ && lock_) continue;
        auto lock = std::make_unique<QLockFile>(LockOf(path));
        // Only a dead owner makes a lock stale, however old the file is.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) continue;  // its editor is still running, or another claimed it
        orphans << path;
        claims_.push_back({path, std::move(lock)});
    }
    return orphans;
}

void RecoveryFile::release(const QString& path, bool remove) {
    const auto it =
        std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.path == path; });
    if (it == claims_.end()) return;
    if (remove) QFile::remove(path);
    claims_.erase(it);  // unlocks and removes the lock file
}

void RecoveryFile::start() {
    if (lock_) return;
    lock_ = std::make_unique<QLockFile>(LockOf(path_));
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
}

void RecoveryFile::write(const Bytes& bytes) {
    WriteFileAtomically(QFile::encodeName(path_).toStdString(), bytes);
}

void RecoveryFile::remove() {
    if (exists()) QFile::remove(path_);
}

bool RecoveryFile::exists() const {
    return QFileInfo::exists(path_);
}

}  // namespace glimmer

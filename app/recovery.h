// The recovery file: while the picture is unsaved it is written now and then to a file
// of this editor's own in the per-user data folder, so that a crash or a kill loses
// little. Beside it lie a lock file, which the editor holds an advisory lock on (an
// open descriptor) for as long as it runs, and a small name file naming the picture.
// The lock goes when the process goes, however it ends, so a recovery file whose lock
// nobody holds was left by an editor that did not end cleanly and is offered back at
// start. Process ids play no part: a later editor with the same id (in a container the
// editor may be process 2 every time) still sees the file as another's.
//
// In the folder, for each editor: `recovery-<pid>-<random>.lock`, `.mgs` (an ordinary
// MGS file) and `.name` (the picture's file, empty for an untitled picture).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "formats/file_io.h"

namespace glimmer {

class RecoveryFile {
  public:
    // The folder the per-user data location gives: `<data>/glimmerdraw/recovery`.
    static QString DefaultFolder();

    // Makes the folder, private to the user (0700), if it is not there; a folder that
    // is a link or another user's is not used at all.
    explicit RecoveryFile(QString folder);
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // Files left by editors that are no longer running, newest first. Each one
    // returned is claimed by this editor (its lock taken) until `release`, so that two
    // editors starting at once do not both offer it. Lock and name files that belong
    // to no recovery file and to no running editor are removed on the way.
    QStringList claimOrphans();
    // Forget a claimed file: remove it, or keep it for a later start.
    void release(const QString& path, bool remove);

    // The picture file a recovery file was kept for (empty: untitled), and when it was
    // last written.
    static QString PictureNameOf(const QString& path);
    static QDateTime KeptAt(const QString& path);

    // From here on this editor's own file is live (its lock held).
    void start();
    // Writes the picture, and its file name beside it when that changed. A link or
    // anything but a regular file at either name is refused (FileError).
    void write(const Bytes& bytes, const QString& pictureName = QString());
    void remove();
    const QString& path() const { return path_; }
    bool exists() const;
    // False when the folder could not be made or may not be used.
    bool usable() const { return usable_; }

  private:
    QString folder_;
    QString stem_;  // the own files' path without the extension
    QString path_;
    bool usable_ = false;
    int lockFd_ = -1;
    bool nameWritten_ = false;
    QString writtenName_;
    struct Claim {
        QString path;
        int lockFd;
    };
    std::vector<Claim> claims_;
};

}  // namespace glimmer

// The recovery file: while the picture is unsaved it is written now and then to a file
// of this editor's own in the per-user data folder, so that a crash or a kill loses
// little. A lock file beside it says the editor is alive; a file whose lock nobody
// holds was left by an editor that did not end cleanly and is offered back at start.
#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "formats/file_io.h"

namespace glimmer {

class RecoveryFile {
  public:
    // The folder the per-user data location gives: `<data>/glimmerdraw/recovery`.
    static QString DefaultFolder();

    explicit RecoveryFile(QString folder);
    ~RecoveryFile();

    // Files left by editors that are no longer running, newest first. Each one
    // returned is claimed by this editor until `release`, so that two editors
    // starting at once do not both offer it.
    QStringList claimOrphans();
    // Forget a claimed file: remove it, or keep it for a later start.
    void release(const QString& path, bool remove);

    // From here on this editor's own file is live (its lock held).
    void start();
    void write(const Bytes& bytes);
    void remove();
    const QString& path() const { return path_; }
    bool exists() const;

  private:
    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    struct Claim {
        QString path;
        std::unique_ptr<QLockFile> lock;
    };
    std::vector<Claim> claims_;
};

}  // namespace glimmer

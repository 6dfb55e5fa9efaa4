// Which recovery files an editor offers at start: those whose lock nobody holds,
// whatever the process ids and whatever the lock file holds; each to one editor only.
// Two RecoveryFile objects in one process act as two editors: the lock belongs to the
// open file, not to the process. The recovery folder is private, and nothing at the
// recovery paths is followed.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/recovery.h"

using namespace glimmer;

namespace {

Bytes BytesOf(const char* text) {
    return Bytes(text, text + std::strlen(text));
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Get(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

bool IsLink(const QString& path) {
    return QFileInfo(path).isSymLink();
}

// Everything in the folder, links and dot files too.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The name of this process's program, as a lock file naming it would hold it.
QString ProgramName() {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
}

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> home;
    QString folder;

  private slots:
    void init() {
        home = std::make_unique<QTemporaryDir>();
        folder = home->path() + "/data/glimmerdraw/recovery";
    }

    // A file is offered only when its editor is gone, and then to one editor at a
    // time; kept back, it is offered again.
    void filesAreOfferedOnceTheirEditorIsGoneAndToOneEditorOnly() {
        auto a = std::make_unique<RecoveryFile>(folder);
        a->start();
        a->write(BytesOf("A"));
        const QString aPath = a->path();
        RecoveryFile b(folder);
        b.start();
        QVERIFY(b.claimOrphans().isEmpty());  // A runs

        a.reset();  // A ends without removing its file, as a killed editor does
        QVERIFY(QFileInfo::exists(aPath));
        RecoveryFile c(folder);
        c.start();
        QCOMPARE(b.claimOrphans(), QStringList{aPath});
        QVERIFY(b.claimOrphans().isEmpty());  // already claimed by this editor
        QVERIFY(c.claimOrphans().isEmpty());  // B holds it now
        b.release(aPath, false);
        QVERIFY(QFileInfo::exists(aPath));
        QCOMPARE(c.claimOrphans(), QStringList{aPath});
        c.release(aPath, true);
        QVERIFY(!QFileInfo::exists(aPath));
        QVERIFY(b.claimOrphans().isEmpty());
        // Only the two running editors' own lock files are left.
        QCOMPARE(Entries(folder).size(), 2);
    }

    // The newest first; a file of this editor's own is never offered to it.
    void orphansComeNewestFirst() {
        QStringList paths;
        for (const char* text : {"old", "new", "middle"}) {
            RecoveryFile r(folder);
            r.write(BytesOf(text));
            paths << r.path();
        }
        const QDateTime now = QDateTime::currentDateTime();
        for (int i : {0, 1, 2}) {
            QFile file(paths[i]);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(now.addSecs(QList<int>{-300, -10, -100}[i]),
                                     QFileDevice::FileModificationTime));
        }
        RecoveryFile me(folder);
        me.start();
        me.write(BytesOf("mine"));
        QCOMPARE(me.claimOrphans(), (QStringList{paths[1], paths[2], paths[0]}));
        QCOMPARE(RecoveryFile::KeptAt(paths[0]).toSecsSinceEpoch(), now.addSecs(-300).toSecsSinceEpoch());
    }

    // A recovery file whose lock nobody holds is a crashed editor's, whatever its lock
    // file holds or names: the same process id as this editor, nothing, rubbish, no
    // right to read it, a folder, a link (never followed), or no lock file at all. It
    // is offered, and once dealt with nothing of it is left.
    void aLockNobodyHoldsNeverHidesItsFile_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"same process id", "empty", "rubbish", "unreadable", "folder",
                                 "link to a file outside", "link to nothing", "missing"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void aLockNobodyHoldsNeverHidesItsFile() {
        QFETCH(QString, kind);
        QDir().mkpath(folder);
        // Named the way an editor with this process's id names its own files.
        const QString stem = QStringLiteral("%1/recovery-%2-1").arg(folder).arg(::getpid());
        const QString lock = stem + ".lock";
        const QString outside = home->path() + "/outside";
        Put(stem + ".mgs", "crashed editor's picture");
        if (kind == "same process id")
            Put(lock, QStringLiteral("%1\n%2\n%3\n")
                          .arg(::getpid())
                          .arg(ProgramName(), QSysInfo::machineHostName())
                          .toUtf8());
        if (kind == "empty") Put(lock, "");
        if (kind == "rubbish") Put(lock, "\xff\xfe not a lock \n\n\n");
        if (kind == "unreadable") {
            Put(lock, "1\n");
            QFile::setPermissions(lock, {});
        }
        if (kind == "folder") QVERIFY(QDir().mkdir(lock));
        if (kind == "link to a file outside") {
            Put(outside, "outside");
            QVERIFY(QFile::link(outside, lock));
        }
        if (kind == "link to nothing") QVERIFY(QFile::link(outside, lock));

        RecoveryFile editor(folder);
        editor.start();
        editor.write(BytesOf("this editor's picture"));
        QCOMPARE(editor.claimOrphans(), QStringList{stem + ".mgs"});
        QCOMPARE(Get(stem + ".mgs"), "crashed editor's picture");  // not overwritten
        editor.release(stem + ".mgs", true);
        QVERIFY(!QFileInfo::exists(stem + ".mgs"));
        QVERIFY(!QFileInfo::exists(lock) && !IsLink(lock));
        if (kind == "link to a file outside") QCOMPARE(Get(outside), "outside");
        if (kind == "link to nothing") QVERIFY(!QFileInfo::exists(outside));
        QCOMPARE(Entries(folder).size(), 3);  // this editor's own lock, picture and name
    }

    // Lock and name files of editors killed before their picture needed keeping are
    // removed by the next start; those of running editors stay theirs.
    void lockFilesOfKilledEditorsDoNotPileUp() {
        QDir().mkpath(folder);
        for (int i = 0; i < 5; ++i) Put(QStringLiteral("%1/recovery-2-%2.lock").arg(folder).arg(i), "");
        Put(folder + "/recovery-3-x.name", "/pictures/a.mgs");
        RecoveryFile running(folder);
        running.start();  // holds a lock, has written nothing yet
        RecoveryFile next(folder);
        QVERIFY(next.claimOrphans().isEmpty());
        QCOMPARE(Entries(folder), QStringList{QFileInfo(running.path()).completeBaseName() + ".lock"});
        // The running editor's lock is still its own: its picture is offered to nobody.
        running.write(BytesOf("running"));
        RecoveryFile third(folder);
        QVERIFY(third.claimOrphans().isEmpty());
        QVERIFY(next.claimOrphans().isEmpty());
    }

    // The picture's file name is kept beside it; a missing or broken name file means
    // an untitled picture. The picture bytes stay exactly what was written.
    void thePictureNameIsKeptBesideIt() {
        auto a = std::make_unique<RecoveryFile>(folder);
        a->write(BytesOf("picture"), "/pictures/caf\u00e9.mgs");
        const QString path = a->path();
        QCOMPARE(RecoveryFile::PictureNameOf(path), "/pictures/caf\u00e9.mgs");
        a->write(BytesOf("picture 2"), QString());
        QCOMPARE(RecoveryFile::PictureNameOf(path), QString());
        a->write(BytesOf("picture 3"), "/pictures/b.mgs");
        a.reset();
        QCOMPARE(Get(path), "picture 3");
        QCOMPARE(RecoveryFile::PictureNameOf(path), "/pictures/b.mgs");
        QFile::remove(path.left(path.size() - 4) + ".name");
        QCOMPARE(RecoveryFile::PictureNameOf(path), QString());
        QVERIFY(QDir().mkdir(path.left(path.size() - 4) + ".name"));
        QCOMPARE(RecoveryFile::PictureNameOf(path), QString());
    }

    // The folder is made private, and an existing one is made so.
    void theFolderIsPrivate() {
        RecoveryFile made(folder);
        QCOMPARE(ModeOf(folder), 0700);
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
        QCOMPARE(ModeOf(folder), 0755);
        RecoveryFile again(folder);
        QCOMPARE(ModeOf(folder), 0700);
        // A link in its place is not used: nothing written, nothing offered.
        const QString elsewhere = home->path() + "/elsewhere";
        QVERIFY(QDir().mkdir(elsewhere));
        const QString linked = home->path() + "/linked";
        QVERIFY(QFile::link(elsewhere, linked));
        RecoveryFile viaLink(linked);
        QVERIFY(!viaLink.usable());
        QVERIFY_THROWS_EXCEPTION(FileError, viaLink.write(BytesOf("x")));
        QVERIFY(viaLink.claimOrphans().isEmpty());
        QVERIFY(Entries(elsewhere).isEmpty());
    }

    // A link at the editor's own recovery path, or at its name file, is refused: the
    // file it points to, outside the folder, stays as it was.
    void aLinkAtTheRecoveryPathIsRefused() {
        RecoveryFile editor(folder);
        editor.start();
        const QString outside = home->path() + "/outside.mgs";
        Put(outside, "outside");
        const QString stem = editor.path().left(editor.path().size() - 4);
        for (const QString& own : {editor.path(), stem + ".name"}) {
            QFile::remove(own);
            QVERIFY(QFile::link(outside, own));
            QVERIFY_THROWS_EXCEPTION(FileError, editor.write(BytesOf("picture"), own));
            QCOMPARE(Get(outside), "outside");
            QVERIFY(IsLink(own));
            QFile::remove(own);
        }
        editor.write(BytesOf("picture"));
        QCOMPARE(Get(editor.path()), "picture");
        QCOMPARE(Get(outside), "outside");
    }

    // In a PID namespace every editor is process 2: the one killed and the next alike.
    // The next still offers the file, and leaves it as it was.
    void theSameProcessIdInAPidNamespace() {
        QProcess probe;
        probe.start("unshare", {"--pid", "--fork", "--kill-child", "true"});
        if (!probe.waitForFinished(20000) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0) {
            probe.start("unshare", {"--pid", "--fork", "--kill-child", "--map-root-user", "true"});
            if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
                QSKIP("this machine makes no PID namespaces");
        }
        const QStringList unshare = probe.arguments().mid(0, probe.arguments().size() - 1);
        // A shell as the namespace's first process, so that the editor is the second.
        const auto run = [&](const QString& command, const QString& text) {
            QProcess editor;
            editor.start("unshare", unshare + QStringList{"sh", "-c", "\"$@\"; true", "sh", RECOVERY_EDITOR,
                                                          command, folder, text});
            editor.waitForFinished(30000);
            return QString::fromUtf8(editor.readAllStandardOutput());
        };
        QCOMPARE(run("keep", "killed editor's picture"), "pid 2\n");
        QCOMPARE(Entries(folder).filter(".mgs").size(), 1);
        const QString kept = folder + "/" + Entries(folder).filter(".mgs").front();
        QCOMPARE(run("offer", "next editor's picture"), "pid 2\noffered killed editor's picture\n");
        QCOMPARE(Get(kept), "killed editor's picture");
        QCOMPARE(run("offer", "third editor's picture"), "pid 2\noffered killed editor's picture\n");
    }
};

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"

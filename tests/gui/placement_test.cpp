// What the editor takes from its settings at start and where it puts things: window
// geometry used only when sane, tool windows kept reachable, settings that are not a
// regular file left alone, and the folder the file dialogs start in.
#include <sys/stat.h>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/settings.h"
#include "app/window_placement.h"
#include "tests/gui/harness.h"

using namespace glimmer;

namespace {

QSettings Settings() {
    return {QSettings::NativeFormat, QSettings::UserScope, "glimmerdraw", "glimmerdraw"};
}

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Ends the test run when the editor blocks: a test that never returns fails.
class Watchdog {
  public:
    explicit Watchdog(std::string what)
        : thread_([this, what = std::move(what)] {
              for (int i = 0; i < 300 && !done_; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              if (!done_) {
                  std::fprintf(stderr, "FAIL: blocked for 30 s: %s\n", what.c_str());
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }

  private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace

class PlacementTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

  private slots:
    void init() {
        test::ForgetEverything();
        QDir(test::kTestHome + "/config/glimmerdraw").removeRecursively();
    }

    void fitFrameInto_data() {
        QTest::addColumn<QRect>("client");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1366, 768);
        // Frame: 1 left and right, 20 title, 5 bottom.
        QTest::newRow("first start: the whole area") << screen << QRect(1, 20, 1364, 743);
        QTest::newRow("title bar above the top") << QRect(100, 0, 800, 600) << QRect(100, 20, 800, 600);
        QTest::newRow("status bar below the bottom") << QRect(0, 20, 1366, 768) << QRect(1, 20, 1364, 743);
        QTest::newRow("far off") << QRect(-100000, -100000, 800, 600) << QRect(1, 20, 800, 600);
        QTest::newRow("inside already") << QRect(50, 60, 700, 500) << QRect(50, 60, 700, 500);
        QTest::newRow("from a larger screen") << QRect(300, 200, 1900, 1040) << QRect(1, 20, 1364, 743);
    }
    void fitFrameInto() {
        QFETCH(QRect, client);
        QFETCH(QRect, expected);
        QCOMPARE(FitFrameInto(client, QMargins(1, 20, 1, 5), QRect(0, 0, 1366, 768), QSize(640, 480)),
                 expected);
    }

    void saneGeometry() {
        const QList<QRect> screens{QRect(0, 0, 1366, 768), QRect(1366, 0, 1920, 1080)};
        QVERIFY(SaneWindowGeometry({10, 30, 800, 600}, {640, 480}, screens));
        QVERIFY(SaneWindowGeometry({1400, 30, 1000, 700}, {640, 480}, screens));  // the second screen
        QVERIFY(SaneWindowGeometry({0, 0, 1366, 768}, {640, 480}, screens));      // framed later
        QVERIFY(SaneWindowGeometry({-300, 0, 800, 600}, {640, 480}, screens));    // half on
        QVERIFY(!SaneWindowGeometry({-500, 0, 800, 600}, {640, 480}, screens));
        QVERIFY(!SaneWindowGeometry({10, 30, 1, 18}, {640, 480}, screens));  // a sliver
        QVERIFY(!SaneWindowGeometry({-100000, -100000, 800, 600}, {640, 480}, screens));
        QVERIFY(!SaneWindowGeometry({10, 5000, 800, 600}, {640, 480}, screens));  // below every screen
        QVERIFY(!SaneWindowGeometry({}, {640, 480}, screens));
    }

    void keptClientGeometryReadsWhatWasSaved() {
        QWidget w;
        w.setGeometry(-100000, 40, 700, 500);
        const std::optional<QRect> kept = KeptClientGeometry(w.saveGeometry());
        QVERIFY(kept);
        QCOMPARE(*kept, QRect(-100000, 40, 700, 500));
        QVERIFY(!KeptClientGeometry(w.saveGeometry().left(30)));
        QVERIFY(!KeptClientGeometry("not a geometry"));
        QVERIFY(!KeptClientGeometry({}));
    }

    // A geometry in the settings that is broken, too small or off every screen gives the
    // first start's window, and that is what is saved back.
    void corruptedWindowGeometryGivesTheFirstStartWindow_data() {
        QTest::addColumn<QByteArray>("geometry");
        QWidget sliver;
        sliver.setGeometry(10, 10, 1, 18);
        QWidget farOff;
        farOff.setGeometry(-100000, -100000, 800, 600);
        QTest::newRow("a 1 x 18 window") << sliver.saveGeometry();
        QTest::newRow("far off every screen") << farOff.saveGeometry();
        QTest::newRow("bytes of no geometry") << QByteArray("\x01\xd9\xd0\xcb\x00\x03\x00\x00garbage", 16);
        QTest::newRow("cut short") << sliver.saveGeometry().left(20);
    }
    void corruptedWindowGeometryGivesTheFirstStartWindow() {
        QFETCH(QByteArray, geometry);
        QRect firstStart;
        {
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, test::kExePath);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QTRY_VERIFY(Available().contains(form.frameGeometry()));
            firstStart = form.geometry();
            QVERIFY(firstStart.width() > Available().width() - 50);
        }
        for (int start = 0; start < 2; ++start) {
            if (start == 0) Settings().setValue("window/geometry", geometry);
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, test::kExePath);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QTRY_COMPARE(form.geometry(), firstStart);
            QVERIFY(platform.errors.isEmpty());
            form.close();  // saved back: the next start is the same
        }
    }

    // A tool window kept far away starts where it starts the first time; one kept
    // partly outside the client area is moved in, whole.
    void toolWindowsStayReachable_data() {
        QTest::addColumn<QPoint>("kept");
        QTest::addColumn<QPoint>("expected");  // (-1, -1): the first start's place
        QTest::newRow("far off") << QPoint(-100000, -100000) << QPoint(-1, -1);
        QTest::newRow("far beyond") << QPoint(100000, 100000) << QPoint(-1, -1);
        QTest::newRow("half off the left") << QPoint(-100, 200) << QPoint(0, 200);
        QTest::newRow("inside") << QPoint(300, 200) << QPoint(300, 200);
    }
    void toolWindowsStayReachable() {
        QFETCH(QPoint, kept);
        QFETCH(QPoint, expected);
        QPoint firstStart;
        {
            test::ShownForm f;
            firstStart = f.get("Panel_Border")->pos();
        }
        test::ForgetEverything();
        EditorSettings::setToolWindow("Panel_Border", {kept, true});
        for (int start = 0; start < 2; ++start) {
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, test::kExePath);
            form.resize(1000, 700);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto* w = form.findChild<QWidget*>("Panel_Border");
            QVERIFY(w->isVisible());
            const QRect area = form.findChild<QWidget*>("EditMode_MGS")->rect();
            QVERIFY2(area.contains(w->geometry()), qPrintable(QString("at %1,%2").arg(w->x()).arg(w->y())));
            QCOMPARE(w->pos(), expected == QPoint(-1, -1) ? firstStart : expected);
            // A smaller window: still inside.
            form.resize(700, 500);
            QVERIFY(form.findChild<QWidget*>("EditMode_MGS")->rect().contains(w->geometry()));
            form.close();
        }
    }

    // Something other than a regular file where the settings would be: not read, never
    // blocking, said once, and not written back.
    void settingsThatAreNoRegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("device") << "device";
    }
    void settingsThatAreNoRegularFile() {
        QFETCH(QString, kind);
        const QString path = EditorSettings::filePath();
        QCOMPARE(path, test::kTestHome + "/config/glimmerdraw/glimmerdraw.conf");
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (kind == "fifo") QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "folder") QVERIFY(QDir().mkpath(path));
        if (kind == "device") QVERIFY(QFile::link("/dev/null", path));
        {
            Watchdog watchdog("the editor reading settings that are a " + kind.toStdString());
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, test::kExePath);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QCOMPARE(platform.errors.size(), 1);
            QVERIFY(platform.errors[0].contains(path));
            const Editor& e = form.editor();
            QCOMPARE(e.view.ZoomLevel, 1);
            QVERIFY(!e.view.CharGridOn);
            QVERIFY(EditorSettings::recentFiles().isEmpty());
            form.runCommand("Key_Grid");
            form.close();
            QCOMPARE(platform.errors.size(), 1);
        }
        const QFileInfo after(path);
        QVERIFY(!after.isFile());
        QCOMPARE(after.isDir(), kind == "folder");
        if (kind == "folder") QVERIFY(QDir(path).isEmpty());
        QCOMPARE(QDir(QFileInfo(path).absolutePath())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{"glimmerdraw.conf"});
        QFile::remove(path);
        QDir().rmdir(path);
    }

    // With nothing chosen before, the dialogs start where the editor was started from;
    // from the program's own folder they start in Pictures, or at home without one. A
    // folder chosen in a dialog is where they start next time.
    void dialogsStartFolder() {
        const QString home = dir.path() + "/home";
        const QString program = dir.path() + "/program/bin";
        const QString work = dir.path() + "/work";
        for (const QString& d : {home, program, work}) QVERIFY(QDir().mkpath(d));
        const QByteArray oldHome = qgetenv("HOME");
        const QString oldDir = QDir::currentPath();
        qputenv("HOME", QFile::encodeName(home));
        const auto startFolders = [&](const QString& from) {
            QDir::setCurrent(from);
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, (program + "/glimmerdraw").toStdString());
            const QStringList folders{form.OpenDialog1.initialDir, form.SaveDialog1.initialDir};
            form.close();
            return folders;
        };
        QCOMPARE(startFolders(work), QStringList({work, work}));
        QCOMPARE(startFolders(program), QStringList({home, home}));
        QVERIFY(QDir().mkpath(home + "/Pictures"));
        QCOMPARE(startFolders(program), QStringList({home + "/Pictures", home + "/Pictures"}));
        // Not remembered as chosen: another start folder next time.
        QCOMPARE(startFolders(work), QStringList({work, work}));

        // A file saved in a folder: the dialogs start there from anywhere.
        {
            QDir::setCurrent(work);
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, (program + "/glimmerdraw").toStdString());
            QVERIFY(QDir().mkpath(dir.path() + "/chosen"));
            platform.dialogAnswers << dir.path() + "/chosen/pic.mgs";
            form.menuItem("Save1")->trigger();
            QCOMPARE(platform.dialogRequests.front().initialDir, work);
            form.close();
        }
        QCOMPARE(startFolders(program)[1], dir.path() + "/chosen");
        // A remembered folder that is gone no longer counts.
        QDir(dir.path() + "/chosen").removeRecursively();
        QCOMPARE(startFolders(work)[1], work);

        QDir::setCurrent(oldDir);
        qputenv("HOME", oldHome);
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"

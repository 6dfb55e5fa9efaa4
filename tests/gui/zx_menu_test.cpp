// The File menu's ZX exports and the emulator preview's checks through the scripted
// platform: the machine and screen questions, the note on the viewer's outer columns,
// the message when no emulator can be started, and the per-user folder when the
// program's folder cannot be written.
#include <QAction>
#include <QProcess>
#include <QSettings>

#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtTest>
#include "app/settings.h"

#include "editor/palette_controller.h"
#include "formats/file_io.h"
#include "formats/mg.h"
#include "tests/gui/harness.h"
#include "tests/support/fixtures.h"
#include "zxprog/zx_export.h"
#include "zxprog/zx_program.h"

using namespace glimmer;

namespace {

Bytes Read(const QString& path) {
    return ReadWholeFile(path.toStdString(), SIZE_MAX);
}

// Valid pairs in every cell; with char height 4 or 2 the outer columns' cells differ
// within their 8-line rows, which the viewer shows on the Spectrum 128 for 8x4 only.
Picture TestPicture(int h) {
    Picture p = test::PatternedPicture(h);
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 192; ++y)
                p.screen(s).setPair(c, y, NormalOfCode((c + y / h) % 8), NormalOfCode((s + c + 3) % 8));
    return p;
}

// Records each start as the scripted platform does and also really runs the program, for the test
// that needs the script's output.
class StartingPlatform : public test::ScriptedPlatform {
  public:
    bool startDetached(const QString& program, const QString& workingDir,
                       const QStringList& environment) override {
        // Called for its record in `started`; its result is dropped, and the caller gets the
        // answer of the real start.
        ScriptedPlatform::startDetached(program, workingDir, environment);
        return real.startDetached(program, workingDir, environment);
    }
    ui::QtPlatform real;
};

// Writes an executable shell script. A failed QVERIFY marks the test as failed but returns from
// this helper only, not from the test that called it.
void WriteScript(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    // Closed before anyone runs it, so the text is on disk and the system does not refuse to
    // execute a file that is still open for writing.
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
}

// Environment variables set for one test and put back after it.
class ScopedEnv {
  public:
    // The old value is read in the initialisers, before the body overwrites it. `had_` is needed
    // because `qgetenv` returns an empty array both for an unset variable and for one set to
    // nothing.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    // A copy would put the old value back a second time, possibly in the middle of another test.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    QByteArray old_;
    bool had_;
};

// Tries it out instead of reading the permission bits, which do not bind the superuser. The probe
// file removes itself when it goes out of scope.
bool CanCreateFileIn(const QString& folder) {
    QTemporaryFile probe(folder + "/probe-XXXXXX");
    return probe.open();
}

}  // namespace

// The tests share one temporary folder, laid out like an installed program: `bin` for the program
// and `bin/zxview` for the viewer scripts. `init` makes that folder before each test and `cleanup`
// empties it afterwards, so no test may rely on files from another.
class ZxMenuTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
    // No test creates this file; its path is what tells the form where the program's folder is.
    std::string exe() const { return file("bin/glimmerdraw").toStdString(); }

  private slots:
    void initTestCase() {
        // Settings and the per-user folder inside the test's own folder.
        qputenv("XDG_CONFIG_HOME", file("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", file("data").toLocal8Bit());
        // Values from the machine that runs the tests would otherwise decide which emulator and
        // ROM the preview finds.
        qunsetenv("ZXVIEW_EMULATOR");
        qunsetenv("ZXVIEW_ROM");
    }
    void init() { QDir(dir.path()).mkpath("bin/zxview"); }
    void cleanup() {
        // The order matters: while the folder is immutable its permissions cannot be changed, and
        // without write permission its contents cannot be deleted. The result is ignored, since
        // most tests never set the flag.
        QProcess::execute("chattr", {"-i", file("bin/zxview")});
        QFile::setPermissions(file("bin/zxview"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        test::ForgetEverything();
        for (const QString& name : QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            // These two stay because the environment set once in `initTestCase` points at them for
            // the whole run.
            if (name == "config" || name == "data") continue;
            QFileInfo(file(name)).isDir() ? (void)QDir(file(name)).removeRecursively()
                                          : (void)QFile::remove(file(name));
        }
    }

    void exportsAskTheMachineOrTheScreen() {
        struct Case {
            const char* item;
            ZxFileKind kind;
            // An answer is an index into the choices, so 1 takes the second one, such as Spectrum
            // 128 or Screen 1. The .tap case scripts no answer and expects the default options,
            // which are also what answer 0 gives in the multicolour test.
            QList<int> answers;  // to the machine or screen question
            // Null where the item must not ask anything.
            const char* question;
            ZxExportOptions options;
            const char* name;
        };
        ZxExportOptions spectrum;
        spectrum.machine = ZxMachine::Spectrum128;
        ZxExportOptions screen1;
        screen1.screen = 1;
        const Case cases[] = {
            {"ExporttoSNA1", ZxFileKind::Sna, {}, nullptr, {}, "pic.sna"},
            {"ExporttoZ801",
             ZxFileKind::Z80,
             {1},
             "Which machine is the .z80 file for? [Pentagon 128|Spectrum 128]",
             spectrum,
             "pic.z80"},
            {"ExporttoTAP1",
             ZxFileKind::Tap,
             {},
             "Which machine is the .tap file for? [Pentagon 128|Spectrum 128]",
             {},
             "pic.tap"},
            {"ExporttoSCR1",
             ZxFileKind::Scr,
             {1},
             "Which screen goes into the .scr file? [Screen 0|Screen 1]",
             screen1,
             "pic.scr"},
        };
        for (const Case& c : cases) {
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, exe());
            Editor& e = form.editor();
            e.picture = TestPicture(8);
            SelectBorder(e, 7, 1);
            platform.choiceAnswers = c.answers;
            platform.dialogAnswers << file("pic");  // the extension is added
            form.menuItem(c.item)->trigger();
            QVERIFY2(platform.errors.isEmpty(), qPrintable(platform.errors.join('\n')));
            // The whole list is compared, so an extra question fails as well as a wrong one.
            QCOMPARE(platform.choiceQuestions, c.question ? QStringList{c.question} : QStringList{});
            const QString ext = QFileInfo(c.name).suffix();
            // For the .sna item this is "*.sna|*.sna".
            QCOMPARE(platform.dialogRequests.back().filter, "*." + ext + "|*." + ext);
            QVERIFY(platform.dialogRequests.back().save);
            // The expected bytes come straight from `ZxFileFor`, so this checks that the menu item
            // passes on the right kind, picture, border and options, not that the format itself is
            // right.
            QVERIFY2(Read(file(c.name)) == ZxFileFor(c.kind, e.picture, e.border.codes(), c.options), c.item);
            QVERIFY(platform.informations.isEmpty());
        }
    }

    void cancelledQuestionWritesNothing() {
        test::ScriptedPlatform platform;
        MainWindow form(platform, {}, exe());
        // Minus one stands for a question closed without a choice.
        platform.choiceAnswers << -1;
        // Scripted although it must stay unused: an export that carried on after the cancel would
        // have a path to write to, and the checks below would notice.
        platform.dialogAnswers << file("pic.z80");
        form.menuItem("ExporttoZ801")->trigger();
        // The question comes before the file dialog, so cancelling it means the dialog is never
        // opened.
        QVERIFY(platform.dialogRequests.empty());
        QVERIFY(!QFile::exists(file("pic.z80")));
    }

    void multicolourExportsNeedNoNote() {
        // Char heights 2 and 4, cells differing in every byte column of every char row:
        // both machines' viewers show every cell, so each export only writes its file,
        // with the picture's cells in its tables.
        for (const int charHeight : {2, 4}) {
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, exe());
            form.editor().picture = TestPicture(charHeight);
            const QString z80 = file(QStringLiteral("multi%1.z80").arg(charHeight));
            const QString tap = file(QStringLiteral("multi%1.tap").arg(charHeight));
            // The two lists are used up in the order of the triggers below: the first path and
            // answer go to the .z80 item, the second to the .tap item. The height in the names
            // keeps the second round from reading files left by the first.
            platform.dialogAnswers << z80 << tap;
            platform.choiceAnswers << 1 << 0;  // Spectrum 128, then Pentagon 128
            form.menuItem("ExporttoZ801")->trigger();
            form.menuItem("ExporttoTAP1")->trigger();
            QVERIFY2(platform.errors.isEmpty(), qPrintable(platform.errors.join('\n')));
            QVERIFY(platform.informations.isEmpty());
            ZxExportOptions spectrum;
            spectrum.machine = ZxMachine::Spectrum128;
            const Editor& e = form.editor();
            QVERIFY(Read(z80) == ZxFileFor(ZxFileKind::Z80, e.picture, e.border.codes(), spectrum));
            // The default options stand for Pentagon 128, the machine picked by answer 0.
            QVERIFY(Read(tap) == ZxFileFor(ZxFileKind::Tap, e.picture, e.border.codes(), {}));
            QVERIFY(ViewerShowsWholePicture(e.picture, ZxMachine::Spectrum128));
        }
    }

    void exportErrorNamesTheFile() {
        test::ScriptedPlatform platform;
        MainWindow form(platform, {}, exe());
        // The folder `missing` is never made, so opening the file for writing fails.
        platform.dialogAnswers << file("missing/pic.tap");
        form.menuItem("ExporttoTAP1")->trigger();
        QCOMPARE(platform.errors.size(), 1);
        QVERIFY2(platform.errors[0].contains(file("missing/pic.tap")), qPrintable(platform.errors[0]));
    }

    void noEmulatorSaysWhatToInstall() {
        // The viewer script has to be there, so that the emulator is the one thing the preview can
        // complain about. It does nothing and is not run here.
        WriteScript(file("bin/zxview/view8x1.bat"), "#!/bin/sh\n");
        QDir(dir.path()).mkpath("fakebin");
        // Fuse missing from PATH; then Fuse there but its ROM missing; then an override
        // that names no program.
        struct Case {
            // `path` is a folder inside the test's own and becomes the whole PATH; a null `rom` or
            // `emulator` leaves that variable unset. `named` lists words the one error message
            // must contain.
            const char* path;
            const char* rom;
            const char* emulator;
            QStringList named;
        };
        const QByteArray fakebin = file("fakebin").toLocal8Bit();
        // The folder `empty` is never created, so a search of PATH finds nothing there.
        const Case cases[] = {
            {"empty", nullptr, nullptr, {"fuse-emulator-sdl", "opense-basic", "fuse-sdl"}},
            {"fakebin",
             "/nonexistent/opense.rom",
             nullptr,
             {"fuse-emulator-sdl", "opense-basic", "/nonexistent/opense.rom"}},
            {"fakebin",
             nullptr,
             "no-such-zx-emulator",
             {"no-such-zx-emulator", "ZXVIEW_EMULATOR", "fuse-emulator-sdl"}},
        };
        WriteScript(file("fakebin/fuse-sdl"), "#!/bin/sh\n");
        for (const Case& c : cases) {
            // Replaces PATH instead of adding to it, so an emulator installed on this machine
            // cannot be found.
            ScopedEnv path("PATH", file(c.path).toLocal8Bit());
            // Optional, because setting a variable to an empty value is not the same as leaving it
            // unset. Both are put back at the end of each round, before the next row sets its own.
            std::optional<ScopedEnv> rom, emulator;
            if (c.rom) rom.emplace("ZXVIEW_ROM", c.rom);
            if (c.emulator) emulator.emplace("ZXVIEW_EMULATOR", c.emulator);
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, exe());
            form.menuItem("PreviewonZX1")->trigger();
            QCOMPARE(platform.errors.size(), 1);
            for (const QString& word : c.named)
                QVERIFY2(platform.errors[0].contains(word), qPrintable(platform.errors[0]));
            // The check must come before the start: nothing may be launched after the message.
            QVERIFY(platform.started.empty());
        }
        // With Fuse and a ROM the script is started, with nothing added to its environment.
        {
            ScopedEnv path("PATH", fakebin);
            // The script serves as the ROM here, since this check needs no more than an existing
            // file.
            ScopedEnv rom("ZXVIEW_ROM", file("bin/zxview/view8x1.bat").toLocal8Bit());
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, exe());
            form.menuItem("PreviewonZX1")->trigger();
            QVERIFY2(platform.errors.isEmpty(), qPrintable(platform.errors.join('\n')));
            QCOMPARE(platform.started.size(), std::size_t(1));
            QVERIFY(platform.started[0].environment.isEmpty());
        }
    }

    void settingsNameTheEmulatorForTheScript() {
        WriteScript(file("bin/zxview/view8x1.bat"), "#!/bin/sh\n");
        WriteScript(file("my-emulator"), "#!/bin/sh\n");
        // The setting lands in the test's own config folder through XDG_CONFIG_HOME.
        EditorSettings::setEmulatorCommand(file("my-emulator"));
        test::ScriptedPlatform platform;
        MainWindow form(platform, {}, exe());
        form.menuItem("PreviewonZX1")->trigger();
        QVERIFY2(platform.errors.isEmpty(), qPrintable(platform.errors.join('\n')));
        QCOMPARE(platform.started.size(), std::size_t(1));
        // The script cannot read the editor's settings, so the command is handed to it as an
        // environment variable.
        QCOMPARE(platform.started[0].environment, QStringList{"ZXVIEW_EMULATOR=" + file("my-emulator")});
        // ZXVIEW_EMULATOR, set when the editor started, comes before the setting.
        WriteScript(file("other-emulator"), "#!/bin/sh\n");
        // Set after the form was built and while the setting still names `my-emulator`. The second
        // preview must therefore look the variable up when it is triggered, and prefer it.
        ScopedEnv env("ZXVIEW_EMULATOR", file("other-emulator").toLocal8Bit());
        form.menuItem("PreviewonZX1")->trigger();
        QCOMPARE(platform.started.size(), std::size_t(2));
        QCOMPARE(platform.started[1].environment, QStringList{"ZXVIEW_EMULATOR=" + file("other-emulator")});
    }

    void readOnlyProgramFolderUsesThePerUserFolder() {
        // The real script and converter in a program folder that cannot be written; the
        // stand-in emulator records where it ran and what it was given.
        QVERIFY(QFile::copy(GLIMMER_SOURCE_DIR "/zxview/view8x2.bat", file("bin/zxview/view8x2.bat")));
        QVERIFY(QFile::copy(GLIMMER_CONVERT, file("bin/glimmerdraw-convert")));
        // and the module that writes its ZX files, beside it as in the build
        QVERIFY(QFile::copy(
            QFileInfo(QStringLiteral(GLIMMER_CONVERT)).absolutePath() + "/libglimmer_zx_writer.so",
            file("bin/libglimmer_zx_writer.so")));
        // Writes its working folder and first argument to a temporary name and then renames it, so
        // `record.txt` never appears half written to the wait below. Both files go beside the
        // script itself, outside the read-only folder.
        WriteScript(file("emulator.sh"),
                    "#!/bin/sh\n{ pwd; echo \"$1\"; } > \"$(dirname \"$0\")/record.tmp\"\n"
                    "mv \"$(dirname \"$0\")/record.tmp\" \"$(dirname \"$0\")/record.txt\"\n");
        // Reading and entering stay allowed, because the viewer script is still run from this
        // folder.
        QFile::setPermissions(file("bin/zxview"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Permission bits do not stop the superuser; an immutable folder does.
        if (CanCreateFileIn(file("bin/zxview"))) QProcess::execute("chattr", {"+i", file("bin/zxview")});
        // Where neither way works, the test has nothing to show; `cleanup` still runs after a
        // skip.
        if (CanCreateFileIn(file("bin/zxview"))) QSKIP("no way to make a folder read-only here");

        ScopedEnv env("ZXVIEW_EMULATOR", file("emulator.sh").toLocal8Bit());
        StartingPlatform platform;
        MainWindow form(platform, {}, exe());
        // Two-line cells make the preview choose `view8x2.bat` and the name `image.mg2`.
        form.editor().picture = TestPicture(2);
        form.menuItem("PreviewonZX1")->trigger();
        QVERIFY2(platform.errors.isEmpty(), qPrintable(platform.errors.join('\n')));
        const QString userFolder =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/zxview";
        // Guards the real user's data: the folder must come from the XDG_DATA_HOME set in
        // `initTestCase`.
        QVERIFY(userFolder.startsWith(file("data")));
        QCOMPARE(platform.started.size(), std::size_t(1));
        QCOMPARE(platform.started[0].program, file("bin/zxview/view8x2.bat"));
        // The script still comes from the program's folder; what moves to the per-user one is the
        // place where it runs and writes.
        QCOMPARE(platform.started[0].workingDir, userFolder);
        QVERIFY(Read(userFolder + "/image.mg2") == MgBytes(form.editor().picture, {}));
        QVERIFY(!QFile::exists(file("bin/zxview/image.mg2")));
        // The script runs detached, so there is no process to wait for; the record's appearance is
        // the signal that the emulator was reached.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file("record.txt")), 10000);
        QFile record(file("record.txt"));
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLocal8Bit(record.readAll()).split('\n');
        // Compared in canonical form, since `pwd` may print a path with symbolic links resolved.
        // `value` gives an empty string for a missing line instead of an assertion.
        QCOMPARE(QDir(lines.value(0)).canonicalPath(), QDir(userFolder).canonicalPath());
        QCOMPARE(lines.value(1), userFolder + "/image.sna");
        // Can be read by now without another wait: the emulator is handed this file, so the
        // conversion was finished before the record was written.
        QVERIFY(Read(userFolder + "/image.sna") ==
                ZxFileFor(ZxFileKind::Sna, form.editor().picture, {}, ZxExportOptions{}));
    }
};

QTEST_MAIN(ZxMenuTest)
#include "zx_menu_test.moc"

// The File menu's commands through scripted dialogs, the BMP export panel, the emulator
// preview with a stand-in emulator, and a picture named on the command line.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>

#include <sys/stat.h>

#include "editor/file_commands.h"
#include "editor/palette_controller.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "formats/bmp.h"
#include "formats/img.h"
#include "formats/mg.h"
#include "formats/mgs.h"
#include "formats/source_export.h"
#include "formats/zx_screen.h"
#include "tests/gui/harness.h"
#include "tests/support/fixtures.h"
#include "ui/panel.h"
#include "zxprog/zx_export.h"

using namespace glimmer;

namespace {

// Reads back what a command wrote, so that a test can compare the whole content with the bytes the
// format's own writer gives for the same picture. Passing SIZE_MAX sets no smaller limit from this
// side.
Bytes Read(const QString& path) {
    return ReadWholeFile(path.toStdString(), SIZE_MAX);
}

// Puts an input file in place before a command runs. The path is used as it stands: no extension
// is added, which lets the import test name its file just "in".
void Write(const QString& path, const Bytes& bytes) {
    WriteFileAtomically(path.toStdString(), bytes);
}

// A picture with valid pairs that attribute bytes keep.
Picture TestPicture(int h) {
    Picture p = test::PatternedPicture(h);
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 192; ++y)
                p.screen(s).setPair(c, y, NormalOfCode((c + y) % 8), NormalOfCode((s + y) % 8));
    return p;
}

// Starts programs for real, and notes them like the scripted platform does.
class StartingPlatform : public test::ScriptedPlatform {
  public:
    // The scripted call comes first so that the start is in the list even when the real one fails.
    // Its own result is dropped: the caller gets the answer of the real platform.
    bool startDetached(const QString& program, const QString& workingDir) override {
        ScriptedPlatform::startDetached(program, workingDir);
        return real.startDetached(program, workingDir);
    }
    // Both overloads are overridden because the base has both. One left out would still be noted
    // when called through the base, but would start no program.
    bool startDetached(const QString& program, const QString& workingDir,
                       const QStringList& environment) override {
        ScriptedPlatform::startDetached(program, workingDir, environment);
        return real.startDetached(program, workingDir, environment);
    }
    // Does the actual starting. Dialogs and messages stay scripted, since only the two start calls
    // are passed on to it.
    ui::QtPlatform real;
};

// Answers the yes/no questions from a script and notes them.
class AskingPlatform : public test::ScriptedPlatform {
  public:
    // Used up from the front, one for each question, so a test adds its answer before it triggers
    // the command.
    QList<bool> answers;
    // Grows over the life of the object and is not cleared between commands, so the counts checked
    // in the tests are running totals.
    QStringList questions;
    bool askYesNo(QWidget*, const QString& text) override {
        questions << text;
        // With no answer left the reply is no. The emptiness check must come first, because
        // takeFirst needs a list with something in it.
        return !answers.isEmpty() && answers.takeFirst();
    }
};

}  // namespace

// Each test builds a real MainWindow over a scripted platform, queues the paths its file dialogs
// will answer, triggers menu items and then looks at the files, the editor and the noted errors.
// An answer must be queued before the trigger; with none queued the dialog counts as cancelled.
// QtTest runs init and cleanup around each test function, so the tests share the temporary
// folder's path but not its contents.
class FilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
    // The path the window takes as its own program file. The tests put no file there; what matters
    // is its folder, since the preview looks for zxview beside it.
    std::string exe() const { return file("bin/glimmerdraw").toStdString(); }

  private slots:
    void init() {
        QVERIFY(dir.isValid());
        // Makes bin as well as bin/zxview. The preview tests need the folder to be there, and one
        // of them deletes it to provoke an error.
        QDir(dir.path()).mkpath("bin/zxview");
    }
    // Empties the folder between tests by removing and recreating it, because the QTemporaryDir
    // object lives as long as the test class. A pic.mgs left by one test would otherwise make a
    // later save ask a question.
    void cleanup() {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    void openAndSave() {
        test::ScriptedPlatform platform;
        MainWindow form(platform, {}, exe());
        Editor& e = form.editor();
        e.picture = TestPicture(4);
        SelectBorder(e, 5, 2);
        // The name has no extension; the file is looked for below as pic.mgs, so the command has
        // to add it.
        platform.dialogAnswers << file("pic");
        form.menuItem("Save1")->trigger();
        QVERIFY(platform.errors.isEmpty());
        QCOMPARE(platform.dialogRequests.back().filter, QStringLiteral("*.mgs|*.mgs"));
        QVERIFY(platform.dialogRequests.back().save);
        // No picture was named on the command line, so the dialog starts in the current folder.
        QCOMPARE(platform.dialogRequests.back().initialDir, QDir::currentPath());
        QVERIFY(Read(file("pic.mgs")) == MgsBytes(e.picture, BorderTableAt(5, 2)));

        // A second window with its own platform opens the file, so a matching picture, height and
        // border can have come only through the file.
        test::ScriptedPlatform platform2;
        MainWindow other(platform2, {}, exe());
        // Moves the zoom off 1 so that the check for level 1 below shows that opening resets it.
        SetZoom(other.editor(), 3);
        platform2.dialogAnswers << file("pic.mgs");
        other.menuItem("Open1")->trigger();
        QVERIFY(platform2.errors.isEmpty());
        QCOMPARE(platform2.dialogRequests.back().filter, QStringLiteral("*.mgs|*.mgs"));
        QVERIFY(!platform2.dialogRequests.back().save);
        QVERIFY(other.editor().picture.planes == e.picture.planes);
        QCOMPARE(int(other.editor().picture.CharHeight), 4);
        QCOMPARE(other.editor().border.BorderColumn, 5);
        QCOMPARE(other.editor().view.ZoomLevel, 1);

        // Cancelled: nothing changes; a bad file: a message and nothing changes.
        const Planes before = other.editor().picture.planes;
        // The queued answer was used up by the first Open, so this dialog is cancelled. It must
        // add no message either: the count of 1 below belongs to the bad file alone.
        other.menuItem("Open1")->trigger();
        Write(file("bad.mgs"), Bytes(100, 0));
        platform2.dialogAnswers << file("bad.mgs");
        other.menuItem("Open1")->trigger();
        QCOMPARE(platform2.errors.size(), 1);
        QVERIFY(platform2.errors[0].startsWith(file("bad.mgs") + ": the file ends early"));
        QVERIFY(other.editor().picture.planes == before);
    }

    void saveAsksBeforeReplacingUnderTheAddedExtension() {
        // The dialog asked about "pic"; "pic.mgs" exists and has not been asked about.
        Write(file("pic.mgs"), {1, 2, 3});
        AskingPlatform platform;
        MainWindow form(platform, {}, exe());
        platform.dialogAnswers << file("pic");
        // The refusal must leave the three bytes as they were. The second round answers yes, and
        // then the file has the full size of an MGS picture.
        platform.answers << false;
        form.menuItem("Save1")->trigger();
        QCOMPARE(platform.questions.size(), 1);
        QVERIFY(platform.questions[0].contains(file("pic.mgs")));
        QVERIFY(Read(file("pic.mgs")) == (Bytes{1, 2, 3}));
        platform.dialogAnswers << file("pic");
        platform.answers << true;
        form.menuItem("Save1")->trigger();
        QCOMPARE(Read(file("pic.mgs")).size(), std::size_t(kMgsSize));
        // A name the dialog itself confirmed is not asked about again.
        platform.dialogAnswers << file("pic.mgs");
        form.menuItem("Save1")->trigger();
        // Still 2: one question for each of the two saves as "pic", none for "pic.mgs".
        QCOMPARE(platform.questions.size(), 2);
        // The same for the exports.
        platform.dialogAnswers << file("pic");
        Write(file("pic.img"), {4});
        // Both answers are used up by now, so the question about pic.img is answered no and its
        // single byte stays.
        form.menuItem("Exporttoimg2")->trigger();
        QCOMPARE(platform.questions.size(), 3);
        QVERIFY(Read(file("pic.img")) == (Bytes{4}));
        QVERIFY(platform.errors.isEmpty());
    }

    void imports() {
        Editor src;
        src.picture = TestPicture(8);
        const Bytes img = ImgBytes(src.picture);
        // The one-screen file is the first screen block of the two-screen one, so both come from
        // the same picture.
        const Bytes scr(img.begin(), img.begin() + kZxScreenBlockSize);
        // The header is only filler of the right length here: the import has to find the picture
        // after kHobetaHeaderSize bytes. The same is done for the one-screen file below.
        Bytes hobeta(kHobetaHeaderSize, 0);
        hobeta.insert(hobeta.end(), img.begin(), img.end());
        Bytes hobetaScr(kHobetaHeaderSize, 0);
        hobetaScr.insert(hobetaScr.end(), scr.begin(), scr.end());
        // Replaces the picture only after the 8-line files are built. Height 2 differs from the
        // other cases, so the check on CharHeight shows that the MG import takes the height from
        // the file.
        src.picture = TestPicture(2);
        const Bytes mg2 = MgBytes(src.picture, {});
        // The table points at the byte buffers above and does not copy them, so they must stay
        // alive and unchanged through the loop. The last column is true for the one-screen files,
        // whose single screen fills both screens of the editor.
        const struct {
            const char* item;
            const char* filter;
            const Bytes* bytes;
            int charHeight;
            bool sameScreens;
        } cases[] = {
            {"Importfromimg2", "*.img|*.img", &img, 8, false},
            {"Importfromimg1", "*.$img|*.$img", &hobeta, 8, false},
            {"Importfromscr1", "*.scr|*.scr", &scr, 8, true},
            {"Importfromscr2", "*.scr|*.scr", &hobetaScr, 8, true},
            {"Importfrommg1mg2mg4mg81", "*.mg1/mg2/mg4/mg8|*.mg1;*.mg2;*.mg4;*.mg8", &mg2, 2, false},
        };
        // A new window for each case keeps the picture and zoom of one import from hiding a
        // failure of the next.
        for (const auto& c : cases) {
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, exe());
            // The file has no extension, so the format must follow from the menu item chosen.
            Write(file("in"), *c.bytes);
            SetZoom(form.editor(), 2);
            platform.dialogAnswers << file("in");
            form.menuItem(c.item)->trigger();
            QVERIFY2(platform.errors.isEmpty(), c.item);
            QCOMPARE(platform.dialogRequests.back().filter, QString::fromLatin1(c.filter));
            QVERIFY(!platform.dialogRequests.back().save);
            QCOMPARE(int(form.editor().picture.CharHeight), c.charHeight);
            QCOMPARE(form.editor().view.ZoomLevel, 1);
            QCOMPARE(form.editor().picture.planes.screen[0] == form.editor().picture.planes.screen[1],
                     c.sameScreens);
        }
    }

    void namedPipeIsRefusedAtOnceByOpenEveryImportAndTheCommandLine() {
        // A named pipe with no writer would block a plain open forever.
        QVERIFY(::mkfifo(file("pipe.mgs").toLocal8Bit().constData(), 0644) == 0);
        const std::string pipe = file("pipe.mgs").toStdString();
        test::ScriptedPlatform platform;
        // Naming the pipe on the command line gives the first error while the window is being
        // built, before any menu item is used.
        MainWindow form(platform, {pipe}, exe());
        QCOMPARE(platform.errors.size(), 1);
        const Planes before = form.editor().picture.planes;
        for (const char* item : {"Open1", "Importfromimg2", "Importfromimg1", "Importfromscr1",
                                 "Importfromscr2", "Importfrommg1mg2mg4mg81"}) {
            platform.dialogAnswers << file("pipe.mgs");
            form.menuItem(item)->trigger();
        }
        // One from the command line and one from each of the six menu items.
        QCOMPARE(platform.errors.size(), 7);
        for (const QString& error : platform.errors)
            QVERIFY2(error.startsWith(file("pipe.mgs") + ": cannot read the file: it is a named pipe"),
                     qPrintable(error));
        QVERIFY(form.editor().picture.planes == before);
    }

    void savesAndExportsNeverReplaceWhatIsNotAFile() {
        QVERIFY(::mkfifo(file("pipe").toLocal8Bit().constData(), 0644) == 0);
        // The saved name is a link to the pipe. The error has to speak of a named pipe, so the
        // check must look through the link at its target.
        QVERIFY(QFile::link(file("pipe"), file("link.mgs")));
        QVERIFY(QDir(dir.path()).mkdir("folder.img"));
        AskingPlatform platform;
        MainWindow form(platform, {}, exe());
        // The three answers are taken in order, one for each command below. The last one, "link",
        // becomes link.mg8 and shows that an export still works after two refusals.
        platform.dialogAnswers << file("link.mgs") << file("folder.img") << file("link");
        form.menuItem("Save1")->trigger();
        form.menuItem("Exporttoimg2")->trigger();
        form.menuItem("Exporttomg81")->trigger();  // "link" gets ".mg8": no such file, written
        QCOMPARE(platform.errors.size(), 2);
        QVERIFY2(
            platform.errors[0].startsWith(file("link.mgs") + ": cannot write the file: it is a named pipe"),
            qPrintable(platform.errors[0]));
        QVERIFY2(
            platform.errors[1].startsWith(file("folder.img") + ": cannot write the file: it is a folder"),
            qPrintable(platform.errors[1]));
        // The refusal comes before any question about replacing; a yes could not help here.
        QVERIFY(platform.questions.isEmpty());
        // Writing by putting a new file in the old one's place would turn the link into an
        // ordinary file, so the link and its target are both checked.
        QVERIFY(QFileInfo(file("link.mgs")).isSymLink());
        QVERIFY(std::filesystem::is_fifo(file("pipe").toStdString()));
        QVERIFY(QFileInfo(file("folder.img")).isDir());
        QVERIFY(QFileInfo(file("link.mg8")).isFile());
    }

    void mgWrongMagicSaysErrorFileFormat() {
        test::ScriptedPlatform platform;
        MainWindow form(platform, {}, exe());
        Bytes b = MgBytes(TestPicture(8), {});
        // Only this byte differs from a complete MG file, so the error is due to the signature and
        // not to a short file.
        b[2] = 'h';
        Write(file("x.mg8"), b);
        const Planes before = form.editor().picture.planes;
        platform.dialogAnswers << file("x.mg8");
        form.menuItem("Importfrommg1mg2mg4mg81")->trigger();
        // The whole message is compared: unlike the other read errors here, it does not begin with
        // the file's name.
        QCOMPARE(platform.errors, QStringList{QStringLiteral("Error file format")});
        QVERIFY(form.editor().picture.planes == before);
    }

    void exports() {
        const struct {
            const char* item;
            const char* filter;
            const char* name;
        } cases[] = {
            {"Exporttoimg2", "*.img|*.img", "out.img"}, {"Exporttomg01", "*.mg1|*.mg1", "out.mg1"},
            {"Exporttomg11", "*.mg2|*.mg2", "out.mg2"}, {"Exporttomg21", "*.mg4|*.mg4", "out.mg4"},
            {"Exporttomg81", "*.mg8|*.mg8", "out.mg8"},
        };
        for (const auto& c : cases) {
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, exe());
            form.editor().picture = TestPicture(4);
            platform.dialogAnswers << file("out");
            form.menuItem(c.item)->trigger();
            QVERIFY2(platform.errors.isEmpty(), c.item);
            QCOMPARE(platform.dialogRequests.back().filter, QString::fromLatin1(c.filter));
            QVERIFY(platform.dialogRequests.back().save);
            const Editor& e = form.editor();
            // The four MG items share one expected result, the bytes for the picture as it stands
            // after the command; between them only the filter and extension differ. The picture
            // has height 4, so three of the items are used with a height other than the one in
            // their extension.
            const Bytes expected =
                std::string(c.name) == "out.img" ? ImgBytes(e.picture) : MgBytes(e.picture, {});
            QVERIFY2(Read(file(c.name)) == expected, c.name);
        }
    }

    // The two source exports: last in the Export submenu after a separator, each with
    // its filter and extension, writing the picture's text and changing nothing.
    void sourceExports() {
        const struct {
            const char* item;
            const char* caption;
            const char* filter;
            const char* name;
        } cases[] = {
            {"ExporttoASM1", "Export to *.asm (assembler source)", "*.asm|*.asm", "pic.asm"},
            {"ExporttoH1", "Export to *.h (C header)", "*.h|*.h", "pic.h"},
        };
        // Runs twice in the same folder, so files of the first round are removed before the
        // second. Without that the export would find pic.asm already there under a name the dialog
        // had not confirmed.
        for (const int h : {1, 4}) {
            // A file under the longer name would be asked about.
            QFile::remove(file("pic.asm"));
            QFile::remove(file("pic.h"));
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, exe());
            Editor& e = form.editor();
            e.picture = TestPicture(h);
            const Planes before = e.picture.planes;
            // Taken before the exports so that the check after them shows that exporting leaves
            // the modified flag as it was, whichever value it had.
            const bool modified = form.isModified();
            auto* exportMenu = form.findChild<QMenu*>("N3");
            QVERIFY(exportMenu);
            const QList<QAction*> actions = exportMenu->actions();
            QVERIFY(actions.size() >= 3);
            // Counted from the end, so items added higher up do not matter: with 10 actions the
            // separator is at 7, the assembler export at 8 and the C header at 9.
            QVERIFY(actions[actions.size() - 3]->isSeparator());
            for (int i = 0; i < 2; ++i) {
                const auto& c = cases[i];
                QAction* item = form.menuItem(c.item);
                QVERIFY(item);
                QCOMPARE(actions[actions.size() - 2 + i], item);
                QCOMPARE(item->text(), QString::fromLatin1(c.caption));
                QVERIFY(item->isEnabled());
                platform.dialogAnswers << file("pic");  // the extension is added
                item->trigger();
                QVERIFY2(platform.errors.isEmpty(), qPrintable(platform.errors.join('\n')));
                QCOMPARE(platform.dialogRequests.back().filter, QString::fromLatin1(c.filter));
                QVERIFY(platform.dialogRequests.back().save);
                const Bytes written = Read(file(c.name));
                // The header text also depends on the file name: pic.h must give the name PIC_H.
                const std::string expected =
                    i == 0 ? AsmSourceText(e.picture) : CHeaderText(e.picture, "PIC_H");
                QVERIFY2(std::string(written.begin(), written.end()) == expected, c.name);
            }
            QVERIFY(e.picture.planes == before);
            QCOMPARE(form.isModified(), modified);

            // Cancelled: nothing written; a folder that is not there: the error names the file.
            QFile::remove(file("pic.h"));
            form.menuItem("ExporttoH1")->trigger();
            QVERIFY(!QFile::exists(file("pic.h")));
            platform.dialogAnswers << file("missing/pic.asm");
            form.menuItem("ExporttoASM1")->trigger();
            // One error in all, so the cancelled export just before added none.
            QCOMPARE(platform.errors.size(), 1);
            QVERIFY2(platform.errors[0].startsWith(file("missing/pic.asm") + ": "),
                     qPrintable(platform.errors[0]));
        }
    }

    void bmpPanel() {
        test::ScriptedPlatform platform;
        MainWindow form(platform, {}, exe());
        form.resize(1200, 900);
        form.show();
        // The mouse clicks and the visibility checks below need the window to be on screen: a
        // child of a hidden window is not visible, whatever its own state.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* panel = form.findChild<ui::Panel*>("Panel_ExportToBmp");
        auto* strip = form.findChild<ui::Panel*>("Panel19");
        auto* label = form.findChild<QLabel*>("Size");
        auto* ok = form.findChild<QPushButton*>("Button4");
        auto* cancel = form.findChild<QPushButton*>("Button5");
        QVERIFY(panel && strip && label && ok && cancel);
        QVERIFY(!panel->isVisible());
        QCOMPARE(panel->geometry(), QRect(152, 48, 225, 377));
        QCOMPARE(panel->parentWidget()->objectName(), QStringLiteral("EditMode_MGS"));
        QCOMPARE(strip->caption(), QStringLiteral("Export to *.BMP"));
        QCOMPARE(strip->colour(), ui::kSkyBlue);
        QCOMPARE(label->text(), QStringLiteral("Select resolution and options:"));
        QVERIFY(label->font().bold());
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QRadioButton* radio[9];
        // The array counts from 0 and the object names from 1, so radio[6] is RadioButton7 and has
        // the caption kBmpSizes[6].
        for (int i = 0; i < 9; ++i) {
            radio[i] = form.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(i + 1));
            QVERIFY(radio[i]);
            QCOMPARE(radio[i]->text(), QString::fromLatin1(kBmpSizes[static_cast<std::size_t>(i)].caption));
            if (i > 0) QVERIFY(radio[i]->y() > radio[i - 1]->y());
            QVERIFY2(radio[i]->sizeHint().width() <= radio[i]->width(), "the caption fits");
        }
        QVERIFY(radio[0]->isChecked());
        // The sizes with a border stand apart from those without.
        QVERIFY(radio[5]->y() - radio[4]->y() > radio[4]->y() - radio[3]->y());

        form.menuItem("ExporttoBMP1")->trigger();
        QVERIFY(panel->isVisible());
        QVERIFY(form.editor().windows.Panel_ExportToBmp);
        form.grab().save(QDir::temp().filePath("glimmer-bmp-panel.png"));
        // Picks a size other than the first, so the file shows that the choice was used. The
        // expected image below is built with 7, which is this index plus 1.
        QTest::mouseClick(radio[6], Qt::LeftButton);
        QVERIFY(radio[6]->isChecked() && !radio[0]->isChecked());
        SelectBorder(form.editor(), 3, 1);
        form.editor().picture = TestPicture(8);
        // The picture was assigned directly, so the mixed buffer has to be brought up to date by
        // hand. The expected image is built from that buffer.
        RefreshCanvas(form.editor(), true);
        platform.dialogAnswers << file("shot");
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(platform.errors.isEmpty());
        QCOMPARE(platform.dialogRequests.back().filter, QStringLiteral("*.bmp|*.bmp"));
        QVERIFY(platform.dialogRequests.back().save);
        const Editor& e = form.editor();
        QVERIFY(Read(file("shot.bmp")) ==
                BmpBytes(BuildBmpImage(e.buffers.MixedBuffer, BorderCellColour(3, 1), 7)));
        QVERIFY(!panel->isVisible());

        // The choice stays; a cancelled dialog writes nothing and hides the panel too.
        form.menuItem("ExporttoBMP1")->trigger();
        QVERIFY(radio[6]->isChecked());
        // No path is queued, so the save dialog opened by Ok is cancelled.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        form.menuItem("ExporttoBMP1")->trigger();
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(!form.editor().windows.Panel_ExportToBmp);

        // A file that cannot be written: a message, and the panel stays up.
        form.menuItem("ExporttoBMP1")->trigger();
        platform.dialogAnswers << file("missing/shot.bmp");
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(platform.errors.size(), 1);
        QVERIFY(panel->isVisible());
        // Only shot.bmp from the first export is there, so neither the cancelled dialog nor the
        // failed write left a file behind. The filter leaves folders such as bin out of the list.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"shot.bmp"});
    }

    void emulatorPreviewRunsTheScriptOfTheCharHeight() {
        // The real script of 8x2 pictures and the converter beside it, handing the
        // snapshot to a stand-in emulator that records where it ran and what it was given.
        QVERIFY(QFile::copy(QStringLiteral(GLIMMER_SOURCE_DIR "/zxview/view8x2.bat"),
                            file("bin/zxview/view8x2.bat")));
        QVERIFY(QFile::copy(QStringLiteral(GLIMMER_CONVERT), file("bin/glimmerdraw-convert")));
        // and the module that writes its ZX files, beside it as in the build
        QVERIFY(QFile::copy(
            QFileInfo(QStringLiteral(GLIMMER_CONVERT)).absolutePath() + "/libglimmer_zx_writer.so",
            file("bin/libglimmer_zx_writer.so")));
        QFile emulator(file("emulator.sh"));
        QVERIFY(emulator.open(QIODevice::WriteOnly));
        // Writes three lines: the working folder, the first argument and the number of arguments.
        // They go to record.tmp, which is then renamed, so the wait below cannot find record.txt
        // half written.
        emulator.write(
            "#!/bin/sh\n{ pwd; echo \"$1\"; echo \"$#\"; } > \"$(dirname \"$0\")/record.tmp\"\n"
            "mv \"$(dirname \"$0\")/record.tmp\" \"$(dirname \"$0\")/record.txt\"\n");
        emulator.close();
        emulator.setPermissions(emulator.permissions() | QFileDevice::ExeOwner);
        // Set before the preview starts, since the script gets its environment at that moment.
        qputenv("ZXVIEW_EMULATOR", file("emulator.sh").toLocal8Bit());

        StartingPlatform platform;
        MainWindow form(platform, {}, exe());
        form.editor().picture = TestPicture(2);
        form.menuItem("PreviewonZX1")->trigger();
        QVERIFY2(platform.errors.isEmpty(), qPrintable(platform.errors.join('\n')));
        QCOMPARE(platform.started.size(), std::size_t(1));
        QCOMPARE(platform.started[0].program, file("bin/zxview/view8x2.bat"));
        QCOMPARE(platform.started[0].workingDir, file("bin/zxview"));
        QVERIFY(Read(file("bin/zxview/image.mg2")) == MgBytes(form.editor().picture, {}));
        // The script runs detached and the menu command does not wait for it, so the record is
        // polled for up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file("record.txt")), 10000);
        QFile record(file("record.txt"));
        QVERIFY(record.open(QIODevice::ReadOnly));
        // The text ends with a line break, so the split gives an empty fourth part. value()
        // returns an empty string for a missing line, which makes a short record fail a comparison
        // instead of stopping the program.
        const QStringList lines = QString::fromLocal8Bit(record.readAll()).split('\n');
        // Canonical paths are compared because the shell may report the same folder by another
        // route, for example when the temporary folder is reached through a link.
        QCOMPARE(QDir(lines.value(0)).canonicalPath(), QDir(file("bin/zxview")).canonicalPath());
        QCOMPARE(QFileInfo(lines.value(1)).canonicalFilePath(),
                 QFileInfo(file("bin/zxview/image.sna")).canonicalFilePath());
        // The converter's snapshot must equal the one built in this process from the same picture
        // with default options.
        QVERIFY(Read(file("bin/zxview/image.sna")) ==
                ZxFileFor(ZxFileKind::Sna, form.editor().picture, {}, ZxExportOptions{}));
        QCOMPARE(lines.value(2), QStringLiteral("1"));
        qunsetenv("ZXVIEW_EMULATOR");
    }

    void emulatorPreviewFailures() {
        test::ScriptedPlatform platform;
        MainWindow form(platform, {}, exe());
        Editor& e = form.editor();
        // Height 1 selects view8x1.bat and image.mg1 in the steps below, as height 2 selected
        // view8x2.bat and image.mg2 in the test before.
        e.picture = TestPicture(1);
        // No script: a message names it; the picture file is written all the same.
        form.menuItem("PreviewonZX1")->trigger();
        QCOMPARE(platform.errors.size(), 1);
        QVERIFY(platform.errors[0].contains(file("bin/zxview/view8x1.bat")));
        QVERIFY(platform.started.empty());
        const Bytes mg1 = Read(file("bin/zxview/image.mg1"));
        QCOMPARE(mg1.size(), std::size_t(19456));
        QCOMPARE(int(mg1[4]), 1);
        // A script without its run bit, and one the platform fails to start.
        Write(file("bin/zxview/view8x1.bat"), {'#', '!'});
        form.menuItem("PreviewonZX1")->trigger();
        QCOMPARE(platform.errors.size(), 2);
        QVERIFY(platform.errors[1].contains(file("bin/zxview/view8x1.bat")));
        QFile(file("bin/zxview/view8x1.bat")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The script now exists and may be run, so the start itself is the one step left to fail.
        platform.startSucceeds = false;
        qputenv("ZXVIEW_EMULATOR", "/bin/true");
        form.menuItem("PreviewonZX1")->trigger();
        qunsetenv("ZXVIEW_EMULATOR");
        QCOMPARE(platform.errors.size(), 3);
        QVERIFY(platform.errors[2].contains("could not be started"));
        // No zxview folder: the writer's error, nothing started.
        QDir(file("bin/zxview")).removeRecursively();
        // Clears what the earlier attempts may have noted, so that the emptiness check below
        // speaks for this attempt alone.
        platform.started.clear();
        form.menuItem("PreviewonZX1")->trigger();
        QCOMPARE(platform.errors.size(), 4);
        // The error names the picture file and not the script, although both are gone: the picture
        // is written first, and a failure there ends the preview.
        QVERIFY(platform.errors[3].startsWith(file("bin/zxview/image.mg1") + ": cannot create"));
        QVERIFY(platform.started.empty());
    }

    void commandLinePicture() {
        Editor src;
        src.picture = TestPicture(2);
        // A border column and a height of 2 that can be recognised after loading; the failing case
        // below is left with height 1.
        SelectBorder(src, 8, 2);
        QDir(dir.path()).mkpath("data");
        WriteMgsFile(src, file("data/start.mgs").toStdString());
        {
            test::ScriptedPlatform platform;
            MainWindow form(platform, {file("data/start.mgs").toStdString()}, exe());
            QVERIFY(platform.errors.isEmpty());
            QVERIFY(form.editor().picture.planes == src.picture.planes);
            QCOMPARE(int(form.editor().picture.CharHeight), 2);
            QCOMPARE(form.editor().border.BorderColumn, 8);
            QCOMPARE(form.editor().view.ZoomLevel, 1);
            // Both dialogs start in the folder of the picture named on the command line instead of
            // the current folder.
            QCOMPARE(form.OpenDialog1.initialDir, file("data"));
            QCOMPARE(form.SaveDialog1.initialDir, file("data"));
        }
        {
            test::ScriptedPlatform platform;
            MainWindow form(platform, {file("data/none.mgs").toStdString()}, exe());
            QCOMPARE(platform.errors.size(), 1);
            QVERIFY(platform.errors[0].startsWith(file("data/none.mgs")));
            QCOMPARE(int(form.editor().picture.CharHeight), 1);
            // The folder is taken from the path even though the file could not be read, so the
            // dialogs still open there.
            QCOMPARE(form.OpenDialog1.initialDir, file("data"));
            QCOMPARE(form.SaveDialog1.initialDir, file("data"));
        }
    }
};

// Supplies main with the application object that widgets need. The test functions are found
// through the class's meta-object, and because the class is declared in this .cpp file, the
// generated code for it is included below.
QTEST_MAIN(FilesTest)
#include "files_test.moc"

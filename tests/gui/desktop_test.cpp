// The desktop habits of the main window: the unsaved mark and its prompt before every
// command that drops the picture, Save and Save as, the recovery file, recent files,
// settings kept between runs, dropped files and the wheel over the canvas.
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "app/commands.h"
#include "app/recovery.h"
#include "app/settings.h"
#include "editor/key_table.h"
#include "editor/mouse_tools.h"
#include "editor/palette_controller.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "formats/mgs.h"
#include "render/renderer.h"
#include "tests/gui/harness.h"
#include "tests/support/fixtures.h"
#include "ui/canvas_widget.h"

using namespace glimmer;
using ui::SaveChoice;

namespace {

const QString kTitleEnd = QStringLiteral(" \u2014 Glimmerdraw x0.90");

// One painted pixel, as a stroke would leave it.
void Paint(test::ShownForm& f, QPoint canvasPoint = {41, 41}) {
    auto* canvas = f.get<ui::CanvasWidget>("Editor_IMG_MGSFull");
    f.e().colours.CurrentColorIndex = 3;
    f.e().colours.Ink0 = 4;
    test::Click(canvas, canvasPoint);
}

Bytes Read(const QString& path) {
    return ReadWholeFile(path.toStdString(), SIZE_MAX);
}

// A ZX screen file: every cell bright red paper.
void WriteScreen(const QString& path) {
    Bytes b(6912, 0);
    for (int i = 6144; i < 6912; ++i) b[static_cast<std::size_t>(i)] = 0x50;
    WriteFileAtomically(path.toStdString(), b);
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.path() + "/" + name; }

  private slots:
    void init() { test::ForgetEverything(); }

    void titleShowsTheFileAndTheUnsavedMark() {
        test::ShownForm f;
        QCOMPARE(f.form.windowTitle(), "Untitled" + kTitleEnd);
        QVERIFY(!f.form.isModified());
        Paint(f);
        QVERIFY(f.form.isModified());
        QCOMPARE(f.form.windowTitle(), "Untitled*" + kTitleEnd);

        f.platform.dialogAnswers << file("pic");
        f.form.menuItem("Save2")->trigger();  // no file yet: asks like Save *.mgs
        QCOMPARE(f.platform.dialogRequests.size(), std::size_t{1});
        QCOMPARE(f.form.windowTitle(), "pic.mgs" + kTitleEnd);
        QVERIFY(Read(file("pic.mgs")) == MgsBytes(f.e().picture, f.e().border.codes()));

        // Undone back to the saved picture: no longer modified; redone: modified again.
        Paint(f, {81, 41});
        QVERIFY(f.form.isModified());
        QTest::keyClick(&f.form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.form.windowTitle(), "pic.mgs" + kTitleEnd);
        QTest::keyClick(&f.form, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.form.windowTitle(), "pic.mgs*" + kTitleEnd);
        QTest::keyClick(&f.form, Qt::Key_Z, Qt::ControlModifier);

        // Char height and border count as changes too. A change back by another command
        // is a change of its own: only undo returns to the saved picture.
        f.form.menuItem("Convertto8x8")->trigger();
        QVERIFY(f.form.isModified());
        f.form.menuItem("Convertto8x1")->trigger();
        QVERIFY(f.form.isModified());
        f.form.menuItem("Undo1")->trigger();
        f.form.menuItem("Undo1")->trigger();
        QVERIFY(!f.form.isModified());
        SelectBorder(f.e(), 3, 1);
        QVERIFY(f.form.isModified());
    }

    void saveWritesTheCurrentFileWithoutAsking() {
        test::ShownForm f;
        f.platform.dialogAnswers << file("a.mgs");
        f.form.menuItem("Save1")->trigger();
        Paint(f);
        f.form.menuItem("Save2")->trigger();
        QCOMPARE(f.platform.dialogRequests.size(), std::size_t{1});
        QVERIFY(Read(file("a.mgs")) == MgsBytes(f.e().picture, f.e().border.codes()));
        QVERIFY(!f.form.isModified());
        // Save *.mgs always asks, and the new name is the current file from then on.
        Paint(f, {81, 41});
        f.platform.dialogAnswers << file("b.mgs");
        f.form.menuItem("Save1")->trigger();
        QCOMPARE(f.platform.dialogRequests.size(), std::size_t{2});
        QCOMPARE(QString::fromStdString(f.form.currentFile()), file("b.mgs"));
    }

    void keysForTheFileCommands() {
        test::ShownForm f;
        QCOMPARE(f.form.menuItem("Save2")->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(f.form.menuItem("Save1")->shortcut(), QKeySequence("Ctrl+Shift+S"));
        QCOMPARE(f.form.menuItem("Open1")->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(f.form.menuItem("Quit1")->shortcut(), QKeySequence("Ctrl+Q"));
        // Ctrl+S saves and does not also choose the Selection tool; Ctrl+Q does not
        // toggle PIX.
        Paint(f);
        f.platform.dialogAnswers << file("k.mgs");
        QTest::keyClick(&f.form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFileInfo::exists(file("k.mgs")));
        QVERIFY(CurrentTool(f.e()) == Tool::Pencil);
        QTest::keyClick(&f.form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f.platform.dialogRequests.back().filter, QStringLiteral("*.mgs|*.mgs"));
        QVERIFY(!f.platform.dialogRequests.back().save);
        QTest::keyClick(&f.form, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(f.e().mode.pix);
        QVERIFY(!f.form.isVisible());  // not modified: quits without asking
        QVERIFY(f.platform.saveQuestions.isEmpty());
        // Plain S still chooses the Selection tool.
        test::ShownForm g;
        QTest::keyClick(&g.form, Qt::Key_S);
        QVERIFY(CurrentTool(g.e()) == Tool::Selection);
    }

    // Each command that drops the picture asks while it is modified: Cancel changes
    // nothing and asks for no file; Discard goes on.
    void everyCommandThatDropsThePictureAsks_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("New") << "N8x8StandartGigascreen1";
        QTest::newRow("Open") << "Open1";
        QTest::newRow("Import img") << "Importfromimg2";
        QTest::newRow("Import $img") << "Importfromimg1";
        QTest::newRow("Import scr") << "Importfromscr1";
        QTest::newRow("Import $scr") << "Importfromscr2";
        QTest::newRow("Import mg") << "Importfrommg1mg2mg4mg81";
        QTest::newRow("Import image") << "Importimage1";
        QTest::newRow("Quit") << "Quit1";
    }
    void everyCommandThatDropsThePictureAsks() {
        QFETCH(QString, item);
        test::ShownForm f;
        Paint(f);
        const Picture painted = f.e().picture;
        f.platform.saveAnswers = {SaveChoice::Cancel};
        f.form.menuItem(item)->trigger();
        QCOMPARE(f.platform.saveQuestions.size(), 1);
        QVERIFY(f.platform.dialogRequests.empty());
        QVERIFY(f.e().picture.planes == painted.planes);
        QVERIFY(f.form.isVisible());
        QVERIFY(f.form.isModified());

        f.platform.saveAnswers = {SaveChoice::Discard};
        f.form.menuItem(item)->trigger();
        QCOMPARE(f.platform.saveQuestions.size(), 2);
        if (item == "Quit1") {
            QVERIFY(!f.form.isVisible());
        } else if (item.startsWith("N8x8")) {
            QVERIFY(!f.form.isModified());
            QCOMPARE(int(f.e().picture.CharHeight), 8);
        } else {
            QCOMPARE(f.platform.dialogRequests.size(), std::size_t{1});
        }
    }

    void closingAsksAndSaveThatFailsKeepsTheWindow() {
        test::ShownForm f;
        Paint(f);
        f.platform.saveAnswers = {SaveChoice::Cancel};
        f.form.close();
        QVERIFY(f.form.isVisible());
        // Save asks for a name: cancelled, the window stays.
        f.platform.saveAnswers = {SaveChoice::Save};
        f.form.close();
        QVERIFY(f.form.isVisible());
        // A name that cannot be written: a message, the window stays.
        QDir().mkpath(file("folder.mgs"));
        f.platform.saveAnswers = {SaveChoice::Save};
        f.platform.dialogAnswers << file("folder.mgs");
        f.form.close();
        QVERIFY(f.form.isVisible());
        QCOMPARE(f.platform.errors.size(), 1);
        // Saved: written, and the window closes.
        f.platform.saveAnswers = {SaveChoice::Save};
        f.platform.dialogAnswers << file("closed.mgs");
        f.form.close();
        QVERIFY(!f.form.isVisible());
        QVERIFY(Read(file("closed.mgs")) == MgsBytes(f.e().picture, f.e().border.codes()));
        QCOMPARE(f.platform.saveQuestions.size(), 4);
    }

    void recoveryIsOfferedAfterAnEditorThatDidNotEndCleanly() {
        Picture painted;
        QString recoveryPath;
        {
            auto f = std::make_unique<test::ShownForm>();
            f->platform.dialogAnswers << file("kept.mgs");
            f->form.menuItem("Save1")->trigger();
            Paint(*f);
            f->form.menuItem("Convertto8x4")->trigger();
            painted = f->e().picture;
            f->form.writeRecovery();
            const QStringList written = QDir(RecoveryFile::DefaultFolder()).entryList({"*.mgs"});
            QCOMPARE(written.size(), 1);
            recoveryPath = RecoveryFile::DefaultFolder() + "/" + written.front();
            // While it runs, its file is not offered to another editor.
            test::ScriptedPlatform other;
            MainWindow second(other, {}, test::kExePath);
            QVERIFY(other.recoveryQuestions.empty());
            // Destroyed without closing, as a killed editor leaves it.
            f->form.hide();
            QTest::qWait(0);
            std::unique_ptr<test::ShownForm> gone = std::move(f);
            gone.reset();
        }
        QVERIFY(QFileInfo::exists(recoveryPath));
        const QDateTime kept = QFileInfo(recoveryPath).lastModified();

        test::ScriptedPlatform platform;
        platform.recoveryAnswers = {ui::RecoveryChoice::Restore};
        MainWindow form(platform, {}, test::kExePath);
        QCOMPARE(platform.recoveryQuestions.size(), std::size_t{1});
        const ui::RecoveryQuestion& asked = platform.recoveryQuestions.front();
        QCOMPARE(asked.text, "Restore the picture you were working on?");
        QCOMPARE(asked.details, "kept.mgs, last kept " + kept.toString("yyyy-MM-dd HH:mm:ss"));
        // The thumbnail is the mixed picture as the renderer draws it.
        const Image mixed = RenderPictureImage(painted, -1);
        QCOMPARE(asked.thumbnail.size(), QSize(mixed.width(), mixed.height()));
        for (const QPoint p : {QPoint(0, 0), QPoint(10, 10), QPoint(255, 191)})
            QCOMPARE(asked.thumbnail.pixel(p) & 0xFFFFFFu, mixed.row(p.y())[p.x()] & 0xFFFFFFu);

        QVERIFY(form.editor().picture.planes == painted.planes);
        QCOMPARE(int(form.editor().picture.CharHeight), 4);
        QVERIFY(form.isModified());
        QCOMPARE(form.windowTitle(), "kept.mgs*" + kTitleEnd);
        QCOMPARE(QString::fromStdString(form.currentFile()), file("kept.mgs"));
        // The offered file is gone once this editor keeps the picture in its own.
        QVERIFY(!QFileInfo::exists(recoveryPath));
        QCOMPARE(QDir(RecoveryFile::DefaultFolder()).entryList({"*.mgs"}).size(), 1);

        // The restore is one step: undo goes back to the picture the start had.
        form.menuItem("Undo1")->trigger();
        QVERIFY(form.editor().picture.planes == Picture{}.planes);
        form.menuItem("Redo1")->trigger();
        QVERIFY(form.editor().picture.planes == painted.planes);

        // Save writes the file it was kept for, and removes the recovery file; so does
        // a clean exit.
        form.menuItem("Save2")->trigger();
        QVERIFY(platform.dialogRequests.empty());
        QVERIFY(!form.isModified());
        QCOMPARE(form.windowTitle(), "kept.mgs" + kTitleEnd);
        QVERIFY(Read(file("kept.mgs")) == MgsBytes(painted, form.editor().border.codes()));
        QVERIFY(QDir(RecoveryFile::DefaultFolder()).entryList({"*.mgs"}).isEmpty());
        form.close();
        test::ScriptedPlatform later;
        MainWindow next(later, {}, test::kExePath);
        QVERIFY(later.recoveryQuestions.empty());
    }

    // Closing without saving removes the recovery file, and no later tick of the timer
    // before the process ends writes it again.
    void closingEndsTheRecoveryFile() {
        test::ShownForm f;
        Paint(f);
        f.form.writeRecovery();
        QCOMPARE(QDir(RecoveryFile::DefaultFolder()).entryList({"*.mgs"}).size(), 1);
        f.platform.saveAnswers = {SaveChoice::Discard};
        f.form.close();
        QVERIFY(!f.form.isVisible());
        QVERIFY(!f.form.findChild<QTimer*>("RecoveryTimer")->isActive());
        QVERIFY(QDir(RecoveryFile::DefaultFolder()).entryList({"*.mgs", "*.name"}).isEmpty());
    }

    // Discard removes the file; a question closed without an answer keeps it, and the
    // next start asks again. Neither restores anything.
    void recoveryAnswers() {
        const QString folder = RecoveryFile::DefaultFolder();
        {
            test::ShownForm f;
            Paint(f);
            f.form.writeRecovery();
        }
        const QStringList left = QDir(folder).entryList({"*.mgs"});
        QCOMPARE(left.size(), 1);
        for (int start = 0; start < 2; ++start) {
            test::ScriptedPlatform platform;  // answers Later
            MainWindow form(platform, {}, test::kExePath);
            QCOMPARE(platform.recoveryQuestions.size(), std::size_t{1});
            QVERIFY(platform.recoveryQuestions.front().details.startsWith("Untitled, last kept "));
            QVERIFY(!form.isModified());
            QCOMPARE(form.windowTitle(), "Untitled" + kTitleEnd);
            QCOMPARE(QDir(folder).entryList({"*.mgs"}), left);
        }
        test::ScriptedPlatform platform;
        platform.recoveryAnswers = {ui::RecoveryChoice::Discard};
        {
            MainWindow form(platform, {}, test::kExePath);
            QCOMPARE(platform.recoveryQuestions.size(), std::size_t{1});
            QVERIFY(!form.isModified());
            QVERIFY(QDir(folder).entryList({"*.mgs"}).isEmpty());
        }
        // Nothing of the three editors piles up: no picture, name or lock file.
        QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    }

    void recentFiles() {
        test::ShownForm f;
        auto* menu = f.form.findChild<QMenu*>("OpenRecent1");
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QVERIFY(!menu->actions().front()->isEnabled());  // "No recent files"
        for (int i = 0; i < 9; ++i) WriteScreen(file(QStringLiteral("s%1.scr").arg(i)));
        for (int i = 0; i < 9; ++i) {
            // Each import is a change: the next one asks first.
            if (f.form.isModified()) f.platform.saveAnswers = {SaveChoice::Discard};
            f.platform.dialogAnswers << file(QStringLiteral("s%1.scr").arg(i));
            f.form.menuItem("Importfromscr1")->trigger();
        }
        QCOMPARE(f.platform.saveQuestions.size(), 8);
        f.platform.saveQuestions.clear();
        QStringList expected;
        for (int i = 8; i >= 1; --i) expected << file(QStringLiteral("s%1.scr").arg(i));
        QCOMPARE(EditorSettings::recentFiles(), expected);
        QCOMPARE(menu->actions().size(), 8);
        QCOMPARE(menu->actions().front()->data().toString(), file("s8.scr"));

        // The picture is changed; choosing a recent file asks first.
        Paint(f);
        f.platform.saveAnswers = {SaveChoice::Discard};
        menu->actions().at(3)->trigger();  // s5.scr
        QCOMPARE(f.platform.saveQuestions.size(), 1);
        QTest::qWait(0);
        QCOMPARE(EditorSettings::recentFiles().front(), file("s5.scr"));
        QVERIFY(f.form.isModified());  // the import is an undoable change

        // A file that is gone: a message, and it leaves the list.
        QFile::remove(file("s7.scr"));
        const int gone = EditorSettings::recentFiles().indexOf(file("s7.scr"));
        menu->actions().at(gone)->trigger();
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(f.platform.errors[0].contains(file("s7.scr")));
        QTest::qWait(0);
        QVERIFY(!EditorSettings::recentFiles().contains(file("s7.scr")));
        QCOMPARE(menu->actions().size(), 7);

        // Kept for the next run.
        test::ScriptedPlatform platform;
        MainWindow next(platform, {}, test::kExePath);
        QCOMPARE(next.findChild<QMenu*>("OpenRecent1")->actions().size(), 7);
    }

    // The zoom is kept as "N:1" or "fit"; a file of the four tool bar levels alone keeps
    // the level, read as that level; a value that is neither gives the first start's.
    void zoomKeptAcrossRuns() {
        {
            test::ShownForm f;
            f.form.runCommand("Zoomtofit1");
            f.form.close();
        }
        QCOMPARE(EditorSettings::value("view/zoom").toString(), QStringLiteral("fit"));
        const struct {
            QVariant kept;
            int scale;
            bool fit;
            int level;
        } cases[] = {
            {QStringLiteral("fit"), 0, true, 0},
            {QStringLiteral("2:1"), 2, false, 0},
            {QStringLiteral("1:1"), 1, false, 0},
            {QStringLiteral("12:1"), 12, false, 3},
            {2, 8, false, 2},
            {QStringLiteral("4"), 16, false, 4},
            {QStringLiteral("7"), 4, false, 1},
            {QStringLiteral("3:1"), 4, false, 1},
        };
        for (const auto& c : cases) {
            EditorSettings::setValue("view/zoom", c.kept);
            test::ScriptedPlatform platform;
            MainWindow form(platform, {}, test::kExePath);
            form.resize(1400, 1000);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.syncView();
            const Editor& e = form.editor();
            const QString what = c.kept.toString();
            QVERIFY2(e.view.ZoomToFit == c.fit, qPrintable(what));
            QVERIFY2(e.view.PixelScale == (c.fit ? FitScale(e.layout) : c.scale), qPrintable(what));
            QVERIFY2(e.view.ZoomLevel == c.level, qPrintable(what));
            QVERIFY2(form.findChild<QWidget*>("Editor_IMG_MGSFull")->width() == 256 * e.view.PixelScale,
                     qPrintable(what));
        }
    }

    void settingsRoundTrip() {
        QPoint palettePlace;
        {
            test::ShownForm f;
            f.form.runCommand("Key_Grid");
            f.form.runCommand("KEY_Zoom3_1");  // zoom 3
            f.form.runCommand("KEY_Palette");
            f.form.syncView();
            auto* palette = f.get("Panel_Color");
            palette->move(palette->pos() + QPoint(30, 20));
            palettePlace = palette->pos();
            f.form.menuItem("Save1");  // nothing asked
            f.platform.dialogAnswers << file("pic.mgs");
            f.form.menuItem("Save1")->trigger();
            f.form.close();
            EditorSettings::setEmulatorCommand("fuse --machine 128");
        }
        test::ScriptedPlatform platform;
        MainWindow form(platform, {}, test::kExePath);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const Editor& e = form.editor();
        QVERIFY(e.view.CharGridOn);
        QVERIFY(!e.view.PixelGridOn);
        QCOMPARE(e.view.ZoomLevel, 3);
        QVERIFY(e.windows.Panel_Color);
        QVERIFY(!e.windows.Panel_Border);
        QCOMPARE(form.findChild<QWidget*>("Panel_Color")->pos(), palettePlace);
        QVERIFY(form.findChild<QWidget*>("Panel_Color")->isVisible());
        QCOMPARE(form.SaveDialog1.initialDir, dir.path());
        QCOMPARE(EditorSettings::emulatorCommand(), QStringLiteral("fuse --machine 128"));
        // A command-line file still decides where the dialogs start.
        test::ScriptedPlatform p2;
        MainWindow withFile(p2, {file("pic.mgs").toStdString()}, test::kExePath);
        QCOMPARE(withFile.OpenDialog1.initialDir, dir.path());
        QCOMPARE(QString::fromStdString(withFile.currentFile()), file("pic.mgs"));
        QCOMPARE(withFile.windowTitle(), "pic.mgs" + kTitleEnd);
    }

    void droppedFileOpensByItsExtension() {
        test::ShownForm f;
        WriteScreen(file("drop.scr"));
        const auto drop = [&](const QString& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&f.form, &enter);
            if (!enter.isAccepted()) return false;
            QDropEvent dropped(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&f.form, &dropped);
            return true;
        };
        QVERIFY(!drop(file("notes.txt")));
        Paint(f);
        f.platform.saveAnswers = {SaveChoice::Cancel};
        QVERIFY(drop(file("drop.scr")));
        QVERIFY(f.form.isModified());
        f.platform.saveAnswers = {SaveChoice::Discard};
        QVERIFY(drop(file("drop.scr")));
        QCOMPARE(int(f.e().picture.CharHeight), 8);
        QCOMPARE(int(f.e().picture.screen(0).paper(5, 5)), 4);  // bright red
        QVERIFY(f.form.isModified());                           // an import is an undoable change
        QCOMPARE(f.form.windowTitle(), "Untitled*" + kTitleEnd);
    }

    void ctrlWheelZoomsAroundThePointer() {
        test::ShownForm f(QSize(900, 700));
        auto* canvas = f.get<ui::CanvasWidget>("Editor_IMG_MGSFull");
        auto* box = f.get<QScrollArea>("ScrollBox_EditPicture");
        const QPoint at(400, 300);  // canvas point: picture pixel (100, 75)
        const QPoint inViewport = canvas->mapTo(box->viewport(), at);
        const auto turn = [&](QWidget* w, QPoint p, int delta, Qt::KeyboardModifiers m) {
            QWheelEvent wheel(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, m, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
        };
        turn(canvas, at, 120, Qt::ControlModifier);
        QCOMPARE(f.e().view.ZoomLevel, 2);
        // The same picture pixel is under the pointer: canvas point (800, 600) now.
        const QPoint now = canvas->mapFrom(box->viewport(), inViewport);
        QVERIFY2(std::abs(now.x() - 800) <= 2 && std::abs(now.y() - 600) <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(now.x()).arg(now.y())));
        turn(canvas, canvas->mapFrom(box->viewport(), inViewport), -120, Qt::ControlModifier);
        QCOMPARE(f.e().view.ZoomLevel, 1);

        // Zoomed in, Shift+wheel scrolls sideways, a middle drag pans.
        f.form.runCommand("KEY_Zoom4_1");
        f.form.syncView();
        QScrollBar* h = box->horizontalScrollBar();
        QScrollBar* v = box->verticalScrollBar();
        const int h0 = h->value();
        turn(canvas, {100, 100}, -120, Qt::ShiftModifier);
        QVERIFY(h->value() > h0);
        QCOMPARE(f.e().layout.scrollX, h->value());
        const int x1 = h->value(), y1 = v->value();
        test::SendButtons(canvas, QEvent::MouseButtonPress, {300, 300}, Qt::MiddleButton, Qt::MiddleButton);
        test::SendButtons(canvas, QEvent::MouseMove, {260, 250}, Qt::NoButton, Qt::MiddleButton);
        test::SendButtons(canvas, QEvent::MouseButtonRelease, {260, 250}, Qt::MiddleButton, Qt::NoButton);
        QCOMPARE(h->value(), x1 + 40);
        QCOMPARE(v->value(), y1 + 50);
        QVERIFY(!f.form.isModified());  // the middle button paints nothing
    }

    void helpMenu() {
        test::ShownForm f;
        const auto read = test::ShownShortcuts(f);
        QVERIFY(read);
        const QMap<QString, QString>& shown = *read;
        // Every key of the key table, with every command it runs.
        for (const KeyBindingText& t : KeyTableText()) {
            const QString keys = QString::fromStdString(t.keys);
            QVERIFY2(shown.contains(keys), qPrintable(keys));
            for (const QString& command : QString::fromStdString(t.command).split("; "))
                QVERIFY2(shown[keys].contains(command), qPrintable(keys + ": " + command));
        }
        QCOMPARE(shown["Ctrl+Y"], QStringLiteral("Redo"));
        QCOMPARE(shown["Ctrl+Shift+Z"], QStringLiteral("Redo"));
        QCOMPARE(shown["Ctrl+Z"], QStringLiteral("Undo"));
        QVERIFY(shown["Esc"].contains("End the line") && shown["Esc"].contains("Remove the selection"));
        // The menus' own shortcuts too.
        for (const char* k : {"Ctrl+S", "Ctrl+Shift+S", "Ctrl+Q", "Ctrl+O"})
            QVERIFY2(shown.contains(QString::fromLatin1(k)), k);
        // Sized to its content: both columns whole, every row in sight.
        auto* table = f.form.findChild<QTableWidget*>("KeyboardShortcutsTable");
        QTRY_VERIFY(table->viewport()->width() >= table->horizontalHeader()->length());
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < 2; ++c)
                QVERIFY2(
                    table->columnWidth(c) > table->fontMetrics().horizontalAdvance(table->item(r, c)->text()),
                    qPrintable(table->item(r, c)->text()));
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        // Every row in sight, unless the rows are taller than the screen allows: then the
        // window takes the screen's height and the rows scroll.
        auto* shortcuts = f.form.findChild<QDialog*>("KeyboardShortcuts");
        const int tallest = f.form.screen()->availableGeometry().height() - 80;
        if (table->verticalScrollBar()->maximum() > 0)
            QCOMPARE(shortcuts->height(), tallest);
        else
            QVERIFY(shortcuts->height() <= tallest);
        f.form.menuItem("About1")->trigger();
        QCOMPARE(f.platform.informations.size(), 1);
        QVERIFY(f.platform.informations[0].contains("0.90"));
        QVERIFY(f.platform.informations[0].contains(QString::fromLatin1(qVersion())));
        QVERIFY(f.platform.informations[0].contains("Licence"));
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"

// The unsaved mark follows the undo history: every command that changes the picture
// marks the title, undoing back to the picture last saved or opened clears it, and the
// close question asks exactly while the mark is shown. Open and New start the history
// afresh; they and every import end the selection.
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>

#include "app/convert_window.h"
#include "editor/picture_commands.h"
#include "formats/img.h"
#include "formats/mg.h"
#include "formats/mgs.h"
#include "formats/zx_screen.h"
#include "tests/gui/harness.h"
#include "tests/support/fixtures.h"
#include "ui/canvas_widget.h"

using namespace glimmer;
using ui::SaveChoice;

namespace {

// A title is the picture's name, an asterisk while there is unsaved work, then this ending. The
// mark therefore sits between name and dash: "pic.mgs" or "pic.mgs*", followed by these
// characters.
const QString kTitleEnd = QStringLiteral(" \u2014 Glimmerdraw x0.90");

void Write(const QString& path, const Bytes& bytes) {
    WriteFileAtomically(path.toStdString(), bytes);
}

Bytes Read(const QString& path) {
    return ReadWholeFile(path.toStdString(), SIZE_MAX);
}

// What a step restores, and what Save writes.
struct PictureState {
    Planes planes;
    int charHeight;
    int borderColumn;
    int borderRow;
    // All four members take part, so a step that moves only the border, or only changes the char
    // height, still counts as a different state.
    friend bool operator==(const PictureState&, const PictureState&) = default;
};
PictureState StateOf(const Editor& e) {
    // The values are copied out of the editor, so a state taken earlier can be compared after the
    // editor has moved on.
    return {e.picture.planes, e.picture.CharHeight, e.border.BorderColumn, e.border.BorderRow};
}

// Red grows from left to right and green from top to bottom, with a fine pattern in blue. At 90 x
// 70, pixel (89, 0) is red 255, green 0, blue 89. Both sizes must be at least 2, because w - 1 and
// h - 1 are divisors.
QImage PhotoLike(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(255 * x / (w - 1), 255 * y / (h - 1), (x ^ y) & 255));
    return image;
}

// Drives one shown main window the way a user would. Answers to its dialogs are put into platform
// before the command that asks for them, because the command reads them while it runs.
struct Window : test::ShownForm {
    QString folder;
    explicit Window(QString dir) : folder(std::move(dir)) {}

    QString file(const QString& name) const { return folder + "/" + name; }
    QString title() const { return form.windowTitle(); }
    void choose(const char* item) {
        QAction* a = form.menuItem(QString::fromLatin1(item));
        // By default a failed QVERIFY2 records the failure and returns from this helper only, not
        // from the test that called it. The return also keeps a null action from being triggered.
        QVERIFY2(a && a->isEnabled(), item);
        a->trigger();
    }
    ui::CanvasWidget* canvas() { return get<ui::CanvasWidget>("Editor_IMG_MGSFull"); }
    // A press and release at picture pixel (x, y) at zoom 1.
    void clickPixel(int x, int y) { test::Click(canvas(), {x * 4 + 1, y * 4 + 1}); }
    // A drag of the Selection tool from cell (c0, r0) to cell (c1, r1) of an 8x8 picture.
    void selectCells(int c0, int r0, int c1, int r1) {
        // The tool is chosen on each call and stays chosen afterwards, so a test that draws later
        // has to pick its own tool again.
        form.runCommand("Key_Instrument_Select");
        // A cell is 8 pixels of 4 widget pixels each, hence 32, and the added 2 keeps the point
        // off the cell's edge. Cells (1, 1) to (3, 2) give a press at (34, 34) and a release at
        // (98, 66).
        test::SendButtons(canvas(), QEvent::MouseButtonPress, {c0 * 32 + 2, r0 * 32 + 2}, Qt::LeftButton,
                          Qt::LeftButton);
        // Qt reports a move with no button of its own, and the held button only in the set of
        // pressed buttons.
        test::SendButtons(canvas(), QEvent::MouseMove, {c1 * 32 + 2, r1 * 32 + 2}, Qt::NoButton,
                          Qt::LeftButton);
        // On release the button is named as the cause, but is no longer in the pressed set.
        test::SendButtons(canvas(), QEvent::MouseButtonRelease, {c1 * 32 + 2, r1 * 32 + 2}, Qt::LeftButton,
                          Qt::NoButton);
    }
    void dropFile(const QString& path) {
        // The events keep only a pointer to this object, so it has to outlive both of them.
        // sendEvent returns after the event was handled, which makes a local enough.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // In a real drag the drop follows an accepted enter event, so both are sent in that order.
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        QDropEvent dropped(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &dropped);
    }
    // Sent as a key and not through choose(), which fails on a disabled item. Tests can so press
    // undo when there is nothing to undo.
    void undoKey() { QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier); }
    // Open an MGS file through the menu (nothing to ask about first).
    void open(const QString& path) {
        platform.dialogAnswers << path;
        choose("Open1");
    }
    // Import image with the window's OK, once its conversion is there.
    void importImage(const QString& path) {
        platform.dialogAnswers << path;
        choose("Importimage1");
        auto* dialog = get<QDialog>("ConvertImageWindow");
        // The conversion runs beside the window, so the event loop is turned until its result is
        // there, for 10 seconds at most. An OK before that would leave the window open, waiting
        // for the result, and the visibility check below would fail.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible() && form.convertWindow().ready(), 10000);
        QTest::mouseClick(get<QPushButton>("ConvertOk"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }
    // Whether closing now asks about unsaved work; Cancel keeps the window.
    bool closingAsks() {
        // Questions add up over the window's life, so only the growth since this point tells
        // whether this close asked.
        const qsizetype asked = platform.saveQuestions.size();
        // With unsaved work the Cancel keeps the window open. Without it nobody asks and the
        // window really closes, so after a false result a test can't go on using it.
        platform.saveAnswers = {SaveChoice::Cancel};
        form.close();
        // An answer that was not used must not be left to answer a later question.
        platform.saveAnswers.clear();
        const bool asks = platform.saveQuestions.size() > asked;
        // QVERIFY returns without a value and can't be used in a function that returns bool, so
        // the run is ended here instead.
        if (asks && !form.isVisible()) qFatal("Cancel closed the window");
        return asks;
    }
};

// The files the imports read, and the saved picture.
struct Fixtures {
    QString mgs, scr, hobetaScr, img, hobetaImg, mg4, png;
    // The picture inside pic.mgs, with char height 8. Tests compare an opened file with it.
    Picture saved = test::PatternedPicture(8);
};

}  // namespace

// Qt Test runs the private slots as tests: initTestCase once at the start, init before each test.
// A slot ending in _data supplies the rows for the test of the same name, which then runs once for
// each row.
class HistoryTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    Fixtures files;

    QString file(const QString& name) const { return dir.path() + "/" + name; }

  private slots:
    void initTestCase() {
        files.mgs = file("pic.mgs");
        // The border is saved at 2, 1, away from the entry that the "border pick" row clicks, so
        // that pick is a real change.
        WriteMgsFile(files.saved, BorderTableAt(2, 1), files.mgs.toStdString());
        Picture other = test::PatternedPicture(8);
        // Inverting these bytes makes the import files differ from pic.mgs. With the same pattern
        // in both, an import could restore the very picture that was open, and the test could not
        // tell it from a command that did nothing.
        for (std::uint8_t& b : other.planes.screen[0].pixels) b = static_cast<std::uint8_t>(~b);
        const Bytes img = ImgBytes(other);
        // The scr data is what follows the first screen block of the img data, so both files come
        // from the same picture.
        const Bytes scr(img.begin() + kZxScreenBlockSize, img.end());
        // The files with a $ in their extension hold the same data behind a header's length of
        // zero bytes.
        Bytes hobetaImg(kHobetaHeaderSize, 0), hobetaScr(kHobetaHeaderSize, 0);
        hobetaImg.insert(hobetaImg.end(), img.begin(), img.end());
        hobetaScr.insert(hobetaScr.end(), scr.begin(), scr.end());
        files.img = file("in.img");
        files.hobetaImg = file("in.$img");
        files.scr = file("in.scr");
        files.hobetaScr = file("in.$scr");
        files.mg4 = file("in.mg4");
        files.png = file("photo.png");
        Write(files.img, img);
        Write(files.hobetaImg, hobetaImg);
        Write(files.scr, scr);
        Write(files.hobetaScr, hobetaScr);
        // Char height 4 against the 8 of pic.mgs, so this import changes the height as well as the
        // planes.
        Write(files.mg4, MgBytes(test::PatternedPicture(4), BorderTableAt(0, 0)));
        QVERIFY(PhotoLike(90, 70).save(files.png, "PNG"));
    }
    void init() { test::ForgetEverything(); }

    // Every command that changes the picture marks it, and one undo takes the mark away
    // again; the close question follows the mark.
    void everyChangeMarksAndUndoClearsTheMark_data() {
        QTest::addColumn<int>("row");
        // Only the index travels through Qt's data table. The test looks the row up in changes()
        // again, and the row's name appears in the test output.
        for (int k = 0; k < int(changes().size()); ++k) QTest::newRow(changes()[k].what) << k;
    }
    void everyChangeMarksAndUndoClearsTheMark() {
        QFETCH(int, row);
        const Change& c = changes()[static_cast<std::size_t>(row)];
        Window w(dir.path());
        w.open(files.mgs);
        QCOMPARE(w.title(), "pic.mgs" + kTitleEnd);
        const PictureState saved = StateOf(w.e());
        // Rows that need no preparation hold a null function here, and calling an empty
        // std::function would throw.
        if (c.prepare) c.prepare(w, files);
        // A preparation may write straight into the editor, as Select does, without going through
        // a window command. The window is brought up to date before its title is read.
        w.form.syncView();
        QCOMPARE(w.title(), "pic.mgs" + kTitleEnd);  // what the command needs changes nothing
        QVERIFY(StateOf(w.e()) == saved);

        c.run(w, files);
        // Tells a command that had no effect apart from one that worked but left no mark.
        QVERIFY2(!(StateOf(w.e()) == saved), "the command changed nothing");
        // Imports turn the name into "Untitled" while edits keep "pic.mgs". The undo below takes
        // back the picture and the mark but not the name, so both title checks use c.name.
        QCOMPARE(w.title(), c.name + "*" + kTitleEnd);
        QVERIFY(w.form.isModified());
        QVERIFY(w.closingAsks());

        w.undoKey();
        QVERIFY(StateOf(w.e()) == saved);
        QCOMPARE(w.title(), c.name + kTitleEnd);
        QVERIFY(!w.form.isModified());
        // Nothing is asked this time, so the call closes the window, which the next line confirms.
        // It has to stay the last use of the window.
        QVERIFY(!w.closingAsks());
        QVERIFY(!w.form.isVisible());
    }

    // Commands that leave the picture as it is leave no mark.
    void commandsThatChangeNothingLeaveNoMark() {
        Window w(dir.path());
        w.open(files.mgs);
        // All cases run in turn on one window and build on each other: "zoom back" restores the
        // zoom that selectCells reckons with, and "copy" and "remove selection" need the selection
        // made before them.
        const struct {
            const char* what;
            std::function<void(Window&)> run;
        } cases[] = {
            {"zoom", [](Window& x) { x.form.runCommand("KEY_Zoom2_1"); }},
            {"char grid", [](Window& x) { x.form.runCommand("Key_Grid"); }},
            {"zoom back", [](Window& x) { x.form.runCommand("KEY_Zoom1_1"); }},
            {"row button", [](Window& x) { test::Click(x.get("PalZX_p0")); }},
            {"char palette entry", [](Window& x) { test::Click(x.get("Pal4Color2")); }},
            {"selection", [](Window& x) { x.selectCells(1, 1, 3, 2); }},
            {"copy", [](Window& x) { x.choose("Copy1"); }},
            {"remove selection", [](Window& x) { x.choose("Removeselection1"); }},
            {"corrector shown", [](Window& x) { x.choose("ShowHide1"); }},
            {"export img",
             [](Window& x) {
                 // An export writes a file but is not a save: the title must keep the name
                 // pic.mgs.
                 x.platform.dialogAnswers << x.file("out.img");
                 x.choose("Exporttoimg2");
             }},
            {"undo with nothing to undo", [](Window& x) { x.undoKey(); }},
        };
        for (const auto& c : cases) {
            c.run(w);
            // A command that was refused with a message would leave no mark either, so errors are
            // ruled out first.
            QVERIFY2(w.platform.errors.isEmpty(), c.what);
            QVERIFY2(w.title() == "pic.mgs" + kTitleEnd, c.what);
        }
        QVERIFY(!w.closingAsks());
    }

    // Undo never leaves the file that is open, however it was opened; Save then writes
    // the file as it was.
    void openLeavesNothingToUndo_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("command line") << "command line";
        QTest::newRow("menu") << "menu";
        QTest::newRow("recent file") << "recent file";
        QTest::newRow("drop") << "drop";
    }
    void openLeavesNothingToUndo() {
        QFETCH(QString, how);
        // The test saves over this file, so it works on a copy and leaves pic.mgs as the other
        // tests expect it.
        const QString path = file("open.mgs");
        // QFile::copy does not overwrite, and the row before this one left its copy behind.
        QFile::remove(path);
        QVERIFY(QFile::copy(files.mgs, path));
        const Bytes original = Read(path);
        test::ScriptedPlatform platform;
        std::vector<std::string> args;
        // This path reaches the window through its constructor, which is why the test builds
        // MainWindow itself. The other rows start it with no arguments.
        if (how == "command line") args.push_back(path.toStdString());
        MainWindow form(platform, args, test::kExePath);
        form.resize(1400, 1000);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Editor& e = form.editor();
        if (how != "command line") {
            // Work of some steps first, one of them undone, then the file over it.
            ChangeCharHeight(e, 4);
            ChangeCharHeight(e, 2);
            // Two changes and one undo leave a step in each direction, so opening has to empty
            // both the undo and the redo side.
            Undo(e);
            form.syncView();
            platform.saveAnswers = {SaveChoice::Discard};
            if (how == "menu") {
                platform.dialogAnswers << path;
                form.menuItem("Open1")->trigger();
            } else if (how == "recent file") {
                platform.dialogAnswers << path;
                // Two openings discard work here: the first drops the char height steps made
                // above, the second the change to height 1 made after the file was open.
                platform.saveAnswers = {SaveChoice::Discard, SaveChoice::Discard};
                form.menuItem("Open1")->trigger();
                ChangeCharHeight(e, 1);
                form.syncView();
                // The file opened a moment ago stands first in the recent files menu.
                form.findChild<QMenu*>("OpenRecent1")->actions().front()->trigger();
            } else {
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(path)});
                QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton,
                                      Qt::NoModifier);
                QApplication::sendEvent(&form, &enter);
                QDropEvent dropped(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&form, &dropped);
            }
        }
        QVERIFY(platform.errors.isEmpty());
        QCOMPARE(form.windowTitle(), "open.mgs" + kTitleEnd);
        const PictureState opened = StateOf(e);
        QVERIFY(opened.planes == files.saved.planes);

        // Undo comes before Save on purpose. If a step had survived the opening, it would bring
        // back the earlier picture and Save would write that into the file, which the comparison
        // of bytes below would show.
        QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(Read(path) == original);
        QVERIFY(StateOf(e) == opened);
        QCOMPARE(form.windowTitle(), "open.mgs" + kTitleEnd);
        QVERIFY(!form.isModified());
        QVERIFY(!form.menuItem("Undo1")->isEnabled());
        QVERIFY(!form.menuItem("Redo1")->isEnabled());
    }

    void newLeavesNothingToUndo() {
        Window w(dir.path());
        w.open(files.mgs);
        w.clickPixel(10, 10);
        w.choose("Convertto8x4");
        w.undoKey();  // a step ahead as well as one back
        w.platform.saveAnswers = {SaveChoice::Discard};
        w.choose("N4x81");
        QCOMPARE(w.platform.saveQuestions.size(), 1);
        QCOMPARE(w.title(), "Untitled" + kTitleEnd);
        QVERIFY(!w.form.menuItem("Undo1")->isEnabled());
        QVERIFY(!w.form.menuItem("Redo1")->isEnabled());
        const PictureState made = StateOf(w.e());
        QCOMPARE(made.charHeight, 4);
        // A new picture equals value-initialised planes, so nothing of the old picture was carried
        // over.
        QVERIFY(made.planes == Planes{});
        // Undo and redo are both pressed, as steps had been left on both sides before New.
        w.undoKey();
        QTest::keyClick(&w.form, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(StateOf(w.e()) == made);
        QVERIFY(!w.closingAsks());
    }

    // New, Open and every import end the selection as Remove selection does: its frame
    // stops marching, and Delete finds nothing to fill.
    void newOpenAndImportsEndTheSelection_data() {
        QTest::addColumn<QString>("command");
        for (const char* c : {"New", "Open", "Import scr", "Import mg", "Import image"})
            QTest::newRow(c) << c;
    }
    void newOpenAndImportsEndTheSelection() {
        QFETCH(QString, command);
        Window w(dir.path());
        w.open(files.mgs);
        w.selectCells(2, 2, 5, 4);
        // The selection and its timer must be running first, or the checks after the command would
        // prove nothing.
        QVERIFY(w.e().selection.Active);
        QVERIFY(w.get<QTimer>("Timer1")->isActive());
        if (command == "New") {
            w.choose("N8x8StandartGigascreen1");
        } else if (command == "Open") {
            w.open(files.mgs);
        } else if (command == "Import scr") {
            w.platform.dialogAnswers << files.scr;
            w.choose("Importfromscr1");
        } else if (command == "Import mg") {
            w.platform.dialogAnswers << files.mg4;
            w.choose("Importfrommg1mg2mg4mg81");
        } else {
            w.importImage(files.png);
        }
        QVERIFY(w.platform.errors.isEmpty());
        QVERIFY(!w.e().selection.Active);
        QVERIFY(!w.get<QTimer>("Timer1")->isActive());
        // Taken after the command, because imports do change the picture and add a step. What
        // follows must add nothing to that.
        const PictureState after = StateOf(w.e());
        const QString title = w.title();
        const std::size_t steps = w.e().undoHistory.undoCount();
        // With the colours set here, a Delete that still found cells would not depend on the
        // starting colours to show itself.
        w.e().colours.CurrentColorIndex = 3;
        w.e().colours.Ink0 = 5;
        w.e().colours.Ink1 = 9;
        w.choose("DeleteDEL1");
        QVERIFY(StateOf(w.e()) == after);
        QCOMPARE(w.title(), title);
        // The count also catches a step that was recorded without changing anything.
        QCOMPARE(w.e().undoHistory.undoCount(), steps);
    }

    // The fault as it was met: Import image with OK, then Ctrl+Q asks before quitting.
    void importImageThenQuitAsks() {
        Window w(dir.path());
        QCOMPARE(w.title(), "Untitled" + kTitleEnd);
        w.importImage(files.png);
        QCOMPARE(w.title(), "Untitled*" + kTitleEnd);
        // Cancel keeps the window, so the test can look at it after the quit command.
        w.platform.saveAnswers = {SaveChoice::Cancel};
        QTest::keyClick(&w.form, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(w.platform.saveQuestions.size(), 1);
        QVERIFY(w.form.isVisible());
    }

  private:
    struct Change {
        const char* what;
        QString name;  // the picture's name in the title afterwards
        // May be null. It must leave the picture and the title as they were, which the test checks
        // before it calls run.
        std::function<void(Window&, const Fixtures&)> prepare;
        // Must amount to exactly one undo step, because the test presses undo once and expects the
        // saved picture.
        std::function<void(Window&, const Fixtures&)> run;
    };
    // Sets the selection straight in the editor: 6 x 5 cells from column 2, cell row 3, so columns
    // 2 to 7 and rows 3 to 7. The unused parameter gives it the signature of prepare.
    static void Select(Window& w, const Fixtures&) { w.e().selection = {true, 2, 3, 6, 5}; }
    static void Item(Window& w, const char* item) { w.choose(item); }
    static void Import(Window& w, const QString& path, const char* item) {
        w.platform.dialogAnswers << path;
        w.choose(item);
    }
    static const std::vector<Change>& changes() {
        using W = Window;
        using F = Fixtures;
        // Built on the first call and kept for the whole run, so indexes from the _data slot and
        // references held by a test stay valid.
        static const std::vector<Change> table = {
            {"pencil", "pic.mgs", [](W& w, const F&) { w.form.runCommand("Key_Instrument_Paint"); },
             [](W& w, const F&) { w.clickPixel(37, 21); }},
            {"fill char", "pic.mgs", [](W& w, const F&) { w.form.runCommand("Key_Instrument_FillChar"); },
             [](W& w, const F&) { w.clickPixel(100, 50); }},
            {"line", "pic.mgs", [](W& w, const F&) { w.form.runCommand("Key_Instrument_Line"); },
             [](W& w, const F&) {
                 // The line needs a click for each end, yet a single undo has to take it away
                 // whole.
                 w.clickPixel(10, 100);
                 w.clickPixel(200, 150);
             }},
            {"flip horizontal", "pic.mgs", Select, [](W& w, const F&) { Item(w, "FlipHorizontal1"); }},
            {"flip vertical", "pic.mgs", Select, [](W& w, const F&) { Item(w, "FlipVertical1"); }},
            {"rotate 90 cw", "pic.mgs", Select, [](W& w, const F&) { Item(w, "Rotate90cw1"); }},
            {"rotate pixels right", "pic.mgs", Select, [](W& w, const F&) { Item(w, "Rotatepixelsright1"); }},
            {"rotate pixels left", "pic.mgs", Select, [](W& w, const F&) { Item(w, "RotatepixelsLeft1"); }},
            {"rotate pixels up", "pic.mgs", Select, [](W& w, const F&) { Item(w, "RotatepixelsUp1"); }},
            {"rotate pixels down", "pic.mgs", Select, [](W& w, const F&) { Item(w, "RotatepixelsDown1"); }},
            {"paste", "pic.mgs",
             [](W& w, const F& f) {
                 Select(w, f);
                 // The pointer then goes to (643, 387), in cell (20, 12). Pasted back onto its
                 // source at (2, 3), the copy would change nothing.
                 w.choose("Copy1");
                 w.e().LastPointer = {20 * 32 + 3, 12 * 32 + 3};
             },
             [](W& w, const F&) { Item(w, "Paste1"); }},
            {"delete", "pic.mgs", Select, [](W& w, const F&) { Item(w, "DeleteDEL1"); }},
            {"convert to 8x2", "pic.mgs", nullptr, [](W& w, const F&) { Item(w, "Convertto8x2"); }},
            {"convert to 8x1", "pic.mgs", nullptr, [](W& w, const F&) { Item(w, "Convertto8x1"); }},
            {"border pick", "pic.mgs", [](W& w, const F&) { w.form.runCommand("KEY_BorderPalette"); },
             [](W& w, const F&) {
                 // The palette's entries are 16 pixels wide and high, so (101, 37) lies inside the
                 // entry at column 6, row 2.
                 test::Click(w.get("Img_Palette_Border"), {16 * 6 + 5, 16 * 2 + 5});
             }},
            {"corrector exchange", "pic.mgs", [](W& w, const F&) { w.choose("ShowHide1"); },
             [](W& w, const F&) { QTest::mouseClick(w.get<QPushButton>("Button1"), Qt::LeftButton); }},
            {"paste image", "pic.mgs",
             [](W&, const F&) { QGuiApplication::clipboard()->setImage(PhotoLike(40, 30)); },
             [](W& w, const F&) { Item(w, "Pasteimage1"); }},
            {"import image", "Untitled", nullptr, [](W& w, const F& f) { w.importImage(f.png); }},
            {"import img", "Untitled", nullptr, [](W& w, const F& f) { Import(w, f.img, "Importfromimg2"); }},
            {"import $img", "Untitled", nullptr,
             [](W& w, const F& f) { Import(w, f.hobetaImg, "Importfromimg1"); }},
            {"import scr", "Untitled", nullptr, [](W& w, const F& f) { Import(w, f.scr, "Importfromscr1"); }},
            {"import $scr", "Untitled", nullptr,
             [](W& w, const F& f) { Import(w, f.hobetaScr, "Importfromscr2"); }},
            {"import mg", "Untitled", nullptr,
             [](W& w, const F& f) { Import(w, f.mg4, "Importfrommg1mg2mg4mg81"); }},
            {"dropped scr", "Untitled", nullptr, [](W& w, const F& f) { w.dropFile(f.scr); }},
        };
        return table;
    }
};

// Supplies main() with an application object. The moc file is included below because a class with
// Q_OBJECT defined in a .cpp needs its generated code in the same translation unit.
QTEST_MAIN(HistoryTest)
#include "history_test.moc"

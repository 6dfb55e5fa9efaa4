// The Edit menu through the main window: copy and paste follow the system pointer,
// delete and the transforms change the picture the canvas shows, and the frame timer
// marches the selection's dashes.
#include <QAction>
#include <QtTest>

#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/selection_tool.h"
#include "tests/gui/harness.h"
#include "tests/support/fixtures.h"
#include "ui/canvas_widget.h"

using namespace glimmer;

class EditMenuTest : public QObject {
    Q_OBJECT

    struct Window {
        test::ScriptedPlatform platform;
        MainWindow form{platform, {}, test::kExePath};
        ui::CanvasWidget* canvas = nullptr;

        Window() {
            form.resize(1400, 1000);
            form.show();
            canvas = form.findChild<ui::CanvasWidget*>("Editor_IMG_MGSFull");
        }
        Editor& e() { return form.editor(); }
        void choose(const char* item) {
            QAction* a = form.menuItem(item);
            QVERIFY2(a && a->isEnabled(), item);
            a->trigger();
        }
        // The pointer over a canvas point; the last mouse move was there too.
        void pointAtCanvas(int x, int y) {
            e().LastPointer = e().LastCanvasPointer = {x, y};
            platform.pointer = canvas->mapToGlobal(QPoint(x, y));
        }
        void pointAtToolBar() {
            platform.pointer = form.findChild<QWidget*>("Panel_Instruments")->mapToGlobal(QPoint(500, 20));
            QVERIFY(QApplication::widgetAt(platform.pointer));  // some widget, not the canvas
        }
        void select(int left, int top, int width, int height) {
            e().selection = {true, left, top, width, height};
        }
        QRgb shown(int x, int y) {
            return canvas->grab(QRect(x, y, 1, 1)).toImage().pixel(0, 0) | 0xFF000000u;
        }
    };

  private slots:
    void everyEditItemIsEnabled() {
        Window w;
        for (const char* item : {"Removeselection1", "Copy1", "Paste1", "DeleteDEL1", "FlipHorizontal1",
                                 "FlipVertical1", "Rotate90cw1", "Rotatepixelsright1", "RotatepixelsLeft1",
                                 "RotatepixelsUp1", "RotatepixelsDown1"}) {
            QAction* a = w.form.menuItem(item);
            QVERIFY2(a && a->isEnabled(), item);
        }
    }

    void copyOverTheCanvasSelectsTheCellAndPasteFollowsThePointer() {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        Editor& e = w.e();
        e.picture = test::PatternedPicture(8);
        RefreshCanvas(e, true);
        ClearUndoHistory(e);
        // Cell (3, 2) at pixel scale 4 is canvas (96..127, 64..95).
        w.pointAtCanvas(100, 70);
        w.choose("Copy1");
        QVERIFY(e.selection.Active);
        QCOMPARE(e.selection.Left, 3);
        QCOMPARE(e.selection.Top, 2);
        QCOMPARE(e.clip.ClipWidth, 1);
        const Planes copied = e.picture.planes;

        // Ctrl+V away from the canvas pastes nothing, and leaves nothing to undo.
        w.pointAtCanvas(10 * 32 + 5, 5 * 32 + 5);
        w.pointAtToolBar();
        QTest::keyClick(&w.form, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(e.picture.planes == copied);
        QVERIFY(!w.form.menuItem("Undo1")->isEnabled());

        // The menu item is clicked with the pointer on the menu: it pastes at the cell
        // last under the pointer on the canvas.
        w.choose("Paste1");
        QVERIFY(w.form.menuItem("Undo1")->isEnabled());
        const Planes pasted = e.picture.planes;
        Undo(e);
        QVERIFY(e.picture.planes == copied);
        Redo(e);
        QVERIFY(e.picture.planes == pasted);
        for (int y = 0; y < 8; ++y)
            QCOMPARE(e.picture.screen(1).pixel(10, 40 + y), copied.screen[1].pixel(3, 16 + y));
        // The canvas shows the pasted cell.
        QCOMPARE(w.shown(10 * 32 + 9, 5 * 32 + 9), e.buffers.MixedBuffer.pixel(10 * 8 + 2, 5 * 8 + 2));
        QCOMPARE(e.buffers.MixedBuffer.pixel(10 * 8 + 2, 5 * 8 + 2),
                 e.buffers.MixedBuffer.pixel(3 * 8 + 2, 2 * 8 + 2));
    }

    void deleteFillsTheSelectionAndTheCanvasShowsIt() {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        Editor& e = w.e();
        e.picture = test::PatternedPicture(8);
        e.colours.Pap0 = 2;
        e.colours.Ink0 = 4;
        e.colours.Pap1 = 6;
        e.colours.Ink1 = 8;
        e.colours.CurrentColorIndex = 2;
        RefreshCanvas(e, true);
        w.select(1, 1, 2, 2);
        w.choose("DeleteDEL1");
        QCOMPARE(w.shown(40, 40), MixTable.At(4, 6));
        QCOMPARE(w.shown(20, 20), e.buffers.MixedBuffer.pixel(5, 5));  // outside: untouched
        QVERIFY(e.selection.Active);
    }

    void transformsAndRemoveSelectionFromTheMenu() {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        Editor& e = w.e();
        ChangeCharHeight(e, 8);
        e.picture.screen(0).pixel(4, 8) = 0x80;
        RefreshCanvas(e, true);
        w.select(4, 1, 1, 1);
        w.choose("Removeselection1");
        QVERIFY(!e.selection.Active);
        struct Step {
            const char* item;
            int column, line;
            std::uint8_t byte;
        };
        // Each item acts on the cell last selected; the Screen-0 pixel travels round it.
        const Step steps[] = {
            {"FlipHorizontal1", 4, 8, 0x01},    {"RotatepixelsLeft1", 4, 8, 0x02},
            {"Rotatepixelsright1", 4, 8, 0x01}, {"FlipVertical1", 4, 15, 0x01},
            {"RotatepixelsDown1", 4, 8, 0x01},  {"RotatepixelsUp1", 4, 15, 0x01},
            {"Rotate90cw1", 4, 15, 0x80},
        };
        for (const Step& s : steps) {
            w.choose(s.item);
            QVERIFY2(e.picture.screen(0).pixel(s.column, s.line) == s.byte, s.item);
            int set = 0;
            for (int y = 8; y < 16; ++y) set += e.picture.screen(0).pixel(4, y) != 0;
            QVERIFY2(set == 1, s.item);
        }
        // The canvas shows the last result: ink 0 over paper 1 at the top-left pixel.
        QCOMPARE(w.shown(4 * 32 + 1, 32 + 1),
                 MixTable.At(e.picture.screen(0).ink(4, 8), e.picture.screen(1).paper(4, 8)));
        // One undo takes back the last transform only.
        Undo(e);
        QCOMPARE(e.picture.screen(0).pixel(4, 15), std::uint8_t{0x01});
    }

    void timerTickMarchesTheFrameOnTheCanvas() {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        Editor& e = w.e();
        w.form.findChild<QTimer*>("Timer1")->stop();  // the test ticks by hand
        ChangeCharHeight(e, 8);
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 192; ++y) e.picture.screen(0).setPair(c, y, 4, 4);
        RefreshCanvas(e, true);
        w.select(2, 2, 2, 2);
        e.FramePhase = 4;
        w.form.timerTick();
        QCOMPARE(e.FramePhase, 8);
        // Phase 8: the top edge starts at pattern offset 7, so black follows from x 65
        // and white again from x 72 (offsets 15, 0..).
        QCOMPARE(w.shown(65, 64), QRgb(kBlack));
        QCOMPARE(w.shown(72, 64), QRgb(kWhite));
        QCOMPARE(w.shown(70, 70), QRgb(MixTable.At(4, 0)));
        w.form.timerTick();
        QCOMPARE(e.FramePhase, 12);
        // Phase 12: the dashes moved 4 pixels right.
        QCOMPARE(w.shown(65, 64), QRgb(kWhite));
        QCOMPARE(w.shown(72, 64), QRgb(kBlack));
        w.choose("Removeselection1");
        QCOMPARE(w.shown(65, 64), QRgb(MixTable.At(4, 0)));
    }

    void keysRunTheSelectionCommands() {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        Editor& e = w.e();
        ChangeCharHeight(e, 8);
        e.picture.screen(0).pixel(6, 16) = 0x80;
        e.picture.screen(1).setPair(6, 16, 3, 5);
        RefreshCanvas(e, true);

        // Ctrl+C over the canvas selects the cell under the pointer and copies it.
        w.pointAtCanvas(6 * 32 + 3, 2 * 32 + 3);
        QTest::keyClick(&w.form, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(e.selection.Active);
        QCOMPARE(e.selection.Left, 6);
        QCOMPARE(e.selection.Top, 2);
        SelectionToolOf(e).setDragging(false);  // the release a real press would end with

        // Ctrl+V pastes at the pointer's cell (inside the offscreen screen's 800 x 600).
        w.pointAtCanvas(12 * 32 + 3, 8 * 32 + 3);
        QTest::keyClick(&w.form, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.picture.screen(0).pixel(12, 64), std::uint8_t{0x80});
        QCOMPARE(e.picture.screen(1).paper(12, 64), std::uint8_t{3});

        // Ctrl+arrows rotate the pixels of the selected cell.
        struct Step {
            Qt::Key key;
            int line;
            std::uint8_t byte;
        };
        const Step steps[] = {{Qt::Key_Left, 16, 0x01},
                              {Qt::Key_Right, 16, 0x80},
                              {Qt::Key_Up, 23, 0x80},
                              {Qt::Key_Down, 16, 0x80}};
        for (const Step& s : steps) {
            QTest::keyClick(&w.form, s.key, Qt::ControlModifier);
            QCOMPARE(e.picture.screen(0).pixel(6, s.line), s.byte);
        }
        // An arrow alone changes nothing.
        QTest::keyClick(&w.form, Qt::Key_Left);
        QCOMPARE(e.picture.screen(0).pixel(6, 16), std::uint8_t{0x80});

        // Delete fills the selection; Escape and Ctrl+D remove it.
        e.colours.CurrentColorIndex = 3;
        QTest::keyClick(&w.form, Qt::Key_Delete);
        QCOMPARE(e.picture.screen(0).pixel(6, 20), std::uint8_t{255});
        QTest::keyClick(&w.form, Qt::Key_Escape);
        QVERIFY(!e.selection.Active);
        e.selection.Active = true;
        QTest::keyClick(&w.form, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(!e.selection.Active);
        // Delete without a selection does nothing.
        e.picture.screen(0).pixel(6, 20) = 0;
        QTest::keyClick(&w.form, Qt::Key_Delete);
        QCOMPARE(e.picture.screen(0).pixel(6, 20), std::uint8_t{0});
    }
};

QTEST_MAIN(EditMenuTest)
#include "edit_menu_test.moc"

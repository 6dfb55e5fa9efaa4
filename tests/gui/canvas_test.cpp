// The canvas and its tool-bar buttons driven as a user drives them: presses on the
// zoom and tool buttons, strokes over the canvas, the status bar, maximise/restore.
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "editor/mouse_tools.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/selection_tool.h"
#include "tests/gui/harness.h"
#include "tests/support/fixtures.h"
#include "ui/bevel_button.h"
#include "ui/canvas_widget.h"
#include "ui/icon_label.h"

using namespace glimmer;

namespace {

// These are colour numbers, looked up in pairs through MixTable.At before they are compared with
// what is shown.
constexpr ZxColor kBlue = 1, kRed = 3, kGreen = 7, kYellow = 11;

// Plays a drag with the left button: a press at the first point, a move to each later one, a
// release at the last. One point makes a plain click. The list must not be empty, since front()
// and back() are read unchecked.
void Stroke(QWidget* canvas, const std::vector<QPoint>& points) {
    test::SendButtons(canvas, QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton);
    for (std::size_t i = 1; i < points.size(); ++i)
        test::SendButtons(canvas, QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton);
    test::SendButtons(canvas, QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton);
}

// Looks only at the first screen's bit, in picture pixels, not canvas pixels. Pixel 10 is in byte
// column 1 under BitMask[2].
bool Painted(const Editor& e, int x, int y) {
    return (e.picture.screen(0).pixel(x / 8, y) & BitMask[static_cast<std::size_t>(x % 8)]) != 0;
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it, so each
// test gets a new window and picture and none depends on another's edits.
class CanvasTest : public QObject {
    Q_OBJECT

  private:
    // Declared before the form that is given it: members are destroyed in reverse order, so it
    // outlasts the form. It is not renewed between tests.
    test::ScriptedPlatform platform;
    std::unique_ptr<MainWindow> form;
    // This pointer and the canvas one are borrowed from the form. init() sets them again for each
    // test, and they dangle once cleanup() has destroyed the form.
    Editor* e = nullptr;
    ui::CanvasWidget* canvas = nullptr;

    // Finds a control by object name and type. A missing one ends the whole run through qFatal, so
    // callers can use the result without a null check.
    template <typename T = QWidget>
    T* child(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // Renders one canvas pixel, in widget coordinates. The alpha is forced to opaque so that the
    // value compares equal to the opaque colours of MixTable and the grid.
    QRgb shown(int x, int y) { return canvas->grab(QRect(x, y, 1, 1)).toImage().pixel(0, 0) | 0xFF000000u; }
    // Sends no release: the tool-bar buttons act on the press alone.
    void press(const char* name) {
        QTest::mousePress(child(name), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }

  private slots:
    void init() {
        form = std::make_unique<MainWindow>(platform, std::vector<std::string>{}, test::kExePath);
        // The size matters: the fit, centring and scroll tests compare the canvas with the room
        // this window gives it.
        form->resize(1500, 1000);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        e = &form->editor();
        canvas = child<ui::CanvasWidget>("Editor_IMG_MGSFull");
        // With these colours a painted pixel shows as the yellow and green mix, and a clear one in
        // a recoloured cell as blue and red. The expected values below rest on this.
        e->colours = {kBlue, kYellow, kRed, kGreen, 3, 1, 1};
    }
    void cleanup() { form.reset(); }

    void toolBarButtonsSitWhereTheyBelong() {
        const struct {
            const char* panel;
            const char* icon;
            int x;
            const char* hint;
        } buttons[] = {
            {"KEY_Zoom1_1", "Image10", 4, ""},
            {"KEY_Zoom2_1", "Image11", 36, ""},
            {"KEY_Zoom3_1", "Image12", 68, ""},
            {"KEY_Zoom4_1", "Image13", 100, ""},
            {"Key_Instrument_Paint", "Image7", 692, "Pencil (use hotkey 'P')"},
            {"Key_Instrument_Line", "Image15", 724, "Line (use hotkey 'L')"},
            {"Key_Instrument_FillChar", "Image8", 756, "Fill Char (use hotkey 'N')"},
            {"Key_Instrument_Select", "Image9", 788, "Selection (use hotkey 'S')"},
        };
        QWidget* bar = child("Panel_Instruments");
        for (const auto& b : buttons) {
            auto* panel = child<ui::BevelButton>(b.panel);
            QCOMPARE(panel->parentWidget(), bar);
            QCOMPARE(panel->geometry(), QRect(b.x, 3, 32, 32));
            auto* icon = child<ui::IconLabel>(b.icon);
            // QCOMPARE wants both sides of one type, hence the cast.
            QCOMPARE(icon->parentWidget(), static_cast<QWidget*>(panel));
            QCOMPARE(icon->geometry(), QRect(4, 4, 22, 22));
            QVERIFY(!icon->pixmap().isNull());
            QCOMPARE(icon->toolTip(), QString::fromUtf8(b.hint));
        }
        // At start zoom 1 and the pencil are shown pressed.
        QVERIFY(child<ui::BevelButton>("KEY_Zoom1_1")->isOn());
        QVERIFY(!child<ui::BevelButton>("KEY_Zoom2_1")->isOn());
        QVERIFY(child<ui::BevelButton>("Key_Instrument_Paint")->isOn());
        QVERIFY(!child<ui::BevelButton>("Key_Instrument_Select")->isOn());
    }

    void statusBarHoldsSwatchesAndHiddenLabels() {
        QWidget* bar = child("Panel_StatusBar_1");
        // The swatches are 32 wide and stand 35 apart, which leaves a gap of 3.
        const int xs[4] = {153, 188, 223, 258};
        for (int k = 0; k < 4; ++k) {
            QWidget* swatch = child(QStringLiteral("Status_Color%1").arg(k).toLatin1().constData());
            QCOMPARE(swatch->parentWidget(), bar);
            QCOMPARE(swatch->x(), xs[k]);
            QCOMPARE(swatch->size(), QSize(32, 16));
        }
        // Looked up without child(), so a missing caption fails this test instead of ending the
        // run.
        auto* caption = form->findChild<QLabel*>("Label_CurrentCharPalette");
        QVERIFY(caption && caption->text() == "Current Char Palette:" && caption->font().bold());
        const char* names[4] = {"Status_Ax", "Status_Ay", "Status_Bx", "Status_By"};
        const char* start[4] = {"CurrAx:0", "CurrAy:0", "CurrBx:0", "CurrBy:0"};
        for (int k = 0; k < 4; ++k) {
            auto* label = child<QLabel>(names[k]);
            QCOMPARE(label->text(), QString::fromLatin1(start[k]));
            QVERIFY(!label->isVisible());
        }
        // A move over the canvas shows the cell under the pointer; the labels follow unseen.
        test::SetPair(e->picture, 0, 5, 0, kGreen, kRed);
        // At zoom 1 a picture pixel is 4 canvas pixels wide and a cell 32. Here x = 169 is pixel
        // 42, which is cell 5 and the pixel 2 within it; y = 12 is row 3.
        test::SendButtons(canvas, QEvent::MouseMove, QPoint(5 * 32 + 9, 3 * 4), Qt::NoButton, Qt::NoButton);
        QCOMPARE(child<ui::Panel>("Status_Color0")->colour(), QColor::fromRgb(MixTable.At(kGreen, 0)));
        QCOMPARE(child<ui::Panel>("Status_Color2")->colour(), QColor::fromRgb(MixTable.At(kRed, 0)));
        QCOMPARE(child<QLabel>("Status_Ax")->text(), QStringLiteral("5"));
        QCOMPARE(child<QLabel>("Status_Bx")->text(), QStringLiteral("2"));
        QCOMPARE(child<QLabel>("Status_By")->text(), QStringLiteral("3"));
        QVERIFY(!child<QLabel>("Status_Ax")->isVisible());
    }

    // Beside the swatches: the pixel under the pointer, its cell, mix and colours, and
    // the selection's size; the pointer's text goes when it leaves the canvas.
    void statusBarTellsThePointerAndTheSelection() {
        auto* pointer = child<QLabel>("Status_Pointer");
        auto* selection = child<QLabel>("Status_Selection");
        QVERIFY(pointer->isVisible() && selection->isVisible());
        QCOMPARE(pointer->text(), QString());
        QCOMPARE(selection->text(), QString());
        // right() is the last column inside the rectangle, so a greater x means that the two do
        // not overlap.
        QVERIFY(pointer->x() > child("Status_Color3")->geometry().right());
        QVERIFY(selection->x() > pointer->geometry().right());
        // With cells 8 rows high, pixel row 3 falls in cell row 0, as the text below expects.
        e->picture.CharHeight = 8;
        test::SetPair(e->picture, 0, 5, 0, kGreen, kRed);
        // Set on the first screen and clear on the second, the pixel takes the ink of one and the
        // paper of the other. The ink is the last colour given to SetPair, so the text names red,
        // not green.
        test::SetPixelBits(e->picture, 42, 3, 1, 0);
        RefreshCanvas(*e, true);
        // The added 3 puts the pointer on the last canvas column of pixel 42: 171 / 4 is still 42.
        test::SendButtons(canvas, QEvent::MouseMove, QPoint(42 * 4 + 3, 3 * 4), Qt::NoButton, Qt::NoButton);
        const QString text =
            QString::fromUtf8("Pixel 42, 3 \u00B7 Cell 5, 0 \u00B7 INK0+PAP1: red + black (#730000)");
        QCOMPARE(pointer->text(), text);
        QVERIFY(pointer->fontMetrics().horizontalAdvance(text) <= pointer->width());
        // The moves are synthetic and the real pointer never enters the canvas, so the leave event
        // has to be sent by hand.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(canvas, &leave);
        QCOMPARE(pointer->text(), QString());

        press("Key_Instrument_Select");
        // Dragged from right to left. Both end cells count: columns 2 to 5 make 4, rows 3 to 7
        // make 5.
        Stroke(canvas, {QPoint(5 * 32 + 3, 3 * 32), QPoint(2 * 32 + 1, 7 * 32 + 1)});
        QCOMPARE(selection->text(), QStringLiteral("Selection 4 x 5 cells"));
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QCOMPARE(selection->text(), QString());
    }

    // The View menu's levels below the tool bar's; Fit follows the window while chosen;
    // Ctrl+minus at 1:1 stays; no grid is drawn below 4.
    void viewMenuZoomsAndFitFollowsTheWindow() {
        auto* scrollBox = child<QScrollArea>("ScrollBox_EditPicture");
        form->menuItem("Zoomtofit1")->trigger();
        // The panel around the canvas is 2 pixels larger each way, and the scale is the largest
        // whole number that fits both ways. A box of 1026 x 770 gives 4.
        const int fit = std::min((scrollBox->width() - 2) / 256, (scrollBox->height() - 2) / 192);
        QCOMPARE(e->view.PixelScale, fit);
        QCOMPARE(canvas->size(), QSize(256 * fit, 192 * fit));
        for (const char* b : {"KEY_Zoom1_1", "KEY_Zoom2_1", "KEY_Zoom3_1", "KEY_Zoom4_1"})
            QVERIFY(!child<ui::BevelButton>(b)->isOn());
        // The whole picture shows: nothing to scroll.
        QVERIFY(child("Panel_EditPicture")->geometry().right() < scrollBox->viewport()->width());
        form->resize(900, 650);
        // The resize may reach the layout only through the event loop, so the comparison is
        // retried, with the box measured anew each time.
        QTRY_COMPARE(e->view.PixelScale,
                     std::min((scrollBox->width() - 2) / 256, (scrollBox->height() - 2) / 192));
        // Guards against a resize too small to change the fit, which would let the check above
        // pass without any refit.
        QVERIFY(e->view.PixelScale < fit);
        QCOMPARE(canvas->width(), 256 * e->view.PixelScale);

        form->menuItem("Zoom1to1")->trigger();
        QCOMPARE(canvas->size(), QSize(256, 192));
        e->view.PixelGridOn = e->view.CharGridOn = true;
        RefreshCanvas(*e, true);
        form->syncView();
        QCOMPARE(shown(0, 0), kBlack);  // no grid dot at the corner
        QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(e->view.PixelScale, 1);
        // At 1:1 canvas and picture coordinates are the same, so this click paints pixel (10, 20).
        Stroke(canvas, {QPoint(10, 20)});
        QVERIFY(Painted(*e, 10, 20));
        QCOMPARE(shown(10, 20), MixTable.At(kYellow, kGreen));
        // Zooming in must work both as Ctrl+Shift+Plus and as Ctrl+Equal, since many keyboards
        // have the plus on the shifted equals key.
        QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e->view.PixelScale, 2);
        QTest::keyClick(form.get(), Qt::Key_Equal, Qt::ControlModifier);
        // Next is Fit when it lies between 2 and 4, else 4.
        const int fitNow = std::min((scrollBox->width() - 2) / 256, (scrollBox->height() - 2) / 192);
        QCOMPARE(e->view.ZoomToFit, fitNow == 3);
        QCOMPARE(e->view.PixelScale, fitNow == 3 ? 3 : 4);
        form->menuItem("Zoom2to1")->trigger();
        QCOMPARE(canvas->size(), QSize(512, 384));
        // At 2:1 pixel (10, 20) covers canvas columns 20 to 21 and rows 40 to 41, so this reads
        // its lower left corner.
        QCOMPARE(shown(20, 41), MixTable.At(kYellow, kGreen));
        form->menuItem("Zoom1to1")->trigger();
        form->resize(1500, 1000);
        // Lets pending events run, so that a refit wrongly caused by the resize would show before
        // the check.
        QTest::qWait(0);
        QCOMPARE(e->view.PixelScale, 1);  // a fixed level stays at any size
        // From 4 up the grids show again.
        press("Image10");
        QCOMPARE(shown(0, 0), kWhite);
    }

    // A stroke at zoom 1 and at zoom 3 paints the pixels under the pointer and shows
    // them at once; one Undo takes the whole stroke back.
    void pencilStrokeAtZoomOneAndThree() {
        for (int zoom : {1, 3}) {
            press(zoom == 1 ? "Image10" : "Image12");
            QCOMPARE(e->view.ZoomLevel, zoom);
            // Canvas pixels per picture pixel: 4 at zoom 1, 12 at zoom 3.
            const int s = 4 * zoom;
            QCOMPARE(canvas->size(), QSize(256 * s, 192 * s));
            const Planes before = e->picture.planes;
            // The points hit different places inside their pixels. At zoom 3 they are (121, 241),
            // (134, 240) and (144, 263), which divide by 12 to (10, 20), (11, 20) and (12, 21).
            Stroke(canvas, {QPoint(10 * s + 1, 20 * s + 1), QPoint(11 * s + 2, 20 * s),
                            QPoint(12 * s, 21 * s + s - 1)});
            QVERIFY(Painted(*e, 10, 20));
            QVERIFY(Painted(*e, 11, 20));
            QVERIFY(Painted(*e, 12, 21));
            QVERIFY(!Painted(*e, 13, 21));
            const QRgb ink = MixTable.At(kYellow, kGreen);
            QCOMPARE(shown(10 * s, 20 * s), ink);
            // The opposite corner of the pixel's block, so the block is shown painted to its edge.
            QCOMPARE(shown(12 * s + s - 1, 21 * s + s - 1), ink);
            QCOMPARE(shown(13 * s, 21 * s),
                     MixTable.At(kBlue, kRed));  // the rest of the cell took the colours
            QCOMPARE(child<QLabel>("Status_By")->text(), QStringLiteral("21"));
            // Undo is called on the editor directly, past the window, so syncView has to follow
            // before the canvas is read. It also gives the second zoom a clean picture to start
            // from.
            Undo(*e);
            form->syncView();
            QCOMPARE(e->picture.planes, before);
            QCOMPARE(shown(10 * s, 20 * s), kBlack);
        }
    }

    void lineToolPolylineAndRubberBand() {
        press("Image15");
        QVERIFY(CurrentTool(*e) == Tool::Line);
        QVERIFY(child<ui::BevelButton>("Key_Instrument_Line")->isOn());
        QVERIFY(!child<ui::BevelButton>("Key_Instrument_Paint")->isOn());
        // The first click only begins the line. Moves without a button then stretch the band, and
        // the second click puts the line into the picture.
        Stroke(canvas, {QPoint(0, 0)});
        test::SendButtons(canvas, QEvent::MouseMove, QPoint(400, 0), Qt::NoButton, Qt::NoButton);
        const QRgb band = MixTable.At(kYellow, kGreen);
        QCOMPARE(shown(200, 1), band);
        QVERIFY(!Painted(*e, 50, 0));  // the band is not in the picture
        Stroke(canvas, {QPoint(400, 0)});
        // x = 400 is pixel 100. The line stops one short of it, painting pixels 0 to 99.
        for (int x = 0; x < 100; ++x) QVERIFY(Painted(*e, x, 0));
        QVERIFY(!Painted(*e, 100, 0));
    }

    // What the widget paints is the picture with the band and the dashes laid over it,
    // pixel for pixel what the canvas's reads give; once they go, the picture alone.
    void theShownCanvasIsThePixelReads() {
        press("Image15");
        test::SetPair(e->picture, 0, 2, 0, kGreen, kRed);
        RefreshCanvas(*e, true);
        Stroke(canvas, {QPoint(8, 8)});
        test::SendButtons(canvas, QEvent::MouseMove, QPoint(500, 300), Qt::NoButton, Qt::NoButton);
        // Adds a row and a column of the ant lines by hand, so that the comparison covers these
        // overlays beside the band.
        e->canvas.copyStrip(Canvas::Strip::Row, e->lines.AntLineH, {3, 0}, 300, {20, 100});
        e->canvas.copyStrip(Canvas::Strip::Column, e->lines.AntLineV, {0, 5}, 300, {200, 0});
        // Grabs the area once and checks every pixel against the canvas's own read. Counting the
        // band's colour in the wanted pixels shows that an overlay was really there, so two blank
        // images cannot pass. A failure returns only from the lambda, and the test goes on, though
        // marked as failed.
        const auto compare = [&](int atLeast) {
            const QImage image = canvas->grab(QRect(0, 0, 520, 320)).toImage();
            int band = 0;
            for (int y = 0; y < 320; ++y)
                for (int x = 0; x < 520; ++x) {
                    const QRgb want = e->canvas.pixel(x, y);
                    band += want == MixTable.At(kYellow, kGreen);
                    if ((image.pixel(x, y) | 0xFF000000u) != want)
                        QFAIL(qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
                }
            QVERIFY(band >= atLeast);
        };
        compare(1000);
        RefreshCanvas(*e, false);  // every overlay goes
        QVERIFY(e->canvas.overlays().empty());
        compare(0);
    }

    void selectionDragShowsItsFrame() {
        press("Key_Instrument_Select");
        QVERIFY(CurrentTool(*e) == Tool::Selection);
        // In cells 32 wide and 4 high, the drag goes from column 5, row 3 to column 2, row 7. The
        // last move stays within the same cell.
        Stroke(canvas,
               {QPoint(5 * 32 + 3, 3 * 4), QPoint(2 * 32 + 1, 7 * 4 + 1), QPoint(2 * 32 + 1, 7 * 4 + 2)});
        // Left and Top are the smaller ends, whichever way the drag went.
        QCOMPARE(QRect(e->selection.Left, e->selection.Top, e->selection.Width, e->selection.Height),
                 QRect(2, 3, 4, 5));
        QVERIFY(!SelectionToolOf(*e).dragging());
        QVERIFY(e->selection.Active);
        // The last move drew the frame of the rectangle: ant-line dots on its top edge.
        int dots = 0;
        for (int x = 2 * 32; x < 6 * 32; ++x) dots += shown(x, 3 * 4) == kWhite;
        // The edge is 4 cells, 128 canvas pixels, long. More than a quarter must be white, which
        // leaves room for the gaps between the dots.
        QVERIFY(dots > 32);
    }

    // The editor asks for scroll positions; where the scroll box cannot go there, the
    // editor is told where it went, also when the box stood there already.
    void scrollPositionsPastTheRangeAreLimited() {
        // At zoom 4 the canvas is 3072 x 2304, larger than the window, so both bars have a range
        // to run past.
        press("KEY_Zoom4_1");
        auto* scrollBox = child<QScrollArea>("ScrollBox_EditPicture");
        QScrollBar* h = scrollBox->horizontalScrollBar();
        QScrollBar* v = scrollBox->verticalScrollBar();
        QVERIFY(h->maximum() > 0 && v->maximum() > 0);
        // In the second pass the bars already stand at their maximum. Setting a bar to the value
        // it has emits no signal, so the editor's figures must be corrected without relying on
        // one.
        for (int pass = 0; pass < 2; ++pass) {
            e->layout.scrollX = 100000;
            e->layout.scrollY = 100000;
            form->syncView();
            QCOMPARE(h->value(), h->maximum());
            QCOMPARE(v->value(), v->maximum());
            QCOMPARE(e->layout.scrollX, h->maximum());
            QCOMPARE(e->layout.scrollY, v->maximum());
        }
        // Within the range it goes where asked; a scroll by the user is told as it happens.
        e->layout.scrollX = 40;
        form->syncView();
        QCOMPARE(h->value(), 40);
        // No syncView here: the bar's own change must reach the editor at once.
        h->setValue(80);
        QCOMPARE(e->layout.scrollX, 80);
    }

    void zoomButtonsSizeAndCentreTheCanvas() {
        auto* scrollBox = child<QScrollArea>("ScrollBox_EditPicture");
        QWidget* panel = child("Panel_EditPicture");
        const char* icons[4] = {"Image10", "Image11", "Image12", "Image13"};
        const char* panels[4] = {"KEY_Zoom1_1", "KEY_Zoom2_1", "KEY_Zoom3_1", "KEY_Zoom4_1"};
        // Counts down from 4 so that each press changes the zoom, and so that from the second pass
        // on the canvas is larger than the box and there is a scroll to lose.
        for (int z = 4; z >= 1; --z) {
            // Scrolled away first: every zoom change goes back to the top-left.
            scrollBox->horizontalScrollBar()->setValue(300);
            scrollBox->verticalScrollBar()->setValue(200);
            // Odd levels press the icon and even ones the button around it, since a user can hit
            // either.
            QTest::mousePress(child(z % 2 ? icons[z - 1] : panels[z - 1]), Qt::LeftButton);
            QCOMPARE(e->view.ZoomLevel, z);
            QCOMPARE(e->view.PixelScale, 4 * z);
            QCOMPARE(canvas->size(), QSize(1024 * z, 768 * z));
            QCOMPARE(panel->size(), QSize(1024 * z + 2, 768 * z + 2));
            QCOMPARE(scrollBox->horizontalScrollBar()->value(), 0);
            QCOMPARE(scrollBox->verticalScrollBar()->value(), 0);
            for (int k = 0; k < 4; ++k) QCOMPARE(child<ui::BevelButton>(panels[k])->isOn(), k == z - 1);
            if (z == 1) {
                // Only at zoom 1 is the panel, 1024 + 2 wide, narrower than the box. A box of 1400
                // would put it at (1400 - 1026) / 2 = 187.
                QCOMPARE(panel->x(), (scrollBox->width() - 1026) / 2);
            } else {
                QCOMPARE(panel->pos(), QPoint(0, 0));
            }
        }
    }

    void restoreAndMaximiseThePictureWindow() {
        QWidget* picture = child("Panel_Editor_Picture");
        auto* image6 = child<ui::IconLabel>("Image6");
        // The picture window starts maximised, and this is the place the second click must bring
        // back.
        const QRect full = picture->geometry();
        QTest::mouseClick(image6, Qt::LeftButton);
        QCOMPARE(picture->geometry(), QRect(2, 42, 640, 480));
        QCOMPARE(image6->icon(), QStringLiteral(":/icons/resize_max.xpm"));
        // The canvas is wider than the restored window: it starts at the left.
        QCOMPARE(child("Panel_EditPicture")->x(), 0);
        // Moved and resized by the user, then painted on: the window stays where it was put.
        picture->setGeometry(30, 60, 700, 500);
        // Painting refreshes the canvas, and that must not lay the window out anew.
        Stroke(canvas, {QPoint(1, 1)});
        QCOMPARE(picture->geometry(), QRect(30, 60, 700, 500));
        QTest::mouseClick(image6, Qt::LeftButton);
        QCOMPARE(picture->geometry(), full);
        QCOMPARE(image6->icon(), QStringLiteral(":/icons/resize_min.xpm"));
        // Restoring again goes to where the user left the window, not to the first 640 x 480
        // place.
        QTest::mouseClick(image6, Qt::LeftButton);
        QCOMPARE(picture->geometry(), QRect(30, 60, 700, 500));
    }
};

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_MAIN(CanvasTest)
#include "canvas_test.moc"

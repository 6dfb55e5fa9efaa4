// The colour corrector, the preview windows and the gradient palette in the real main
// window: shown from the menu, clicked like a user does.
#include <QAction>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "editor/gradient_palette.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "tests/gui/harness.h"
#include "tests/support/fixtures.h"
#include "ui/bevel_button.h"
#include "ui/image_view.h"
#include "ui/panel.h"

using namespace glimmer;

namespace {

// Renders the widget with its children into an image at the moment of the call, so no paint event
// has to be waited for, and reads one pixel in the widget's own coordinates. The alpha byte is
// forced to FF, because the image format may leave it unset and the result is compared as a whole
// with opaque colours.
QRgb Pixel(QWidget* w, int x, int y) {
    return w->grab().toImage().pixel(x, y) | 0xFF000000u;
}

}  // namespace

// Drives a real window through its menu, keys and synthetic mouse events, then checks two things
// against each other: the state in the Editor and the pixels or geometry of the widgets. The
// window is new for each test slot, but the scripted platform is one object for the whole run, so
// a pointer position set in one slot is still there in the next; a test that depends on it sets it
// first.
class ViewsTest : public QObject {
    Q_OBJECT

    test::ScriptedPlatform platform;
    // Declared after the platform it is built on, so that it is also destroyed before it.
    std::unique_ptr<MainWindow> form;

    // The search goes through the whole widget tree and matches both name and type, so a control
    // of another class counts as missing. A miss only logs a warning and gives null; the run goes
    // on, and a test that wants a clean failure checks the pointer with QVERIFY.
    template <typename T = QWidget>
    T* child(const char* name) {
        T* w = form->findChild<T*>(name);
        if (!w) qWarning("no control %s", name);
        return w;
    }

  private slots:
    // Qt Test calls this before each test slot and cleanup after it. A failed check here skips the
    // slot, so no test runs against a window that is not exposed.
    void init() {
        form = std::make_unique<MainWindow>(platform, std::vector<std::string>{}, test::kExePath);
        form->resize(1400, 1000);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    // Checks the layout twice, at the starting char height and after a change to 8, with the
    // window hidden and shown in between.
    void correctorShownFromTheMenuWithEveryControlInPlace() {
        auto* corrector = child("Panel_Corrector");
        QVERIFY(corrector && !corrector->isVisible());
        QAction* item = form->menuItem("ShowHide1");
        QVERIFY(item && item->isEnabled());
        item->trigger();
        QVERIFY(corrector->isVisible());
        QCOMPARE(corrector->geometry(), QRect(0, 40, 1041, 585));
        const struct {
            const char* name;
            QRect geometry;  // in the corrector
        } places[] = {
            {"IMGCorrector0", {3, 22, 512, 384}},  {"IMGCorrector1", {520, 22, 512, 384}},
            {"PanelCorrChar0", {8, 414, 100, 16}}, {"PanelCorrChar1", {520, 414, 100, 16}},
            {"Button2", {120, 464, 153, 25}},      {"Button3", {632, 464, 153, 25}},
            {"Button8", {8, 520, 505, 25}},        {"Button9", {520, 520, 513, 25}},
            {"Button1", {8, 552, 1025, 25}},
        };
        for (const auto& p : places) {
            QWidget* w = child(p.name);
            QVERIFY(w);
            QCOMPARE(w->geometry(), p.geometry);
        }
        for (const char* strip : {"ImgCorrPAP0", "ImgCorrINK0", "ImgCorrPAP1", "ImgCorrINK1"}) {
            QWidget* w = child(strip);
            QCOMPARE(w->size(), QSize(240, 16));
        }
        // mapTo gives the position in the corrector whatever panels lie between, whereas
        // geometry() is relative to the direct parent only.
        QCOMPARE(child("ImgCorrPAP0")->mapTo(corrector, QPoint(0, 0)), QPoint(139, 414));
        QCOMPARE(child("ImgCorrINK1")->mapTo(corrector, QPoint(0, 0)), QPoint(655, 437));
        QCOMPARE(child("IMGCorrChar0")->size(), QSize(98, 98));
        auto* title = child<ui::Panel>("Panel12");
        QCOMPARE(title->caption(), QStringLiteral("Color Corrector"));
        QCOMPARE(title->geometry().height(), 17);
        QWidget* close = child("Image16");
        // right() is the last column inside the rectangle, x + width - 1. An icon flush with the
        // edge gives width - 1, so the check allows up to three free columns beside it.
        QVERIFY(close->geometry().right() >= title->width() - 4);
        for (const char* name : {"Button2", "Button3", "Button8", "Button9"})
            QVERIFY(!child(name)->isEnabled());
        QCOMPARE(child<QPushButton>("Button1")->text(), QStringLiteral("Exchange Chars between screens"));
        QCOMPARE(child<QPushButton>("Button8")->text(),
                 QStringLiteral("Exchange INK0 / INK1 without pixels"));

        // The close icon hides it; the menu shows it again, sized for the char height.
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!corrector->isVisible());
        // The height changes while the window is hidden, so the new size has to be in place by the
        // next showing: PanelCorrChar0 was 16 high above and must be 100 now.
        ChangeCharHeight(form->editor(), 8);
        item->trigger();
        QVERIFY(corrector->isVisible());
        QCOMPARE(child("PanelCorrChar0")->height(), 100);
        item->trigger();
        QVERIFY(!corrector->isVisible());
    }

    // The exchange is checked in the picture data, then in the drawn view, and then undone by a
    // second exchange, which must give back the very same planes.
    void clickChoosesACellAndButton1ExchangesIt() {
        Editor& e = form->editor();
        e.picture = test::PatternedPicture(8);
        // The picture was replaced directly, so the buffers the views are compared with have to be
        // redrawn from it.
        RefreshCanvas(e, true);
        form->menuItem("ShowHide1")->trigger();
        QWidget* right = child("IMGCorrector1");
        // The corrector shows the picture at 2:1, so a cell of 8 by 8 picture pixels covers 16 by
        // 16 here: 100 / 16 gives column 6 and 50 / 16 gives row 3.
        QTest::mouseClick(right, Qt::RightButton, {}, QPoint(100, 50));
        QCOMPARE(e.corrector.CorrectorColumn, 6);
        QCOMPARE(e.corrector.CorrectorRow, 3);
        const Planes before = e.picture.planes;
        QTest::mouseClick(child("Button1"), Qt::LeftButton);
        QCOMPARE(e.picture.screen(0).pixel(6, 24), before.screen[1].pixel(6, 24));
        QCOMPARE(e.picture.screen(1).paper(6, 31), before.screen[0].paper(6, 31));
        // What the user sees: Screen 0 at 2:1, with the exchanged cell.
        QWidget* left = child("IMGCorrector0");
        // View point (101, 53) halves to picture pixel (50, 26), which is inside the exchanged
        // cell. The next check, at picture pixel (100, 150), is in a cell that was not chosen.
        QCOMPARE(Pixel(left, 6 * 16 + 5, 24 * 2 + 5), e.buffers.Screen0Buffer.pixel(6 * 8 + 2, 26));
        QCOMPARE(Pixel(left, 200, 300), e.buffers.Screen0Buffer.pixel(100, 150));
        QTest::mouseClick(child("Button1"), Qt::LeftButton);
        QVERIFY(e.picture.planes == before);

        // The frame timer marches the frame round the chosen cell on both screens.
        form->timerTick();
        // Read after the tick, because the tick may move the phase and the frame on screen was
        // drawn with the new one.
        const int p = e.FramePhase;
        for (QWidget* view : {left, right}) {
            // The cell's corner is at (96, 48) and its sides are 16 long; the loops run from 1 to
            // 14 to leave out the corners, where two sides meet. A growing phase moves the top
            // pattern right and the left pattern up, so the frame runs clockwise. With phase 3,
            // offset 5 takes column 15 - 3 + 5 = 17 of AntLineH and row 3 + 5 = 8 of AntLineV.
            for (int i = 1; i < 15; ++i)
                QCOMPARE(Pixel(view, 96 + i, 48), e.lines.AntLineH.pixel(15 - p + i, 0));
            for (int j = 1; j < 15; ++j) QCOMPARE(Pixel(view, 96, 48 + j), e.lines.AntLineV.pixel(0, p + j));
        }
    }

    void previewFrameFollowsTheMouseAndAClickZoomsThere() {
        Editor& e = form->editor();
        e.picture = test::PatternedPicture(8);
        RefreshCanvas(e, true);
        auto* window = child("Panel_Preview");
        QVERIFY(!window->isVisible());
        form->runCommand("KEY_Preview");
        // After runCommand the test calls syncView itself before it looks at the widgets; the key
        // presses and menu items used in other tests need no such call.
        form->syncView();
        QVERIFY(window->isVisible());
        QCOMPARE(window->geometry(), QRect(24, 56, 650, 510));
        QCOMPARE(child<ui::Panel>("Panel20")->caption(), QStringLiteral("Preview and Zoom Selector"));
        auto* border = child<ui::Panel>("PanelBorderPreview");
        QCOMPARE(border->geometry(), QRect(3, 22, 642, 481));
        // Until a border is chosen the panel keeps the face colour, not black.
        QCOMPARE(border->colour(), ui::kBtnFace);
        QWidget* preview = child("Editor_IMG_Preview");
        QCOMPARE(preview->geometry(), QRect(65, 50, 512, 384));
        // The preview shows the doubled buffer one to one, so both sides use the same coordinates.
        QCOMPARE(Pixel(preview, 300, 200), e.buffers.MixedBuffer2x.pixel(300, 200));

        QTest::mouseMove(preview, QPoint(40, 40));
        QCOMPARE(e.preview.PreviewFrameCol, 2);
        QCOMPARE(e.preview.PreviewFrameRow, 2);
        // Frame column and row 2 at 16 preview pixels a cell put the corner at (32, 32); this is
        // the second pixel of the top side, hence entry 1 of the dotted line.
        QCOMPARE(Pixel(preview, 33, 32), e.lines.DotLineWhiteH.pixel(1, 0));
        // Onto the border: the frame goes.
        QTest::mouseMove(border, QPoint(20, 20));
        QCOMPARE(Pixel(preview, 33, 32), e.buffers.MixedBuffer2x.pixel(33, 32));

        // Taken before the click, which hides the window and scrolls the canvas.
        const int col = e.preview.PreviewFrameCol, row = e.preview.PreviewFrameRow;
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(40, 40));
        QVERIFY(!window->isVisible());
        QCOMPARE(e.view.ZoomLevel, 2);
        auto* scrollBox = child<QScrollArea>("ScrollBox_EditPicture");
        // At zoom level 2 a picture pixel is 8 screen pixels wide, so a cell of 8 takes 64 and
        // column 2 scrolls to 128. A scroll bar cannot go past its maximum, hence the min.
        QCOMPARE(scrollBox->horizontalScrollBar()->value(),
                 std::min(64 * col, scrollBox->horizontalScrollBar()->maximum()));
        QCOMPARE(scrollBox->verticalScrollBar()->value(),
                 std::min(64 * row, scrollBox->verticalScrollBar()->maximum()));
        // The editor keeps its own copy of the scroll position, which must follow the bar.
        QCOMPARE(e.layout.scrollX, scrollBox->horizontalScrollBar()->value());

        SelectBorderCell(e.border, 2, 1);
        form->syncView();
        QCOMPARE(border->colour(), QColor::fromRgb(e.border.BorderPreviewColour));
    }

    void zoomPreviewShowsAndHides() {
        auto* window = child("Panel_ZoomPreview");
        QVERIFY(!window->isVisible());
        form->runCommand("KEY_ZoomPreview");
        form->syncView();
        QVERIFY(window->isVisible());
        QCOMPARE(window->geometry(), QRect(552, 112, 276, 227));
        QCOMPARE(child<ui::Panel>("Panel21")->caption(), QStringLiteral("Preview Zoom"));
        // The panel is 2 larger than the image in both directions.
        QCOMPARE(child("Panel17")->size(), QSize(258, 194));
        QCOMPARE(child("Editor_IMG_ZoomPreview")->size(), QSize(256, 192));
        form->runCommand("KEY_ZoomPreview");
        form->syncView();
        QVERIFY(!window->isVisible());
    }

    // Follows one stroke from the canvas through the mixed buffer into both previews, then moves
    // the zoom preview by a click and by a bare pointer move.
    void paintingShowsInThePreviewAndTheZoomPreview() {
        Editor& e = form->editor();
        form->runCommand("KEY_Preview");
        form->runCommand("KEY_ZoomPreview");
        form->syncView();
        // The papers are 1 and 3, the inks 11 and 7. Entry 3 has both screen choices at 1, so a
        // painted pixel shows MixTable[11][7] and an unpainted one in the same cell
        // MixTable[1][3].
        e.colours = {1, 11, 3, 7, 3, 1, 1};  // entry 3: Ink0 + Ink1
        const Rgb ink = MixTable[11][7];
        QWidget* canvas = child("Editor_IMG_MGSFull");
        // A stroke over picture pixels (100, 75) and (101, 75) at zoom 1.
        test::SendButtons(canvas, QEvent::MouseButtonPress, {401, 301}, Qt::LeftButton, Qt::LeftButton);
        test::SendButtons(canvas, QEvent::MouseMove, {405, 301}, Qt::NoButton, Qt::LeftButton);
        test::SendButtons(canvas, QEvent::MouseButtonRelease, {405, 301}, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(e.buffers.MixedBuffer.pixel(100, 75), ink);
        QWidget* zoom = child("Editor_IMG_ZoomPreview");
        // Centred on (101, 75): the view starts at (69, 51).
        QCOMPARE(Pixel(zoom, 4 * (100 - 69) + 1, 4 * (75 - 51) + 2), ink);
        QCOMPARE(Pixel(zoom, 4 * (101 - 69) + 3, 4 * (75 - 51)), ink);
        QCOMPARE(Pixel(zoom, 4 * (102 - 69), 4 * (75 - 51)), MixTable[1][3]);  // paper + paper
        QWidget* preview = child("Editor_IMG_Preview");
        QCOMPARE(Pixel(preview, 200, 150), ink);
        QCOMPARE(Pixel(preview, 203, 151), ink);
        // A click alone paints and shows at once.
        test::SendButtons(canvas, QEvent::MouseButtonPress, {4 * 110 + 1, 4 * 80 + 1}, Qt::LeftButton,
                          Qt::LeftButton);
        test::SendButtons(canvas, QEvent::MouseButtonRelease, {4 * 110 + 1, 4 * 80 + 1}, Qt::LeftButton,
                          Qt::NoButton);
        // The centre is now (110, 80), so the view starts at (78, 56).
        QCOMPARE(Pixel(zoom, 4 * (110 - 78) + 2, 4 * (80 - 56) + 2), ink);
        // A pointer without a button held moves the view too.
        test::SendButtons(canvas, QEvent::MouseMove, {4 * 90, 4 * 70}, Qt::NoButton, Qt::NoButton);
        // Canvas point (360, 280) is picture pixel (90, 70), so the view starts at (58, 46). The
        // stroke then fills columns 168 to 175, and the last check, at column 167, is the paper
        // just left of it.
        QCOMPARE(Pixel(zoom, 4 * (100 - 58), 4 * (75 - 46)), ink);
        QCOMPARE(Pixel(zoom, 4 * (101 - 58) + 3, 4 * (75 - 46) + 3), ink);
        QCOMPARE(Pixel(zoom, 4 * (99 - 58) + 3, 4 * (75 - 46) + 3), MixTable[1][3]);
    }

    void keysAndToolBarButtonsToggleThePreviews() {
        Editor& e = form->editor();
        QWidget* preview = child("Panel_Preview");
        QWidget* zoom = child("Panel_ZoomPreview");
        auto* previewButton = child<ui::BevelButton>("KEY_Preview");
        auto* zoomButton = child<ui::BevelButton>("KEY_ZoomPreview");
        QTest::keyClick(form.get(), Qt::Key_V);
        QVERIFY(preview->isVisible());
        QCOMPARE(previewButton->bevelOuter(), ui::Bevel::Lowered);
        // F12 toggles the same window as V, so it hides what V has shown.
        QTest::keyClick(form.get(), Qt::Key_F12);
        QVERIFY(!preview->isVisible());
        QVERIFY(previewButton->bevelOuter() != ui::Bevel::Lowered);
        // Ctrl+V pastes; it does not show the preview.
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!preview->isVisible());
        QTest::keyClick(form.get(), Qt::Key_V, Qt::AltModifier);
        QVERIFY(zoom->isVisible() && !preview->isVisible());
        QCOMPARE(zoomButton->bevelOuter(), ui::Bevel::Lowered);
        QTest::keyClick(form.get(), Qt::Key_V, Qt::AltModifier);
        QVERIFY(!zoom->isVisible());

        // A press on a button or on its icon.
        test::Press(previewButton);
        QVERIFY(e.windows.Panel_Preview && preview->isVisible());
        // The icon is a widget of its own and receives the press itself, so it has to toggle just
        // as the button does.
        test::Press(child("Image3"));
        QVERIFY(!preview->isVisible());
        test::Press(child("Image14"));
        QVERIFY(zoom->isVisible());
        test::Press(zoomButton);
        QVERIFY(!zoom->isVisible());
    }

    // The cases run in order in one window: the second opens the preview, and the third drags it
    // again by another surface, so its show step is empty.
    void windowsAreDraggedByTheirTitleStrips() {
        const struct {
            const char* window;
            const char* surface;
            std::function<void()> show;
        } cases[] = {
            {"Panel_Corrector", "Panel12", [this] { form->menuItem("ShowHide1")->trigger(); }},
            {"Panel_Preview", "Panel20", [this] { QTest::keyClick(form.get(), Qt::Key_V); }},
            {"Panel_Preview", "Panel_Preview", [] {}},
            {"Panel_ZoomPreview", "Panel21",
             [this] { QTest::keyClick(form.get(), Qt::Key_V, Qt::AltModifier); }},
        };
        for (const auto& c : cases) {
            c.show();
            QWidget* window = child(c.window);
            QVERIFY(window->isVisible());
            const QPoint start = window->pos();
            // The drag is measured from the platform's pointer, not from the event position, which
            // stays at (3, 3) throughout. From (500, 400) to (470, 460) the window must move by
            // (-30, 60). The pointer is set before the press, as the press fixes where the drag
            // starts.
            platform.pointer = QPoint(500, 400);
            QWidget* surface = child(c.surface);
            test::SendMouse(surface, QEvent::MouseButtonPress, Qt::RightButton, QPoint(3, 3));
            platform.pointer = QPoint(470, 460);
            test::SendMouse(surface, QEvent::MouseMove, Qt::RightButton, QPoint(3, 3));
            test::SendMouse(surface, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(3, 3));
            QCOMPARE(window->pos(), start + QPoint(-30, 60));
            // Shown again, it stays where the drag left it.
            form->syncView();
            QCOMPARE(window->pos(), start + QPoint(-30, 60));
        }
        // The preview's border area is no drag surface: it removes the frame instead.
        QWidget* window = child("Panel_Preview");
        const QPoint at = window->pos();
        platform.pointer = QPoint(500, 400);
        test::SendMouse(child("PanelBorderPreview"), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(3, 3));
        platform.pointer = QPoint(600, 400);
        test::SendMouse(child("PanelBorderPreview"), QEvent::MouseMove, Qt::LeftButton, QPoint(3, 3));
        test::SendMouse(child("PanelBorderPreview"), QEvent::MouseButtonRelease, Qt::LeftButton,
                        QPoint(3, 3));
        QCOMPARE(window->pos(), at);
    }

    // Steps the blink by hand where the exact phase matters, and leaves it to the real timer only
    // at the end.
    void gradientSwatchMakesItsFullPaletteCellsBlink() {
        Editor& e = form->editor();
        QTest::keyClick(form.get(), Qt::Key_C);
        QWidget* gradient = child("Image_PaletteGradient");
        QVERIFY(gradient->isVisible());
        QCOMPARE(gradient->geometry(), QRect(8, 40, 76, 229));
        QCOMPARE(gradient->parentWidget()->objectName(), QStringLiteral("Panel_Color"));
        // Black is transparent: the window's face shows round the swatches.
        QCOMPARE(Pixel(gradient, 0, 0), ui::kBtnFace.rgb() | 0xFF000000u);
        QCOMPARE(Pixel(gradient, 4, 58), GradientSwatchColour(MixTable[0][13]));
        auto* timer = form->findChild<QTimer*>("Timer_GradPal");
        QVERIFY(!timer->isActive());
        test::Press(gradient, {4, 58});  // 0+13: eight cells
        QVERIFY(timer->isActive());
        QCOMPARE(e.gradient.hitCount, 8);
        QWidget* full = child("Img_Palette_full");
        // Full palette cells are 16 pixels wide, so (210, 2) lies in column 13 of the top row. The
        // first tick turns the cell white and the second brings its colour back.
        form->gradientBlinkTick();
        QCOMPARE(Pixel(full, 13 * 16 + 2, 2), kWhite);
        form->gradientBlinkTick();
        QCOMPARE(Pixel(full, 13 * 16 + 2, 2), MixTable[13][0]);
        // Outside every swatch: the blink stops and the timer with it.
        form->gradientBlinkTick();
        test::Press(gradient, {0, 0});
        QVERIFY(!timer->isActive());
        QCOMPARE(Pixel(full, 13 * 16 + 2, 2), MixTable[13][0]);
        // A full blink runs out by itself on the real timer.
        test::Press(gradient, {40, 58});
        QVERIFY(timer->isActive());
        // This wait runs the event loop, so the timer fires by itself. The cell checked
        // afterwards, 14 + 14, must be back in its own colour and not left white.
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 4000);
        QCOMPARE(Pixel(full, 14 * 16 + 2, 14 * 16 + 2), MixTable[14][14]);
    }
};

// Supplies main with a QApplication and runs the slots. The class is declared in a .cpp with
// Q_OBJECT, so its generated moc code has to be included after it.
QTEST_MAIN(ViewsTest)
#include "views_test.moc"

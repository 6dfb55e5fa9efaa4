// The tool bar's switches and the keyboard: each toggle by key and by button, the
// looks that follow, the key preview whatever has the focus, and the pointer keys.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

#include "editor/line_tool.h"
#include "editor/mouse_tools.h"
#include "editor/paint_pixels.h"
#include "editor/picture_commands.h"
#include "tests/gui/harness.h"
#include "ui/bevel_button.h"
#include "ui/canvas_widget.h"
#include "ui/icon_label.h"

using namespace glimmer;
using ui::Bevel;

namespace {

struct Form : test::ShownForm {
    template <typename T = ui::Panel>
    T* get(const char* name) {
        return ShownForm::get<T>(QString::fromLatin1(name));
    }
    template <typename T = ui::Panel>
    T* get(const QString& name) {
        return ShownForm::get<T>(name);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, QWidget* to = nullptr) {
        QTest::keyClick(to ? to : &form, k, m);
    }
};

struct Toggle {
    const char* button;
    Qt::Key key;
    bool outer;  // window buttons show "on" by the outer bevel
    std::function<bool(const Editor&)> state;
    const char* window;  // the window it shows, if any
};

const Toggle kToggles[] = {
    {"Key_Grid", Qt::Key_G, false, [](const Editor& e) { return e.view.CharGridOn; }, nullptr},
    {"Key_zGrid", Qt::Key_H, false, [](const Editor& e) { return e.view.PixelGridOn; }, nullptr},
    {"KEY_Palette", Qt::Key_C, true, [](const Editor& e) { return e.windows.Panel_Color; }, "Panel_Color"},
    {"KEY_BorderPalette", Qt::Key_B, true, [](const Editor& e) { return e.windows.Panel_Border; },
     "Panel_Border"},
    {"KEY_EditMode_PIX", Qt::Key_Q, false, [](const Editor& e) { return !e.mode.pix; }, nullptr},
    {"KEY_EditMode_RGB", Qt::Key_W, false, [](const Editor& e) { return !e.mode.rgb; }, nullptr},
    {"KEY_EditMode_MIX", Qt::Key_M, false, [](const Editor& e) { return e.mode.mix; }, nullptr},
    {"Key_BrushShape", Qt::Key_A, false, [](const Editor& e) { return e.brush.round; }, nullptr},
};

}  // namespace

class ToolBarTest : public QObject {
    Q_OBJECT

  private slots:
    void buttonsSitInTheToolBar() {
        Form f;
        const struct {
            const char* name;
            QRect geometry;
        } places[] = {
            {"Key_Grid", {140, 3, 32, 32}},
            {"Key_zGrid", {172, 3, 32, 32}},
            {"KEY_Palette", {212, 3, 32, 32}},
            {"KEY_BorderPalette", {244, 3, 32, 32}},
            {"KEY_Preview", {284, 3, 32, 32}},
            {"KEY_ZoomPreview", {316, 3, 32, 32}},
            {"Panel_CurrentColors", {356, 3, 237, 32}},
            {"KEY_EditMode_PIX", {604, 3, 41, 32}},
            {"KEY_EditMode_RGB", {645, 3, 49, 32}},
        };
        for (const auto& p : places) {
            QWidget* w = f.get<QWidget>(p.name);
            QCOMPARE(w->parentWidget()->objectName(), QStringLiteral("Panel_Instruments"));
            QCOMPARE(w->geometry(), p.geometry);
        }
        QCOMPARE(f.get<QLabel>("Image_Key_Grid")->toolTip(), QStringLiteral("PerChar Grid (use hotkey 'G')"));
        QCOMPARE(f.get<QLabel>("Image3")->toolTip(),
                 QStringLiteral("Preview and Zoom selector Window (use hotkey 'V')"));
        QCOMPARE(f.get<QLabel>("Image14")->toolTip(),
                 QStringLiteral("Preview Zoom Window (use hotkey 'ALT+V')"));
        // Each swatch's hint names the mix of its label, in the label's order, and the
        // swatch shows that mix: with four different colours every hint is checked.
        const char* swatches[][2] = {{"PAP0 + PAP1 (Use Hotkey '1')", "P0+P1"},
                                     {"PAP0 + INK1 (Use Hotkey '2')", "P0+I1"},
                                     {"INK0 + PAP1 (Use Hotkey '3')", "I0+P1"},
                                     {"INK0 + INK1 (Use Hotkey '4')", "I0+I1"}};
        ColourState& c = f.e().colours;
        c.Pap0 = 1;
        c.Ink0 = 4;
        c.Pap1 = 8;
        c.Ink1 = 13;
        f.form.syncView();
        for (int k = 0; k < 4; ++k) {
            const QString hint = QString::fromLatin1(swatches[k][0]);
            QCOMPARE(f.get(QStringLiteral("CharPal_SelectedColor%1").arg(k))->toolTip(), hint);
            QCOMPARE(f.get<QLabel>(QStringLiteral("CharPal_Label%1").arg(k))->text(),
                     QString::fromLatin1(swatches[k][1]));
            const ZxColor s0 = hint.startsWith("PAP0") ? c.Pap0 : c.Ink0;
            const ZxColor s1 = hint.contains("+ PAP1") ? c.Pap1 : c.Ink1;
            QCOMPARE(f.get(QStringLiteral("CharPal_SelectedColor%1").arg(k))->colour(),
                     QColor::fromRgb(MixTable.At(s0, s1)));
        }
        QCOMPARE(f.get<ui::BevelButton>("KEY_EditMode_PIX")->caption(), QStringLiteral("PIX"));
        // At start: PIX, RGB and the first swatch lowered; the other switches off.
        QCOMPARE(f.get("KEY_EditMode_PIX")->bevelInner(), Bevel::Lowered);
        QCOMPARE(f.get("KEY_EditMode_RGB")->bevelInner(), Bevel::Lowered);
        QCOMPARE(f.get("CharPal_SelectedColor0")->bevelInner(), Bevel::Lowered);
        QCOMPARE(f.get("CharPal_SelectedColor1")->bevelInner(), Bevel::None);
        for (const char* off : {"Key_Grid", "Key_zGrid"}) QCOMPARE(f.get(off)->bevelInner(), Bevel::None);
        for (const char* off : {"KEY_Palette", "KEY_BorderPalette", "KEY_Preview", "KEY_ZoomPreview"})
            QCOMPARE(f.get(off)->bevelOuter(), Bevel::None);
        QVERIFY(!f.get<QWidget>("Panel_Color")->isVisible());
        QVERIFY(!f.get<QWidget>("Panel_Border")->isVisible());
    }

    // Every way round: key then button, button then key, key twice, button twice.
    void togglesByKeyAndByButton() {
        for (const Toggle& t : kToggles) {
            Form f;
            auto* button = f.get<ui::BevelButton>(t.button);
            const auto look = [&] { return t.outer ? button->bevelOuter() : button->bevelInner(); };
            const auto check = [&](bool on, const char* step) {
                const QByteArray what = QByteArray(t.button) + ": " + step;
                QVERIFY2(t.state(f.e()) == on, what);
                // PIX and RGB are lowered while their flag is on, so "toggled" is flat for them.
                const bool lowered =
                    (t.button == QByteArray("KEY_EditMode_PIX") || t.button == QByteArray("KEY_EditMode_RGB"))
                        ? !on
                        : on;
                QVERIFY2(look() == (lowered ? Bevel::Lowered : Bevel::None), what);
                if (t.window) QVERIFY2(f.get<QWidget>(t.window)->isVisible() == on, what);
            };
            f.key(t.key);
            check(true, "key");
            test::Press(button->iconLabel() ? static_cast<QWidget*>(button->iconLabel()) : button);
            check(false, "key, then button");
            test::Press(button);
            check(true, "button");
            f.key(t.key, Qt::ShiftModifier);
            check(false, "button, then Shift+key");
            f.key(t.key, Qt::ControlModifier);
            check(false, "Ctrl+key does nothing");
        }
    }

    // The brush's size and shape show on its button; the mixed-colour brush's notice on
    // the status bar.
    void brushAndMixNoticeShow() {
        Form f;
        auto* brush = f.get<ui::BevelButton>("Key_BrushShape");
        QCOMPARE(brush->caption(), QStringLiteral("[1]"));
        f.key(Qt::Key_BracketRight);
        f.key(Qt::Key_BracketRight);
        QCOMPARE(f.e().brush.size, 3);
        QCOMPARE(brush->caption(), QStringLiteral("[3]"));
        f.key(Qt::Key_A);
        QCOMPARE(brush->caption(), QStringLiteral("(3)"));
        f.key(Qt::Key_BracketLeft);
        QCOMPARE(brush->caption(), QStringLiteral("(2)"));
        auto* notice = f.get<QLabel>("Status_MixNotice");
        QVERIFY(notice->text().isEmpty());
        f.e().status.mixNotice = kMixNewestWin;
        f.form.syncView();
        QCOMPARE(notice->text(), QString::fromLatin1(kMixNewestWin));
        QVERIFY(notice->isVisible());
    }

    void gridToggleRedrawsTheCanvas() {
        Form f;
        auto* canvas = f.get<ui::CanvasWidget>("Editor_IMG_MGSFull");
        const QRgb before = canvas->grab().toImage().pixel(0, 0);
        f.key(Qt::Key_G);
        const QRgb after = canvas->grab().toImage().pixel(0, 0);
        QVERIFY(before != after);  // the char grid's line crosses the corner
        f.key(Qt::Key_G);
        QCOMPARE(canvas->grab().toImage().pixel(0, 0), before);
    }

    // Key preview: the keys work while another control has the focus.
    void keysWorkWhateverHasTheFocus() {
        Form f;
        auto* scrollBox = f.get<QScrollArea>("ScrollBox_EditPicture");
        scrollBox->setFocus();
        f.key(Qt::Key_S, Qt::NoModifier, scrollBox);
        QVERIFY(CurrentTool(f.e()) == Tool::Selection);
        f.key(Qt::Key_P, Qt::AltModifier, scrollBox->viewport());
        QVERIFY(CurrentTool(f.e()) == Tool::Pencil);
        f.key(Qt::Key_N, Qt::NoModifier, f.get<QWidget>("Editor_IMG_MGSFull"));
        QVERIFY(CurrentTool(f.e()) == Tool::FillChar);
        f.key(Qt::Key_L);
        QVERIFY(CurrentTool(f.e()) == Tool::Line);
        f.key(Qt::Key_P, Qt::ControlModifier);
        QVERIFY(CurrentTool(f.e()) == Tool::Line);
        f.e().tools.get<LineTool>(Tool::Line).startAt({});
        f.key(Qt::Key_Escape, Qt::NoModifier, scrollBox);
        QVERIFY(!f.e().tools.get<LineTool>(Tool::Line).started());
    }

    void digitsChooseTheCharPaletteEntry() {
        Form f;
        f.key(Qt::Key_3);
        Editor& e = f.e();
        QCOMPARE(e.colours.CurrentColorIndex, 2);
        QCOMPARE(int(e.colours.Screen0Choice), 1);
        QCOMPARE(int(e.colours.Screen1Choice), 0);
        for (int k = 0; k < 4; ++k) {
            const Bevel b = k == 2 ? Bevel::Lowered : Bevel::None;
            QCOMPARE(f.get(qPrintable(QStringLiteral("CharPal_SelectedColor%1").arg(k)))->bevelInner(), b);
            QCOMPARE(f.get(qPrintable(QStringLiteral("Pal4Color%1").arg(k)))->bevelInner(), b);
        }
        QCOMPARE(f.get("PalZX_p0")->bevelOuter(), Bevel::Lowered);
        QCOMPARE(f.get("PalZX_i1")->bevelOuter(), Bevel::Lowered);
        QCOMPARE(f.get("PalZX_i0")->bevelOuter(), Bevel::Raised);
        QCOMPARE(f.get("PalZX_p1")->bevelOuter(), Bevel::Raised);
        // Shifted, the top row's 4 key arrives as "$" (on a US layout); its keycode
        // still names the key.
        QKeyEvent dollar(QEvent::KeyPress, Qt::Key_Dollar, Qt::ShiftModifier, 13, 0, 0, QStringLiteral("$"));
        QApplication::sendEvent(&f.form, &dollar);
        QCOMPARE(e.colours.CurrentColorIndex, 3);
        // An AZERTY "8" key gives "_" unshifted: still the 8 key, a pointer step down.
        const QPoint before = f.platform.pointer;
        QKeyEvent underscore(QEvent::KeyPress, Qt::Key_Underscore, Qt::NoModifier, 17, 0, 0,
                             QStringLiteral("_"));
        QApplication::sendEvent(&f.form, &underscore);
        QCOMPARE(f.platform.pointer, before + QPoint(0, 4));
        f.key(Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(e.colours.CurrentColorIndex, 0);
        // The numeric keypad's digits are not the top row's.
        f.key(Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(e.colours.CurrentColorIndex, 0);
    }

    // Ctrl+Z steps back, Ctrl+Y and Ctrl+Shift+Z forward; the Edit menu's first two
    // items do the same and are enabled only while there is a step for them.
    void undoAndRedoByKeyAndMenu() {
        Form f;
        Editor& e = f.e();
        QAction* undo = f.form.menuItem("Undo1");
        QAction* redo = f.form.menuItem("Redo1");
        QVERIFY(undo && redo);
        const QList<QAction*> edit = f.form.findChild<QMenu*>("Edit1")->actions();
        QCOMPARE(edit.at(0), undo);
        QCOMPARE(undo->text(), QStringLiteral("Undo (CTRL+Z)"));
        QCOMPARE(redo->text(), QStringLiteral("Redo (CTRL+Y)"));
        QVERIFY(edit.at(2)->isSeparator());
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        auto pixel = [&] { return int(e.picture.screen(0).pixels[5]); };
        for (std::uint8_t v : {0x81, 0x42}) {
            TakeUndoSnapshot(e);
            e.picture.screen(0).pixels[5] = v;
        }
        f.form.syncView();
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        struct Press {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int pixel;
            bool undoOn, redoOn;
        };
        const Press presses[] = {
            {Qt::Key_Z, Qt::ControlModifier, 0x81, true, true},
            {Qt::Key_Z, Qt::ControlModifier, 0x00, false, true},
            {Qt::Key_Z, Qt::ControlModifier, 0x00, false, true},  // nothing further back
            {Qt::Key_Z, Qt::NoModifier, 0x00, false, true},
            {Qt::Key_Y, Qt::ControlModifier, 0x81, true, true},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 0x42, true, false},
            {Qt::Key_Y, Qt::ControlModifier, 0x42, true, false},
        };
        for (const Press& p : presses) {
            f.key(p.key, p.mods);
            QCOMPARE(pixel(), p.pixel);
            QCOMPARE(undo->isEnabled(), p.undoOn);
            QCOMPARE(redo->isEnabled(), p.redoOn);
        }
        undo->trigger();
        QCOMPARE(pixel(), 0x81);
        QVERIFY(redo->isEnabled());
        redo->trigger();
        QCOMPARE(pixel(), 0x42);
        QVERIFY(!redo->isEnabled());
    }

    // Holding 7 at zoom level 2: steps of 8, 16, ... 48, 48; a release starts again.
    void pointerStepsGrowWhileAKeyIsHeld() {
        Form f;
        f.e().view.ZoomLevel = 2;
        f.e().view.PixelScale = 8;
        f.platform.pointer = QPoint(100, 100);
        int x = 100;
        for (int step : {8, 16, 24, 32, 40, 48, 48, 48}) {
            QTest::keyPress(&f.form, Qt::Key_7);
            x += step;
            QCOMPARE(f.platform.pointer, QPoint(x, 100));
            // Auto-repeat sends releases too; they are not the real one.
            QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), true);
            QApplication::sendEvent(&f.form, &repeatRelease);
        }
        QTest::keyRelease(&f.form, Qt::Key_7);
        QTest::keyPress(&f.form, Qt::Key_9);
        QCOMPARE(f.platform.pointer, QPoint(x, 92));
        QTest::keyPress(&f.form, Qt::Key_6);
        QCOMPARE(f.platform.pointer, QPoint(x - 16, 92));
        QTest::keyPress(&f.form, Qt::Key_8);
        QCOMPARE(f.platform.pointer, QPoint(x - 16, 116));
        QTest::keyRelease(&f.form, Qt::Key_8);
        // With Ctrl: one screen pixel, however long, and the count is left alone.
        for (int i = 0; i < 4; ++i) QTest::keyPress(&f.form, Qt::Key_7, Qt::ControlModifier);
        QCOMPARE(f.platform.pointer, QPoint(x - 12, 116));
        QTest::keyPress(&f.form, Qt::Key_6, Qt::ControlModifier);
        QTest::keyPress(&f.form, Qt::Key_8, Qt::ControlModifier);
        QTest::keyPress(&f.form, Qt::Key_9, Qt::ControlModifier);
        QCOMPARE(f.platform.pointer, QPoint(x - 13, 116));
        QCOMPARE(f.e().CursorStepCount, 0);
    }

    // On a busy machine the toolkit may not pair an auto-repeat's release with its press:
    // the release then arrives as a real one, with the press's time stamp.
    void anUnpairedAutoRepeatDoesNotRestartTheSteps() {
        Form f;
        f.e().view.PixelScale = 4;
        f.platform.pointer = QPoint(100, 100);
        const auto send = [&](QEvent::Type type, quint64 time) {
            QKeyEvent event(type, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            event.setTimestamp(time);
            QApplication::sendEvent(&f.form, &event);
        };
        send(QEvent::KeyPress, 1000);
        send(QEvent::KeyPress, 1500);
        send(QEvent::KeyRelease, 1530);
        send(QEvent::KeyPress, 1530);  // the repeat: steps go on growing
        QCOMPARE(f.platform.pointer, QPoint(100 + 4 + 8 + 12, 100));
        // The repeat's press comes late, after its release was handled alone: still held.
        send(QEvent::KeyRelease, 1560);
        send(QEvent::KeyPress, 1560);
        QCOMPARE(f.platform.pointer, QPoint(100 + 24 + 16, 100));
        send(QEvent::KeyRelease, 1600);
        send(QEvent::KeyPress, 2400);  // a real release and a new press: the first step again
        QCOMPARE(f.platform.pointer, QPoint(100 + 40 + 4, 100));
        // A release with no press after it: the count starts again once the gap is over.
        send(QEvent::KeyPress, 2440);
        send(QEvent::KeyRelease, 2500);
        QTRY_COMPARE(f.e().CursorStepCount, 0);
        send(QEvent::KeyPress, 2510);  // the timer has settled it, whatever the time stamp says
        QCOMPARE(f.platform.pointer, QPoint(100 + 44 + 8 + 4, 100));
    }

    void keyReleaseGivesTheCanvasTheArrow() {
        Form f;
        auto* canvas = f.get<QWidget>("Editor_IMG_MGSFull");
        canvas->setCursor(Qt::CrossCursor);
        f.e().CursorStepCount = 4;
        QTest::keyRelease(&f.form, Qt::Key_G);
        QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
        // The count starts again once no press of the key has followed for a moment.
        QTRY_COMPARE(f.e().CursorStepCount, 0);
    }

    // A key that runs a command is used up: Space clicks at the pointer and must not
    // also press the push button or radio button that has the focus.
    void aCommandKeyDoesNotReachTheFocusedButton() {
        Form f;
        f.form.menuItem("ExporttoBMP1")->trigger();
        auto* ok = f.get<QPushButton>("Button4");
        auto* radio = f.form.findChild<QRadioButton*>("RadioButton2");
        QVERIFY(ok->isVisible() && radio && radio->isVisible());
        f.platform.pointer = f.get<QWidget>("Panel_Instruments")->mapToGlobal(QPoint(900, 20));
        QSignalSpy okClicks(ok, &QPushButton::clicked);
        ok->setFocus();
        f.key(Qt::Key_Space, Qt::NoModifier, ok);
        QCOMPARE(okClicks.count(), 0);
        QCOMPARE(f.platform.clicks.size(), std::size_t{1});
        const bool wasChecked = radio->isChecked();
        radio->setFocus();
        f.key(Qt::Key_Space, Qt::NoModifier, radio);
        QCOMPARE(radio->isChecked(), wasChecked);
        QCOMPARE(f.platform.clicks.size(), std::size_t{2});
    }

    // 0 and Space click at the pointer: whatever lies under it gets an ordinary click.
    void zeroAndSpaceClickWhatLiesUnderThePointer() {
        Form f;
        f.key(Qt::Key_C);
        auto* swatch = f.get("Pal4Color2");
        f.platform.pointer = swatch->mapToGlobal(QPoint(10, 10));
        f.key(Qt::Key_0);
        QCOMPARE(f.platform.clicks.size(), std::size_t{1});
        QCOMPARE(f.platform.clicks[0].first, Qt::LeftButton);
        QCOMPARE(f.e().colours.CurrentColorIndex, 2);
        f.platform.pointer = f.get<QWidget>("KEY_BorderPalette")->mapToGlobal(QPoint(2, 2));
        f.key(Qt::Key_Space);
        QCOMPARE(f.platform.clicks.back().first, Qt::RightButton);
        QVERIFY(f.e().windows.Panel_Border);
    }
};

QTEST_MAIN(ToolBarTest)
#include "toolbar_test.moc"

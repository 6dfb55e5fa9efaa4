// The flicker view and the flicker map in the real main window: the canvas, the
// preview and the zoom preview show the two screens in turns, painting goes on while
// they do, and the map lays its legend colours over the canvas with its figures in the
// status bar.
#include <QAction>
#include <QLabel>
#include <QSet>
#include <QtTest>

#include "editor/flicker.h"
#include "editor/preview.h"
#include "editor/refresh.h"
#include "tests/gui/harness.h"
#include "ui/bevel_button.h"
#include "ui/canvas_widget.h"
#include "ui/image_view.h"

using namespace glimmer;

namespace {

constexpr Rgb kBrightWhite = ZxRgb[14];

QRgb Pixel(QWidget* w, int x, int y) {
    return w->grab(QRect(x, y, 1, 1)).toImage().pixel(0, 0) | 0xFF000000u;
}

// Screen 0 black paper and bright white ink, Screen 1 the other way round in the left
// half of the picture and black on black in the right: no pixel set, so the left half
// flickers black and white and the right half is still.
void ShowBlackWhitePicture(MainWindow& form) {
    Editor& e = form.editor();
    e.picture.CharHeight = 8;
    for (int c = 0; c < kByteColumns; ++c)
        for (int y = 0; y < kPictureHeight; ++y) {
            e.picture.screen(0).setPair(c, y, 0, 14);
            e.picture.screen(1).setPair(c, y, c < 16 ? 14 : 0, 0);
        }
    e.colours.Pap0 = 0, e.colours.Ink0 = 14, e.colours.Pap1 = 14, e.colours.Ink1 = 0;
    RefreshCanvas(e, true);
    form.syncView();
}

// Waits until `read` has given both colours, or the time is up.
template <typename Read>
bool SeesBoth(Read read, QRgb a, QRgb b) {
    QSet<QRgb> seen;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        seen.insert(read());
        if (seen.contains(a) && seen.contains(b)) return true;
        QTest::qWait(3);
    }
    qWarning() << "seen:" << seen.values();
    return false;
}

}  // namespace

class FlickerTest : public QObject {
    Q_OBJECT

  private slots:
    void flickerViewAlternatesTheCanvasAndThePreviews() {
        test::ShownForm f;
        ShowBlackWhitePicture(f.form);
        auto* canvas = f.get<ui::CanvasWidget>("Editor_IMG_MGSFull");
        QCOMPARE(Pixel(canvas, 4 * 20 + 1, 4 * 30 + 1), MixTable.At(0, 14));
        QVERIFY(f.form.runCommand("Flickerview1"));
        QVERIFY(f.e().flicker.view);
        QVERIFY(f.get<ui::BevelButton>("KEY_FlickerView")->isOn());
        QVERIFY(f.form.menuItem("Flickerview1")->isChecked());
        QVERIFY(f.form.findChild<QTimer*>("FlickerTimer")->isActive());
        QVERIFY(SeesBoth([&] { return Pixel(canvas, 4 * 20 + 1, 4 * 30 + 1); }, kBlack, kBrightWhite));
        // The still half stays black on every screen.
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(Pixel(canvas, 4 * 200 + 1, 4 * 30 + 1), kBlack);
            QTest::qWait(2);
        }
        QVERIFY(f.form.runCommand("KEY_Preview"));
        QVERIFY(f.form.runCommand("KEY_ZoomPreview"));
        auto* preview = f.get<ui::ImageView>("Editor_IMG_Preview");
        auto* zoom = f.get<ui::ImageView>("Editor_IMG_ZoomPreview");
        QVERIFY(SeesBoth([&] { return Pixel(preview, 2 * 20, 2 * 30); }, kBlack, kBrightWhite));
        // Centred on (128, 96), the zoom preview's left quarter lies in the left half.
        QVERIFY(SeesBoth([&] { return Pixel(zoom, 10, 10); }, kBlack, kBrightWhite));
        QVERIFY(f.e().flicker.changes >= 2);

        // Off: the mixed picture again, the pace stopped, the screens' images gone.
        QVERIFY(f.form.runCommand("KEY_FlickerView"));
        QVERIFY(!f.form.findChild<QTimer*>("FlickerTimer")->isActive());
        QVERIFY(!f.get<ui::BevelButton>("KEY_FlickerView")->isOn());
        QVERIFY(!f.e().flicker.canvas[0]);
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(5);
            QCOMPARE(Pixel(canvas, 4 * 20 + 1, 4 * 30 + 1), MixTable.At(0, 14));
            QCOMPARE(Pixel(preview, 2 * 20, 2 * 30), MixTable.At(0, 14));
        }
    }

    // At zoom 4 the canvas is 4096 x 3072: a change of screen draws and copies only what
    // the window shows of it.
    void atZoom4EachScreenIsDrawnOnlyWhereTheWindowShowsIt() {
        test::ShownForm f;
        ShowBlackWhitePicture(f.form);
        QVERIFY(f.form.runCommand("KEY_Zoom4_1"));
        QVERIFY(f.form.runCommand("KEY_FlickerView"));
        const FlickerState& s = f.e().flicker;
        QTRY_VERIFY_WITH_TIMEOUT(s.changes >= 6, 10000);
        auto* canvas = f.get<ui::CanvasWidget>("Editor_IMG_MGSFull");
        const QRect shown = canvas->visibleRegion().boundingRect();
        QVERIFY(!shown.isEmpty());
        const int visibleBlocks = (shown.width() / 16 + 2) * (shown.height() / 16 + 2);
        for (const auto& c : s.canvas) {
            QVERIFY(c->freshBlockCount() > 0);
            QVERIFY2(c->freshBlockCount() <= visibleBlocks,
                     qPrintable(QString::number(c->freshBlockCount())));
        }
        QVERIFY(SeesBoth([&] { return Pixel(canvas, shown.x() + 16 * 5 + 3, shown.y() + 16 * 5 + 3); },
                         kBlack, kBrightWhite));
    }

    void paintingWhileItFlickersChangesBothScreens() {
        test::ShownForm f;
        ShowBlackWhitePicture(f.form);
        QVERIFY(f.form.runCommand("Flickerview1"));
        auto* canvas = f.get<ui::CanvasWidget>("Editor_IMG_MGSFull");
        // Entry 3, ink on both screens: white on Screen 0, black on Screen 1 — the pixel
        // that showed black then white now shows white then black.
        QVERIFY(f.form.runCommand("Pal4Color3"));
        const QPoint at(4 * 20 + 1, 4 * 30 + 1);
        QVERIFY(f.e().flicker.canvas[0]->pixel(at.x(), at.y()) == kBlack);
        test::Click(canvas, at);
        FlickerState& s = f.e().flicker;
        QCOMPARE(s.canvas[0]->pixel(at.x(), at.y()), kBrightWhite);
        QCOMPARE(s.canvas[1]->pixel(at.x(), at.y()), kBlack);
        // Its neighbour is as it was, and the canvas keeps alternating while painting
        // goes on.
        QCOMPARE(s.canvas[0]->pixel(at.x() + 4, at.y()), kBlack);
        QCOMPARE(s.canvas[1]->pixel(at.x() + 4, at.y()), kBrightWhite);
        const std::uint64_t before = s.changes;
        for (int k = 1; k <= 8; ++k) {
            const QPoint next(at.x() + 4 * k, at.y());
            test::SendMouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, next);
            test::SendMouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, next);
            QTest::qWait(10);
            QCOMPARE(s.canvas[0]->pixel(next.x(), next.y()), kBrightWhite);
            QCOMPARE(s.canvas[1]->pixel(next.x(), next.y()), kBlack);
        }
        QTRY_VERIFY_WITH_TIMEOUT(s.changes > before, 10000);
        QVERIFY(SeesBoth([&] { return Pixel(canvas, at.x() + 4 * 8, at.y()); }, kBlack, kBrightWhite));
    }

    void flickerMapShowsTheDifferenceWithItsLegendAndFigures() {
        test::ShownForm f;
        ShowBlackWhitePicture(f.form);
        auto* field = f.get<QWidget>("FlickerMapField");
        QVERIFY(field->isHidden());
        QVERIFY(f.form.runCommand("KEY_FlickerMap"));
        QVERIFY(f.get<ui::BevelButton>("KEY_FlickerMap")->isOn());
        QVERIFY(f.form.menuItem("Flickermap1")->isChecked());
        auto* canvas = f.get<ui::CanvasWidget>("Editor_IMG_MGSFull");
        // Black against bright white is the whole scale; black on black none, shown as
        // the dimmed mix (black).
        QCOMPARE(Pixel(canvas, 4 * 20 + 1, 4 * 30 + 1), FlickerMapColour(LightnessOf(kBrightWhite)));
        QCOMPARE(Pixel(canvas, 4 * 200 + 1, 4 * 30 + 1), kBlack);
        // Half the picture flickers by the same amount: that is both the mean's half and
        // the 95th percentile.
        const float L = LightnessOf(kBrightWhite);
        QVERIFY(!field->isHidden());
        QCOMPARE(f.get<QLabel>("Status_FlickerMap")->text(),
                 QString::fromStdString(FlickerMapText({L / 2, L})));
        auto* legend = f.get<ui::ImageView>("FlickerMapLegend");
        QCOMPARE(Pixel(legend, 0, 5), FlickerMapColour(0));
        QCOMPARE(Pixel(legend, legend->width() - 1, 5), FlickerMapColour(1));
        // The field sits inside the status bar.
        QVERIFY(f.get<QWidget>("Panel_StatusBar_1")->rect().contains(field->geometry()));

        // Painting changes the map and its figures: one black-on-black cell made to
        // flicker.
        test::Click(canvas, {4 * 200 + 1, 4 * 30 + 1}, Qt::LeftButton);
        QVERIFY(f.e().flicker.mean > L / 2);
        QCOMPARE(Pixel(canvas, 4 * 200 + 1, 4 * 30 + 1), FlickerMapColour(L));

        // With the flicker view on as well, the map stays on the canvas, still.
        QVERIFY(f.form.runCommand("KEY_FlickerView"));
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(5);
            QCOMPARE(Pixel(canvas, 4 * 20 + 1, 4 * 30 + 1), FlickerMapColour(L));
        }
        QVERIFY(f.form.runCommand("KEY_FlickerMap"));
        QVERIFY(field->isHidden());
        QVERIFY(SeesBoth([&] { return Pixel(canvas, 4 * 20 + 1, 4 * 30 + 1); }, kBlack, kBrightWhite));
    }

    void keysToggleBothAndTheShortcutsNameThem() {
        test::ShownForm f;
        QTest::keyClick(&f.form, Qt::Key_K);
        QVERIFY(f.e().flicker.view);
        // Alt+K is the map's alone; K with Shift is still the view's.
        QTest::keyClick(&f.form, Qt::Key_K, Qt::AltModifier);
        QVERIFY(f.e().flicker.map && f.e().flicker.view);
        QTest::keyClick(&f.form, Qt::Key_K, Qt::ShiftModifier);
        QVERIFY(f.e().flicker.map && !f.e().flicker.view);
        QTest::keyClick(&f.form, Qt::Key_K, Qt::AltModifier);
        QVERIFY(!f.e().flicker.view && !f.e().flicker.map);
        // Ctrl+K is no key of theirs.
        QTest::keyClick(&f.form, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!f.e().flicker.view && !f.e().flicker.map);
        const auto shown = test::ShownShortcuts(f);
        QVERIFY(shown);
        QVERIFY(shown->value("K").contains("Flicker view"));
        QVERIFY(shown->value("Alt+K").contains("Flicker map"));
    }
};

QTEST_MAIN(FlickerTest)
#include "flicker_test.moc"

// Images in and out through the main window: the Import image window converts live on
// a worker and OK replaces the picture as one undo step, Paste image converts the
// desktop clipboard's image into the selection, Copy puts the cells there as shown, and
// the PNG export writes the nine sizes of any screen.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <thread>

#include "app/convert_window.h"
#include "cli/image_file.h"
#include "convert/convert.h"
#include "convert/deflicker.h"
#include "convert/quality.h"
#include "editor/picture_commands.h"
#include "editor/preview.h"
#include "editor/refresh.h"
#include "formats/bmp.h"
#include "render/render_buffers.h"
#include "render/renderer.h"
#include "tests/formats/format_fixtures.h"
#include "tests/gui/harness.h"
#include "tests/support/fixtures.h"

using namespace glimmer;

namespace {

// The same sizes give the same pixels every time, so a test can make the photo again and compare.
// At the default size the last pixel, (119, 79), is red 255, green 255, blue 184, as 1464 % 256 is
// 184. Both sizes must be at least 2, because w - 1 and h - 1 are divisors.
QImage PhotoLike(int w = 120, int h = 80) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(255 * x / (w - 1), 255 * y / (h - 1), (x * 5 + y * 11) % 256));
    return image;
}

// The yardstick of these tests: it converts directly in the calling thread, and the window's
// result has to match its planes exactly. That works only while equal input and options give equal
// output.
Picture Converted(const RgbImage& image, const ConvertOptions& o) {
    Picture p;
    ConvertImage(image, o, p);
    return p;
}

}  // namespace

// Most tests here set up a picture, queue the dialog answers, use the window's own controls and
// then compare with a result worked out directly by the conversion or render functions.
class ImagesTest : public QObject {
    Q_OBJECT

    struct Window : test::ShownForm {
        test::ScratchDir dir;
        ConvertWindow* convert() { return &form.convertWindow(); }
        void choose(const char* item) {
            QAction* a = form.menuItem(item);
            QVERIFY2(a && a->isEnabled(), item);
            a->trigger();
        }
        // The Import image window open on a photo written as PNG.
        std::string importPhoto(const QImage& photo = PhotoLike()) {
            // The name is the same on each call, so a second import in one window overwrites the
            // first photo. Tests also read the file back under this name.
            const std::string path = dir.file("photo.png");
            photo.save(QString::fromStdString(path), "PNG");
            platform.dialogAnswers << QString::fromStdString(path);
            // Assigned and not appended, so answers left from earlier don't come first. It is used
            // only if the window asks about unsaved work.
            platform.saveAnswers = {ui::SaveChoice::Discard};  // the picture the test set up
            choose("Importimage1");
            // Returned so that the test can read the file itself and convert the very same pixels.
            return path;
        }
        // True only while the window is open and has its result. It is meant for QTRY_VERIFY,
        // which calls it again until it holds or the time is up.
        bool converted() {
            auto* w = get<QDialog>("ConvertImageWindow");
            return w->isVisible() && form.convertWindow().ready();
        }
    };

  private slots:
    // View > Mix: light shows the canvas, the preview and the exports in linear-light
    // mixes, the Import image window converts for them, and the choice is kept.
    void theMixModelIsOneSwitchForTheViewsTheExportsAndTheConversion() {
        Window w;
        w.e().picture = test::PatternedPicture(8);
        // The picture was put into the editor directly, so its buffers have to be drawn again
        // before any pixel is compared.
        RefreshCanvas(w.e(), true);
        QAction* table = w.form.menuItem("MixTable1");
        QAction* light = w.form.menuItem("MixLight1");
        QVERIFY(table && light && table->isCheckable() && light->isCheckable());
        QVERIFY(table->isChecked() && !light->isChecked());
        QCOMPARE(light->text(), QStringLiteral("Mix: light"));
        // A copy, against which the switch is checked to leave the picture's data alone.
        const Planes planes = w.e().picture.planes;
        w.choose("MixLight1");
        QVERIFY(!table->isChecked() && light->isChecked());
        QCOMPARE(w.e().view.mixModel, MixModel::Light);
        QVERIFY(w.e().picture.planes == planes);  // only the look changes
        const Image shown = RenderPictureImage(w.e().picture, -1, MixModel::Light);
        // Samples 28 lines of 52 pixels, 1456 in all, instead of every pixel. The steps of 7 and 5
        // don't divide the 8-pixel cells, so the samples fall on different places within them.
        for (int y = 0; y < 192; y += 7)
            for (int x = 0; x < 256; x += 5)
                QCOMPARE(w.e().buffers.MixedBuffer.pixel(x, y), shown.pixel(x, y));
        // The preview draws each pixel twice as wide and high, so its point (18, 26) shows picture
        // pixel (9, 13).
        QCOMPARE(ShownPixel(w.e().preview.Editor_IMG_Preview, PreviewFrames(w.e()), 2 * 9, 2 * 13),
                 shown.pixel(9, 13));
        // The PNG export as shown.
        w.choose("ExporttoPNG1");
        w.get<QRadioButton>(QStringLiteral("PngSize1"))->click();
        w.get<QRadioButton>("PngScreenMix")->click();
        w.platform.dialogAnswers << QString::fromStdString(w.dir.file("light.png"));
        QTest::mouseClick(w.get<QPushButton>("PngExportOk"), Qt::LeftButton);
        const QImage exported(QString::fromStdString(w.dir.file("light.png")));
        // Size 1 is the bare 256 x 192 screen with no border round it, so file and screen
        // coordinates are the same below.
        QCOMPARE(exported.size(), QSize(256, 192));
        for (int y = 0; y < 192; y += 7)
            for (int x = 0; x < 256; x += 5) QCOMPARE(exported.pixel(x, y) | 0xFF000000u, shown.pixel(x, y));

        // The Import image window aims at the mixes shown.
        const std::string path = w.importPhoto();
        QTRY_VERIFY_WITH_TIMEOUT(w.converted(), 10000);
        // Only the mix differs from the default options. Had the window gone on converting for the
        // table mix, the planes would be compared with the wrong target.
        ConvertOptions o;
        o.mix = MixModel::Light;
        QVERIFY(w.convert()->result()->planes == Converted(ReadImageFile(path), o).planes);
        // Cancel leaves the editor's picture alone, so the rest of the test concerns just the
        // stored choice.
        QTest::mouseClick(w.get<QPushButton>("ConvertCancel"), Qt::LeftButton);

        // Kept for the next run, which starts with it.
        w.platform.saveAnswers = {ui::SaveChoice::Discard};
        QVERIFY(w.form.close());
        // Read through a QSettings object of its own, with the organisation and application names
        // spelled out, so the check does not go through the window that wrote the value.
        QCOMPARE(QSettings(QSettings::NativeFormat, QSettings::UserScope, "glimmerdraw", "glimmerdraw")
                     .value("view/mixModel")
                     .toString(),
                 QStringLiteral("light"));
        test::ScriptedPlatform platform;
        // A second window in the same process plays the part of the next run: it gets no arguments
        // and takes the mix from the settings alone.
        MainWindow next(platform, {}, test::kExePath);
        QCOMPARE(next.editor().view.mixModel, MixModel::Light);
        next.runCommand("MixTable1");
        QCOMPARE(next.editor().view.mixModel, MixModel::Table);
        QVERIFY(next.editor().buffers.MixedBuffer.pixel(3, 4) ==
                RenderPictureImage(next.editor().picture, -1, MixModel::Table).pixel(3, 4));
    }

    // Edit > De-flicker… asks the tolerance, offering the measured default, makes one undo
    // step of the selection's cells and says what the flicker was and is.
    void deflickerIsOneUndoStepAndTellsTheFlicker() {
        Window w;
        // A picture converted for the closest colours, without the flicker term.
        ConvertOptions o;
        // A weight of 0 lets the conversion pick flickering colours, which leaves the command
        // something to reduce. Otherwise the check for a lower mean might have nothing to find.
        o.flickerWeight = 0;
        w.e().picture = Converted(RgbImageOf(PhotoLike(256, 192), "photo"), o);
        RefreshCanvas(w.e(), true);
        const Planes before = w.e().picture.planes;
        const double flickerBefore = PictureFlicker(w.e().picture).mean;
        // The answer has to be queued before the command, which asks at once. It is given as a
        // fixed number, while the check on the question looks for the default that was offered.
        w.platform.numberAnswers << 0.15;
        w.choose("Deflicker1");
        QCOMPARE(w.platform.numberQuestions.size(), 1);
        // The scripted platform records the offered number in square brackets at the end of the
        // question.
        QVERIFY2(
            w.platform.numberQuestions[0].endsWith(QStringLiteral("[%1]").arg(kDefaultDeflickerTolerance)),
            qPrintable(w.platform.numberQuestions[0]));
        QVERIFY(!(w.e().picture.planes == before));
        const double flickerAfter = PictureFlicker(w.e().picture).mean;
        QVERIFY(flickerAfter < flickerBefore);
        QCOMPARE(w.platform.informations.size(), 1);
        const QString said = w.platform.informations[0];
        // Both means are formatted with three decimals here, as in the message. Only the start is
        // compared, since more text may follow.
        QVERIFY2(said.startsWith(QStringLiteral("Mean flicker %1 before, %2 after")
                                     .arg(flickerBefore, 0, 'f', 3)
                                     .arg(flickerAfter, 0, 'f', 3)),
                 qPrintable(said));
        // The canvas shows the result.
        const Image shown = RenderPictureImage(w.e().picture, -1);
        // Every third line and pixel, 64 x 86 samples, against a rendering made apart from the
        // editor's buffers.
        for (int y = 0; y < 192; y += 3)
            for (int x = 0; x < 256; x += 3)
                QCOMPARE(w.e().buffers.MixedBuffer.pixel(x, y), shown.pixel(x, y));
        // One step back is the picture before, one forward the steadier one.
        const Planes steadier = w.e().picture.planes;
        // A single undo has to restore all the planes, which shows that the cells were changed in
        // one step.
        w.choose("Undo1");
        QVERIFY(w.e().picture.planes == before);
        w.choose("Redo1");
        QVERIFY(w.e().picture.planes == steadier);
        // Back to the picture from before, so that the cancelled command below has a known state
        // to leave untouched.
        w.choose("Undo1");

        // Cancelled: nothing changes, nothing is said.
        w.platform.numberAnswers << std::nan("");
        w.choose("Deflicker1");
        QVERIFY(w.e().picture.planes == before);
        // Still the one message from the first use.
        QCOMPARE(w.platform.informations.size(), 1);
    }

    // Settings of an earlier version hold a flicker weight of 0 whether or not anyone
    // chose it: they start at the default. A 0 stored since is kept.
    void anOldZeroFlickerWeightBecomesTheDefault() {
        Window w;
        // Each call builds a new window object, which takes its options from the settings as they
        // stand at that moment. The parent is declared first and so outlives the window built on
        // it.
        const auto flickerShown = [&] {
            QWidget parent;
            ConvertWindow fresh;
            fresh.build(&parent, w.e());
            return fresh.options().flickerWeight;
        };
        {
            // The inner block ends the life of this object, whose destructor writes pending
            // values, before the next window reads them.
            QSettings s(QSettings::NativeFormat, QSettings::UserScope, "glimmerdraw", "glimmerdraw");
            s.setValue("import/flicker", 0.0);
            s.setValue("import/dither", "fs");
        }
        QCOMPARE(flickerShown(), kDefaultFlickerWeight);
        {
            QSettings s(QSettings::NativeFormat, QSettings::UserScope, "glimmerdraw", "glimmerdraw");
            // A weight other than 0 can only have been chosen, so it is kept even though the
            // window has not yet stored anything itself.
            s.setValue("import/flicker", 0.5);
        }
        // 0.5 has an exact binary form, so the trip through the settings and into a float can be
        // compared for equality.
        QCOMPARE(flickerShown(), 0.5f);
        // Chosen and stored now: kept.
        w.importPhoto();
        // This 0 is stored by the window itself when it closes. That is what sets it apart from
        // the 0 written straight into the settings above, which became the default.
        w.get<QDoubleSpinBox>("ConvertFlicker")->setValue(0);
        QTest::mouseClick(w.get<QPushButton>("ConvertCancel"), Qt::LeftButton);
        QCOMPARE(flickerShown(), 0.0f);
    }

    void theMenuItemsAreThere() {
        Window w;
        // They are enabled in a new window whatever the clipboard holds. Paste image reports an
        // unusable clipboard when it is chosen, not by being greyed out.
        for (const char* item : {"Importimage1", "ExporttoPNG1", "Pasteimage1"})
            QVERIFY2(w.form.menuItem(item) && w.form.menuItem(item)->isEnabled(), item);
        QCOMPARE(w.form.menuItem("Importimage1")->text(),
                 QStringLiteral("Import image (PNG, JPEG, GIF, BMP, WebP, TIFF)"));
        QCOMPARE(w.form.menuItem("ExporttoPNG1")->text(), QStringLiteral("Export to *.png"));
        QCOMPARE(w.form.menuItem("Pasteimage1")->text(), QStringLiteral("Paste image"));
    }

    // The options shown are the conversion's, a change converts again, and OK replaces
    // the picture and its char height as one undo step.
    void optionsChangeTheResultAndOkIsOneUndoStep() {
        Window w;
        w.e().picture = test::PatternedPicture(4);
        RefreshCanvas(w.e(), true);
        const Planes before = w.e().picture.planes;
        const std::string path = w.importPhoto();
        QVERIFY(w.get<QDialog>("ConvertImageWindow")->isVisible());
        QCOMPARE(w.get<QComboBox>("ConvertCharHeight")->currentData().toInt(), 4);  // the picture's
        QTRY_VERIFY_WITH_TIMEOUT(w.converted(), 10000);
        // Read back from the file and not taken from PhotoLike(), so that both conversions start
        // from the same decoded pixels.
        const RgbImage image = ReadImageFile(path);
        ConvertOptions o;
        o.charHeight = 4;
        QVERIFY(w.convert()->result()->planes == Converted(image, o).planes);
        QVERIFY(!w.get<QLabel>("ConvertSource")->pixmap().isNull());
        // The result is shown at twice the screen's 256 x 192.
        QCOMPARE(w.get<QLabel>("ConvertResult")->pixmap().size(), QSize(512, 384));

        // One change made in two ways: set turns the control in the window, and expect makes the
        // same change to the options the test converts with.
        struct Change {
            const char* name;
            std::function<void(Window&)> set;
            std::function<void(ConvertOptions&)> expect;
        };
        // The changes pile up, so their order counts. "strength" comes after "dither", because
        // without dithering its value would have no effect and the check for a different result
        // would fail. "height" leaves char height 1 for all that follow.
        const Change changes[] = {
            {"height", [](Window& x) { x.get<QComboBox>("ConvertCharHeight")->setCurrentIndex(3); },
             [](ConvertOptions& c) { c.charHeight = 1; }},
            {"dither", [](Window& x) { x.get<QComboBox>("ConvertDither")->setCurrentIndex(3); },
             [](ConvertOptions& c) { c.dither = Dither::FloydSteinberg; }},
            {"strength", [](Window& x) { x.get<QDoubleSpinBox>("ConvertDitherStrength")->setValue(0.5); },
             [](ConvertOptions& c) { c.ditherStrength = 0.5f; }},
            {"fit", [](Window& x) { x.get<QComboBox>("ConvertFit")->setCurrentIndex(2); },
             [](ConvertOptions& c) { c.fit = FitMode::Stretch; }},
            {"flicker", [](Window& x) { x.get<QDoubleSpinBox>("ConvertFlicker")->setValue(4); },
             [](ConvertOptions& c) { c.flickerWeight = 4; }},
            {"hue", [](Window& x) { x.get<QDoubleSpinBox>("ConvertHue")->setValue(3); },
             [](ConvertOptions& c) { c.hueWeight = 3; }},
            {"brightness", [](Window& x) { x.get<QDoubleSpinBox>("ConvertBrightness")->setValue(0.1); },
             [](ConvertOptions& c) { c.adjustments.brightness = 0.1f; }},
            {"contrast", [](Window& x) { x.get<QDoubleSpinBox>("ConvertContrast")->setValue(1.5); },
             [](ConvertOptions& c) { c.adjustments.contrast = 1.5f; }},
            {"saturation", [](Window& x) { x.get<QDoubleSpinBox>("ConvertSaturation")->setValue(0.5); },
             [](ConvertOptions& c) { c.adjustments.saturation = 0.5f; }},
            {"gamma", [](Window& x) { x.get<QDoubleSpinBox>("ConvertGamma")->setValue(1.8); },
             [](ConvertOptions& c) { c.adjustments.gamma = 1.8f; }},
        };
        for (const Change& c : changes) {
            // A copy of the result, because the next conversion replaces it.
            const Picture last = *w.convert()->result();
            // The spy exists before the control is changed, so the signal can't come too early to
            // be seen.
            QSignalSpy ended(w.convert(), &ConvertWindow::conversionEnded);
            QElapsedTimer clock;
            clock.start();
            c.set(w);
            // Runs the event loop until the signal arrives, and gives false if 10 seconds pass
            // without it.
            QVERIFY(ended.wait(10000));
            // How long the live update took, for a person to read; no test of speed.
            qInfo("%s: shown after %lld ms", c.name, static_cast<long long>(clock.elapsed()));
            QVERIFY(w.converted());
            // o keeps the earlier changes too. By the third round it holds char height 1,
            // Floyd-Steinberg and strength 0.5, like the window.
            c.expect(o);
            const Picture expected = Converted(image, o);
            // The first check compares with the expected planes. The one after it makes sure the
            // change mattered, since a stale result would otherwise pass for any option without
            // effect.
            QVERIFY2(w.convert()->result()->planes == expected.planes, c.name);
            QVERIFY2(!(last.planes == expected.planes), c.name);
        }
        QVERIFY(w.e().picture.planes == before);  // nothing changes before OK

        QTest::mouseClick(w.get<QPushButton>("ConvertOk"), Qt::LeftButton);
        QVERIFY(!w.get<QDialog>("ConvertImageWindow")->isVisible());
        QVERIFY(w.e().picture.planes == Converted(image, o).planes);
        // The height comes from the first change in the table, index 3 of the list. The picture
        // had 4 before.
        QCOMPARE(int(w.e().picture.CharHeight), 1);
        const Planes converted = w.e().picture.planes;
        // One undo has to bring back the planes and the height together. If they were two steps,
        // one of these checks would fail.
        Undo(w.e());
        QVERIFY(w.e().picture.planes == before);
        QCOMPARE(int(w.e().picture.CharHeight), 4);
        Redo(w.e());
        QVERIFY(w.e().picture.planes == converted);
    }

    void cancelChangesNothing() {
        Window w;
        w.e().picture = test::PatternedPicture(8);
        RefreshCanvas(w.e(), true);
        const Planes before = w.e().picture.planes;
        // Starts from an empty history, so that a step found at the end could only come from the
        // import.
        ClearUndoHistory(w.e());
        w.importPhoto();
        // Waits until there is a finished result, so Cancel is tested with something it could have
        // taken over.
        QTRY_VERIFY_WITH_TIMEOUT(w.converted(), 10000);
        QTest::mouseClick(w.get<QPushButton>("ConvertCancel"), Qt::LeftButton);
        QVERIFY(!w.get<QDialog>("ConvertImageWindow")->isVisible());
        QVERIFY(w.e().picture.planes == before);
        QVERIFY(!CanUndo(w.e()));
        QCOMPARE(int(w.e().picture.CharHeight), 8);
    }

    // A slow conversion shows its progress and Stop; Stop ends it at once, and a change
    // while one runs cancels it for the new one.
    void aSlowConversionCanBeStopped() {
        Window w;
        // Counts the conversions that have started. It is atomic because the worker raises it
        // while the test reads it.
        std::atomic<int> held{0};
        // Holds each conversion at its start until it is cancelled, so it can't finish on its own
        // and the test decides how long "slow" lasts.
        w.convert()->beforeConversion = [&held](const std::atomic<bool>& cancel) {
            ++held;
            while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        w.importPhoto();
        QTRY_VERIFY_WITH_TIMEOUT(w.get<QProgressBar>("ConvertProgress")->isVisible(), 10000);
        QVERIFY(w.get<QPushButton>("ConvertStop")->isEnabled());
        // OK while it runs waits for the result; the picture does not change yet.
        const Planes before = w.e().picture.planes;
        // OK is remembered and the window stays open, since there is no result to take yet.
        QTest::mouseClick(w.get<QPushButton>("ConvertOk"), Qt::LeftButton);
        QVERIFY(w.convert()->acceptPending());
        QVERIFY(w.get<QDialog>("ConvertImageWindow")->isVisible());
        // A change cancels the running conversion and starts another.
        w.get<QComboBox>("ConvertDither")->setCurrentIndex(1);
        // The count reaches 2 when the second conversion has begun. That one is held as well, so
        // it is still running for Stop to end.
        QTRY_COMPARE_WITH_TIMEOUT(held.load(), 2, 10000);
        QVERIFY(w.convert()->running());
        QTRY_VERIFY_WITH_TIMEOUT(w.get<QPushButton>("ConvertStop")->isEnabled(), 10000);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w.get<QPushButton>("ConvertStop"), Qt::LeftButton);
        // Stop only has to ask the worker to end. A window that waited for a long conversion would
        // freeze for that time.
        QVERIFY(clock.elapsed() < 1000);  // the window did not wait for the worker
        QVERIFY(!w.convert()->running());
        QVERIFY(!w.get<QProgressBar>("ConvertProgress")->isVisible());
        // Stop leaves no result at all, not even an earlier one.
        QVERIFY(!w.convert()->result());
        QVERIFY(!w.convert()->acceptPending());  // Stop drops the waiting OK
        QVERIFY(w.e().picture.planes == before);
        // Without the hold, OK (here Enter) right after a change takes that change's result.
        w.convert()->beforeConversion = nullptr;
        // Back to no dithering. The conversion now runs unhindered, and Enter is pressed at once,
        // without waiting for its result.
        w.get<QComboBox>("ConvertDither")->setCurrentIndex(0);
        QTest::keyClick(w.get<QDoubleSpinBox>("ConvertGamma"), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!w.get<QDialog>("ConvertImageWindow")->isVisible(), 10000);
        ConvertOptions o;
        // No picture was set in this test, so the height is that of the picture a new window
        // starts with.
        o.charHeight = 1;
        QVERIFY(w.e().picture.planes == Converted(ReadImageFile(w.dir.file("photo.png")), o).planes);
        // The picture before the last step is the untouched one, so neither the cancelled nor the
        // stopped conversion left a step of its own.
        QVERIFY(test::BeforeLastUndoStep(w.e()) == before);
    }

    // The options the window had when it closed, by OK or Cancel, come back the next
    // time it opens, in this run and in the next one; the char height is the picture's.
    void theOptionsAreKeptBetweenUsesAndRuns() {
        Window w;
        // The char height follows the picture and is not remembered, so it is set to one value for
        // all before options are compared.
        const auto shown = [](ConvertWindow& c) {
            ConvertOptions o = c.options();
            o.charHeight = 8;
            return o;
        };
        // Compares the remembered options field by field. The char height and the mix are left
        // out, as they don't come from the controls set here.
        const auto same = [](const ConvertOptions& a, const ConvertOptions& b) {
            return a.fit == b.fit && a.dither == b.dither && a.ditherStrength == b.ditherStrength &&
                   a.flickerWeight == b.flickerWeight && a.hueWeight == b.hueWeight &&
                   a.adjustments.brightness == b.adjustments.brightness &&
                   a.adjustments.contrast == b.adjustments.contrast &&
                   a.adjustments.saturation == b.adjustments.saturation &&
                   a.adjustments.gamma == b.adjustments.gamma;
        };
        // At first the defaults.
        w.importPhoto();
        QVERIFY(same(shown(*w.convert()), ConvertOptions{}));
        // The remembered settings are all given new values, such as gamma 1.4 in place of 1 and
        // brightness -0.2 in place of 0, so one that was not stored would show.
        w.get<QComboBox>("ConvertFit")->setCurrentIndex(2);
        w.get<QComboBox>("ConvertDither")->setCurrentIndex(4);
        w.get<QDoubleSpinBox>("ConvertDitherStrength")->setValue(0.35);
        w.get<QDoubleSpinBox>("ConvertFlicker")->setValue(2.5);
        w.get<QDoubleSpinBox>("ConvertHue")->setValue(1.5);
        w.get<QDoubleSpinBox>("ConvertBrightness")->setValue(-0.2);
        w.get<QDoubleSpinBox>("ConvertContrast")->setValue(1.25);
        w.get<QDoubleSpinBox>("ConvertSaturation")->setValue(0.6);
        w.get<QDoubleSpinBox>("ConvertGamma")->setValue(1.4);
        const ConvertOptions chosen = shown(*w.convert());
        // Ties the list position to its meaning: index 4 is Atkinson, so the later comparisons
        // speak of a known method.
        QCOMPARE(chosen.dither, Dither::Atkinson);
        // Closing by Cancel gives up the picture, but the options are stored all the same.
        QTest::mouseClick(w.get<QPushButton>("ConvertCancel"), Qt::LeftButton);
        QVERIFY(!w.get<QDialog>("ConvertImageWindow")->isVisible());

        // Open again over a picture of another char height.
        w.e().picture = test::PatternedPicture(2);
        RefreshCanvas(w.e(), true);
        w.importPhoto();
        QVERIFY(w.get<QDialog>("ConvertImageWindow")->isVisible());
        QVERIFY(same(shown(*w.convert()), chosen));
        QCOMPARE(w.get<QComboBox>("ConvertCharHeight")->currentData().toInt(), 2);
        // What the window converts is what it shows.
        QTRY_VERIFY_WITH_TIMEOUT(w.converted(), 10000);
        // The remembered options with this picture's height, which together make up what the
        // window should be converting with.
        ConvertOptions o = chosen;
        o.charHeight = 2;
        QVERIFY(w.convert()->result()->planes == Converted(ReadImageFile(w.dir.file("photo.png")), o).planes);
        // One more change, this time closed with OK, so both ways of closing are shown to store
        // the options.
        w.get<QDoubleSpinBox>("ConvertGamma")->setValue(2.2);
        QTRY_VERIFY_WITH_TIMEOUT(w.converted(), 10000);
        QTest::mouseClick(w.get<QPushButton>("ConvertOk"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.get<QDialog>("ConvertImageWindow")->isVisible(), 10000);
        ConvertOptions afterOk = chosen;
        afterOk.adjustments.gamma = 2.2f;

        // A window object made afresh, as in the next run, reads them from the settings.
        {
            QWidget parent;
            ConvertWindow fresh;
            // build() is where the window reads the settings. This object shares nothing with the
            // one that wrote them.
            fresh.build(&parent, w.e());
            QVERIFY(same(shown(fresh), afterOk));
        }
        // And the next run's main window opens with them.
        test::ScratchDir other;
        const std::string photo = other.file("again.png");
        PhotoLike().save(QString::fromStdString(photo), "PNG");
        test::ScriptedPlatform platform;
        // The photo on the command line opens the import window during construction, so its
        // options can be read although the main window itself is not shown.
        MainWindow next(platform, {photo}, test::kExePath);
        auto* window = next.findChild<QDialog*>("ConvertImageWindow");
        QVERIFY(window && window->isVisible());
        QVERIFY(same(shown(next.convertWindow()), afterOk));
        next.convertWindow().close();

        // A settings file with values out of range or unknown gives the defaults for those.
        {
            // One value is an unknown name, one is out of range and one is no number. Each must
            // fall back on its own, without taking the valid settings along.
            QSettings s(QSettings::NativeFormat, QSettings::UserScope, "glimmerdraw", "glimmerdraw");
            s.setValue("import/dither", "random");
            s.setValue("import/gamma", "500");
            s.setValue("import/brightness", "dark");
        }
        QWidget parent;
        ConvertWindow fresh;
        fresh.build(&parent, w.e());
        ConvertOptions expected = afterOk;
        // Only the three spoiled values return to their defaults: no dithering, gamma 1 and
        // brightness 0. The rest still equal what OK stored.
        expected.dither = Dither::None;
        expected.adjustments.gamma = 1.0f;
        expected.adjustments.brightness = 0.0f;
        QVERIFY(same(shown(fresh), expected));
    }

    // `glimmerdraw photo.png` opens the Import image window for the photo; OK takes it.
    void anImageOnTheCommandLineOpensTheImportWindow() {
        // The comparisons below use default options, so what earlier tests left in the settings
        // has to go first.
        test::ForgetEverything();
        test::ScratchDir dir;
        // The capital letters in photo.JPG check that the extension is matched whatever its case.
        const struct {
            const char* name;
            const char* format;
        } kinds[] = {
            {"photo.png", "PNG"}, {"photo.JPG", "JPEG"}, {"photo.bmp", "BMP"}, {"photo.tiff", "TIFF"}};
        for (const auto& k : kinds) {
            const std::string path = dir.file(k.name);
            QVERIFY(PhotoLike().save(QString::fromStdString(path), k.format));
            test::ScriptedPlatform platform;
            MainWindow form(platform, {path}, test::kExePath);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto* window = form.findChild<QDialog*>("ConvertImageWindow");
            QVERIFY2(window->isVisible(), k.name);
            QCOMPARE(window->windowTitle(), QStringLiteral("Import image: %1").arg(k.name));
            QVERIFY2(platform.errors.isEmpty(), qPrintable(platform.errors.join('\n')));
            QTRY_VERIFY_WITH_TIMEOUT(form.convertWindow().ready(), 10000);
            ConvertOptions o;
            // Everything else stays at the default. JPEG loses detail, so the expected picture
            // below is converted from the file as read, not from the image that was saved.
            o.charHeight = form.editor().picture.CharHeight;  // the new picture's
            QTest::mouseClick(form.findChild<QPushButton*>("ConvertOk"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
            QVERIFY2(form.editor().picture.planes == Converted(ReadImageFile(path), o).planes, k.name);
        }
        // A cut-off image is refused with its name and opens nothing.
        const std::string cut = dir.file("cut.png");
        // Uses the photo.png that the loop's first round wrote, so this part has to come after the
        // loop.
        const Bytes whole = test::ReadBytes(dir.file("photo.png"));
        // The first half keeps the PNG signature and header, so the file is recognised as an image
        // and fails only when its data runs out.
        test::WriteBytes(cut,
                         Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)));
        test::ScriptedPlatform platform;
        MainWindow form(platform, {cut}, test::kExePath);
        QCOMPARE(platform.errors.size(), 1);
        // The message starts with the full path and then gives the reason, which tells the user
        // which file was meant.
        QVERIFY2(platform.errors[0].startsWith(QString::fromStdString(cut) + ": the image is truncated"),
                 qPrintable(platform.errors[0]));
        QVERIFY(!form.findChild<QDialog*>("ConvertImageWindow")->isVisible());
    }

    // A dropped image, too, opens the Import image window.
    void aDroppedImageOpensTheImportWindow() {
        Window w;
        const QString path = QString::fromStdString(w.dir.file("dropped.png"));
        // importPhoto serves here to write a photo, whose bytes are then stored under a second
        // name.
        test::WriteBytes(path.toStdString(), test::ReadBytes(w.importPhoto()));
        // The import window was opened by the line before. It is closed so that its being visible
        // later can only come from the drop, and the title then has to name dropped.png.
        w.convert()->close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w.form, &enter);
        // The enter event must be accepted: in a real drag a refused one would mean that no drop
        // follows.
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w.form, &dropped);
        QVERIFY(w.get<QDialog>("ConvertImageWindow")->isVisible());
        QCOMPARE(w.get<QDialog>("ConvertImageWindow")->windowTitle(),
                 QStringLiteral("Import image: dropped.png"));
        QVERIFY(w.platform.errors.isEmpty());
    }

    void aFileThatIsNoImageIsRefusedWithItsName() {
        Window w;
        const Planes before = w.e().picture.planes;
        const std::string path = w.dir.file("notes.png");
        // The name ends in .png but the content is plain text, so the refusal has to come from
        // reading the file and not from its extension.
        test::WriteBytes(path, Bytes{'h', 'e', 'l', 'l', 'o'});
        w.platform.dialogAnswers << QString::fromStdString(path);
        w.choose("Importimage1");
        QCOMPARE(w.platform.errors.size(), 1);
        QVERIFY2(w.platform.errors[0].contains(QString::fromStdString(path)),
                 qPrintable(w.platform.errors[0]));
        QVERIFY(!w.get<QDialog>("ConvertImageWindow")->isVisible());
        QVERIFY(w.e().picture.planes == before);
    }

    void pasteImageIntoTheWholePictureAndIntoASelection() {
        Window w;
        w.e().picture = test::PatternedPicture(8);
        RefreshCanvas(w.e(), true);
        // Neither the size nor the proportions match the selection or the screen, so both pastes
        // have to fit the image.
        const QImage photo = PhotoLike(50, 30);
        QGuiApplication::clipboard()->setImage(photo);
        const RgbImage image = RgbImageOf(photo, "photo");

        // A selection of 8 x 3 cells at column 4, cell row 2.
        const Planes before = w.e().picture.planes;
        w.e().selection = {true, 4, 2, 8, 3};
        w.choose("Pasteimage1");
        ConvertOptions o;
        o.charHeight = 8;
        Picture expected;
        // Cells become pixels: column 4 is x = 32, cell row 2 is y = 16, and 8 x 3 cells are 64 x
        // 24. The image is fitted into that rectangle and a whole screen is converted, of which
        // only the selected cells are used below.
        ConvertScreenImage(FitToRect(image, FitMode::Fit, 32, 16, 64, 24), o, expected);
        for (int k = 0; k < 2; ++k)
            for (int c = 0; c < 32; ++c)
                for (int y = 0; y < 192; ++y) {
                    const bool inside = c >= 4 && c < 12 && y >= 16 && y < 40;
                    const Screen& from =
                        inside ? expected.screen(k) : before.screen[static_cast<std::size_t>(k)];
                    const Screen& got = w.e().picture.screen(k);
                    QVERIFY(got.pixel(c, y) == from.pixel(c, y));
                    QVERIFY(got.paper(c, y) == from.paper(c, y) && got.ink(c, y) == from.ink(c, y));
                }
        // One undo step covers both screens and all the pasted cells.
        QVERIFY(test::BeforeLastUndoStep(w.e()) == before);

        // No selection: the whole picture.
        w.e().selection.Active = false;
        // Taken after the first paste, because the second one has to undo to this state and not to
        // the original picture.
        const Planes selected = w.e().picture.planes;
        w.choose("Pasteimage1");
        QVERIFY(w.e().picture.planes == Converted(image, o).planes);
        QVERIFY(test::BeforeLastUndoStep(w.e()) == selected);
    }

    void pasteImageWithNoImageSaysSo() {
        Window w;
        // Replaces the whole clipboard, including an image that an earlier test may have put
        // there.
        QGuiApplication::clipboard()->setText(QStringLiteral("words"));
        const Planes before = w.e().picture.planes;
        w.choose("Pasteimage1");
        // The user gets an information and not an error, and the picture stays as it is.
        QCOMPARE(w.platform.informations, QStringList{QStringLiteral("The clipboard holds no image.")});
        QVERIFY(w.e().picture.planes == before);
    }

    void copyPutsTheCellsAsShownOnTheClipboard() {
        Window w;
        w.e().picture = test::PatternedPicture(4);
        RefreshCanvas(w.e(), true);
        // 6 x 4 cells from column 3, cell row 5. At char height 4 a cell is 8 pixels wide and 4
        // lines high, which makes the copied image 48 x 16 pixels.
        w.e().selection = {true, 3, 5, 6, 4};
        w.choose("Copy1");
        const QImage got = QGuiApplication::clipboard()->image();
        QCOMPARE(got.size(), QSize(48, 16));
        const auto buffers = std::make_unique<RenderBuffers>();
        // Rendered into buffers of the test's own, so the copy is not checked against the editor's
        // buffers it may have been taken from.
        RenderPicture(w.e().picture, *buffers);
        // The copy's corner is picture pixel (24, 20), from 3 * 8 and 5 * 4. Setting the top byte
        // on both sides leaves the alpha out of the comparison.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 48; ++x)
                QCOMPARE(got.pixel(x, y) | 0xFF000000u,
                         buffers->MixedBuffer.pixel(24 + x, 20 + y) | 0xFF000000u);
        // The editor's own copy is kept as before.
        QCOMPARE(w.e().clip.ClipLeft, 3);
        // The whole picture's planes are kept, not just the selected cells, with the selection's
        // position beside them.
        QVERIFY(w.e().clip.ClipPlanes == w.e().picture.planes);
    }

    void pngExportWritesEverySizeOfEachScreen() {
        Window w;
        w.e().picture = test::PatternedPicture(2);
        RefreshCanvas(w.e(), true);
        const auto buffers = std::make_unique<RenderBuffers>();
        RenderPicture(w.e().picture, *buffers);
        // A choice of sizes that takes in the smallest and the largest, with each of the three
        // screens used at least once. The pointers refer to the buffers above, which live until
        // the test ends.
        const struct {
            int size;
            const char* screen;
            const Image* source;
        } cases[] = {
            {1, "PngScreenMix", &buffers->MixedBuffer},
            {4, "PngScreen0", &buffers->Screen0Buffer},
            {9, "PngScreen1", &buffers->Screen1Buffer},
            {6, "PngScreenMix", &buffers->MixedBuffer},
        };
        for (const auto& c : cases) {
            w.choose("ExporttoPNG1");
            QVERIFY(w.get<QWidget>("Panel_ExportToPng")->isVisible());
            w.get<QRadioButton>(QStringLiteral("PngSize%1").arg(c.size))->click();
            w.get<QRadioButton>(c.screen)->click();
            const std::string path = w.dir.file("out.png");
            // The name is the same in each round, so the last round's file is removed. Otherwise
            // an export that wrote nothing could be judged by the old file.
            std::filesystem::remove(path);
            w.platform.dialogAnswers << QString::fromStdString(w.dir.file("out"));  // the extension is added
            QTest::mouseClick(w.get<QPushButton>("PngExportOk"), Qt::LeftButton);
            QVERIFY(!w.get<QWidget>("Panel_ExportToPng")->isVisible());
            // The expected image comes from the function behind the BMP export, with the editor's
            // current border colour, so a PNG has to show the same as a BMP of that size.
            const Image expected = BuildBmpImage(*c.source, w.e().border.BorderPreviewColour, c.size);
            const QImage got(QString::fromStdString(path));
            // Compared before the pixels, so that the loop below can't read outside the image
            // without a word about its size.
            QCOMPARE(got.size(), QSize(expected.width(), expected.height()));
            for (int y = 0; y < expected.height(); y += 7)
                for (int x = 0; x < expected.width(); x += 5)
                    QCOMPARE(got.pixel(x, y) | 0xFF000000u, expected.pixel(x, y) | 0xFF000000u);
            // In a PNG, byte 25 is the colour type: 8 bytes of signature, 8 of chunk length and
            // name, 4 each for width and height and 1 for the bit depth come before it. Type 3
            // means colours from a palette.
            QCOMPARE(int(test::ReadBytes(path)[25]), 3);  // an indexed PNG
        }
        QVERIFY(w.platform.errors.isEmpty());
    }
};

QTEST_MAIN(ImagesTest)
#include "images_test.moc"

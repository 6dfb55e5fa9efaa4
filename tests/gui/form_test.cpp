// The main window as the user first sees it: caption, start-up state, the picture
// window, and the canvas showing a rendered picture.
#include <QScrollArea>
#include <QtTest>

#include "editor/mouse_tools.h"
#include "editor/refresh.h"
#include "tests/gui/harness.h"
#include "tests/support/fixtures.h"
#include "ui/canvas_widget.h"

using namespace glimmer;

class FormTest : public QObject {
    Q_OBJECT

  private slots:
    void captionAndStartState() {
        test::ScriptedPlatform platform;
        MainWindow form(platform, {}, test::kExePath);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Untitled \u2014 Glimmerdraw x0.90"));
        Editor& e = form.editor();
        QCOMPARE(int(e.picture.CharHeight), 1);
        QCOMPARE(e.view.ZoomLevel, 1);
        QCOMPARE(e.view.PixelScale, 4);
        QCOMPARE(e.colours.CurrentColorIndex, 0);
        QVERIFY(CurrentTool(e) == Tool::Pencil);
        QVERIFY(e.mode.pix && e.mode.rgb);
        QVERIFY(!e.view.CharGridOn && !e.view.PixelGridOn);
        QCOMPARE(QString::fromStdString(e.ProgramDir), QStringLiteral("/opt/glimmer/bin/"));
        // Without an argument, and nothing chosen before, both dialogs start in the folder
        // the editor was started from.
        QCOMPARE(form.OpenDialog1.initialDir, QDir::currentPath());
        QCOMPARE(form.SaveDialog1.initialDir, QDir::currentPath());

        auto* picture = form.findChild<QWidget*>("Panel_Editor_Picture");
        auto* title = form.findChild<QWidget*>("Panel3");
        auto* canvas = form.findChild<ui::CanvasWidget*>("Editor_IMG_MGSFull");
        auto* panel = form.findChild<QWidget*>("Panel_EditPicture");
        auto* scrollBox = form.findChild<QScrollArea*>("ScrollBox_EditPicture");
        QVERIFY(picture && title && canvas && panel && scrollBox);
        QCOMPARE(canvas->size(), QSize(1024, 768));
        QCOMPARE(panel->size(), QSize(1026, 770));
        QCOMPARE(title->height(), 17);
        // The picture window fills the work space between tool bar and status bar.
        auto* client = form.findChild<QWidget*>("EditMode_MGS");
        QCOMPARE(picture->geometry(), QRect(0, 41, client->width(), client->height() - 41 - 22));
        // The canvas panel is centred where the scroll box is larger.
        if (scrollBox->width() > 1026) QCOMPARE(panel->x(), (scrollBox->width() - 1026) / 2);
    }

    void twoArgumentsAreNone() {
        test::ScriptedPlatform platform;
        MainWindow form(platform, {"/data/a.mgs", "/data/b.mgs"}, test::kExePath);
        QCOMPARE(form.OpenDialog1.initialDir, QDir::currentPath());
        QVERIFY(platform.errors.isEmpty());
    }

    void canvasShowsTheRenderedPicture() {
        test::ScriptedPlatform platform;
        MainWindow form(platform, {}, test::kExePath);
        form.resize(1400, 1000);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Editor& e = form.editor();
        e.picture.CharHeight = 8;
        test::SetPair(e.picture, 0, 3, 8, 2, 12);  // cell (3, 1): bright blue / bright yellow
        test::SetPair(e.picture, 1, 3, 8, 14, 0);
        test::SetPixelBits(e.picture, 25, 10, 1, 0);
        RefreshCanvas(e, true);
        form.syncView();
        auto* canvas = form.findChild<ui::CanvasWidget*>("Editor_IMG_MGSFull");
        const QImage shot = canvas->grab().toImage();
        const auto rgb = [&](int x, int y) { return shot.pixel(x, y) | 0xFF000000u; };
        QCOMPARE(rgb(25 * 4 + 1, 10 * 4 + 2), MixTable[12][14]);  // ink 0 with paper 1
        QCOMPARE(rgb(24 * 4, 10 * 4), MixTable[2][14]);           // paper with paper
        QCOMPARE(rgb(0, 0), MixTable[0][0]);
        QCOMPARE(rgb(1023, 767), MixTable[0][0]);
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"

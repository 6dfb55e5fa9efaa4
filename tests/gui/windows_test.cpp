// Moving the inner windows by their title strips, and sizing the picture window by
// its frame.
#include <QtTest>

#include "tests/gui/harness.h"
#include "ui/CapPanel.h"

using namespace glimmer;
using test::SendMouse;

namespace {

// Adds two things to the shown form: a lookup that takes a plain C string, and a whole drag
// gesture. This `get` hides the base one, so the call inside it has to be qualified.
struct Form : test::ShownForm {
    QWidget* get(const char* name) { return ShownForm::get(QString::fromLatin1(name)); }
    // Press on `surface`, move the pointer on the screen by (dx, dy), release. The
    // event's own point stays where it was: positions come from the screen.
    void drag(QWidget* surface, QPoint by, Qt::MouseButton button = Qt::LeftButton) {
        // A fixed starting point; only the pointer's shift from here counts, not where the surface
        // lies on the screen.
        platform.pointer = QPoint(500, 400);
        SendMouse(surface, QEvent::MouseButtonPress, button, QPoint(3, 3));
        // A halfway stop, so the window has to follow more than one move. The end point is then
        // computed from the start again, so rounding half of an odd distance does not add up: for
        // (40, -25) the pointer ends at exactly (540, 375).
        platform.pointer += by / 2;
        SendMouse(surface, QEvent::MouseMove, button, QPoint(3, 3));
        platform.pointer = QPoint(500, 400) + by;
        SendMouse(surface, QEvent::MouseMove, button, QPoint(3, 3));
        SendMouse(surface, QEvent::MouseButtonRelease, button, QPoint(3, 3));
    }
};

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void everyDragSurfaceMovesItsWindow() {
        // `key` brings the window up, and `start` is where it must stand right after that. Naming
        // the window itself as its surface covers presses on its own area rather than on a strip.
        const struct {
            const char* window;
            const char* surface;
            char key;
            QPoint start;
        } cases[] = {
            {"Panel_Color", "Panel1", 'C', {3, 43}},    {"Panel_Color", "Panel2", 'C', {3, 43}},
            {"Panel_Color", "Panel11", 'C', {3, 43}},   {"Panel_Color", "Panel_Color", 'C', {3, 43}},
            {"Panel_Border", "Panel5", 'B', {345, 43}}, {"Panel_Border", "Panel_Border", 'B', {345, 43}},
        };
        for (const auto& c : cases) {
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
                // A new form for each window, surface and button, so the window is back at its
                // start and no drag state carries over.
                Form f;
                QTest::keyClick(&f.form, c.key);
                QWidget* window = f.get(c.window);
                QCOMPARE(window->pos(), c.start);
                f.drag(f.get(c.surface), QPoint(40, -25), button);
                // A window that opens at (3, 43) must now stand at (43, 18), one at (345, 43) at
                // (385, 18).
                QCOMPARE(window->pos(), c.start + QPoint(40, -25));
                // The flag is kept under the window's name, not under that of the surface that was
                // pressed.
                QVERIFY(!f.form.drag().WindowDragging[c.window]);
                // After the release a move no longer drags.
                f.platform.pointer += QPoint(100, 100);
                // The pointer is now another (100, 100) away, so a window that was still being
                // dragged would leave its place here.
                SendMouse(f.get(c.surface), QEvent::MouseMove, Qt::NoButton, QPoint(3, 3));
                QCOMPARE(window->pos(), c.start + QPoint(40, -25));
            }
        }
    }

    void onlyTheDraggedWindowMoves() {
        Form f;
        QTest::keyClick(&f.form, 'C');
        QTest::keyClick(&f.form, 'B');
        f.drag(f.get("Panel5"), QPoint(-500, 30));
        // 345 - 500 = -155 and 43 + 30 = 73: the position is not clamped to the form.
        QCOMPARE(f.get("Panel_Border")->pos(), QPoint(-155, 73));  // out of sight to the left, and kept
        QCOMPARE(f.get("Panel_Color")->pos(), QPoint(3, 43));
        QCOMPARE(f.get("Panel_Editor_Picture")->pos(), QPoint(0, 41));
    }

    void hiddenWindowsKeepTheirPlace() {
        Form f;
        QTest::keyClick(&f.form, 'C');
        f.drag(f.get("Panel1"), QPoint(200, 100));
        // The same key hides a visible window and shows it again, so two presses bring it back. It
        // must reappear at (3, 43) + (200, 100) = (203, 143), not at its opening place.
        QTest::keyClick(&f.form, 'C');
        QVERIFY(!f.get("Panel_Color")->isVisible());
        QTest::keyClick(&f.form, 'C');
        QVERIFY(f.get("Panel_Color")->isVisible());
        QCOMPARE(f.get("Panel_Color")->pos(), QPoint(203, 143));
    }

    void thePictureWindowMovesOnlyWhileRestored() {
        Form f;
        QWidget* picture = f.get("Panel_Editor_Picture");
        const QRect filled = picture->geometry();
        // The window still fills its area at this point, so a drag on its strip must leave the
        // geometry alone.
        f.drag(f.get("Panel3"), QPoint(30, 30));
        QCOMPARE(picture->geometry(), filled);
        test::Click(f.get("Image6"));
        const QRect restored = picture->geometry();
        // If restoring left the geometry as it was, the checks below could not tell the two states
        // apart.
        QVERIFY(restored != filled);
        f.drag(f.get("Panel3"), QPoint(-300, 20), Qt::RightButton);
        QCOMPARE(picture->geometry(), restored.translated(-300, 20));
        // The new place survives the next refresh of the window.
        f.form.syncView();
        // `syncView` places the window from `layout.pictureBounds`, so the drag has to store its
        // result there as well as move the widget.
        QCOMPARE(picture->geometry(), restored.translated(-300, 20));
        QCOMPARE(f.e().layout.pictureBounds.x, restored.x() - 300);
    }

    void aRestoredPictureWindowResizesDownToItsMinimum() {
        Form f;
        test::Click(f.get("Image6"));
        auto* picture = static_cast<ui::TFreePanel*>(f.get("Panel_Editor_Picture"));
        const QRect start = picture->geometry();
        // Where the frame is grabbed decides which edges follow the pointer, and the opposite
        // edges stay put. Pulling the top left corner by (2000, 2000) stops at 524 x 414 with the
        // right and bottom edges unmoved; `right() + 1` is used because QRect's right edge is x +
        // width - 1. In the last case the top rises by 10 while the right edge comes in by 10.
        const struct {
            QPoint grab;  // in the panel
            QPoint by;
            QRect expected;
        } cases[] = {
            {{start.width() - 2, start.height() - 2}, {60, 40}, start.adjusted(0, 0, 60, 40)},
            {{start.width() - 2, start.height() - 2}, {-2000, -2000}, {start.x(), start.y(), 524, 414}},
            {{1, 1}, {2000, 2000}, {start.right() + 1 - 524, start.bottom() + 1 - 414, 524, 414}},
            {{1, start.height() / 2}, {-50, 0}, start.adjusted(-50, 0, 0, 0)},
            {{start.width() / 2, 2}, {0, 30}, start.adjusted(0, 30, 0, 0)},
            {{start.width() - 1, 2}, {-10, -10}, start.adjusted(0, -10, -10, 0)},
        };
        for (const auto& c : cases) {
            // Goes back to the starting size through the layout, because the case before has
            // changed the stored bounds too.
            f.e().layout.pictureBounds = {start.x(), start.y(), start.width(), start.height()};
            f.form.syncView();
            QCOMPARE(picture->geometry(), start);
            // Taken before the press: once the left or top edge moves, the same local point maps
            // to another place on the screen. The movement is therefore carried by the global
            // position, while the local one stays at the grab point.
            const QPoint g = picture->mapToGlobal(c.grab);
            SendMouse(picture, QEvent::MouseButtonPress, Qt::LeftButton, c.grab, g);
            SendMouse(picture, QEvent::MouseMove, Qt::LeftButton, c.grab, g + c.by);
            SendMouse(picture, QEvent::MouseButtonRelease, Qt::LeftButton, c.grab, g + c.by);
            QCOMPARE(picture->geometry(), c.expected);
            f.form.syncView();
            // The new bounds must have reached the layout, or this refresh would bring the old
            // size back.
            QCOMPARE(picture->geometry(), c.expected);
        }
        // The contents follow the new size.
        QCOMPARE(f.get("Panel3")->width(), picture->width() - 2 * ui::TFreePanel::kFreeFrame);
        QCOMPARE(f.get("ScrollBox_EditPicture")->height(),
                 picture->height() - 2 * ui::TFreePanel::kFreeFrame - 17);
    }

    // With Moving on, the frame moves the panel instead of sizing it.
    void aMovingPanelIsDraggedByItsFrame() {
        Form f;
        test::Click(f.get("Image6"));
        auto* picture = static_cast<ui::TFreePanel*>(f.get("Panel_Editor_Picture"));
        // The grab below is the same corner that sizes the panel in the test above. With this flag
        // on, the size must stay and the position must shift by (25, -15).
        picture->Moving = true;
        const QRect start = picture->geometry();
        const QPoint grab(start.width() - 2, start.height() - 2);
        const QPoint g = picture->mapToGlobal(grab);
        SendMouse(picture, QEvent::MouseButtonPress, Qt::LeftButton, grab, g);
        SendMouse(picture, QEvent::MouseMove, Qt::LeftButton, grab, g + QPoint(25, -15));
        SendMouse(picture, QEvent::MouseButtonRelease, Qt::LeftButton, grab, g + QPoint(25, -15));
        QCOMPARE(picture->geometry(), start.translated(25, -15));
        f.form.syncView();
        QCOMPARE(picture->geometry(), start.translated(25, -15));
    }

    void aMaximisedPictureWindowHasNoResizeZones() {
        Form f;
        auto* picture = f.get("Panel_Editor_Picture");
        const QRect filled = picture->geometry();
        // The window has not been restored here, so it still fills its area. The press lands on
        // its very last pixel, and a pull of 300 pixels inwards must change nothing.
        const QPoint corner(picture->width() - 1, picture->height() - 1);
        const QPoint g = picture->mapToGlobal(corner);
        SendMouse(picture, QEvent::MouseButtonPress, Qt::LeftButton, corner, g);
        SendMouse(picture, QEvent::MouseMove, Qt::LeftButton, corner, g - QPoint(300, 300));
        SendMouse(picture, QEvent::MouseButtonRelease, Qt::LeftButton, corner, g - QPoint(300, 300));
        QCOMPARE(picture->geometry(), filled);
    }
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"

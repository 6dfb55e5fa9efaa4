// The palette windows as the user clicks them: each view hands its click to the
// colour logic, and the swatches, markers and pressed looks follow.
#include <QHelpEvent>
#include <QLabel>
#include <QSet>
#include <QToolTip>
#include <QtTest>

#include "tests/gui/harness.h"
#include "ui/image_view.h"
#include "ui/panel.h"

using namespace glimmer;
using ui::Bevel;

namespace {

// Sends C and then B to the form as it is built, so each test body begins in the state those two
// keys leave. Each test makes its own Form, so picks made in one don't carry over through it.
struct Form : test::ShownForm {
    Form() {
        QTest::keyClick(&form, 'C');
        QTest::keyClick(&form, 'B');
    }
    // This declaration hides the base class's get, and its default type lets tests write
    // f.get(name) for a Panel. Any other widget needs its type spelled out, as in get<QLabel>.
    template <typename T = ui::Panel>
    T* get(const QString& name) {
        return ShownForm::get<T>(name);
    }
    // Renders the widget into an image and reads one pixel, with x and y counted from the widget's
    // own top left corner. Callers OR the result with 0xFF000000 so that alpha can't affect the
    // comparison.
    QRgb shown(const QString& name, int x, int y) { return get<QWidget>(name)->grab().toImage().pixel(x, y); }
};

}  // namespace

class PaletteWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void layoutCaptionsAndHints() {
        Form f;
        // The two windows meet without a gap: the first starts at x 3 and is 342 wide, so it ends
        // where the second begins, at 345.
        QCOMPARE(f.get<QWidget>("Panel_Color")->geometry(), QRect(3, 43, 342, 486));
        QCOMPARE(f.get<QWidget>("Panel_Border")->geometry(), QRect(345, 43, 164, 94));
        QCOMPARE(f.get("Panel1")->caption(), QStringLiteral("Full Palette"));
        QCOMPARE(f.get("Panel2")->caption(), QStringLiteral("ZX Screen's Palette"));
        QCOMPARE(f.get("Panel11")->caption(), QStringLiteral("Char's Palette"));
        QCOMPARE(f.get("Panel5")->caption(), QStringLiteral("Border Palette"));
        for (const char* strip : {"Panel1", "Panel2", "Panel11", "Panel5"})
            QCOMPARE(f.get(strip)->height(), 17);
        // The object names run opposite to the captions: the i buttons read PAP and the p buttons
        // read INK.
        const char* rows[][2] = {
            {"PalZX_i0", "PAP0"}, {"PalZX_p0", "INK0"}, {"PalZX_i1", "PAP1"}, {"PalZX_p1", "INK1"}};
        for (const auto& r : rows) {
            QCOMPARE(f.get(r[0])->caption(), QString::fromLatin1(r[1]));
            QCOMPARE(f.get(r[0])->size(), QSize(73, 25));
        }
        const char* hints[] = {"INK0 + INK1", "INK0 + PAP1", "PAP0 + INK1", "PAP0 + PAP1"};
        const char* labels[] = {"PAP0+PAP1", "PAP0+INK1", "INK0+PAP1", "INK0+INK1"};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(f.get(QStringLiteral("Pal4Color%1").arg(k))->toolTip(), QString::fromLatin1(hints[k]));
            QCOMPARE(f.get<QLabel>(QStringLiteral("Pal4Label%1").arg(k))->text(),
                     QString::fromLatin1(labels[k]));
        }
        // With cells of 16 pixels, 240 gives 15 columns and 15 rows, and the border palette's 144
        // by 48 gives 9 columns and 3 rows.
        QCOMPARE(f.get<QWidget>("Img_Palette_full")->size(), QSize(240, 240));
        QCOMPARE(f.get<QWidget>("Img_Palette_Border")->size(), QSize(144, 48));
        for (const char* s : {"IMG_INK0", "IMG_PAP0", "IMG_INK1", "IMG_PAP1"})
            QCOMPARE(f.get<QWidget>(s)->size(), QSize(240, 16));
        // The place of the gradient palette is left free for it.
        for (QWidget* child :
             f.get<QWidget>("Panel_Color")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only direct children are looked at, because their geometry is in Panel_Color's
            // coordinates, the same as the reserved rectangle. The gradient image is skipped since
            // that space is meant for it.
            if (child->objectName() == QStringLiteral("Image_PaletteGradient")) continue;
            QVERIFY2(!child->geometry().intersects(QRect(8, 40, 76, 229)), qPrintable(child->objectName()));
        }
    }

    // Over each full palette cell the hint names its Screen-0 colour (the column), its
    // Screen-1 colour (the row) and their mix, and changes from cell to cell.
    void fullPaletteCellsHintTheirColours() {
        Form f;
        auto* palette = f.get<QWidget>("Img_Palette_full");
        // Sends the tooltip event straight to the palette, so there is no hover delay to wait for.
        // A hidden tip comes back as an empty string, which the check on the whole set relies on.
        const auto hintAt = [&](QPoint at) {
            QHelpEvent help(QEvent::ToolTip, at, palette->mapToGlobal(at));
            QApplication::sendEvent(palette, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // Points sit on cell edges as well as inside. The first is (67, 31): 67 / 16 is column 4
        // and 31 / 16 is row 1, on that row's last pixel line. (239, 239) is the last pixel of
        // cell 14, 14.
        const struct {
            QPoint at;
            const char* hint;
        } cases[] = {
            {{4 * 16 + 3, 1 * 16 + 15}, "Screen 0 bright red + Screen 1 blue = #9D0073"},
            {{0, 0}, "Screen 0 black + Screen 1 black = #000000"},
            {{239, 239}, "Screen 0 bright white + Screen 1 bright white = #FEFEFE"},
            {{13 * 16 + 8, 14 * 16}, "Screen 0 white + Screen 1 bright white = #E6E6E6"},
            {{7 * 16 + 8, 9 * 16 + 8}, "Screen 0 green + Screen 1 cyan = #00CA73"},
        };
        for (const auto& c : cases) QCOMPARE(hintAt(c.at), QString::fromLatin1(c.hint));
        // Every cell has one, and no two cells the same.
        QSet<QString> hints;
        for (int r = 0; r < 15; ++r)
            for (int c = 0; c < 15; ++c) hints.insert(hintAt({16 * c + 8, 16 * r + 8}));
        // Both checks are needed. A repeated hint makes the set smaller than 15 * 15 = 225, but a
        // single cell without a hint would still add one distinct empty string, which only the
        // next check catches.
        QCOMPARE(hints.size(), 225);
        QVERIFY(!hints.contains(QString()));
        // The tooltip belongs to the whole application, not to this Form, so it is dismissed here
        // rather than left for the next test.
        QToolTip::hideText();
    }

    // At start the strips and the full palette carry their markers on black.
    void startShowsTheMarkers() {
        Form f;
        // Pixel (4, 4) shows the cell's own black, while (7, 7) in the same cell is white because
        // the marker covers it.
        QCOMPARE(f.shown("IMG_INK0", 4, 4) | 0xFF000000u, kBlack);
        QCOMPARE(f.shown("IMG_INK0", 7, 7) | 0xFF000000u, kWhite);
        QCOMPARE(f.shown("Img_Palette_full", 7, 7) | 0xFF000000u, kWhite);
        QCOMPARE(f.shown("Img_Palette_full", 0, 0) | 0xFF000000u, kBlack);
    }

    void stripAndFullPalettePicksRecolourTheSwatches() {
        Form f;
        Editor& e = f.e();
        // x is 53, so cell 3. The strip named IMG_PAP0 sets Ink0, and IMG_INK0 below sets Pap0.
        // There x 40 gives cell 2, a bright colour, and Ink0 moves from 3 to its bright partner 4.
        test::Press(f.get<QWidget>("IMG_PAP0"), {16 * 3 + 5, 8});  // Ink0 := red
        test::Press(f.get<QWidget>("IMG_INK0"), {40, 8});          // Pap0 := bright blue, Ink0 bright red
        QCOMPARE(int(e.colours.Pap0), 2);
        QCOMPARE(int(e.colours.Ink0), 4);
        // The strip's marker moved to the picked cell.
        QCOMPARE(f.shown("IMG_INK0", 16 * 2 + 7, 7) | 0xFF000000u, kWhite);
        QCOMPARE(f.shown("IMG_INK0", 7, 7) | 0xFF000000u, kBlack);

        QTest::keyClick(&f.form, '4');
        // The press at (200, 50) is column 200 / 16 = 12 and row 50 / 16 = 3. The column goes to
        // Ink0 and the row to Ink1, while Pap0 keeps its 2.
        test::Press(f.get<QWidget>("Img_Palette_full"), {200, 50}, Qt::RightButton);
        QCOMPARE(int(e.colours.Ink0), 12);
        QCOMPARE(int(e.colours.Ink1), 3);
        QCOMPARE(int(e.colours.Pap0), 2);
        for (int k = 0; k < 4; ++k) {
            // The expected colour is computed from the editor's state, so this shows that both
            // sets of swatches follow it. The pixel check after the loop compares with the mix
            // table directly.
            const QColor expected = QColor::fromRgb(CharPaletteColour(e.colours, k));
            QCOMPARE(f.get(QStringLiteral("Pal4Color%1").arg(k))->colour(), expected);
            QCOMPARE(f.get(QStringLiteral("CharPal_SelectedColor%1").arg(k))->colour(), expected);
        }
        QCOMPARE(f.shown("CharPal_SelectedColor3", 20, 8) | 0xFF000000u, MixTable[12][3]);
    }

    void swatchesAndRowButtonsChooseTheEntry() {
        Form f;
        Editor& e = f.e();
        test::Click(f.get<QWidget>("PalZX_p1"), {10, 10});
        QCOMPARE(e.colours.CurrentColorIndex, 1);
        QCOMPARE(f.get("Pal4Color1")->bevelInner(), Bevel::Lowered);
        // A row button changes only its own screen's half of the entry. Entry 1 is PAP0+INK1, so
        // choosing INK0 keeps INK1 and gives entry 3, INK0+INK1.
        test::Click(f.get<QWidget>("PalZX_p0"), {10, 10});
        QCOMPARE(e.colours.CurrentColorIndex, 3);
        QCOMPARE(f.get("CharPal_SelectedColor3")->bevelInner(), Bevel::Lowered);
        test::Click(f.get<QWidget>("Pal4Color2"), {10, 10});
        QCOMPARE(e.colours.CurrentColorIndex, 2);
        // Entry 2 is INK0+PAP1, so a click on its swatch must press in the row buttons for both
        // halves.
        QCOMPARE(f.get("PalZX_p0")->bevelOuter(), Bevel::Lowered);
        QCOMPARE(f.get("PalZX_i1")->bevelOuter(), Bevel::Lowered);
        test::Click(f.get<QWidget>("CharPal_SelectedColor1"), {10, 10});
        QCOMPARE(e.colours.CurrentColorIndex, 1);
        QCOMPARE(f.get("Pal4Color1")->bevelInner(), Bevel::Lowered);
        QCOMPARE(f.get("Pal4Color2")->bevelInner(), Bevel::None);
        // A press that is released elsewhere is no click.
        auto* swatch = f.get<QWidget>("Pal4Color0");
        // Swatch 0 is used because entry 1 is current, so a click wrongly counted here would
        // change the index.
        test::SendMouse(swatch, QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
        test::SendMouse(swatch, QEvent::MouseButtonRelease, Qt::LeftButton, {500, 5});
        QCOMPARE(e.colours.CurrentColorIndex, 1);
    }

    void borderPickMarksTheCellAndColoursThePreview() {
        Form f;
        Editor& e = f.e();
        QVERIFY(!e.border.previewPanelColoured);
        test::Press(f.get<QWidget>("Img_Palette_Border"), {16 * 4 + 8, 16 + 8});
        QCOMPARE(e.border.BorderColumn, 4);
        QCOMPARE(e.border.BorderRow, 1);
        QVERIFY(e.border.previewPanelColoured);
        QCOMPARE(e.border.BorderPreviewColour, BorderCellColour(4, 1));
        QCOMPARE(f.shown("Img_Palette_Border", 16 * 4 + 7, 16 + 7) | 0xFF000000u, kWhite);
        // Again, on the marker itself: the cell's true colour.
        test::Press(f.get<QWidget>("Img_Palette_Border"), {16 * 4 + 7, 16 + 7});
        // The marker has painted this pixel white, so a pick that read the colour off the screen
        // could return the marker instead of the cell.
        QCOMPARE(e.border.BorderPreviewColour, BorderCellColour(4, 1));
    }
};

// Supplies main, which creates the application object and runs the private slots as tests. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(PaletteWindowsTest)
#include "palette_windows_test.moc"

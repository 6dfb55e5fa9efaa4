/*
 * Builds the Full Palette tool window and keeps it showing the editor's palettes and colour
 * choice. The image views are handed the addresses of pictures held in the Editor, so that object
 * has to outlive the window. build creates the widgets and stores their pointers; sync then reads
 * the Editor and changes only the widgets. build must therefore come first, since sync uses those
 * pointers without a check. The hints over the full palette need no sync: an event filter works
 * them out from the pointer's position.
 */
#include "app/full_palette_window.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include "app/window_parts.h"
#include "editor/editor.h"
#include "editor/palette_controller.h"
#include "editor/status_texts.h"
#include "render/palette_pictures.h"
#include "ui/CapPanel.h"
#include "ui/bevel_button.h"
#include "ui/image_view.h"
#include "ui/panel.h"
#include "ui/transparent_image_view.h"

namespace glimmer {

namespace {

// Object names and caption of one row; the first two go to the button, the last to the image view
// beside it.
struct ZxRow {
    const char* button;
    const char* caption;
    const char* strip;
};

// Each row's button is named after the field its strip's colour does not go to.
constexpr ZxRow kZxRows[4] = {
    {"PalZX_i0", "PAP0", "IMG_INK0"},
    {"PalZX_p0", "INK0", "IMG_PAP0"},
    {"PalZX_i1", "PAP1", "IMG_INK1"},
    {"PalZX_p1", "INK1", "IMG_PAP1"},
};

// Over the full palette, the hint names the cell under the pointer: its two colours
// and their mix. It changes as the pointer crosses into the next cell.
class CellHints : public QObject {
  public:
    // The palette widget is also the QObject parent, so it deletes the filter with itself and
    // build keeps no pointer.
    explicit CellHints(QWidget* palette) : QObject(palette) { palette->installEventFilter(this); }

  protected:
    // Returning true ends the handling of a tooltip event here, so the widget does not go on to
    // show a tip of its own; other events pass through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* palette = static_cast<QWidget*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        // Whole-number division turns pixels into a cell: with cells of n pixels, x from n to 2n -
        // 1 gives column 1.
        const int column = help->pos().x() / kPaletteCell, row = help->pos().y() / kPaletteCell;
        if (column < 0 || row < 0 || column >= kZxColourCount || row >= kZxColourCount) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        // The cell's rectangle in the palette's own coordinates. Qt hides the tip once the pointer
        // leaves it, which lets the next cell ask for its own text.
        const QRect cell(column * kPaletteCell, row * kPaletteCell, kPaletteCell, kPaletteCell);
        QToolTip::showText(help->globalPos(), QString::fromStdString(PaletteCellHint(column, row)), palette,
                           cell);
        return true;
    }
};

constexpr const char* kSwatchLabels[4] = {"PAP0+PAP1", "PAP0+INK1", "INK0+PAP1", "INK0+INK1"};
// Each hint names the two fields its label leaves out: swatch 1 is labelled PAP0+INK1 and hints
// INK0 + PAP1.
constexpr const char* kSwatchHints[4] = {"INK0 + INK1", "INK0 + PAP1", "PAP0 + INK1", "PAP0 + PAP1"};

}  // namespace

void FullPaletteWindow::build(QWidget* parent, Editor& e) {
    PaletteImages& p = e.palettes;
    Panel_Color = ui::MakeToolWindow(parent, "Panel_Color", QRect(3, 43, 342, 486));
    Panel1 = ui::MakeTitleStrip(Panel_Color, "Panel1", "Full Palette", 2);
    Panel_Palette = new ui::Panel(Panel_Color, "Panel_Palette");
    Panel_Palette->setBevelOuter(ui::Bevel::Lowered);
    Panel_Palette->setBevelInner(ui::Bevel::Lowered);
    Panel_Palette->setGeometry(92, 33, 244, 244);
    Img_Palette_full = new ui::ImageView(Panel_Palette, "Img_Palette_full", &p.Img_Palette_full);
    Img_Palette_full->move(2, 2);
    new CellHints(Img_Palette_full);

    Panel2 = ui::MakeTitleStrip(Panel_Color, "Panel2", "ZX Screen's Palette", 283);
    // In the order of kZxRows: index i joins a row's names to its picture, so both lists must be
    // changed together.
    Image* stripImages[4] = {&p.IMG_INK0, &p.IMG_PAP0, &p.IMG_INK1, &p.IMG_PAP1};
    for (std::size_t i = 0; i < 4; ++i) {
        // The rows start at y 304, 331, 358 and 385. A button is 25 high, so 2 pixels stay between
        // rows and the last ends at 410, above the strip at 414.
        const int y = 304 + 27 * static_cast<int>(i);
        auto* button =
            new ui::BevelButton(Panel_Color, kZxRows[i].button, QString::fromLatin1(kZxRows[i].caption),
                                QSize(73, 25), ui::BevelButton::Look::Outer);
        button->setColour(ui::kBtnFace);
        button->setBevelOuter(ui::Bevel::Raised);
        button->move(10, y);
        rowButtons[i] = button;
        auto* strip = new ui::ImageView(Panel_Color, kZxRows[i].strip, stripImages[i]);
        strip->move(94, y + 4);
        zxStrips[i] = strip;
    }

    Panel11 = ui::MakeTitleStrip(Panel_Color, "Panel11", "Char's Palette", 414);
    for (std::size_t k = 0; k < 4; ++k) {
        // The columns start at x 10, 92, 174 and 256; each is 73 wide, which leaves gaps of 9 and
        // ends at 329 of the window's 342.
        const int x = 10 + 82 * static_cast<int>(k);
        auto* label = new QLabel(QString::fromLatin1(kSwatchLabels[k]), Panel_Color);
        label->setObjectName(QStringLiteral("Pal4Label%1").arg(k));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(x, 436, 73, 14);
        auto* swatch = new ui::Panel(Panel_Color, QStringLiteral("Pal4Color%1").arg(k));
        swatch->setGeometry(x, 452, 73, 25);
        swatch->setSingleBorder(true);
        // Black only until the first sync puts in the colour of the char palette.
        swatch->setColour(Qt::black);
        swatch->setToolTip(QString::fromLatin1(kSwatchHints[k]));
        Pal4Color[k] = swatch;
    }

    // The gradient palette, at the left of the full palette.
    Image_PaletteGradient =
        new ui::TransparentImageView(Panel_Color, "Image_PaletteGradient", &e.gradient.Image_PaletteGradient);
    Image_PaletteGradient->move(8, 40);
}

void FullPaletteWindow::sync(const Editor& e) const {
    ShowWindow(Panel_Color, e.windows.Panel_Color);
    const CharPaletteSelection s = ShowCharPaletteSelection(e.colours);
    for (std::size_t k = 0; k < 4; ++k) {
        Pal4Color[k]->setColour(QColor::fromRgb(CharPaletteColour(e.colours, static_cast<int>(k))));
        // At most one swatch is lowered; when s.swatch matches no index from 0 to 3, none is.
        Pal4Color[k]->setBevelInner(static_cast<int>(k) == s.swatch ? ui::Bevel::Lowered : ui::Bevel::None);
        // The row buttons look like buttons: raised, and pressed in while chosen.
        rowButtons[k]->setBevelOuter(s.rowLowered[k] ? ui::Bevel::Lowered : ui::Bevel::Raised);
        zxStrips[k]->updateDirty();
    }
    Img_Palette_full->updateDirty();
    Image_PaletteGradient->updateDirty();
}

}  // namespace glimmer

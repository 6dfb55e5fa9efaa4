// The tool bar's switches and window buttons, the char palette swatches beside them,
// and how every one of them follows the editor's state.
#include <QLabel>

#include "app/Unit1.h"
#include "ui/bevel_button.h"
#include "ui/image_view.h"
#include "editor/palette_controller.h"
#include "ui/panel.h"
#include "editor/toggles.h"

namespace glimmer {

namespace {

// Builds the tool bar's buttons and char palette swatches, and copies the editor's state onto them
// and onto the palette windows. A press only changes the editor through a guarded toggle; the look
// of the buttons is set separately by syncToolBarAndWindows, which reads the flags back. State
// thus flows one way, from editor to widgets, and a change made by a key or a menu shows in the
// same manner. The sync also touches widgets made by buildPaletteWindows, so both build steps must
// be done before it first runs.
constexpr int kButtonTop = 3;

// One row of the table below. All but x go straight to the button's constructor; x is the left
// edge within the tool bar, and the top is shared.
struct IconButton {
    const char* name;
    const char* image;
    const char* icon;
    int x;
    const char* hint;
    ui::BevelButton::Look look;
};

// The order matters: buildToolBar assigns the buttons to their fields by position. The two grid
// switches have the Inner look, and the buttons that open windows have the Outer one.
constexpr IconButton kIconButtons[] = {
    {"Key_Grid", "Image_Key_Grid", ":/icons/grid_coarse.xpm", 140, "PerChar Grid (use hotkey 'G')",
     ui::BevelButton::Look::Inner},
    {"Key_zGrid", "Image_Key_zGrid", ":/icons/grid_fine.xpm", 172, "PerPixel Grid (use hotkey 'H')",
     ui::BevelButton::Look::Inner},
    {"KEY_Palette", "Image_KEY_Palette", ":/icons/palette_gradient.xpm", 212,
     "Full Palette Window (use hotkey 'C')", ui::BevelButton::Look::Outer},
    {"KEY_BorderPalette", "Image_KEY_BorderPalette", ":/icons/border_palette.xpm", 244,
     "Border Palette Window (use hotkey 'B')", ui::BevelButton::Look::Outer},
    {"KEY_Preview", "Image3", ":/icons/preview.xpm", 284, "Preview and Zoom selector Window (use hotkey 'V')",
     ui::BevelButton::Look::Outer},
    {"KEY_ZoomPreview", "Image14", ":/icons/zoom_preview.xpm", 316,
     "Preview Zoom Window (use hotkey 'ALT+V')", ui::BevelButton::Look::Outer},
};

// The tool bar's char palette: labels name the colours by the attribute field they are
// exported to; the hints name them the other way round.
constexpr const char* kCharPalLabels[4] = {"P0+P1", "P0+I1", "I0+P1", "I0+I1"};
// The hotkey is one more than the swatch's index, so swatch 2 answers to '3'.
constexpr const char* kCharPalHints[4] = {"INK0 + INK1 (Use Hotkey '1')", "INK0 + PAP1 (Use Hotkey '2')",
                                          "PAP0 + INK1 (Use Hotkey '3')", "PAP0 + PAP1 (Use Hotkey '4')"};

}  // namespace

void TForm1::buildToolBar() {
    // The array grows with the table, but a new row also needs its own field assignment and wiring
    // below. A row inserted in the middle shifts the buttons after it.
    ui::BevelButton* made[std::size(kIconButtons)];
    for (std::size_t i = 0; i < std::size(kIconButtons); ++i) {
        const IconButton& b = kIconButtons[i];
        made[i] = new ui::BevelButton(Panel_Instruments, b.name, b.image, b.icon, b.hint, b.look);
        made[i]->move(b.x, kButtonTop);
    }
    Key_Grid = made[0];
    Key_zGrid = made[1];
    KEY_Palette = made[2];
    KEY_BorderPalette = made[3];
    KEY_Preview = made[4];
    KEY_ZoomPreview = made[5];
    // These act on the press, not on a release over the button as the swatches do.
    connect(Key_Grid, &ui::BevelButton::pressed, this, &TForm1::Key_GridMouseDown);
    connect(Key_zGrid, &ui::BevelButton::pressed, this, &TForm1::Key_zGridMouseDown);
    connect(KEY_Palette, &ui::BevelButton::pressed, this, &TForm1::KEY_PaletteMouseDown);
    connect(KEY_BorderPalette, &ui::BevelButton::pressed, this, &TForm1::KEY_BorderPaletteMouseDown);
    // KEY_Preview and KEY_ZoomPreview are wired by the preview windows.

    Panel_CurrentColors = new ui::Panel(Panel_Instruments, "Panel_CurrentColors");
    // Four swatches 59 apart start at 2, 61, 120 and 179, and the last ends at 234 of the 237
    // available. The label's 13 rows, a gap of one and the swatch's 18 fill the height of 32.
    Panel_CurrentColors->setGeometry(356, kButtonTop, 237, 32);
    for (int k = 0; k < 4; ++k) {
        auto* label = new QLabel(QString::fromLatin1(kCharPalLabels[k]), Panel_CurrentColors);
        label->setObjectName(QStringLiteral("CharPal_Label%1").arg(k));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(2 + 59 * k, 0, 55, 13);
        auto* swatch = new ui::Panel(Panel_CurrentColors, QStringLiteral("CharPal_SelectedColor%1").arg(k));
        swatch->setGeometry(2 + 59 * k, 14, 55, 18);
        swatch->setSingleBorder(true);
        swatch->setColour(Qt::black);
        swatch->setToolTip(QString::fromLatin1(kCharPalHints[k]));
        // Clicks are not wired here. buildPaletteWindows connects these swatches along with its
        // own, so it must come after this.
        CharPal_SelectedColor[static_cast<std::size_t>(k)] = swatch;
    }

    KEY_EditMode_PIX = new ui::BevelButton(Panel_Instruments, "KEY_EditMode_PIX", QStringLiteral("PIX"),
                                           QSize(41, 32), ui::BevelButton::Look::Inner);
    KEY_EditMode_PIX->move(604, kButtonTop);
    KEY_EditMode_RGB = new ui::BevelButton(Panel_Instruments, "KEY_EditMode_RGB", QStringLiteral("RGB"),
                                           QSize(49, 32), ui::BevelButton::Look::Inner);
    // 604 + 41 = 645, so the two mode buttons stand edge to edge.
    KEY_EditMode_RGB->move(645, kButtonTop);
    connect(KEY_EditMode_PIX, &ui::BevelButton::pressed, this, &TForm1::KEY_EditMode_PIXMouseDown);
    connect(KEY_EditMode_RGB, &ui::BevelButton::pressed, this, &TForm1::KEY_EditMode_RGBMouseDown);
}

void TForm1::Key_GridMouseDown() {
    // Only the editor changes here; the button's pressed look follows at the next sync.
    guarded([this] { ToggleCharGrid(*editor_); });
}
void TForm1::Key_zGridMouseDown() {
    guarded([this] { TogglePixelGrid(*editor_); });
}
void TForm1::KEY_PaletteMouseDown() {
    guarded([this] { ToggleFullPaletteWindow(*editor_); });
}
void TForm1::KEY_BorderPaletteMouseDown() {
    guarded([this] { ToggleBorderPaletteWindow(*editor_); });
}
void TForm1::KEY_EditMode_PIXMouseDown() {
    guarded([this] { TogglePixFlag(*editor_); });
}
void TForm1::KEY_EditMode_RGBMouseDown() {
    guarded([this] { ToggleRgbFlag(*editor_); });
}

// Marks the chosen entry on both sets of swatches and the chosen rows in the palette window. The
// swatches, labels and row buttons are matched purely by index.
void TForm1::showCharPaletteSelection() {
    const CharPaletteSelection s = ShowCharPaletteSelection(editor_->colours);
    for (std::size_t k = 0; k < 4; ++k) {
        // At most one swatch is lowered. A selection outside 0 to 3 would match none and leave all
        // of them flat.
        const ui::Bevel b = static_cast<int>(k) == s.swatch ? ui::Bevel::Lowered : ui::Bevel::None;
        CharPal_SelectedColor[k]->setBevelInner(b);
        Pal4Color[k]->setBevelInner(b);
        // The row buttons look like buttons: raised, and pressed in while chosen.
        rowButtons_[k]->setBevelOuter(s.rowLowered[k] ? ui::Bevel::Lowered : ui::Bevel::Raised);
    }
}

// Reads the editor without changing it, so it can be repeated at any time once the widgets exist.
void TForm1::syncToolBarAndWindows() {
    const Editor& e = *editor_;
    Key_Grid->setOn(e.view.CharGridOn);
    Key_zGrid->setOn(e.view.PixelGridOn);
    KEY_Palette->setOn(e.windows.Panel_Color);
    KEY_BorderPalette->setOn(e.windows.Panel_Border);
    KEY_Preview->setOn(e.windows.Panel_Preview);
    KEY_ZoomPreview->setOn(e.windows.Panel_ZoomPreview);
    KEY_EditMode_PIX->setOn(e.mode.pix);
    KEY_EditMode_RGB->setOn(e.mode.rgb);

    // Showing a window brings it over the others; it keeps its place.
    const auto show = [](QWidget* w, bool visible) {
        // The test must come before setVisible, as afterwards a newly shown window would already
        // count as visible. Raising without the test would restack the windows at each sync,
        // putting the border palette back over the full palette every time.
        if (visible && !w->isVisible()) w->raise();
        w->setVisible(visible);
    };
    show(Panel_Color, e.windows.Panel_Color);
    show(Panel_Border, e.windows.Panel_Border);

    for (std::size_t k = 0; k < 4; ++k) {
        // fromRgb ignores any alpha in the value, so the swatch colour is opaque.
        const QColor c = QColor::fromRgb(CharPaletteColour(e.colours, static_cast<int>(k)));
        Pal4Color[k]->setColour(c);
        CharPal_SelectedColor[k]->setColour(c);
        // The strips have nothing to do with the swatch colours; they share the loop because there
        // are also four of them.
        zxStrips_[k]->updateDirty();
    }
    showCharPaletteSelection();
    Img_Palette_full->updateDirty();
    Img_Palette_Border->updateDirty();
}

}  // namespace glimmer

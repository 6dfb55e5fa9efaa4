/*
 * Builds the tool bar from constant tables and makes it mirror the editor's state. build creates
 * the widgets under Panel_Instruments and keeps their pointers in ToolBar; sync then reads Editor
 * and pushes its flags, colours and brush into them. sync uses those pointers unchecked, so build
 * must run first. The order of rows in the tables ties buttons to zoom levels, switches and tools,
 * so the tables, the index uses in build and the comparisons in sync have to change together.
 */
#include "app/tool_bar.h"

#include <QLabel>

#include "editor/editor.h"
#include "editor/mouse_tools.h"
#include "editor/palette_controller.h"
#include "ui/bevel_button.h"
#include "ui/panel.h"

namespace glimmer {

namespace {

// Shared by the buttons and Panel_CurrentColors, so the whole row keeps one top edge.
constexpr int kButtonTop = 3;
using Look = ui::BevelButton::Look;

// A row of a button table. Make passes the texts and the look to BevelButton; x is measured inside
// Panel_Instruments, the parent build gives these buttons.
struct IconButton {
    const char* name;
    const char* image;
    const char* icon;
    int x;
    const char* hint;
    Look look;
};

// Row i stands for zoom level i + 1: sync lights row 2 at ZoomLevel 3. build loops over
// zoomButtons, so this table needs at least as many rows as that array.
constexpr IconButton kZoomButtons[] = {
    {"KEY_Zoom1_1", "Image10", ":/icons/zoom1.xpm", 4, "", Look::Inner},
    {"KEY_Zoom2_1", "Image11", ":/icons/zoom2.xpm", 36, "", Look::Inner},
    {"KEY_Zoom3_1", "Image12", ":/icons/zoom3.xpm", 68, "", Look::Inner},
    {"KEY_Zoom4_1", "Image13", ":/icons/zoom4.xpm", 100, "", Look::Inner},
};

// Key_Grid, Key_zGrid, KEY_Palette, KEY_BorderPalette, KEY_Preview, KEY_ZoomPreview.
constexpr IconButton kSwitchButtons[] = {
    {"Key_Grid", "Image_Key_Grid", ":/icons/grid_coarse.xpm", 140, "PerChar Grid (use hotkey 'G')",
     Look::Inner},
    {"Key_zGrid", "Image_Key_zGrid", ":/icons/grid_fine.xpm", 172, "PerPixel Grid (use hotkey 'H')",
     Look::Inner},
    {"KEY_Palette", "Image_KEY_Palette", ":/icons/palette_gradient.xpm", 212,
     "Full Palette Window (use hotkey 'C')", Look::Outer},
    {"KEY_BorderPalette", "Image_KEY_BorderPalette", ":/icons/border_palette.xpm", 244,
     "Border Palette Window (use hotkey 'B')", Look::Outer},
    {"KEY_Preview", "Image3", ":/icons/preview.xpm", 284, "Preview and Zoom selector Window (use hotkey 'V')",
     Look::Outer},
    {"KEY_ZoomPreview", "Image14", ":/icons/zoom_preview.xpm", 316,
     "Preview Zoom Window (use hotkey 'ALT+V')", Look::Outer},
};

// Each tool's button, in the order of kTools: the four of the Parts, then (right of MIX)
// the fill and shape tools.
constexpr IconButton kToolButtons[] = {
    {"Key_Instrument_Paint", "Image7", ":/icons/pencil.xpm", 692, "Pencil (use hotkey 'P')", Look::Inner},
    {"Key_Instrument_Line", "Image15", ":/icons/line.xpm", 724, "Line (use hotkey 'L')", Look::Inner},
    {"Key_Instrument_FillChar", "Image8", ":/icons/fillchar.xpm", 756, "Fill Char (use hotkey 'N')",
     Look::Inner},
    {"Key_Instrument_Select", "Image9", ":/icons/select.xpm", 788, "Selection (use hotkey 'S')", Look::Inner},
    {"Key_Instrument_FloodFill", "Image_FloodFill", ":/icons/flood_fill.xpm", 876,
     "Flood fill (use hotkey 'F')", Look::Inner},
    {"Key_Instrument_Rectangle", "Image_Rectangle", ":/icons/rectangle.xpm", 908,
     "Rectangle, Shift for a square (use hotkey 'R')", Look::Inner},
    {"Key_Instrument_FilledRectangle", "Image_FilledRectangle", ":/icons/filled_rectangle.xpm", 940,
     "Filled rectangle, Shift for a square (use hotkey 'T')", Look::Inner},
    {"Key_Instrument_Ellipse", "Image_Ellipse", ":/icons/ellipse.xpm", 972,
     "Ellipse, Shift for a circle (use hotkey 'E')", Look::Inner},
    {"Key_Instrument_FilledEllipse", "Image_FilledEllipse", ":/icons/filled_ellipse.xpm", 1004,
     "Filled ellipse, Shift for a circle (use hotkey 'O')", Look::Inner},
};
// The flicker view and the flicker map, after the brush.
constexpr IconButton kFlickerButtons[] = {
    {"KEY_FlickerView", "Image_KEY_FlickerView", ":/icons/flicker.xpm", 1096, "Flicker view (use hotkey 'K')",
     Look::Inner},
    {"KEY_FlickerMap", "Image_KEY_FlickerMap", ":/icons/flicker_map.xpm", 1128,
     "Flicker map (use hotkey 'ALT+K')", Look::Inner},
};

// Runs parallel to kToolButtons: sync lights button i when the current tool is kTools[i], so index
// 4, FloodFill, belongs to the flood fill icon. A new tool goes at the same index in both tables,
// and toolButtons in the header has to grow with them.
constexpr Tool kTools[] = {Tool::Pencil,          Tool::Line,      Tool::FillChar,
                           Tool::Selection,       Tool::FloodFill, Tool::Rectangle,
                           Tool::FilledRectangle, Tool::Ellipse,   Tool::FilledEllipse};
// Compares the lengths, not the order: two swapped rows still compile and light the wrong button.
static_assert(std::size(kTools) == std::size(kToolButtons));

// Right of the Selection: MIX, then the fill and shape tools, then the brush.
constexpr int kMixX = 828;
// The brush button is 41 wide, so it ends at 1085, before the flicker view at 1096. MIX, also 41
// wide, runs from 828 to 869, before the flood fill at 876.
constexpr int kBrushX = 1044;

// The brush as the tool bar shows it: "[3]" square, "(3)" round.
QString BrushCaption(const Editor& e) {
    return (e.brush.round ? QStringLiteral("(%1)") : QStringLiteral("[%1]")).arg(e.brush.size);
}

// The tool bar's char palette: each hint names the mix its label shows, in the label's
// order, and the key that chooses it.
constexpr const char* kCharPalLabels[4] = {"P0+P1", "P0+I1", "I0+P1", "I0+I1"};
// Entry k of both tables describes swatch k, the index sync also gives to CharPaletteColour.
constexpr const char* kCharPalHints[4] = {"PAP0 + PAP1 (Use Hotkey '1')", "PAP0 + INK1 (Use Hotkey '2')",
                                          "INK0 + PAP1 (Use Hotkey '3')", "INK0 + INK1 (Use Hotkey '4')"};

// Sets the place but no size, unlike the caption buttons in build, which are given a QSize.
ui::BevelButton* Make(QWidget* parent, const IconButton& b) {
    auto* button = new ui::BevelButton(parent, b.name, b.image, b.icon, QString::fromUtf8(b.hint), b.look);
    button->move(b.x, kButtonTop);
    return button;
}

}  // namespace

// The editor is not read here: the buttons and swatches get their real state from the first sync.
// Panel_Instruments itself is given no geometry, so placing it is left to the caller.
void ToolBar::build(QWidget* parent, Editor& /*e*/) {
    Panel_Instruments = new ui::Panel(parent, "Panel_Instruments");
    Panel_Instruments->setBevelOuter(ui::Bevel::Raised);

    for (std::size_t i = 0; i < zoomButtons.size(); ++i)
        zoomButtons[i] = Make(Panel_Instruments, kZoomButtons[i]);

    // Holds the buttons in table order until they are handed to their named members.
    ui::BevelButton* switches[std::size(kSwitchButtons)];
    for (std::size_t i = 0; i < std::size(kSwitchButtons); ++i)
        switches[i] = Make(Panel_Instruments, kSwitchButtons[i]);
    // These indices are the rows of kSwitchButtons; moving a row there without changing them would
    // put a button under another's name, and sync would light it from the wrong flag.
    Key_Grid = switches[0];
    Key_zGrid = switches[1];
    KEY_Palette = switches[2];
    KEY_BorderPalette = switches[3];
    KEY_Preview = switches[4];
    KEY_ZoomPreview = switches[5];

    Panel_CurrentColors = new ui::Panel(Panel_Instruments, "Panel_CurrentColors");
    Panel_CurrentColors->setGeometry(356, kButtonTop, 237, 32);
    for (int k = 0; k < 4; ++k) {
        auto* label = new QLabel(QString::fromLatin1(kCharPalLabels[k]), Panel_CurrentColors);
        label->setObjectName(QStringLiteral("CharPal_Label%1").arg(k));
        label->setAlignment(Qt::AlignCenter);
        // The step of 59 is a width of 55 and a gap of 4: for k = 3 the label starts at 179 and
        // ends at 234, inside the panel's 237.
        label->setGeometry(2 + 59 * k, 0, 55, 13);
        auto* swatch = new ui::Panel(Panel_CurrentColors, QStringLiteral("CharPal_SelectedColor%1").arg(k));
        // Starts below the 13 rows of the label and ends at 14 + 18 = 32, the panel's height.
        swatch->setGeometry(2 + 59 * k, 14, 55, 18);
        swatch->setSingleBorder(true);
        // Holds until sync sets the colour from the editor.
        swatch->setColour(Qt::black);
        swatch->setToolTip(QString::fromLatin1(kCharPalHints[k]));
        CharPal_SelectedColor[static_cast<std::size_t>(k)] = swatch;
    }

    KEY_EditMode_PIX = new ui::BevelButton(Panel_Instruments, "KEY_EditMode_PIX", QStringLiteral("PIX"),
                                           QSize(41, 32), Look::Inner);
    KEY_EditMode_PIX->move(604, kButtonTop);
    KEY_EditMode_RGB = new ui::BevelButton(Panel_Instruments, "KEY_EditMode_RGB", QStringLiteral("RGB"),
                                           QSize(49, 32), Look::Inner);
    // 604 + 41 = 645, so RGB starts exactly where PIX ends and the two stand as a pair.
    KEY_EditMode_RGB->move(645, kButtonTop);

    for (std::size_t i = 0; i < toolButtons.size(); ++i)
        toolButtons[i] = Make(Panel_Instruments, kToolButtons[i]);
    KEY_FlickerView = Make(Panel_Instruments, kFlickerButtons[0]);
    KEY_FlickerMap = Make(Panel_Instruments, kFlickerButtons[1]);

    KEY_EditMode_MIX = new ui::BevelButton(Panel_Instruments, "KEY_EditMode_MIX", QStringLiteral("MIX"),
                                           QSize(41, 32), Look::Inner);
    KEY_EditMode_MIX->move(kMixX, kButtonTop);
    KEY_EditMode_MIX->setToolTip(QStringLiteral("MIX: paint the chosen mixed colour (use hotkey 'M')"));
    // The caption is a starting value; sync replaces it when BrushCaption gives another.
    Key_BrushShape = new ui::BevelButton(Panel_Instruments, "Key_BrushShape", QStringLiteral("[1]"),
                                         QSize(41, 32), Look::Inner);
    Key_BrushShape->move(kBrushX, kButtonTop);
    Key_BrushShape->setToolTip(QStringLiteral(
        "Brush of the Pencil and the Line: '[' smaller, ']' larger, square or round (use hotkey 'A')"));
}

// Data flows one way, from the editor to the widgets. The method can be const because it changes
// the widgets pointed to, not the pointers.
void ToolBar::sync(const Editor& e) const {
    // A ZoomLevel outside 1 to 4 leaves all four buttons off.
    for (std::size_t i = 0; i < zoomButtons.size(); ++i)
        zoomButtons[i]->setOn(e.view.ZoomLevel == static_cast<int>(i) + 1);
    Key_Grid->setOn(e.view.CharGridOn);
    Key_zGrid->setOn(e.view.PixelGridOn);
    KEY_Palette->setOn(e.windows.Panel_Color);
    KEY_BorderPalette->setOn(e.windows.Panel_Border);
    KEY_Preview->setOn(e.windows.Panel_Preview);
    // ZoomPreviewWindow::sync shows or hides its window by this same flag, so button and window
    // agree once both are synced.
    KEY_ZoomPreview->setOn(e.windows.Panel_ZoomPreview);
    const CharPaletteSelection s = ShowCharPaletteSelection(e.colours);
    for (std::size_t k = 0; k < 4; ++k) {
        // QColor::fromRgb ignores the alpha of the value, so the swatch is opaque.
        CharPal_SelectedColor[k]->setColour(
            QColor::fromRgb(CharPaletteColour(e.colours, static_cast<int>(k))));
        // The swatch whose index equals s.swatch is sunken; the others lose their bevel, which
        // also clears the previous choice.
        CharPal_SelectedColor[k]->setBevelInner(static_cast<int>(k) == s.swatch ? ui::Bevel::Lowered
                                                                                : ui::Bevel::None);
    }
    // PIX, RGB and MIX follow separate flags, so lighting one does not by itself turn another off.
    KEY_EditMode_PIX->setOn(e.mode.pix);
    KEY_EditMode_RGB->setOn(e.mode.rgb);
    // The entries of kTools differ, so at most one tool button is lit.
    for (std::size_t i = 0; i < toolButtons.size(); ++i) toolButtons[i]->setOn(CurrentTool(e) == kTools[i]);
    KEY_FlickerView->setOn(e.flicker.view);
    KEY_FlickerMap->setOn(e.flicker.map);
    KEY_EditMode_MIX->setOn(e.mode.mix);
    // Compared first, so an unchanged brush does not set the caption again.
    if (Key_BrushShape->caption() != BrushCaption(e)) Key_BrushShape->setCaption(BrushCaption(e));
    // On means round, which repeats the caption's brackets; size has no part in it.
    Key_BrushShape->setOn(e.brush.round);
}

}  // namespace glimmer

/*
 * Holds the one table that ties ids, menu places, captions, keys and functions together, and the
 * lookups over it by id, by key and as text for the shortcuts window. A row's function receives
 * the main window and works through it and its editor; shared sequences, such as asking about
 * unsaved work before replacing the picture, sit in small lambdas above the table. Row order is
 * part of the behaviour, since it sets the order in which the commands of one key come back. The
 * lookups do not test whether a command is offered, so that check is the caller's.
 */
#include "app/commands.h"

#include <QString>
#include <QWidget>
#include <algorithm>
#include <initializer_list>

#include "app/bmp_export_panel.h"
#include "app/border_palette_window.h"
#include "app/corrector_window.h"
#include "app/file_menu.h"
#include "app/full_palette_window.h"
#include "app/help_windows.h"
#include "app/main_window.h"
#include "app/picture_window.h"
#include "app/png_export_panel.h"
#include "app/preview_window.h"
#include "app/system_clipboard.h"
#include "app/zoom_preview_window.h"
#include "editor/clipboard.h"
#include "editor/corrector.h"
#include "editor/flicker.h"
#include "editor/mouse_tools.h"
#include "editor/palette_controller.h"
#include "editor/picture_commands.h"
#include "editor/preview.h"
#include "editor/refresh.h"
#include "editor/toggles.h"
#include "editor/transforms.h"
#include "editor/wheel_zoom.h"
#include "editor/zoom.h"
#include "ui/panel.h"
#include "ui/platform.h"

namespace glimmer {

namespace {

using enum MenuPlace;
using K = Key;

// Asks only that Ctrl is up, so Alt with the key matches too. That is why K and V, which have Alt
// rows of their own, spell out NeitherCtrlNorAlt instead.
constexpr KeyChord Plain(Key k) {
    return {k, KeyNeeds::NoCtrl};
}
// Shift is left open here. Undo and Redo share Z and are told apart by Shift, so Undo's row spells
// out CtrlNoShift and Redo's CtrlShift, while Redo's other key, Y, can use this.
constexpr KeyChord Ctrl(Key k) {
    return {k, KeyNeeds::Ctrl};
}
// For keys that act whatever modifiers are held. An arrow row made with this also matches
// Ctrl+arrow, so Ctrl+Left yields both the pixel rotation and the canvas redraw, in row order.
constexpr KeyChord AnyMods(Key k) {
    return {k, KeyNeeds::Any};
}
constexpr KeyChord Alt(Key k) {
    return {k, KeyNeeds::Alt};
}
// Ctrl and exactly the key, or Ctrl+Shift and the key, held by the menu item.
constexpr KeyChord MenuCtrl(Key k) {
    // The third value sets onMenu, and CommandsForKey passes over such chords: the menu item's own
    // shortcut runs the command, so a match in the key preview as well could run it twice. Shift
    // is excluded because the same letter can have a Ctrl+Shift row: Ctrl+O opens a file,
    // Ctrl+Shift+O is Zoom 1:1.
    return {k, KeyNeeds::CtrlNoShift, true};
}
constexpr KeyChord MenuCtrlShift(Key k) {
    return {k, KeyNeeds::CtrlShift, true};
}

// Groups of rows: a menu-shaping row has neither keys nor a function.
constexpr Command Shape(MenuPlace place, int depth, const char* id, const char* caption) {
    // The null run is what marks the row as no command: FindCommand skips it and Offered is false
    // for it. The ids of such rows therefore need not be unique for that lookup; N14 stands on two
    // separators.
    return {place, depth, id, caption, {}, "", nullptr, nullptr};
}

// A template because the checked field takes a plain function pointer, which can carry no model
// with it: each instance has its model fixed at compile time. Both mix items read the one
// mixModel, so at most one of them is chosen.
template <MixModel model>
bool ShowsMix(const Editor& e) {
    return e.view.mixModel == model;
}

}  // namespace

// The table is a static constant, so the span and the pointers into it stay valid for the whole
// run. Items follow the Menu or Submenu row they belong under, one depth further in. A None row
// takes no menu place and may stand between items where the key order needs it: EndLine comes
// before Removeselection1 so that Esc reaches it first. The helper lambdas are static constexpr so
// that the rows' lambdas can use them without a capture; a lambda with a capture would not convert
// to the function pointer in run.
std::span<const Command> Commands() {
    // Open and every import ask about unsaved work first. Open starts the undo history
    // afresh at the file's picture; an import is one undoable step.
    static constexpr auto newPicture = [](MainWindow& f, int charHeight) {
        // A false answer leaves at once, before anything of the old picture is replaced.
        if (!f.maybeSave()) return;
        NewPicture(*f.editor_, charHeight);
        // Called with an empty name, since a new picture comes from no file.
        f.pictureNamed({});
    };
    static constexpr auto importScreen = [](MainWindow& f, bool withHeader, ZxScreenKind kind) {
        if (!f.maybeSave()) return;
        // Without a path back, pictureOpened is not called and the window is told of no new
        // picture. withHeader is true for the *.$img and *.$scr rows and false for the plain ones.
        // The false passed on below marks an import, where Open passes true.
        if (const auto path = f.fileMenu_->ImportZxScreenFile(*f.editor_, withHeader, kind))
            f.pictureOpened(*path, false);
    };
    static constexpr auto exportMg = [](MainWindow& f, const char* extension) {
        // arg replaces both %1 marks, since they carry the same number: .mg1 gives *.mg1|*.mg1.
        // The extension brings its own dot, so the pattern must not add one.
        const QString filter = QStringLiteral("*%1|*%1").arg(QLatin1String(extension));
        f.fileMenu_->exportMg(*f.editor_, filter, extension);
    };
    // For the tool bar's four buttons, which pass a level from 1 to 4. The refresh comes after the
    // zoom is set, so that the canvas is drawn at the new one.
    static constexpr auto zoomTo = [](MainWindow& f, int level) {
        SetZoom(*f.editor_, level);
        RefreshCanvas(*f.editor_, true);
    };
    // For the View menu, whose steps include Fit: {1, false} and {2, false} ask for the scales 1:1
    // and 2:1, while {0, true} asks for Fit by its flag and names no scale.
    static constexpr auto zoomToStep = [](MainWindow& f, ZoomStep z) {
        ApplyZoom(*f.editor_, z);
        RefreshCanvas(*f.editor_, true);
    };
    // The keys zoom around the middle of what the picture window shows.
    static constexpr auto walkZoom = [](MainWindow& f, int direction) {
        const CanvasLayout& l = f.editor_->layout;
        // Integer halves of the view's size: 641 by 480 gives the point 320, 240. The direction is
        // 1 to zoom in and -1 to zoom out, and the layout is read at each call, so the point
        // follows a change of its size.
        WalkZoomAround(*f.editor_, direction, {l.scrollBoxWidth / 2, l.scrollBoxHeight / 2});
    };
    static constexpr auto step = [](MainWindow& f, int dx, int dy) {
        // dx and dy give only the direction, -1, 0 or 1; the distance comes from NextPointerStep,
        // asked once for each step. The Ctrl rows bypass it and hand stepPointer a fixed distance
        // of 1.
        f.stepPointer(dx, dy, NextPointerStep(*f.editor_));
    };

    // The rows of one key run top to bottom: Esc ends the line before it removes the
    // selection, Ctrl+arrow rotates before the canvas is redrawn. L chooses the Line
    // tool, as its hint says. The rotate item's caption has a grave accent after the 90.
    // clang-format off
    static constexpr Command kCommands[] = {
        Shape(Menu, 0, "File1", "File"),
        Shape(Submenu, 1, "CreateNew1", "New"),
        {Item, 2, "N8x8StandartGigascreen1", "8x8 Standart Gigascreen", {}, "", nullptr,
         [](MainWindow& f) { newPicture(f, 8); }},
        {Item, 2, "N4x81", "8x4 MultiGigaScreen", {}, "", nullptr, [](MainWindow& f) { newPicture(f, 4); }},
        {Item, 2, "N3x81", "8x2 MultiGigaScreen", {}, "", nullptr, [](MainWindow& f) { newPicture(f, 2); }},
        {Item, 2, "N1x81", "8x1 MultiGigaScreen", {}, "", nullptr, [](MainWindow& f) { newPicture(f, 1); }},
        Shape(Submenu, 1, "Changevertical1", "Change char size"),
        {Item, 2, "Convertto8x8", "Convert to 8x8", {}, "", nullptr,
         [](MainWindow& f) { ChangeCharHeight(*f.editor_, 8); }},
        {Item, 2, "Convertto8x4", "Convert to 8x4", {}, "", nullptr,
         [](MainWindow& f) { ChangeCharHeight(*f.editor_, 4); }},
        {Item, 2, "Convertto8x2", "Convert to 8x2", {}, "", nullptr,
         [](MainWindow& f) { ChangeCharHeight(*f.editor_, 2); }},
        {Item, 2, "Convertto8x1", "Convert to 8x1", {}, "", nullptr,
         [](MainWindow& f) { ChangeCharHeight(*f.editor_, 1); }},
        Shape(Separator, 1, "N2", "-"),
        {Item, 1, "Open1", "Open *.mgs", {MenuCtrl(K::O)}, "", nullptr,
         [](MainWindow& f) {
             // Has to come before openMgs, which is given the editor to load into: after that it
             // would be too late to ask about the old picture.
             if (!f.maybeSave()) return;
             // Only a returned path is passed on, so an open that yields none reports no new
             // picture to the window. The true sets this apart from the imports, which pass false.
             if (const auto path = f.fileMenu_->openMgs(*f.editor_)) f.pictureOpened(*path, true);
         }},
        Shape(Submenu, 1, "OpenRecent1", "Open Recent"),
        {Item, 1, "Save2", "Save", {MenuCtrl(K::S)}, "", nullptr, [](MainWindow& f) { f.saveCurrent(); }},
        {Item, 1, "Save1", "Save *.mgs", {MenuCtrlShift(K::S)}, "", nullptr, [](MainWindow& f) { f.saveAs(); }},
        Shape(Separator, 1, "N1", "-"),
        Shape(Submenu, 1, "Import1", "Import"),
        {Item, 2, "Importfromimg2", "Import from *.img", {}, "", nullptr,
         [](MainWindow& f) { importScreen(f, false, ZxScreenKind::IMG); }},
        {Item, 2, "Importfromimg1", "Import from *.$img", {}, "", nullptr,
         [](MainWindow& f) { importScreen(f, true, ZxScreenKind::IMG); }},
        Shape(Separator, 2, "N9", "-"),
        {Item, 2, "Importfromscr1", "Import from *.scr", {}, "", nullptr,
         [](MainWindow& f) { importScreen(f, false, ZxScreenKind::SCR); }},
        {Item, 2, "Importfromscr2", "Import from *.$scr", {}, "", nullptr,
         [](MainWindow& f) { importScreen(f, true, ZxScreenKind::SCR); }},
        Shape(Separator, 2, "N12", "-"),
        {Item, 2, "Importfrommg1mg2mg4mg81", "Import from *.mg1/mg2/mg4/mg8", {}, "", nullptr,
         [](MainWindow& f) {
             // Asked here because this row calls importMg directly and not through importScreen,
             // which asks for the img and scr rows.
             if (!f.maybeSave()) return;
             // False as in importScreen: the picture counts as imported, one step that Undo can
             // take back, and not as a freshly opened file.
             if (const auto path = f.fileMenu_->importMg(*f.editor_)) f.pictureOpened(*path, false);
         }},
        Shape(Separator, 2, "N14", "-"),
        {Item, 2, "Importimage1", "Import image (PNG, JPEG, GIF, BMP, WebP, TIFF)", {}, "", nullptr,
         [](MainWindow& f) { f.openImportWindow(); }},
        Shape(Submenu, 1, "N3", "Export"),
        {Item, 2, "Exporttoimg2", "Export to *.img", {}, "", nullptr,
         [](MainWindow& f) { f.fileMenu_->exportImg(*f.editor_); }},
        Shape(Separator, 2, "N4", "-"),
        {Item, 2, "Exporttomg01", "Export to *.mg1", {}, "", nullptr, [](MainWindow& f) { exportMg(f, ".mg1"); }},
        {Item, 2, "Exporttomg11", "Export to *.mg2", {}, "", nullptr, [](MainWindow& f) { exportMg(f, ".mg2"); }},
        {Item, 2, "Exporttomg21", "Export to *.mg4", {}, "", nullptr, [](MainWindow& f) { exportMg(f, ".mg4"); }},
        {Item, 2, "Exporttomg81", "Export to *.mg8", {}, "", nullptr, [](MainWindow& f) { exportMg(f, ".mg8"); }},
        Shape(Separator, 2, "N13", "-"),
        {Item, 2, "ExporttoBMP1", "Export to *.BMP", {}, "", nullptr,
         [](MainWindow& f) { f.bmpExport_->open(*f.editor_); }},
        {Item, 2, "ExporttoPNG1", "Export to *.png", {}, "", nullptr, [](MainWindow& f) { f.pngExport_->open(); }},
        Shape(Separator, 2, "N14", "-"),
        {Item, 2, "ExporttoSNA1", "Export to *.sna", {}, "", nullptr,
         [](MainWindow& f) { f.fileMenu_->exportZx(*f.editor_, ZxFileKind::Sna); }},
        {Item, 2, "ExporttoZ801", "Export to *.z80", {}, "", nullptr,
         [](MainWindow& f) { f.fileMenu_->exportZx(*f.editor_, ZxFileKind::Z80); }},
        {Item, 2, "ExporttoTAP1", "Export to *.tap", {}, "", nullptr,
         [](MainWindow& f) { f.fileMenu_->exportZx(*f.editor_, ZxFileKind::Tap); }},
        {Item, 2, "ExporttoSCR1", "Export to *.scr", {}, "", nullptr,
         [](MainWindow& f) { f.fileMenu_->exportZx(*f.editor_, ZxFileKind::Scr); }},
        Shape(Separator, 2, "N15", "-"),
        {Item, 2, "ExporttoASM1", "Export to *.asm (assembler source)", {}, "", nullptr,
         [](MainWindow& f) { f.fileMenu_->exportAsm(*f.editor_); }},
        {Item, 2, "ExporttoH1", "Export to *.h (C header)", {}, "", nullptr,
         [](MainWindow& f) { f.fileMenu_->exportCHeader(*f.editor_); }},
        Shape(Separator, 1, "N5", "-"),
        {Item, 1, "PreviewonZX1", "Preview TRD on ZX-emul", {}, "", nullptr,
         [](MainWindow& f) { f.fileMenu_->previewOnZx(*f.editor_); }},
        Shape(Separator, 1, "N21", "-"),
        {Item, 1, "Quit1", "Quit", {MenuCtrl(K::Q)}, "", nullptr, [](MainWindow& f) { f.close(); }},

        Shape(Menu, 0, "Edit1", "Edit"),
        {Item, 1, "Undo1", "Undo (CTRL+Z)", {{{K::Z, KeyNeeds::CtrlNoShift}}}, "Undo", CanUndo,
         [](MainWindow& f) { Undo(*f.editor_); }},
        {Item, 1, "Redo1", "Redo (CTRL+Y)", {{{K::Z, KeyNeeds::CtrlShift}, Ctrl(K::Y)}}, "Redo", CanRedo,
         [](MainWindow& f) { Redo(*f.editor_); }},
        Shape(Separator, 1, "N20", "-"),
        {None, 0, "EndLine", "", {AnyMods(K::Escape)}, "End the line", nullptr,
         [](MainWindow& f) { EndLine(*f.editor_); }},
        {Item, 1, "Removeselection1", "Remove selection (CTRL+D or ESC)", {AnyMods(K::Escape), Ctrl(K::D)},
         "Remove the selection", nullptr, [](MainWindow& f) { RemoveSelection(*f.editor_); }},
        Shape(Separator, 1, "N6", "-"),
        {Item, 1, "Copy1", "Copy (CTRL+C)", {Ctrl(K::C)}, "Copy the selection", nullptr,
         [](MainWindow& f) {
             // The order matters: PutClipOnSystemClipboard is handed only the editor, so it takes
             // the clip that CopySelection has just stored there. The other way round, other
             // programs would get the clip before this one.
             CopySelection(*f.editor_, f.pointerOverCanvas());
             // The editor keeps its own copy; other programs get the cells as shown.
             PutClipOnSystemClipboard(*f.editor_);
         }},
        // The menu item pastes at the cell last under the pointer, the key at the pointer.
        {Item, 1, "Paste1", "Paste (CTRL+V)", {}, "", nullptr,
         [](MainWindow& f) { PasteClipAtLastCanvasCell(*f.editor_); }},
        {None, 0, "PasteAtPointer", "", {Ctrl(K::V)}, "Paste at the pointer", nullptr,
         [](MainWindow& f) { PasteClip(*f.editor_, f.pointerOverCanvas()); }},
        {Item, 1, "Pasteimage1", "Paste image", {}, "", nullptr, [](MainWindow& f) { f.pasteImage(); }},
        {Item, 1, "DeleteDEL1", "Delete (DEL)", {AnyMods(K::Delete)}, "Delete the selection", nullptr,
         [](MainWindow& f) { DeleteSelection(*f.editor_); }},
        {Item, 1, "Deflicker1", "De-flicker…", {}, "Steadier colours for the selection or the picture", nullptr,
         [](MainWindow& f) { f.deflicker(); }},
        Shape(Separator, 1, "N7", "-"),
        {Item, 1, "FlipHorizontal1", "Flip Horizontal", {}, "", nullptr,
         [](MainWindow& f) { FlipHorizontal(*f.editor_); }},
        {Item, 1, "FlipVertical1", "Flip Vertical", {}, "", nullptr, [](MainWindow& f) { FlipVertical(*f.editor_); }},
        Shape(Separator, 1, "N8", "-"),
        {Item, 1, "Rotate90cw1", "Rotate 90` cw", {}, "", nullptr, [](MainWindow& f) { Rotate90cw(*f.editor_); }},
        Shape(Separator, 1, "N11", "-"),
        {Item, 1, "Rotatepixelsright1", "Rotate pixels Right (CTRL+CursorRight)", {Ctrl(K::Right)},
         "Rotate the pixels right", nullptr, [](MainWindow& f) { RotatePixelsRight(*f.editor_); }},
        {Item, 1, "RotatepixelsLeft1", "Rotate pixels Left (CTRL+CursorLeft)", {Ctrl(K::Left)},
         "Rotate the pixels left", nullptr, [](MainWindow& f) { RotatePixelsLeft(*f.editor_); }},
        {Item, 1, "RotatepixelsUp1", "Rotate pixels Up (CTRL+CursorUp)", {Ctrl(K::Up)},
         "Rotate the pixels up", nullptr, [](MainWindow& f) { RotatePixelsUp(*f.editor_); }},
        {Item, 1, "RotatepixelsDown1", "Rotate pixels Down (CTRL+CursorDown)", {Ctrl(K::Down)},
         "Rotate the pixels down", nullptr, [](MainWindow& f) { RotatePixelsDown(*f.editor_); }},

        // Ctrl+minus and Ctrl+plus walk every level, Fit among them by its scale; the
        // tool bar keeps its four.
        Shape(Menu, 0, "View1", "View"),
        {Item, 1, "Zoomin1", "Zoom in (CTRL+PLUS)", {Ctrl(K::Plus)}, "Zoom in", nullptr,
         [](MainWindow& f) { walkZoom(f, 1); }},
        {Item, 1, "Zoomout1", "Zoom out (CTRL+MINUS)", {Ctrl(K::Minus)}, "Zoom out", nullptr,
         [](MainWindow& f) { walkZoom(f, -1); }},
        Shape(Separator, 1, "N22", "-"),
        {Item, 1, "Zoom1to1", "Zoom 1:1", {MenuCtrlShift(K::O)}, "", nullptr,
         [](MainWindow& f) { zoomToStep(f, {1, false}); }},
        {Item, 1, "Zoom2to1", "Zoom 2:1", {MenuCtrlShift(K::T)}, "", nullptr,
         [](MainWindow& f) { zoomToStep(f, {2, false}); }},
        {Item, 1, "Zoomtofit1", "Zoom to fit", {MenuCtrlShift(K::F)}, "", nullptr,
         [](MainWindow& f) { zoomToStep(f, {0, true}); }},
        Shape(Separator, 1, "N23", "-"),
        {Item, 1, "Flickerview1", "Flicker view", {}, "", nullptr,
         [](MainWindow& f) { ToggleFlickerView(*f.editor_); }},
        {Item, 1, "Flickermap1", "Flicker map", {}, "", nullptr,
         [](MainWindow& f) { ToggleFlickerMap(*f.editor_); }},
        // How a pixel's two colours are shown: the mix table, or their average in light.
        Shape(Separator, 1, "N24", "-"),
        {Item, 1, "MixTable1", "Mix: table", {}, "Show the mixes of the mix table", nullptr,
         [](MainWindow& f) { SetMixModel(*f.editor_, MixModel::Table); }, ShowsMix<MixModel::Table>},
        {Item, 1, "MixLight1", "Mix: light", {}, "Show the mixes as a CRT does: the colours averaged in light",
         nullptr, [](MainWindow& f) { SetMixModel(*f.editor_, MixModel::Light); }, ShowsMix<MixModel::Light>},

        Shape(Menu, 0, "ColorCorrector1", "Color Corrector"),
        {Item, 1, "ShowHide1", "Show/Hide", {}, "", nullptr, [](MainWindow& f) { ShowHideCorrector(*f.editor_); }},
        Shape(Separator, 1, "N10", "-"),

        // At the first start every tool window is hidden: this brings them all back.
        Shape(Menu, 0, "Window1", "Window"),
        {Item, 1, "ShowAllToolWindows1", "Show all tool windows", {}, "", nullptr,
         [](MainWindow& f) {
             ShowAllToolWindows(*f.editor_);
             // Each where it was (kept inside the client area), over the picture window.
             f.keepToolWindowsInside();
             // raise puts a widget on top of its siblings, so the order of this list is the
             // stacking order where windows overlap: Panel_Corrector, raised last, ends up in
             // front. A new tool window needs an entry here to be brought over the picture window
             // with the others.
             for (QWidget* w : std::initializer_list<QWidget*>{f.fullPalette_->Panel_Color, f.borderPalette_->Panel_Border,
                                                               f.preview_->Panel_Preview, f.zoomPreview_->Panel_ZoomPreview,
                                                               f.corrector_->Panel_Corrector})
                 w->raise();
         }},

        Shape(Menu, 0, "Help1", "Help"),
        {Item, 1, "Keyboardshortcuts1", "Keyboard shortcuts", {}, "", nullptr,
         [](MainWindow& f) { ShowKeyboardShortcuts(&f); }},
        {Item, 1, "About1", "About", {}, "", nullptr, [](MainWindow& f) { f.platform_.showInformation(&f, AboutText()); }},

        // The tool bar, by its buttons' names.
        {None, 0, "KEY_Zoom1_1", "", {}, "", nullptr, [](MainWindow& f) { zoomTo(f, 1); }},
        {None, 0, "KEY_Zoom2_1", "", {}, "", nullptr, [](MainWindow& f) { zoomTo(f, 2); }},
        {None, 0, "KEY_Zoom3_1", "", {}, "", nullptr, [](MainWindow& f) { zoomTo(f, 3); }},
        {None, 0, "KEY_Zoom4_1", "", {}, "", nullptr, [](MainWindow& f) { zoomTo(f, 4); }},
        {None, 0, "Key_Grid", "", {Plain(K::G)}, "Char grid on or off", nullptr,
         [](MainWindow& f) { ToggleCharGrid(*f.editor_); }},
        {None, 0, "Key_zGrid", "", {Plain(K::H)}, "Pixel grid on or off", nullptr,
         [](MainWindow& f) { TogglePixelGrid(*f.editor_); }},
        // Not with Alt: Alt+K is the map's.
        {None, 0, "KEY_FlickerView", "", {{{K::K, KeyNeeds::NeitherCtrlNorAlt}}},
         "Flicker view on or off (Screen 0 and Screen 1 in turns)", nullptr,
         [](MainWindow& f) { ToggleFlickerView(*f.editor_); }},
        {None, 0, "KEY_FlickerMap", "", {Alt(K::K)},
         "Flicker map on or off (lightness difference of the two screens)", nullptr,
         [](MainWindow& f) { ToggleFlickerMap(*f.editor_); }},
        {None, 0, "KEY_Palette", "", {Plain(K::C)}, "Show or hide the Full Palette window", nullptr,
         [](MainWindow& f) { ToggleFullPaletteWindow(*f.editor_); }},
        {None, 0, "KEY_BorderPalette", "", {Plain(K::B)}, "Show or hide the Border Palette window", nullptr,
         [](MainWindow& f) { ToggleBorderPaletteWindow(*f.editor_); }},
        {None, 0, "KEY_Preview", "", {{{K::V, KeyNeeds::NeitherCtrlNorAlt}, {K::F12, KeyNeeds::NeitherCtrlNorAlt}}},
         "Show or hide the Preview window", nullptr, [](MainWindow& f) { TogglePreviewWindow(*f.editor_); }},
        {None, 0, "KEY_ZoomPreview", "", {Alt(K::V)}, "Show or hide the Preview Zoom window", nullptr,
         [](MainWindow& f) { ToggleZoomPreviewWindow(*f.editor_); }},
        {None, 0, "Pal4Color0", "", {AnyMods(K::Digit1)}, "Paint with char palette entry 0 (PAP0 + PAP1)",
         nullptr, [](MainWindow& f) { SelectCharPaletteEntry(*f.editor_, 0); }},
        {None, 0, "Pal4Color1", "", {AnyMods(K::Digit2)}, "Paint with char palette entry 1 (PAP0 + INK1)",
         nullptr, [](MainWindow& f) { SelectCharPaletteEntry(*f.editor_, 1); }},
        {None, 0, "Pal4Color2", "", {AnyMods(K::Digit3)}, "Paint with char palette entry 2 (INK0 + PAP1)",
         nullptr, [](MainWindow& f) { SelectCharPaletteEntry(*f.editor_, 2); }},
        {None, 0, "Pal4Color3", "", {AnyMods(K::Digit4)}, "Paint with char palette entry 3 (INK0 + INK1)",
         nullptr, [](MainWindow& f) { SelectCharPaletteEntry(*f.editor_, 3); }},
        {None, 0, "KEY_EditMode_PIX", "", {Plain(K::Q)}, "PIX on or off (painting writes pixels)", nullptr,
         [](MainWindow& f) { TogglePixFlag(*f.editor_); }},
        {None, 0, "KEY_EditMode_RGB", "", {Plain(K::W)}, "RGB on or off (painting writes colours)", nullptr,
         [](MainWindow& f) { ToggleRgbFlag(*f.editor_); }},
        {None, 0, "Key_Instrument_Paint", "", {Plain(K::P)}, "Pencil tool", nullptr,
         [](MainWindow& f) { SetTool(*f.editor_, Tool::Pencil); }},
        {None, 0, "Key_Instrument_Line", "", {Plain(K::L)}, "Line tool", nullptr,
         [](MainWindow& f) { SetTool(*f.editor_, Tool::Line); }},
        {None, 0, "Key_Instrument_FillChar", "", {Plain(K::N)}, "Fill Char tool", nullptr,
         [](MainWindow& f) { SetTool(*f.editor_, Tool::FillChar); }},
        {None, 0, "Key_Instrument_Select", "", {Plain(K::S)}, "Selection tool", nullptr,
         [](MainWindow& f) { SetTool(*f.editor_, Tool::Selection); }},
        {None, 0, "KEY_EditMode_MIX", "", {Plain(K::M)}, "MIX on or off (painting shows the chosen mixed colour)",
         nullptr, [](MainWindow& f) { ToggleMixFlag(*f.editor_); }},
        {None, 0, "Key_Instrument_FloodFill", "", {Plain(K::F)}, "Flood fill tool", nullptr,
         [](MainWindow& f) { SetTool(*f.editor_, Tool::FloodFill); }},
        {None, 0, "Key_Instrument_Rectangle", "", {Plain(K::R)}, "Rectangle tool", nullptr,
         [](MainWindow& f) { SetTool(*f.editor_, Tool::Rectangle); }},
        {None, 0, "Key_Instrument_FilledRectangle", "", {Plain(K::T)}, "Filled rectangle tool", nullptr,
         [](MainWindow& f) { SetTool(*f.editor_, Tool::FilledRectangle); }},
        {None, 0, "Key_Instrument_Ellipse", "", {Plain(K::E)}, "Ellipse tool", nullptr,
         [](MainWindow& f) { SetTool(*f.editor_, Tool::Ellipse); }},
        {None, 0, "Key_Instrument_FilledEllipse", "", {Plain(K::O)}, "Filled ellipse tool", nullptr,
         [](MainWindow& f) { SetTool(*f.editor_, Tool::FilledEllipse); }},
        {None, 0, "BrushSmaller", "", {AnyMods(K::BracketLeft)}, "Brush one pixel smaller", nullptr,
         [](MainWindow& f) { ChangeBrushSize(*f.editor_, -1); }},
        {None, 0, "BrushLarger", "", {AnyMods(K::BracketRight)}, "Brush one pixel larger", nullptr,
         [](MainWindow& f) { ChangeBrushSize(*f.editor_, 1); }},
        {None, 0, "Key_BrushShape", "", {Plain(K::A)}, "Brush square or round", nullptr,
         [](MainWindow& f) { ToggleBrushShape(*f.editor_); }},

        // The keyboard's pointer: steps that grow while a key is held, single screen
        // pixels with Ctrl, and the two buttons.
        {None, 0, "PointerStepLeft", "", {Plain(K::Digit6)}, "Step the pointer left (faster while held)", nullptr,
         [](MainWindow& f) { step(f, -1, 0); }},
        {None, 0, "PointerStepRight", "", {Plain(K::Digit7)}, "Step the pointer right (faster while held)",
         nullptr, [](MainWindow& f) { step(f, 1, 0); }},
        {None, 0, "PointerStepDown", "", {Plain(K::Digit8)}, "Step the pointer down (faster while held)", nullptr,
         [](MainWindow& f) { step(f, 0, 1); }},
        {None, 0, "PointerStepUp", "", {Plain(K::Digit9)}, "Step the pointer up (faster while held)", nullptr,
         [](MainWindow& f) { step(f, 0, -1); }},
        {None, 0, "ClickLeft", "", {Plain(K::Digit0)}, "Left click at the pointer", nullptr,
         [](MainWindow& f) { f.platform_.clickAtPointer(Qt::LeftButton); }},
        {None, 0, "ClickRight", "", {Plain(K::Space)}, "Right click at the pointer (pick the cell's colours)",
         nullptr, [](MainWindow& f) { f.platform_.clickAtPointer(Qt::RightButton); }},
        {None, 0, "PointerPixelLeft", "", {Ctrl(K::Digit6)}, "Move the pointer one screen pixel left", nullptr,
         [](MainWindow& f) { f.stepPointer(-1, 0, 1); }},
        {None, 0, "PointerPixelRight", "", {Ctrl(K::Digit7)}, "Move the pointer one screen pixel right", nullptr,
         [](MainWindow& f) { f.stepPointer(1, 0, 1); }},
        {None, 0, "PointerPixelDown", "", {Ctrl(K::Digit8)}, "Move the pointer one screen pixel down", nullptr,
         [](MainWindow& f) { f.stepPointer(0, 1, 1); }},
        {None, 0, "PointerPixelUp", "", {Ctrl(K::Digit9)}, "Move the pointer one screen pixel up", nullptr,
         [](MainWindow& f) { f.stepPointer(0, -1, 1); }},
        // All four arrows wipe what an overlay left on the canvas, Left included; the
        // rotations come first.
        {None, 0, "RefreshLeft", "", {AnyMods(K::Left)}, "Redraw the canvas", nullptr,
         [](MainWindow& f) { RefreshCanvas(*f.editor_, false); }},
        {None, 0, "RefreshRight", "", {AnyMods(K::Right)}, "Redraw the canvas", nullptr,
         [](MainWindow& f) { RefreshCanvas(*f.editor_, false); }},
        {None, 0, "RefreshUp", "", {AnyMods(K::Up)}, "Redraw the canvas", nullptr,
         [](MainWindow& f) { RefreshCanvas(*f.editor_, false); }},
        {None, 0, "RefreshDown", "", {AnyMods(K::Down)}, "Redraw the canvas", nullptr,
         [](MainWindow& f) { RefreshCanvas(*f.editor_, false); }},
    };
    // clang-format on
    return kCommands;
}

// A linear search by exact, case-sensitive text, so Key_Grid and KEY_Grid would be different ids;
// the first row that matches wins, so a second runnable row with the same id could not be reached.
// Unknown ids and the ids of menu-shaping rows give null. The row comes back even when it is not
// offered at the moment, such as Undo with nothing to undo, so a caller has to ask Offered before
// it calls run.
const Command* FindCommand(std::string_view id) {
    for (const Command& c : Commands())
        if (c.run && id == c.id) return &c;
    return nullptr;
}

// Collects all matches instead of stopping at the first, since one key can do several things in
// turn: Esc gives EndLine, then Removeselection1; Ctrl+Right gives Rotatepixelsright1, then
// RefreshRight. Callers must keep the order returned. The result is empty when no row wants the
// key, and a row that is not offered is still in it. The pointers lead into the static table and
// must not be freed.
std::vector<const Command*> CommandsForKey(Key key, KeyModifiers mods) {
    std::vector<const Command*> out;
    for (const Command& c : Commands()) {
        // any_of looks at both key slots but gives one answer for the row, so a command with two
        // keys, like KEY_Preview on V and F12, is listed once at most. Chords held by the menu are
        // left out, so Ctrl+S does not find Save here.
        const bool hit = std::any_of(c.keys.begin(), c.keys.end(),
                                     [&](KeyChord k) { return !k.onMenu && ChordMatches(k, key, mods); });
        if (hit) out.push_back(&c);
    }
    return out;
}

// Groups the table by key text, not by command: a command with two keys gets two lines, as Redo
// does for Ctrl+Shift+Z and Ctrl+Y, and commands that share a key share a line. A line takes its
// place where its key text first turns up, which keeps the row order. Chords held by the menu are
// listed like the others, although CommandsForKey leaves them out.
std::vector<KeyBindingText> KeyTableText() {
    std::vector<KeyBindingText> out;
    for (const Command& c : Commands()) {
        for (KeyChord k : c.keys) {
            // Key::Other fills an unused slot of the two; without this test a row with fewer than
            // two keys would add a line for no key.
            if (k.key == Key::Other) continue;
            const std::string keys = ChordText(k);
            // Tests the first character, so hint may be empty but not null. Open1 has an empty
            // hint and shows its caption, Open *.mgs. A None row has an empty caption, so one with
            // a key needs a hint, or its line would name no command.
            const std::string command = *c.hint ? c.hint : c.caption;
            auto same =
                std::find_if(out.begin(), out.end(), [&](const KeyBindingText& t) { return t.keys == keys; });
            // The search runs over the lines made so far, which keeps them in row order; a map
            // sorted by key text would lose it.
            if (same == out.end()) {
                out.push_back({keys, command});
            } else if (same->command.find(command) == std::string::npos) {
                // Esc first gets "End the line", and the second row makes that "End the line;
                // Remove the selection". A text that the line already contains is not added again.
                same->command += "; " + command;
            }
        }
    }
    return out;
}

}  // namespace glimmer

// The main menu's items, in the order and nesting the user sees them.
#include "app/main_menu.h"

#include <QMainWindow>
#include <QMenuBar>

namespace glimmer {

namespace {

struct MenuEntry {
    int depth;  // 0: a top-level menu, 1: its item, 2: an item of a submenu
    const char* name;
    const char* caption;  // "-": a separator
    bool submenu;
};

// The rotate item's caption has a grave accent after the 90.
constexpr MenuEntry kMainMenu[] = {
    {0, "File1", "File", true},
    {1, "CreateNew1", "New", true},
    {2, "N8x8StandartGigascreen1", "8x8 Standart Gigascreen", false},
    {2, "N4x81", "8x4 MultiGigaScreen", false},
    {2, "N3x81", "8x2 MultiGigaScreen", false},
    {2, "N1x81", "8x1 MultiGigaScreen", false},
    {1, "Changevertical1", "Change char size", true},
    {2, "Convertto8x8", "Convert to 8x8", false},
    {2, "Convertto8x4", "Convert to 8x4", false},
    {2, "Convertto8x2", "Convert to 8x2", false},
    {2, "Convertto8x1", "Convert to 8x1", false},
    {1, "N2", "-", false},
    {1, "Open1", "Open *.mgs", false},
    {1, "OpenRecent1", "Open Recent", true},
    {1, "Save2", "Save", false},
    {1, "Save1", "Save *.mgs", false},
    {1, "N1", "-", false},
    {1, "Import1", "Import", true},
    {2, "Importfromimg2", "Import from *.img", false},
    {2, "Importfromimg1", "Import from *.$img", false},
    {2, "N9", "-", false},
    {2, "Importfromscr1", "Import from *.scr", false},
    {2, "Importfromscr2", "Import from *.$scr", false},
    {2, "N12", "-", false},
    {2, "Importfrommg1mg2mg4mg81", "Import from *.mg1/mg2/mg4/mg8", false},
    {2, "N14", "-", false},
    {2, "Importimage1", "Import image (PNG, JPEG, GIF, BMP, WebP, TIFF)", false},
    {1, "N3", "Export", true},
    {2, "Exporttoimg2", "Export to *.img", false},
    {2, "N4", "-", false},
    {2, "Exporttomg01", "Export to *.mg1", false},
    {2, "Exporttomg11", "Export to *.mg2", false},
    {2, "Exporttomg21", "Export to *.mg4", false},
    {2, "Exporttomg81", "Export to *.mg8", false},
    {2, "N13", "-", false},
    {2, "ExporttoBMP1", "Export to *.BMP", false},
    {2, "ExporttoPNG1", "Export to *.png", false},
    {2, "N14", "-", false},
    {2, "ExporttoSNA1", "Export to *.sna", false},
    {2, "ExporttoZ801", "Export to *.z80", false},
    {2, "ExporttoTAP1", "Export to *.tap", false},
    {2, "ExporttoSCR1", "Export to *.scr", false},
    {2, "N15", "-", false},
    {2, "ExporttoASM1", "Export to *.asm (assembler source)", false},
    {2, "ExporttoH1", "Export to *.h (C header)", false},
    {1, "N5", "-", false},
    {1, "PreviewonZX1", "Preview TRD on ZX-emul", false},
    {1, "N21", "-", false},
    {1, "Quit1", "Quit", false},
    {0, "Edit1", "Edit", true},
    {1, "Undo1", "Undo (CTRL+Z)", false},
    {1, "Redo1", "Redo (CTRL+Y)", false},
    {1, "N20", "-", false},
    {1, "Removeselection1", "Remove selection (CTRL+D or ESC)", false},
    {1, "N6", "-", false},
    {1, "Copy1", "Copy (CTRL+C)", false},
    {1, "Paste1", "Paste (CTRL+V)", false},
    {1, "Pasteimage1", "Paste image", false},
    {1, "DeleteDEL1", "Delete (DEL)", false},
    {1, "N7", "-", false},
    {1, "FlipHorizontal1", "Flip Horizontal", false},
    {1, "FlipVertical1", "Flip Vertical", false},
    {1, "N8", "-", false},
    {1, "Rotate90cw1", "Rotate 90` cw", false},
    {1, "N11", "-", false},
    {1, "Rotatepixelsright1", "Rotate pixels Right (CTRL+CursorRight)", false},
    {1, "RotatepixelsLeft1", "Rotate pixels Left (CTRL+CursorLeft)", false},
    {1, "RotatepixelsUp1", "Rotate pixels Up (CTRL+CursorUp)", false},
    {1, "RotatepixelsDown1", "Rotate pixels Down (CTRL+CursorDown)", false},
    {0, "ColorCorrector1", "Color Corrector", true},
    {1, "ShowHide1", "Show/Hide", false},
    {1, "N10", "-", false},
    {0, "Help1", "Help", true},
    {1, "Keyboardshortcuts1", "Keyboard shortcuts", false},
    {1, "About1", "About", false},
};

}  // namespace

void MainMenu::build(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName("MainMenu1");
    QMenu* level[3] = {nullptr, nullptr, nullptr};
    for (const MenuEntry& m : kMainMenu) {
        const QString name = QString::fromLatin1(m.name);
        const QString caption = QString::fromLatin1(m.caption);
        if (m.depth == 0) {
            level[0] = bar->addMenu(caption);
            level[0]->setObjectName(name);
            level[0]->menuAction()->setObjectName(name + "_action");
            continue;
        }
        QMenu* parent = level[m.depth - 1];
        if (m.submenu) {
            level[m.depth] = parent->addMenu(caption);
            level[m.depth]->setObjectName(name);
            level[m.depth]->menuAction()->setObjectName(name);
        } else if (caption == "-") {
            parent->addSeparator()->setObjectName(name);
        } else {
            QAction* a = parent->addAction(caption);
            a->setObjectName(name);
            a->setEnabled(false);
            items_.insert(name, a);
        }
    }
}

QAction* MainMenu::item(const QString& name) const {
    return items_.value(name, nullptr);
}

}  // namespace glimmer

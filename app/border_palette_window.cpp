/*
 * Builds a tool window that shows the editor's border table, then brings its visibility and
 * picture up to date from the editor; build must run before sync, which uses the pointers that
 * build sets.
 */
#include "app/border_palette_window.h"

#include "app/window_parts.h"
#include "editor/editor.h"
#include "ui/CapPanel.h"
#include "ui/image_view.h"
#include "ui/panel.h"

namespace glimmer {

void BorderPaletteWindow::build(QWidget* parent, Editor& e) {
    Panel_Border = ui::MakeToolWindow(parent, "Panel_Border", QRect(345, 43, 164, 94));
    Panel5 = ui::MakeTitleStrip(Panel_Border, "Panel5", "Border Palette", 2);
    Img_Palette_Border =
        new ui::ImageView(Panel_Border, "Img_Palette_Border", &e.palettes.Img_Palette_Border);
    Img_Palette_Border->move(10, 30);
}

void BorderPaletteWindow::sync(const Editor& e) const {
    ShowWindow(Panel_Border, e.windows.Panel_Border);
    Img_Palette_Border->updateDirty();
}

}  // namespace glimmer

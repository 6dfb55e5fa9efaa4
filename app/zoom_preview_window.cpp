/*
 * Builds the zoom-preview window and keeps it in step with the editor. build, which must run
 * first, connects the view to the editor's preview image; sync shows or hides the window and
 * refreshes the view.
 */
#include "app/zoom_preview_window.h"

#include "app/window_parts.h"
#include "editor/editor.h"
#include "ui/CapPanel.h"
#include "ui/image_view.h"
#include "ui/panel.h"

namespace glimmer {

void ZoomPreviewWindow::build(QWidget* parent, Editor& e) {
    Panel_ZoomPreview = ui::MakeToolWindow(parent, "Panel_ZoomPreview", {552, 112, 276, 227});
    Panel21 = ui::MakeTitleStrip(Panel_ZoomPreview, "Panel21", QStringLiteral("Preview Zoom"), 2);
    // Leaves a margin of 9: 9 + 258 + 9 = 276 across and 24 + 194 + 9 = 227 down.
    Panel17 = MakeFramedImage(Panel_ZoomPreview, "Panel17", {9, 24, 258, 194}, Editor_IMG_ZoomPreview,
                              "Editor_IMG_ZoomPreview", &e.preview.Editor_IMG_ZoomPreview);
}

void ZoomPreviewWindow::sync(const Editor& e) const {
    ShowWindow(Panel_ZoomPreview, e.windows.Panel_ZoomPreview);
    Editor_IMG_ZoomPreview->updateDirty();
}

}  // namespace glimmer

/*
 * Builds the preview tool window once, then copies editor state into it on each refresh. The
 * picture view sits inside a border panel, which sits inside the tool window. The view works
 * directly on the editor's preview image, so a refresh only has to push visibility, border colour
 * and a request to update. The build step must come first, because the refresh uses its widgets
 * unchecked.
 */
#include "app/preview_window.h"

#include "app/window_parts.h"
#include "editor/editor.h"
#include "editor/preview.h"
#include "ui/CapPanel.h"
#include "ui/image_view.h"
#include "ui/panel.h"

namespace glimmer {

void PreviewWindow::build(QWidget* parent, Editor& e) {
    Panel_Preview = ui::MakeToolWindow(parent, "Panel_Preview", {24, 56, 650, 510});
    Panel20 = ui::MakeTitleStrip(Panel_Preview, "Panel20", QStringLiteral("Preview and Zoom Selector"), 2);
    PanelBorderPreview = new ui::Panel(Panel_Preview, "PanelBorderPreview");
    PanelBorderPreview->setSingleBorder(true);
    PanelBorderPreview->setGeometry(3, 22, 642, 481);
    PanelBorderPreview->setMouseTracking(true);
    Editor_IMG_Preview =
        new ui::ImageView(PanelBorderPreview, "Editor_IMG_Preview", &e.preview.Editor_IMG_Preview);
    Editor_IMG_Preview->move(65, 50);
    Editor_IMG_Preview->setMouseTracking(true);
    // The callback holds the editor by reference and runs after this method has returned, so the
    // editor must outlive the view.
    Editor_IMG_Preview->setFrameSource([&e] { return PreviewFrames(e); });
}

void PreviewWindow::sync(const Editor& e) const {
    ShowWindow(Panel_Preview, e.windows.Panel_Preview);
    PanelBorderPreview->setColour(
        e.border.previewPanelColoured ? QColor::fromRgb(e.border.BorderPreviewColour) : ui::kBtnFace);
    Editor_IMG_Preview->updateFrames();
    Editor_IMG_Preview->updateDirty();
}

}  // namespace glimmer

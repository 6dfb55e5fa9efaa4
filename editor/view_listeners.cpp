#include "editor/view_listeners.h"

#include "editor/corrector.h"
#include "editor/editor.h"
#include "editor/mouse_tools.h"
#include "editor/preview.h"
#include "editor/refresh.h"

namespace glimmer {

void ShowPictureChangeInViews(Editor& e, const PictureChange& change) {
    if (!change.pictureChanged()) return;
    RefreshStatusSwatches(e);
    // The mixed buffer is the picture now, painting included.
    if (e.windows.Panel_ZoomPreview) RedrawZoomPreview(e);
    if (e.windows.Panel_Corrector) {
        ClampCorrectorCell(e);
        // Painting draws the mixed buffers alone: then the screens are rendered anew.
        RefreshCorrectorImages(e, !BuffersShowPicture(e));
        DrawCorrector(e);
    }
}

}  // namespace glimmer

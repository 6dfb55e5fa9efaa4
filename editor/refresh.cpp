#include "editor/refresh.h"

#include "editor/preview.h"

namespace glimmer {

void RefreshCanvasArea(Editor& e, const Rect& area, const Planes& before) {
    RenderBuffers& b = e.buffers;
    if (b.renderedCharHeight != e.picture.CharHeight || !(b.renderedPlanes == before)) {
        RefreshCanvas(e, true);
        return;
    }
    const Rect a = RenderPictureArea(e.picture, b, area);
    e.canvas.refreshPicturePixels(CanvasSourceOf(e), a);
    PreviewState& p = e.preview;
    if (p.copiedGeneration == e.buffers.generation && !p.frameDrawn) {
        const Rect twice{2 * a.x, 2 * a.y, 2 * a.w, 2 * a.h};
        p.Editor_IMG_Preview.blit(e.buffers.MixedBuffer2x, twice, twice.x, twice.y);
        RedrawShownPreviewFrame(e);
    } else {
        UpdatePreview(e);
    }
}

void RefreshCanvas(Editor& e, bool reRender) {
    if (reRender) RenderPicture(e);
    e.canvas.refresh(CanvasSourceOf(e));
    UpdatePreview(e);
}

void UpdatePreview(Editor& e) {
    PreviewState& p = e.preview;
    // The buffer only changes by a render or by painting, which draws into both. A
    // frame drawn since is wiped by the copy, unless it is to stay.
    if (p.copiedGeneration == e.buffers.generation && (!p.frameDrawn || p.frameShown)) return;
    p.Editor_IMG_Preview.blit(e.buffers.MixedBuffer2x, e.buffers.MixedBuffer2x.bounds(), 0, 0);
    p.copiedGeneration = e.buffers.generation;
    p.frameDrawn = false;
    RedrawShownPreviewFrame(e);
}

void RefreshCorrectorImages(Editor& e, bool reRender) {
    if (reRender) RenderPicture(e);
    e.corrector.IMGCorrector0.stretch(e.buffers.Screen0Buffer, e.buffers.Screen0Buffer.bounds(),
                                      {0, 0, 512, 384});
    e.corrector.IMGCorrector1.stretch(e.buffers.Screen1Buffer, e.buffers.Screen1Buffer.bounds(),
                                      {0, 0, 512, 384});
}

}  // namespace glimmer

/*
 * Brings the render buffers, the canvas and the preview image into line with the picture after a
 * change. ShowPictureChange picks the route, from one pixel up to a full refresh. On the render
 * routes the buffers come first, because the canvas and preview are filled from them. The buffers'
 * generation number tells whether the preview already holds their last full copy.
 */
#include "editor/refresh.h"

#include "editor/painting.h"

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
    // With equal generations the rest of the preview is current, so the changed part is enough:
    // {8, 16, 8, 8} becomes {16, 32, 16, 16} at 2:1.
    if (p.copiedGeneration == e.buffers.generation) {
        const Rect twice{2 * a.x, 2 * a.y, 2 * a.w, 2 * a.h};
        p.Editor_IMG_Preview.blit(e.buffers.MixedBuffer2x, twice, twice.x, twice.y);
    } else {
        UpdatePreview(e);
    }
}

void ShowPictureChange(Editor& e, const PictureChange& c) {
    const Rect& a = c.area;
    const int h = e.picture.CharHeight;
    // Tested before the empty area, since a char height change may come with no area.
    if (c.charHeight || a == Rect{0, 0, kPictureWidth, kPictureHeight}) {
        RefreshCanvas(e, true);
    } else if (a.empty()) {
        return;
    } else if (c.before) {
        RefreshCanvasArea(e, a, *c.before);
    } else if (a.w == 1 && a.h == 1 && !c.attributes) {
        RedrawPixel(e, a.x, a.y);
    } else if (a.w == 8 && a.x % 8 == 0 && a.h == CellRows(a.x / 8, h) && a.y == CellTop(a.x / 8, a.y, h)) {
        RedrawCell(e, a.x / 8, a.y / h, a.y);
    } else {
        // The buffers' own planes always match themselves, so only a differing char height forces
        // a full render here.
        RefreshCanvasArea(e, a, e.buffers.renderedPlanes);
    }
}

void RefreshCanvas(Editor& e, bool reRender) {
    if (reRender) RenderPicture(e);
    e.canvas.refresh(CanvasSourceOf(e));
    UpdatePreview(e);
}

void UpdatePreview(Editor& e) {
    PreviewState& p = e.preview;
    // The buffer only changes by a render or by painting, which draws into both.
    if (p.copiedGeneration == e.buffers.generation) return;
    p.Editor_IMG_Preview.blit(e.buffers.MixedBuffer2x, e.buffers.MixedBuffer2x.bounds(), 0, 0);
    p.copiedGeneration = e.buffers.generation;
}

void RefreshCorrectorImages(Editor& e, bool reRender) {
    if (reRender) RenderPicture(e);
    // The frame comes back with the timer's next tick, round the cell as it is then.
    e.corrector.frame.reset();
    e.corrector.IMGCorrector0.stretch(e.buffers.Screen0Buffer, e.buffers.Screen0Buffer.bounds(),
                                      {0, 0, 512, 384});
    e.corrector.IMGCorrector1.stretch(e.buffers.Screen1Buffer, e.buffers.Screen1Buffer.bounds(),
                                      {0, 0, 512, 384});
}

}  // namespace glimmer

// Turning the planes into display images, and the refresh every command ends with.
#pragma once

#include "model/editor.h"

namespace glimmer {

// Full render of both screens into the four render buffers.
void RenderPicture(const Picture& picture, RenderBuffers& buffers);
inline void RenderPicture(Editor& e) {
    RenderPicture(e.picture, e.buffers);
}

// The refresh entry: re-render if asked, show the 1:1 mixed picture on the canvas
// enlarged by the pixel scale with the grids over it (which wipes any overlay), and
// bring the preview image up to date.
void RefreshCanvas(Editor& e, bool reRender);

// RefreshCanvas with re-render for a command that changed the planes only inside
// `area` (picture pixels): the cells there are rendered again, and the canvas and the
// preview end as a full refresh would leave them.
// `before` is what the planes held before the command: unless the buffers showed
// exactly that, everything is rendered again.
void RefreshCanvasArea(Editor& e, const Rect& area, const Planes& before);

// Copy the 2:1 mixed picture into the preview image.
void UpdatePreview(Editor& e);

// The colour corrector's two large images: each screen alone at 2:1.
void RefreshCorrectorImages(Editor& e, bool reRender);

}  // namespace glimmer

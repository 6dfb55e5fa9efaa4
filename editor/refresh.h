// The refresh every command ends with: the render buffers, the canvas and the preview
// image brought up to date from the editor's picture.
#pragma once

#include "editor/editor.h"
#include "render/renderer.h"

namespace glimmer {

// Whether the render buffers hold the picture as it is now: painting draws the mixed
// buffers alone, and leaves them behind.
inline bool BuffersShowPicture(const Editor& e) {
    const RenderBuffers& b = e.buffers;
    return b.renderedCharHeight == e.picture.CharHeight && b.renderedPlanes == e.picture.planes;
}

inline void RenderPicture(Editor& e) {
    e.buffers.mixModel = e.view.mixModel;
    RenderPicture(e.picture, e.buffers);
}

// The refresh entry: re-render if asked, show the 1:1 mixed picture on the canvas
// enlarged by the pixel scale with the grids over it (every overlay goes), and
// bring the preview image up to date.
void RefreshCanvas(Editor& e, bool reRender);

// RefreshCanvas with re-render for a command that changed the planes only inside
// `area` (picture pixels): the cells there are rendered again, and the canvas and the
// preview end as a full refresh would leave them.
// `before` is what the planes held before the command: unless the buffers showed
// exactly that, everything is rendered again.
void RefreshCanvasArea(Editor& e, const Rect& area, const Planes& before);

// The render buffers, the canvas and the preview brought up to date after a change of
// the document: a pixel or a cell drawn again alone, an area rendered again, or, where
// the cells are read anew or the whole picture changed, a full refresh.
void ShowPictureChange(Editor& e, const PictureChange& change);

// Copy the 2:1 mixed picture into the preview image.
void UpdatePreview(Editor& e);

// The colour corrector's two large images: each screen alone at 2:1.
void RefreshCorrectorImages(Editor& e, bool reRender);

}  // namespace glimmer

#include "editor/editor.h"

#include "editor/flicker.h"
#include "editor/refresh.h"
#include "editor/view_listeners.h"
#include "render/gradient_picture.h"
#include "render/palette_pictures.h"

namespace glimmer {

Editor::Editor() {
    colours.CurrentColorIndex = 0;
    picture.CharHeight = 1;
    view.ZoomLevel = 1;
    view.PixelScale = 4;
    // The pattern lines first, then the render buffers (made with their members).
    lines = MakePatternLines();
    palettes.IMG_SRC_ZXPAL = MakeZxPaletteStrip();
    palettes.IMG_SRC_FULLPAL = MakeFullPalette();
    palettes.IMG_SRC_BORDER = MakeBorderPalette();
    palettes.IMG_PAP0 = palettes.IMG_SRC_ZXPAL;
    palettes.IMG_INK0 = palettes.IMG_SRC_ZXPAL;
    palettes.IMG_PAP1 = palettes.IMG_SRC_ZXPAL;
    palettes.IMG_INK1 = palettes.IMG_SRC_ZXPAL;
    palettes.Img_Palette_full = palettes.IMG_SRC_FULLPAL;
    palettes.Img_Palette_Border = palettes.IMG_SRC_BORDER;
    gradient.Image_PaletteGradient = MakeGradientPalette();
    canvas.refresh(CanvasSourceOf(*this));
    // The empty picture of a start is where undo stops, and counts as saved.
    undoHistory.clear(picture, UndoBorderOf(border));
    // The first to hear of a change: the render buffers, the canvas and the preview.
    listen([this](const PictureChange& change) { ShowPictureChange(*this, change); });
    // Then the views drawn from those: the zoom preview and the corrector.
    listen([this](const PictureChange& change) { ShowPictureChangeInViews(*this, change); });
    // The flicker views follow the planes, whoever changed them.
    listen([this](const PictureChange&) { FollowPictureInFlicker(*this); });
}

CanvasSource CanvasSourceOf(const Editor& e) {
    CanvasSource s;
    s.mixed = &e.buffers.MixedBuffer;
    s.scale = e.view.PixelScale;
    // Below 4 the grids would hide the picture: they stay on, but are drawn only from 4 up.
    const bool gridsShow = e.view.PixelScale >= kMinGridScale;
    s.pixelGrid = e.view.PixelGridOn && gridsShow;
    s.charGrid = e.view.CharGridOn && gridsShow;
    s.charHeight = e.picture.CharHeight;
    s.generation = e.buffers.generation;
    return s;
}

}  // namespace glimmer

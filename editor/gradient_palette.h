// The gradient palette's clicks: a click on a swatch makes the full palette cells that
// give its colour blink, so the user sees which pairs of ZX colours produce it.
#pragma once

#include "editor/editor.h"
#include "render/gradient_picture.h"

namespace glimmer {

constexpr int kBlinkTicks = 20;

// A press at (x, y) on the picture: stop an earlier blink and give its cells their own
// colours back, then collect the cells of the swatch hit and start blinking them.
void GradientPaletteMouseDown(Editor& e, int x, int y);
// One tick of Timer_GradPal: white at even counts, the cells' colour at odd ones.
void GradientBlinkTick(Editor& e);

}  // namespace glimmer

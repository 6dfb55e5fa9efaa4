// The colour logic of the palette windows, toolkit-free: what each pick changes, the
// BRIGHT rule between partners, and the palette pictures with their markers. The
// views only deliver clicks and show what this draws.
#pragma once

#include "model/editor.h"

namespace glimmer {

// Redraw the four ZX palette strips and the full palette from their clean copies with
// the markers of the current colours. The swatches take CharPaletteColour.
void UpdatePaletteDisplays(Editor& e);

}  // namespace glimmer

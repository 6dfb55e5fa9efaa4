/*
 * Redraws the palette pictures from clean copies and marks the current colours on them, so old
 * markers never pile up.
 */
#include "ui/palette_controller.h"

namespace glimmer {

void UpdatePaletteDisplays(Editor& e) {
    PaletteImages& p = e.palettes;
    const ColourState& c = e.colours;
    // The strip named after one field sets the other: IMG_INK0 carries Pap0.
    const struct {
        Image* strip;
        ZxColor colour;
    } strips[] = {{&p.IMG_INK0, c.Pap0}, {&p.IMG_PAP0, c.Ink0}, {&p.IMG_INK1, c.Pap1}, {&p.IMG_PAP1, c.Ink1}};
    for (const auto& s : strips) {
        s.strip->blit(p.IMG_SRC_ZXPAL, p.IMG_SRC_ZXPAL.bounds(), 0, 0);
        DrawCellMarker(*s.strip, s.colour, 0);
    }
    p.Img_Palette_full.blit(p.IMG_SRC_FULLPAL, p.IMG_SRC_FULLPAL.bounds(), 0, 0);
    // Marks each pairing of a screen 0 colour with a screen 1 colour: 1 and 7 with 2 and 4 give
    // (1,2), (1,4), (7,2) and (7,4).
    DrawCellMarker(p.Img_Palette_full, c.Pap0, c.Pap1);
    DrawCellMarker(p.Img_Palette_full, c.Pap0, c.Ink1);
    DrawCellMarker(p.Img_Palette_full, c.Ink0, c.Pap1);
    DrawCellMarker(p.Img_Palette_full, c.Ink0, c.Ink1);
}

}  // namespace glimmer

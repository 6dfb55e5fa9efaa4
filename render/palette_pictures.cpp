/*
 * Paints grids of flat cells from the colour tables: each builder sizes its image in whole cells,
 * has FillCell colour them one by one, and calls takeDirty before it returns the image by value.
 */
#include "render/palette_pictures.h"

#include "model/border_table.h"

namespace glimmer {

namespace {
void FillCell(Image& image, int c, int r, Rgb colour) {
    // Cell indices become pixels here: cell (2, 1) covers x 32 to 47 and y 16 to 31.
    image.fill({kPaletteCell * c, kPaletteCell * r, kPaletteCell, kPaletteCell}, colour);
}
}  // namespace

Image MakeZxPaletteStrip() {
    Image strip(kZxColourCount * kPaletteCell, kPaletteCell);
    for (int c = 0; c < kZxColourCount; ++c) FillCell(strip, c, 0, ZxRgb[static_cast<std::size_t>(c)]);
    strip.takeDirty();
    return strip;
}

Image MakeFullPalette() {
    Image full(kZxColourCount * kPaletteCell, kZxColourCount * kPaletteCell);
    for (int a = 0; a < kZxColourCount; ++a)
        for (int b = 0; b < kZxColourCount; ++b)
            FillCell(full, a, b, MixTable[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]);
    full.takeDirty();
    return full;
}

Image MakeBorderPalette() {
    Image border(kBorderColumns * kPaletteCell, kBorderRows * kPaletteCell);
    for (int c = 0; c < kBorderColumns; ++c)
        for (int r = 0; r < kBorderRows; ++r) FillCell(border, c, r, BorderCellColour(c, r));
    border.takeDirty();
    return border;
}

}  // namespace glimmer

#include "editor/palette_controller.h"

#include <algorithm>

#include "editor/picture_commands.h"
#include "render/palette_pictures.h"

namespace glimmer {

namespace {

// Clicks come from inside a picture, but a colour outside 0..14 must never be stored.
int CellOf(int pixel, int cells) {
    return std::clamp(pixel / kPaletteCell, 0, cells - 1);
}

void SetIndexFromChoices(ColourState& c) {
    c.CurrentColorIndex = c.Screen0Choice * 2 + c.Screen1Choice;
}

}  // namespace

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
    DrawFullPaletteMarkers(e);
}

void DrawFullPaletteMarkers(Editor& e) {
    Image& full = e.palettes.Img_Palette_full;
    const ColourState& c = e.colours;
    DrawCellMarker(full, c.Pap0, c.Pap1);
    DrawCellMarker(full, c.Pap0, c.Ink1);
    DrawCellMarker(full, c.Ink0, c.Pap1);
    DrawCellMarker(full, c.Ink0, c.Ink1);
}

namespace {
// Set one current colour; its partner on the same screen takes its brightness.
void SetColour(ZxColor& colour, ZxColor& partner, ZxColor value) {
    colour = value;
    MatchBrightness(partner, colour);
}
}  // namespace

CharPaletteSelection ShowCharPaletteSelection(const ColourState& c) {
    const int k = std::clamp(c.CurrentColorIndex, 0, 3);
    const bool ink0 = (k & 2) != 0, ink1 = (k & 1) != 0;
    return {k, {!ink0, ink0, !ink1, ink1}};
}

void PickFullPalette(Editor& e, int x, int y) {
    ForgetLastPaintPosition(e);
    ColourState& c = e.colours;
    const auto column = static_cast<ZxColor>(CellOf(x, kZxColourCount));
    const auto row = static_cast<ZxColor>(CellOf(y, kZxColourCount));
    const int k = std::clamp(c.CurrentColorIndex, 0, 3);
    // The entry's two colours: ink or paper of Screen 0 from the column, of Screen 1
    // from the row.
    if (k & 2) {
        SetColour(c.Ink0, c.Pap0, column);
    } else {
        SetColour(c.Pap0, c.Ink0, column);
    }
    if (k & 1) {
        SetColour(c.Ink1, c.Pap1, row);
    } else {
        SetColour(c.Pap1, c.Ink1, row);
    }
    UpdatePaletteDisplays(e);
}

void PickStrip(Editor& e, PaletteStrip strip, int x) {
    ForgetLastPaintPosition(e);
    ColourState& c = e.colours;
    const auto colour = static_cast<ZxColor>(CellOf(x, kZxColourCount));
    switch (strip) {
        case PaletteStrip::Pap0:
            SetColour(c.Pap0, c.Ink0, colour);
            break;
        case PaletteStrip::Ink0:
            SetColour(c.Ink0, c.Pap0, colour);
            break;
        case PaletteStrip::Pap1:
            SetColour(c.Pap1, c.Ink1, colour);
            break;
        case PaletteStrip::Ink1:
            SetColour(c.Ink1, c.Pap1, colour);
            break;
    }
    UpdatePaletteDisplays(e);
}

void SelectCharPaletteEntry(Editor& e, int k) {
    ColourState& c = e.colours;
    c.CurrentColorIndex = std::clamp(k, 0, 3);
    c.Screen0Choice = static_cast<std::uint8_t>(c.CurrentColorIndex / 2);
    c.Screen1Choice = static_cast<std::uint8_t>(c.CurrentColorIndex % 2);
    ForgetLastPaintPosition(e);
}

// A row button changes which colour paints, so the next click must paint even on the
// pixel painted last.
void ChooseScreen0(Editor& e, int choice) {
    e.colours.Screen0Choice = static_cast<std::uint8_t>(choice != 0);
    SetIndexFromChoices(e.colours);
    ForgetLastPaintPosition(e);
}

void ChooseScreen1(Editor& e, int choice) {
    e.colours.Screen1Choice = static_cast<std::uint8_t>(choice != 0);
    SetIndexFromChoices(e.colours);
    ForgetLastPaintPosition(e);
}

void PickBorder(Editor& e, int x, int y) {
    TakeUndoSnapshot(e);
    const UndoBorder before = UndoBorderOf(e.border);
    SelectBorder(e, CellOf(x, kBorderColumns), CellOf(y, kBorderRows));
    if (UndoBorderOf(e.border) != before) e.tell(BorderChanged());
    CloseUndoStep(e);
}

void SelectBorder(Editor& e, int column, int row) {
    column = std::clamp(column, 0, kBorderColumns - 1);
    row = std::clamp(row, 0, kBorderRows - 1);
    PaletteImages& p = e.palettes;
    // The cell's own colour, not the visible picture's, which may carry the marker there.
    SelectBorderCell(e.border, column, row);
    p.Img_Palette_Border.blit(p.IMG_SRC_BORDER, p.IMG_SRC_BORDER.bounds(), 0, 0);
    DrawCellMarker(p.Img_Palette_Border, column, row);
}

}  // namespace glimmer

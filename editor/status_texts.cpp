/*
 * Keeps the picture pixel under the pointer in the editor's status and words the status bar's
 * texts on request. NotePointer and ForgetPointer write that state; PointerStatusText combines it
 * with the picture as it is at the call, so an edit shows up without a new pointer event. The
 * selection text and the palette hint do not depend on the pointer.
 */
#include "editor/status_texts.h"

#include <cstdio>

#include "editor/painting.h"
#include "model/colour_names.h"
#include "model/mix_model.h"

namespace glimmer {

namespace {

// Named as the char palette's swatches are: entry 2 * (Screen-0 bit) + (Screen-1 bit).
constexpr const char* kMixLabels[4] = {"PAP0+PAP1", "PAP0+INK1", "INK0+PAP1", "INK0+INK1"};

}  // namespace

void NotePointer(Editor& e, int x, int y) {
    StatusState& s = e.status;
    s.pointerOnPicture = OnCanvas(e, x, y);
    // Off the picture the old pixel stays stored, so pointerOnPicture must be tested before
    // pointerPixel is used.
    if (s.pointerOnPicture) s.pointerPixel = {x / e.view.PixelScale, y / e.view.PixelScale};
}

void ForgetPointer(Editor& e) {
    e.status.pointerOnPicture = false;
}

std::string RgbText(Rgb colour) {
    // Room for the hash sign, six hex digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(RedOf(colour)),
                  static_cast<unsigned>(GreenOf(colour)), static_cast<unsigned>(BlueOf(colour)));
    return text;
}

std::string PointerStatusText(const Editor& e) {
    const StatusState& s = e.status;
    if (!s.pointerOnPicture) return {};
    const int x = s.pointerPixel.x, y = s.pointerPixel.y;
    const int c = x / 8, h = e.picture.CharHeight;
    // Attributes are read at the cell's top line, pixel bits at line y itself.
    const int top = CellTop(c, y, h);
    const Screen& s0 = e.picture.screen(0);
    const Screen& s1 = e.picture.screen(1);
    const std::uint8_t mask = BitMask[static_cast<std::size_t>(x % 8)];
    const bool ink0 = (s0.pixel(c, y) & mask) != 0, ink1 = (s1.pixel(c, y) & mask) != 0;
    const unsigned a = ink0 ? s0.ink(c, top) : s0.paper(c, top);
    const unsigned b = ink1 ? s1.ink(c, top) : s1.paper(c, top);
    // With ink0 set and ink1 clear, the label index is 2 * 1 + 0 = 2, INK0+PAP1.
    return "Pixel " + std::to_string(x) + ", " + std::to_string(y) + " \u00B7 Cell " + std::to_string(c) +
           ", " + std::to_string(top / CellRows(c, h)) + " \u00B7 " + kMixLabels[2 * int{ink0} + int{ink1}] +
           ": " + MixName(a, b) + " (" + RgbText(MixedColour(e.view.mixModel, a, b)) + ")";
}

std::string SelectionStatusText(const Editor& e) {
    const SelectionState& s = e.selection;
    if (!s.Active) return {};
    const bool one = s.Width == 1 && s.Height == 1;
    return "Selection " + std::to_string(s.Width) + " x " + std::to_string(s.Height) +
           (one ? " cell" : " cells");
}

std::string PaletteCellHint(int column, int row) {
    const auto a = static_cast<unsigned>(column), b = static_cast<unsigned>(row);
    // Reads MixTable directly, so the hint does not follow the view's mix model as the pointer
    // text does.
    return "Screen 0 " + ZxColourName(a) + " + Screen 1 " + ZxColourName(b) + " = " +
           RgbText(MixTable.At(a, b));
}

}  // namespace glimmer

#include "edit/painting.h"

namespace glimmer {

void PaintCellPairs(Picture& picture, int column, int cellTop, const ColourState& c) {
    picture.screen(0).setPair(column, cellTop, c.Pap0, c.Ink0);
    picture.screen(1).setPair(column, cellTop, c.Pap1, c.Ink1);
}

void PaintPixelBits(Picture& picture, int column, int bit, int line, int entry) {
    const bool b0 = (entry & 2) != 0;
    const bool b1 = (entry & 1) != 0;
    const auto mask = static_cast<std::uint8_t>(0x80 >> bit);
    std::uint8_t& byte0 = picture.screen(0).pixel(column, line);
    std::uint8_t& byte1 = picture.screen(1).pixel(column, line);
    byte0 = static_cast<std::uint8_t>(b0 ? byte0 | mask : byte0 & ~mask);
    byte1 = static_cast<std::uint8_t>(b1 ? byte1 | mask : byte1 & ~mask);
}

void FillCellLines(Picture& picture, int column, int line, int entry) {
    const bool b0 = (entry & 2) != 0;
    const bool b1 = (entry & 1) != 0;
    const int h = picture.CharHeight;
    const int first = (line / h) * h;
    for (int y = first; y < first + h; ++y) {
        picture.screen(0).pixel(column, y) = b0 ? 0xFF : 0x00;
        picture.screen(1).pixel(column, y) = b1 ? 0xFF : 0x00;
    }
}

}  // namespace glimmer

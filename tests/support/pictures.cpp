/*
 * Writes known colours and bits straight into the model's screens, and formats colours as text for
 * comparison.
 */
#include "tests/support/pictures.h"

#include <cstdio>

namespace glimmer::test {

void SetPair(Picture& p, int screen, int c, int y, ZxColor paper, ZxColor ink) {
    p.screen(screen).setPair(c, y, paper, ink);
}

void SetPixelBits(Picture& p, int x, int y, int b0, int b1) {
    const int c = x / 8;
    // For x = 9 this is entry 1 of column 1; the other seven bits of the byte are kept.
    const std::uint8_t mask = BitMask[static_cast<std::size_t>(x % 8)];
    for (int s = 0; s < 2; ++s) {
        std::uint8_t& byte = p.screen(s).pixel(c, y);
        const int bit = s == 0 ? b0 : b1;
        byte = static_cast<std::uint8_t>(bit ? (byte | mask) : (byte & ~mask));
    }
}

Picture PatternedPicture(int charHeight) {
    Picture p;
    p.CharHeight = static_cast<std::uint8_t>(charHeight);
    for (int s = 0; s < 2; ++s) {
        Screen& scr = p.screen(s);
        // Seven is odd, so 256 bytes in a row all differ; byte 0 is 3 on Screen 0 and 16 on Screen
        // 1.
        for (int i = 0; i < kPixelPlaneSize; ++i)
            scr.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 7 + s * 13 + 3) & 0xFF);
        // The remainder keeps each value a valid colour index.
        for (int i = 0; i < kAttrPlaneSize; ++i)
            scr.attrs[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>((i * 5 + s * 3) % kZxColourCount);
    }
    return p;
}

std::string Hex(Rgb c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", c & 0xFFFFFFu);
    return buf;
}

}  // namespace glimmer::test

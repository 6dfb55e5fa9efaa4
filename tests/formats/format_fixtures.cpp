/*
 * Fills pictures and raw screen blocks from formulas in column, line and screen, so that misplaced
 * data tends to show up as a wrong value. EncodablePicture supplies input for writers, and
 * AsWritten reduces a picture to one pair per cell. ExpectScreenFromBlock compares a decoded
 * screen with raw bytes such as ScreenBlock's.
 */
#include "tests/formats/format_fixtures.h"

#include "formats/zx_screen.h"
#include "tests/support/pictures.h"

namespace glimmer::test {

Picture EncodablePicture(int h) {
    Picture p = PatternedPicture(h);
    for (int s = 0; s < 2; ++s) {
        for (int c = 0; c < 32; ++c) {
            for (int y = 0; y < 192; ++y) {
                const int code = (c + 3 * y + s) % 8;
                const int bright = (c / 4 + y / 8 + s) % 2;
                const auto colour = [&](int n) { return ZxColor(n == 0 ? 0 : 2 * n - 1 + bright); };
                p.screen(s).setPair(c, y, colour(code), colour((code + 5) % 8));
            }
        }
    }
    return p;
}

Planes AsWritten(const Picture& p) {
    Planes out = p.planes;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 192; ++y) {
                const int top = CellTop(c, y, p.CharHeight);
                out.screen[s].setPair(c, y, p.screen(s).paper(c, top), p.screen(s).ink(c, top));
            }
    return out;
}

Bytes ScreenBlock(int salt) {
    Bytes b(kZxScreenBlockSize);
    for (int k = 0; k < kZxPixelBytes; ++k)
        b[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k * 3 + salt);
    // The mask keeps the flash bit clear: salt 9 and k 120 give 129, stored as 1.
    for (int k = 0; k < kZxAttrBytes; ++k)
        b[static_cast<std::size_t>(kZxPixelBytes + k)] = static_cast<std::uint8_t>((k + salt) & 0x7F);
    return b;
}

void ExpectScreenFromBlock(const Screen& s, const Bytes& block, std::size_t at) {
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(s.pixel(x, y), block[at + static_cast<std::size_t>(ZxLineOffset(y) + x)])
                << x << "," << y;
    for (int r = 0; r < 24; ++r) {
        for (int c = 0; c < 32; ++c) {
            const AttrPair a =
                DecodeAttrByte(block[at + static_cast<std::size_t>(kZxPixelBytes + 32 * r + c)]);
            for (int y = 8 * r; y < 8 * r + 8; ++y) {
                ASSERT_EQ(s.paper(c, y), a.paper);
                ASSERT_EQ(s.ink(c, y), a.ink);
            }
        }
    }
}

}  // namespace glimmer::test

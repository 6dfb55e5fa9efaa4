#include "tests/zxprog/zx_test_picture.h"

namespace glimmer::test {

namespace {

// A colour that changes with every cell line and column, on both screens.
ZxColor ColourOf(int screen, int c, int line, int salt) {
    const int code = (line * 3 + c * 5 + screen * 2 + salt) % 8;
    const bool bright = ((line / 2 + c + screen) % 3) == 0;
    const ZxColor normal = NormalOfCode(code);
    return bright ? BrightOf[normal] : normal;
}

}  // namespace

Picture ZxTestPicture(int charHeight) {
    Picture p;
    p.CharHeight = static_cast<std::uint8_t>(charHeight);
    for (int k = 0; k < 2; ++k) {
        Screen& s = p.screen(k);
        for (int c = 0; c < kByteColumns; ++c)
            for (int y = 0; y < kPictureHeight; ++y) {
                s.pixel(c, y) = k == 0 ? ((c + y) % 2 ? 0xF0 : 0x0F) : ((c + y) % 3 ? 0xCC : 0x33);
                const int top = charHeight == 8 || IsOuterColumn(c) ? 8 * (y / 8) : CellTop(c, y, charHeight);
                ZxColor paper = ColourOf(k, c, top, 0);
                ZxColor ink = ColourOf(k, c, top, 3);
                MatchBrightness(ink, paper);
                s.setPair(c, y, paper, ink);
            }
    }
    return p;
}

}  // namespace glimmer::test

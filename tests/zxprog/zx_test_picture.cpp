#include "tests/zxprog/zx_test_picture.h"

#include <array>
#include <random>

namespace glimmer::test {

namespace {

// Colours drawn at random (from a fixed seed) for each char row of each byte column and
// screen (ink never paper), then moved on by 3 codes for every line down the row: a
// cell 1, 2 or 4 lines below another in the same char row never has its colours.
struct RowColours {
    std::array<std::array<std::array<std::uint8_t, kPictureHeight / 8>, kByteColumns>, 2> paper{}, ink{},
        bright{};
    RowColours() {
        std::mt19937 random(20261226);
        for (int k = 0; k < 2; ++k)
            for (int c = 0; c < kByteColumns; ++c)
                for (int r = 0; r < kPictureHeight / 8; ++r) {
                    paper[k][c][r] = static_cast<std::uint8_t>(random() % 8);
                    ink[k][c][r] = static_cast<std::uint8_t>((paper[k][c][r] + 1 + random() % 7) % 8);
                    bright[k][c][r] = static_cast<std::uint8_t>(random() % 2);
                }
    }
};

ZxColor ColourOf(std::uint8_t base, int line, bool bright) {
    const ZxColor normal = NormalOfCode((base + 3 * line) % 8);
    return bright ? BrightOf[normal] : normal;
}

}  // namespace

Picture ZxTestPicture(int charHeight) {
    static const RowColours colours;
    Picture p;
    p.CharHeight = static_cast<std::uint8_t>(charHeight);
    for (int k = 0; k < 2; ++k) {
        Screen& s = p.screen(k);
        for (int c = 0; c < kByteColumns; ++c)
            for (int y = 0; y < kPictureHeight; ++y) {
                s.pixel(c, y) = k == 0 ? ((c + y) % 2 ? 0xF0 : 0x0F) : ((c + y) % 3 ? 0xCC : 0x33);
                const int top = CellTop(c, y, charHeight);
                const int r = y / 8;
                const bool bright = colours.bright[k][c][r] ^ ((top / 2) % 2);
                ZxColor paper = ColourOf(colours.paper[k][c][r], top, bright);
                ZxColor ink = ColourOf(colours.ink[k][c][r], top, bright);
                MatchBrightness(ink, paper);
                s.setPair(c, y, paper, ink);
            }
    }
    return p;
}

}  // namespace glimmer::test

/*
 * Builds six lines, each one pixel thick, and returns them together by value. PaintAnts lays the
 * dashes over the white of a new image, while the dotted lines are set pixel by pixel, a white and
 * a black one in the same loop.
 */
#include "render/pattern_lines.h"

namespace glimmer {

namespace {

constexpr int kAntPeriod = 16;

// Each period k: 16k .. 16k+6 white, 16k+8 .. 16k+14 black; 7 and 15 keep the white
// of a new image.
void PaintAnts(Image& line, bool horizontal, int periods) {
    // Where periods meet, pixel 15 joins the next period's 0 to 7: nine white pixels, then seven
    // black.
    for (int k = 0; k < periods; ++k) {
        const int a = kAntPeriod * k;
        if (horizontal) {
            line.fill({a, 0, 7, 1}, kWhite);
            line.fill({a + 8, 0, 7, 1}, kBlack);
        } else {
            line.fill({0, a, 1, 7}, kWhite);
            line.fill({0, a + 8, 1, 7}, kBlack);
        }
    }
}

}  // namespace

PatternLines MakePatternLines() {
    PatternLines p;
    p.AntLineH = Image(4112, 1);
    // 257 periods of 16 fill exactly 4112 pixels, so this count and the image's length must change
    // together.
    PaintAnts(p.AntLineH, true, 257);
    p.AntLineV = Image(1, 3088);
    PaintAnts(p.AntLineV, false, 193);

    p.DotLineWhiteH = Image(4096, 1);
    p.DotLineBlackH = Image(4096, 1);
    p.DotLineWhiteV = Image(1, 3072);
    p.DotLineBlackV = Image(1, 3072);
    for (int i = 0; i < 2048; ++i) {  // the grey pixel of each pair first
        p.DotLineWhiteH.setPixel(2 * i, 0, kGrey);
        p.DotLineWhiteH.setPixel(2 * i + 1, 0, kWhite);
        p.DotLineBlackH.setPixel(2 * i, 0, kGrey);
        p.DotLineBlackH.setPixel(2 * i + 1, 0, kBlack);
    }
    // 1536 pairs fill the 3072 rows.
    for (int i = 0; i < 1536; ++i) {
        p.DotLineWhiteV.setPixel(0, 2 * i, kGrey);
        p.DotLineWhiteV.setPixel(0, 2 * i + 1, kWhite);
        p.DotLineBlackV.setPixel(0, 2 * i, kGrey);
        p.DotLineBlackV.setPixel(0, 2 * i + 1, kBlack);
    }
    for (Image* i :
         {&p.AntLineH, &p.AntLineV, &p.DotLineWhiteH, &p.DotLineBlackH, &p.DotLineWhiteV, &p.DotLineBlackV})
        i->takeDirty();
    return p;
}

}  // namespace glimmer

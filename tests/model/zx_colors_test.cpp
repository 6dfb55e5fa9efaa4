/*
 * Pins the colour tables and the rules built on them. MixTable gives the colour seen when two
 * screens' colours blend, the per-colour tables give RGB, brightness partners and attribute bits,
 * and the later tests check how MatchBrightness, AttrByte and CharPaletteColour behave for chosen
 * colours. Expected values are written out as literals, except where an entry is compared with
 * MixTable itself.
 */
#include "model/zx_colors.h"

#include <gtest/gtest.h>

#include "model/colour_state.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

using test::Hex;

struct MixCase {
    int a, b;
    Rgb expected;
};

TEST(MixTable, KnownMixes) {
    const MixCase cases[] = {
        {0, 0, MakeRgb(0, 0, 0)},          {14, 14, MakeRgb(0xFE, 0xFE, 0xFE)}, {0, 14, MakeRgb(0x9D, 0x9D, 0x9D)},
        {13, 14, MakeRgb(0xE6, 0xE6, 0xE6)}, {2, 3, MakeRgb(0x73, 0x00, 0x9D)},   {1, 13, MakeRgb(0x73, 0x73, 0xCA)},
        {2, 13, MakeRgb(0x73, 0x73, 0xE6)}, {14, 1, MakeRgb(0x9D, 0x9D, 0xE6)},  {13, 13, MakeRgb(0xCA, 0xCA, 0xCA)},
        {0, 13, MakeRgb(0x73, 0x73, 0x73)},
    };
    for (const MixCase& c : cases)
        EXPECT_EQ(Hex(MixTable[c.a][c.b]), Hex(c.expected)) << "MixTable[" << c.a << "][" << c.b << "]";
}

TEST(MixTable, SymmetricAndRowFifteenInvalid) {
    for (int a = 0; a < 16; ++a) {
        // Symmetry means it does not matter which screen holds which colour of a pair.
        for (int b = 0; b < 16; ++b) EXPECT_EQ(MixTable[a][b], MixTable[b][a]);
        EXPECT_EQ(MixTable[a][15], kInvalidColour);
        EXPECT_EQ(MixTable[15][a], kInvalidColour);
    }
    // Past the table: still the invalid colour, never a read outside it.
    EXPECT_EQ(MixTable.At(200, 3), kInvalidColour);
}

TEST(MixTable, ChannelRule) {
    const int levels[] = {0, 0xCA, 0xFE};
    // Rows and columns follow levels. A mix applies this per channel: colours 2 and 3 have blue
    // 0xFE with 0, giving 0x9D, and red 0 with 0xCA, giving 0x73.
    const int shown[3][3] = {{0x00, 0x73, 0x9D}, {0x73, 0xCA, 0xE6}, {0x9D, 0xE6, 0xFE}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(MixChannel(levels[i], levels[j]), shown[i][j]);
}

TEST(ZxColours, Tables) {
    struct Row {
        int c;
        Rgb rgb;
        int plain, bright, paper, ink;
    };
    const Row rows[] = {
        {0, MakeRgb(0, 0, 0), 0, 0, 0x00, 0x00},          {1, MakeRgb(0, 0, 0xCA), 1, 2, 0x08, 0x01},
        {2, MakeRgb(0, 0, 0xFE), 1, 2, 0x48, 0x41},       {3, MakeRgb(0xCA, 0, 0), 3, 4, 0x10, 0x02},
        {6, MakeRgb(0xFE, 0, 0xFE), 5, 6, 0x58, 0x43},    {7, MakeRgb(0, 0xCA, 0), 7, 8, 0x20, 0x04},
        {10, MakeRgb(0, 0xFE, 0xFE), 9, 10, 0x68, 0x45},  {11, MakeRgb(0xCA, 0xCA, 0), 11, 12, 0x30, 0x06},
        {13, MakeRgb(0xCA, 0xCA, 0xCA), 13, 14, 0x38, 0x07}, {14, MakeRgb(0xFE, 0xFE, 0xFE), 13, 14, 0x78, 0x47},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.c);
        EXPECT_EQ(Hex(ZxRgb[r.c]), Hex(r.rgb));
        EXPECT_EQ(PlainOf[r.c], r.plain);
        EXPECT_EQ(BrightOf[r.c], r.bright);
        // Paper bits are the ink's low three bits moved up by three, with 0x40 kept in place:
        // colour 6 has ink 0x43 and paper 0x58.
        EXPECT_EQ(PaperBits[r.c], r.paper);
        EXPECT_EQ(InkBits[r.c], r.ink);
    }
    // Bit masks run from the high bit down, so index 0 is the byte's top bit.
    EXPECT_EQ(BitMask[0], 128);
    EXPECT_EQ(BitMask[7], 1);
}

TEST(BrightRule, PartnerTakesTheSourcesBrightness) {
    struct Case {
        ZxColor target, source, expected;
    };
    const Case cases[] = {
        {1, 4, 2},    // Ink0 set to bright red: Pap0 blue becomes bright blue
        {2, 3, 1},    // a normal source makes the partner normal
        {1, 0, 1},    // black source binds nothing
        {0, 12, 0},   // black partner stays black
        {13, 14, 14}, {14, 14, 14}, {6, 7, 5},
    };
    for (const Case& c : cases) {
        // MatchBrightness changes its first argument in place, so it works on a copy and the const
        // case stays available for the message.
        ZxColor t = c.target;
        MatchBrightness(t, c.source);
        EXPECT_EQ(t, c.expected) << int(c.target) << " after " << int(c.source);
    }
}

TEST(AttrByte, Encoding) {
    EXPECT_EQ(AttrByte(14, 0), 0x78);
    EXPECT_EQ(AttrByte(0, 2), 0x41);
    // Paper 0x38 joined with bright red ink 0x42 gives 0x7A, so one bright colour is enough to set
    // 0x40 for both.
    EXPECT_EQ(AttrByte(13, 4), 0x7A);  // mixed brightness: BRIGHT set
    EXPECT_EQ(AttrByte(0, 0), 0x00);
    EXPECT_EQ(AttrByte(13, 0), 0x38);
}

TEST(CharPalette, EntriesMixTheirScreensColours) {
    ColourState s;
    // Four different colours, so that picking the wrong screen or swapping paper and ink changes
    // the result.
    s.Pap0 = 1;
    s.Ink0 = 2;
    s.Pap1 = 13;
    s.Ink1 = 14;
    // Bit 1 of the index picks ink on screen 0 and bit 0 picks ink on screen 1: index 2 mixes Ink0
    // (2) with Pap1 (13).
    EXPECT_EQ(Hex(CharPaletteColour(s, 2)), Hex(MakeRgb(0x73, 0x73, 0xE6)));
    EXPECT_EQ(CharPaletteColour(s, 0), MixTable[1][13]);
    EXPECT_EQ(CharPaletteColour(s, 1), MixTable[1][14]);
    EXPECT_EQ(CharPaletteColour(s, 3), MixTable[2][14]);
}

}  // namespace
}  // namespace glimmer

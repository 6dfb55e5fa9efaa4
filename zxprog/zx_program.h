// A picture as a program for a ZX Spectrum 128: the viewer, both screens and the
// per-line attribute tables laid out in the machine's memory, ready to be written as
// a snapshot or a tape.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/border_table.h"
#include "model/picture.h"
#include "model/zx_screen_order.h"

namespace glimmer {

// Pentagon 128: 224 T-states a line, no contention. Spectrum 128: the original
// 128K/+2, 228 T-states a line, banks 1, 3, 5 and 7 contended.
enum class ZxMachine { Pentagon, Spectrum128 };

constexpr int kZxBankSize = 16384;
constexpr int kZxBankCount = 8;
using ZxBank = std::array<std::uint8_t, kZxBankSize>;

// One screen as the Spectrum holds it: 6144 pixel bytes, then 24 rows of 32 attributes.
constexpr int kScreenPixelBytes = 6144;
constexpr int kScreenBytes = 6912;

// The viewer's fixed places (they match zxview/viewer/viewer.asm).
constexpr std::uint16_t kViewerStart = 0x8000;  // bank 2
constexpr std::uint16_t kViewerMulticolourFlag = 0x8003;
constexpr std::uint16_t kViewerBorder0 = 0x8009;
constexpr std::uint16_t kViewerBorder1 = 0x800D;
constexpr std::uint16_t kViewerStack = 0xBE00;
constexpr std::size_t kViewerMaxSize = 4096;
constexpr std::uint16_t kLineTableStart = 0x6000;  // bank 5
// The line engine's table: for each pixel line the bytes of byte columns 8 to 23.
constexpr int kLineTableColumns = 16;
constexpr int kFirstLineTableColumn = 8;
constexpr int kLineTableSize = kPictureHeight * kLineTableColumns;  // one screen's table
// The pair engine's table: for each pair of pixel lines all 32 bytes of its first
// line, in the order the viewer takes them (the AF pops, then its immediates).
constexpr std::array<std::uint8_t, kByteColumns> kPairTableColumns = {
    8,  9,  0,  1,  14, 15, 16, 17, 18, 19, 2,  3,  4,  5,  6,  7,
    10, 11, 12, 13, 22, 23, 20, 21, 28, 29, 26, 27, 24, 25, 30, 31};
static_assert(kPictureHeight / 2 * kByteColumns == kLineTableSize);
// The four-line engine's table: for each 8-line char row the 32 bytes of its lower
// cell in the order the viewer takes them (the AF pops, then its immediates); then
// for each char row the 32 bytes of its upper cell, which the viewer puts back once
// the beam has left the screen, in pairs from the row's end (30, 31, 28, 29, ...).
constexpr std::array<std::uint8_t, kByteColumns> kFourLineTableColumns = {
    28, 29, 6, 7, 16, 17, 14, 15, 12, 13, 4,  5,  2,  3,  0,  1,
    10, 11, 8, 9, 22, 23, 20, 21, 18, 19, 26, 27, 24, 25, 30, 31};
// The two-line engine's table: for each 8-line char row the 32 bytes of its second,
// third and fourth cell (lines 2, 4 and 6), each in the order the viewer takes them
// (the AF pops, then its immediates); then the top cells, as in the four-line table.
constexpr std::array<std::uint8_t, kByteColumns> kTwoLineTableColumns = {
    14, 15, 16, 17, 22, 23, 20, 21, 18, 19, 0,  1,  8,  9,  6,  7,
    10, 11, 4,  5,  2,  3,  26, 27, 24, 25, 12, 13, 30, 31, 28, 29};
constexpr std::uint8_t kPagingAtStart = 0x10;  // 48K ROM, bank 0 at 0xC000, screen in bank 5

// How the viewer rewrites attributes while the beam draws (the value it finds at
// kViewerMulticolourFlag). Lines: byte columns 8 to 23 on every pixel line; pairs: all
// 32 byte columns every two pixel lines, which only the Pentagon's timing allows;
// four lines: all 32 byte columns in the middle of each 8-line char row, the Spectrum
// 128's engine for char height 4; two lines: all 32 byte columns at each of the three
// cell changes of a char row, the Spectrum 128's engine for char height 2.
enum class ZxViewerEngine : std::uint8_t { None = 0, Lines = 1, Pairs = 2, FourLines = 3, TwoLines = 4 };

constexpr ZxViewerEngine ViewerEngineFor(int charHeight, ZxMachine machine) {
    if (charHeight == 8) return ZxViewerEngine::None;
    if (charHeight == 1) return ZxViewerEngine::Lines;
    if (machine == ZxMachine::Spectrum128)
        return charHeight == 4 ? ZxViewerEngine::FourLines : ZxViewerEngine::TwoLines;
    return ZxViewerEngine::Pairs;
}

struct ZxProgram {
    ZxMachine machine = ZxMachine::Pentagon;
    std::array<ZxBank, kZxBankCount> banks{};
    std::size_t viewerSize = 0;
    ZxViewerEngine engine = ZxViewerEngine::None;
    BorderCodes border{};

    bool multicolour() const { return engine != ZxViewerEngine::None; }  // the tables are in use
};

// The line whose pair the viewer shows at byte column c, pixel line y: the cell's
// top line, which is the top line of the 8-line char row for char height 8 and for
// the outer columns of 8x1 pictures (which keep 8x8 cells): the line engine leaves
// the outer columns as screen memory holds them.
constexpr int ShownLine(int c, int y, int charHeight, ZxMachine machine) {
    if (ViewerEngineFor(charHeight, machine) == ZxViewerEngine::Lines && IsOuterColumn(c)) return 8 * (y / 8);
    return CellTop(c, y, charHeight);
}

// The attribute byte the viewer shows at byte column c, pixel line y of a screen.
std::uint8_t ShownAttrByte(const Picture& picture, int screen, int c, int y, ZxMachine machine);

// False when the viewer cannot show every cell as the picture holds it. Both
// machines' engines show every cell of every char height; this says so for any
// engine that would not.
bool ViewerShowsWholePicture(const Picture& picture, ZxMachine machine);

// Screen k as the Spectrum holds it, with the attributes of each 8-line char row's top
// line (a ".scr" file).
std::vector<std::uint8_t> ZxScreenBytes(const Picture& picture, int screen);

// Throws Error for a char height other than 1, 2, 4 or 8.
ZxProgram BuildZxProgram(const Picture& picture, BorderCodes border, ZxMachine machine);
// The same around other viewer bytes (for measuring a changed viewer against an emulator).
ZxProgram BuildZxProgram(const Picture& picture, BorderCodes border, ZxMachine machine,
                         std::span<const std::uint8_t> viewer);

}  // namespace glimmer

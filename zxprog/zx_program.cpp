/*
 * Lays a picture out in the Spectrum's memory banks: Screen 0 in bank 5, Screen 1 in bank 7, the
 * viewer in bank 2. Where attributes change within a char row, tables for both screens follow
 * Screen 0 in bank 5. ViewerEngineFor decides which engine runs, and the order of the table bytes
 * must be the order in which that engine takes them. ShownAttrByte supplies these bytes and also
 * serves the check that the viewer shows the picture unchanged.
 */
#include "zxprog/zx_program.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/error.h"
#include "zxview/viewer_bytes.h"

namespace glimmer {

namespace {

constexpr int kBank2 = 2;
constexpr int kBank5 = 5;
constexpr int kBank7 = 7;

// Fills only the first 6912 bytes; the rest of the bank keeps its contents.
void StoreScreen(const std::vector<std::uint8_t>& screen, ZxBank& bank) {
    std::copy(screen.begin(), screen.end(), bank.begin());
}

}  // namespace

std::uint8_t ShownAttrByte(const Picture& picture, int screen, int c, int y, ZxMachine machine) {
    const Screen& s = picture.screen(screen);
    const int line = ShownLine(c, y, picture.CharHeight, machine);
    return AttrByte(s.paper(c, line), s.ink(c, line));
}

bool ViewerShowsWholePicture(const Picture& picture, ZxMachine machine) {
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < kByteColumns; ++c)
            for (int y = 0; y < kPictureHeight; ++y) {
                const int top = CellTop(c, y, picture.CharHeight);
                // Compares the colours, not the line numbers, so another line with equal
                // attributes still counts as shown correctly.
                if (ShownAttrByte(picture, k, c, y, machine) !=
                    AttrByte(picture.screen(k).paper(c, top), picture.screen(k).ink(c, top)))
                    return false;
            }
    return true;
}

std::vector<std::uint8_t> ZxScreenBytes(const Picture& picture, int screen) {
    std::vector<std::uint8_t> bytes(kScreenBytes);
    const Screen& s = picture.screen(screen);
    // ZxLineOffset gives the start of each pixel line in the Spectrum's own line order, which does
    // not run straight down the screen.
    for (int y = 0; y < kPictureHeight; ++y)
        for (int c = 0; c < kByteColumns; ++c)
            bytes[static_cast<std::size_t>(ZxLineOffset(y) + c)] = s.pixel(c, y);
    for (int r = 0; r < kPictureHeight / 8; ++r)
        for (int c = 0; c < kByteColumns; ++c)
            bytes[static_cast<std::size_t>(kScreenPixelBytes + 32 * r + c)] =
                AttrByte(s.paper(c, 8 * r), s.ink(c, 8 * r));
    return bytes;
}

ZxProgram BuildZxProgram(const Picture& picture, BorderCodes border, ZxMachine machine) {
    return BuildZxProgram(picture, border, machine, ViewerBytes(machine == ZxMachine::Spectrum128));
}

ZxProgram BuildZxProgram(const Picture& picture, BorderCodes border, ZxMachine machine,
                         std::span<const std::uint8_t> viewer) {
    // Screen 1's line code (about 9.4 KB) goes after the viewer, below its stack.
    if (viewer.empty() || viewer.size() > kViewerMaxSize) throw Error("the viewer does not fit in its bank");
    // Has to come before ViewerEngineFor, which gives an engine for any number, even an invalid
    // height.
    if (!IsValidCharHeight(picture.CharHeight))
        throw Error("char height " + std::to_string(picture.CharHeight) +
                    " cannot be shown on a ZX Spectrum");
    ZxProgram program;
    program.machine = machine;
    program.border = border;
    program.engine = ViewerEngineFor(picture.CharHeight, machine);

    StoreScreen(ZxScreenBytes(picture, 0), program.banks[kBank5]);
    StoreScreen(ZxScreenBytes(picture, 1), program.banks[kBank7]);

    ZxBank& bank2 = program.banks[kBank2];
    // The viewer is copied first, since the settings below overwrite bytes inside it: 0x8009 -
    // 0x8000 puts the first border colour at offset 9.
    std::copy(viewer.begin(), viewer.end(), bank2.begin());
    program.viewerSize = viewer.size();
    bank2[kViewerMulticolourFlag - kViewerStart] = static_cast<std::uint8_t>(program.engine);
    bank2[kViewerBorder0 - kViewerStart] = static_cast<std::uint8_t>(border.first & 7);
    bank2[kViewerBorder1 - kViewerStart] = static_cast<std::uint8_t>(border.second & 7);

    if (program.multicolour()) {
        // Bank 5 sits at 0x4000: the tables follow the screen there, one per screen.
        ZxBank& bank5 = program.banks[kBank5];
        for (int k = 0; k < 2; ++k) {
            // Screen 0's table starts at offset 0x2000, Screen 1's at 0x2000 + 3072 = 0x2C00. Each
            // put moves this position on, so the order of the calls is the table's layout.
            std::size_t at = kLineTableStart - 0x4000 + static_cast<std::size_t>(k * kLineTableSize);
            // The shown bytes of line y at the given byte columns, in their order.
            const auto put = [&](const auto& columns, int y) {
                for (const int c : columns) bank5[at++] = ShownAttrByte(picture, k, c, y, machine);
            };
            // The Spectrum 128's four-line and two-line engines put back each char row's top
            // cell after the screen.
            const auto putTopCells = [&] {
                for (int r = 0; r < kPictureHeight / 8; ++r)
                    for (int c = kByteColumns - 2; c >= 0; c -= 2) put(std::array{c, c + 1}, 8 * r);
            };
            // Lower cells and top cells take 24 * 32 bytes each, 1536 together; the rest of the
            // 3072 stays zero.
            if (program.engine == ZxViewerEngine::FourLines) {
                for (int r = 0; r < kPictureHeight / 8; ++r) put(kFourLineTableColumns, 8 * r + 4);
                putTopCells();
            } else if (program.engine == ZxViewerEngine::TwoLines) {
                // Three cells in each of 24 char rows make 2304 bytes, and the 768 of the top
                // cells fill the table exactly.
                for (int r = 0; r < kPictureHeight / 8; ++r)
                    for (int line = 2; line < 8; line += 2) put(kTwoLineTableColumns, 8 * r + line);
                putTopCells();
            } else if (program.engine == ZxViewerEngine::Pairs) {
                // Both lines of a pair share one cell, so the even lines are enough: 96 * 32 =
                // 3072 bytes.
                for (int y = 0; y < kPictureHeight; y += 2) put(kPairTableColumns, y);
            } else {
                // Columns 8 to 23 in plain order, for all 192 lines; the outer columns keep the
                // screen's own attributes.
                std::array<int, kLineTableColumns> middle{};
                for (int i = 0; i < kLineTableColumns; ++i)
                    middle[static_cast<std::size_t>(i)] = kFirstLineTableColumn + i;
                for (int y = 0; y < kPictureHeight; ++y) put(middle, y);
            }
        }
    }
    return program;
}

}  // namespace glimmer

// Writes the viewer's test picture as ZX files for the emulator tests, with the two
// frames an emulator must show for it.
//
// usage: zx_fixture CHARHEIGHT pentagon|128 FOLDER [VIEWER.bin]
// FOLDER gets picture.mgs (for the editor), picture.sna, picture.z80, picture.tap,
// screen0.scr, screen1.scr and frame0.rgb, frame1.rgb: the 320 x 240 window of Fuse
// showing Screen 0 and Screen 1 with their borders, 8-bit RGB in Fuse's colours.
// VIEWER.bin stands in for the built-in viewer (to measure a viewer with other timings
// against Fuse).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "formats/file_io.h"
#include "formats/mgs.h"
#include "tests/zxprog/zx_test_picture.h"
#include "zxprog/zx_files.h"
#include "zxprog/zx_program.h"

namespace {

using namespace glimmer;

// A pair of the border table, so that the editor takes it from the MGS file too.
constexpr BorderCodes kBorder{5, 1};
constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 240;
constexpr int kPictureX = 32;
constexpr int kPictureY = 24;

// Fuse's 16-bit colours: 192 in each lit channel, bright 248 (red, blue) and 252 (green).
void PutColour(std::vector<std::uint8_t>& rgb, int x, int y, int code, bool bright) {
    const std::size_t at = 3 * static_cast<std::size_t>(y * kWindowWidth + x);
    rgb[at] = (code & 2) ? (bright ? 248 : 192) : 0;
    rgb[at + 1] = (code & 4) ? (bright ? 252 : 192) : 0;
    rgb[at + 2] = (code & 1) ? (bright ? 248 : 192) : 0;
}

std::vector<std::uint8_t> ExpectedFrame(const Picture& picture, ZxMachine machine, int screen, int border) {
    std::vector<std::uint8_t> rgb(3 * kWindowWidth * kWindowHeight);
    for (int y = 0; y < kWindowHeight; ++y)
        for (int x = 0; x < kWindowWidth; ++x) PutColour(rgb, x, y, border, false);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const int c = x / 8;
            const std::uint8_t attr = ShownAttrByte(picture, screen, c, y, machine);
            const bool set = picture.screen(screen).pixel(c, y) & (0x80 >> (x % 8));
            PutColour(rgb, kPictureX + x, kPictureY + y, set ? attr & 7 : (attr >> 3) & 7, attr & 0x40);
        }
    return rgb;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: zx_fixture CHARHEIGHT pentagon|128 FOLDER [VIEWER.bin]\n");
        return 2;
    }
    try {
        const int charHeight = std::stoi(argv[1]);
        const std::string machineName = argv[2];
        const std::string folder = argv[3];
        const ZxMachine machine = machineName == "128" ? ZxMachine::Spectrum128 : ZxMachine::Pentagon;
        const Picture picture = test::ZxTestPicture(charHeight);
        const ZxProgram program = argc == 5
                                      ? BuildZxProgram(picture, kBorder, machine, ReadWholeFile(argv[4]))
                                      : BuildZxProgram(picture, kBorder, machine);
        WriteMgsFile(picture, kBorder, folder + "/picture.mgs");
        WriteFileAtomically(folder + "/picture.sna", WriteZxSna(program));
        WriteFileAtomically(folder + "/picture.z80", WriteZxZ80(program));
        WriteFileAtomically(folder + "/picture.tap", WriteZxTap(program, "glimmer"));
        for (int k = 0; k < 2; ++k) {
            WriteFileAtomically(folder + "/screen" + std::to_string(k) + ".scr", WriteZxScr(picture, k));
            WriteFileAtomically(folder + "/frame" + std::to_string(k) + ".rgb",
                                ExpectedFrame(picture, machine, k, k == 0 ? kBorder.first : kBorder.second));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zx_fixture: %s\n", e.what());
        return 1;
    }
    return 0;
}

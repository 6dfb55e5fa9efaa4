// glimmerdraw-convert: reads a picture the way the editor's command of its kind does
// and writes it the way the editor's save or export of the output's kind does.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/png_writer.h"
#include "formats/bmp.h"
#include "formats/img.h"
#include "formats/mg.h"
#include "formats/mgs.h"
#include "formats/zx_screen.h"
#include "model/border_table.h"
#include "model/picture.h"
#include "render/renderer.h"
#include "zxprog/zx_export.h"

namespace {

using namespace glimmer;

constexpr const char* kProgram = "glimmerdraw-convert";
constexpr const char* kUsage = "usage: glimmerdraw-convert [--size N] [--screen mix|0|1] INPUT OUTPUT";

enum class Input { Mgs, Scr, HobetaScr, Img, HobetaImg, Mg };
enum class Output { Mgs, Img, Mg, Bmp, Png, Zx };

std::string LowerExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    for (char& ch : ext)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return ext;
}

bool InputKindOf(const std::string& path, Input& kind) {
    const std::string ext = LowerExtension(path);
    if (ext == ".mgs")
        kind = Input::Mgs;
    else if (ext == ".scr")
        kind = Input::Scr;
    else if (ext == ".$scr")
        kind = Input::HobetaScr;
    else if (ext == ".img")
        kind = Input::Img;
    else if (ext == ".$img")
        kind = Input::HobetaImg;
    else if (ext == ".mg1" || ext == ".mg2" || ext == ".mg4" || ext == ".mg8")
        kind = Input::Mg;
    else
        return false;
    return true;
}

bool OutputKindOf(const std::string& path, Output& kind) {
    const std::string ext = LowerExtension(path);
    if (ext == ".mgs")
        kind = Output::Mgs;
    else if (ext == ".img")
        kind = Output::Img;
    else if (ext == ".mg1" || ext == ".mg2" || ext == ".mg4" || ext == ".mg8")
        kind = Output::Mg;
    else if (ext == ".bmp")
        kind = Output::Bmp;
    else if (ext == ".png")
        kind = Output::Png;
    else if (ZxFileKindOf(path))
        kind = Output::Zx;
    else
        return false;
    return true;
}

int UsageError(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n%s\n", kProgram, what.c_str(), kUsage);
    return 2;
}

void PrintHelp() {
    std::printf(
        "%s\n"
        "\n"
        "Reads INPUT as the editor opens or imports it and writes OUTPUT as the editor\n"
        "saves or exports it; both kinds come from the file extensions (any letter case).\n"
        "\n"
        "Inputs:  .mgs (Open), .scr .$scr .img .$img (the ZX screen imports),\n"
        "         .mg1 .mg2 .mg4 .mg8 (the MG import; the header names the layout)\n"
        "Outputs: .mgs (Save), .img, .mg1 .mg2 .mg4 .mg8 (written in the layout of the\n"
        "         picture's char height), .bmp and .png (the picture as the editor shows it),\n"
        "         .sna .z80 .tap (a ZX Spectrum 128 program that shows the picture), .scr (one screen)\n"
        "\n"
        "Options for .bmp and .png:\n"
        "  --size N           1..9, the sizes of the editor's BMP export in its order:\n",
        kUsage);
    for (int i = 0; i < kBmpSizeCount; ++i)
        std::printf("                       %d  %s\n", i + 1, kBmpSizes[static_cast<std::size_t>(i)].caption);
    std::printf(
        "                     (default 1; the border takes the colour of the picture's border)\n"
        "  --screen mix|0|1   the mixed picture (default), or one screen alone in its own colours\n"
        "  --machine pentagon|128  for .sna, .z80 and .tap: the timing of a Pentagon 128 (default)\n"
        "                     or of the Spectrum 128/+2 (.z80 and .tap only: a .sna runs as a Pentagon)\n"
        "  --screen 0|1       for .scr: the screen it holds (default 0)\n"
        "  --                 ends the options: every argument after it is a file name, even one\n"
        "                     that starts with '-'\n"
        "\n"
        "Exit status: 0 done, 1 the input could not be read or the output not written, 2 wrong usage.\n");
}

struct Options {
    int size = 1;
    int screen = -1;         // -1: the mixed picture
    bool screenMix = false;  // --screen mix given
    std::optional<ZxMachine> machine;
    std::string input;
    std::string output;
};

// What the converter carries from the input to the output: the picture and its border.
struct Converted {
    Picture picture;
    BorderPair border;
};

Converted FromRead(const ReadPicture& read) {
    Converted c;
    c.picture.planes = read.planes;
    c.picture.CharHeight = read.CharHeight;
    return c;
}

// The input as the editor opens or imports it: an MGS or MG file's border pair is
// taken when the border table holds it.
Converted ReadInput(Input kind, const std::string& path) {
    switch (kind) {
        case Input::Mgs: {
            const ReadMgs read = ReadMgsFile(path);
            Converted c = FromRead(read.picture);
            if (read.border) {
                if (const std::optional<BorderCell> cell = FindBorderCell(*read.border))
                    SelectBorderCell(c.border, cell->column, cell->row);
            }
            return c;
        }
        case Input::Scr:
            return FromRead(ReadZxScreenFile(path, false, ZxScreenKind::SCR));
        case Input::HobetaScr:
            return FromRead(ReadZxScreenFile(path, true, ZxScreenKind::SCR));
        case Input::Img:
            return FromRead(ReadZxScreenFile(path, false, ZxScreenKind::IMG));
        case Input::HobetaImg:
            return FromRead(ReadZxScreenFile(path, true, ZxScreenKind::IMG));
        case Input::Mg: {
            // The header's border goes on to the outputs that hold one (the emulator
            // preview hands its picture on this way).
            const Bytes bytes = ReadWholeFile(path);
            Converted c = FromRead(ReadMgBytes(bytes, path));
            if (const std::optional<BorderCell> cell = FindBorderCell(MgHeaderBorder(bytes)))
                SelectBorderCell(c.border, cell->column, cell->row);
            return c;
        }
    }
    throw Error("unknown input kind");
}

void WriteOutput(const Converted& c, Output kind, const Options& o) {
    switch (kind) {
        case Output::Mgs:
            WriteMgsFile(c.picture, c.border.codes(), o.output);
            return;
        case Output::Img:
            WriteImgFile(c.picture, o.output);
            return;
        case Output::Mg:
            WriteMgFile(c.picture, c.border.codes(), o.output);
            return;
        case Output::Zx: {
            ZxExportOptions zx;
            zx.machine = o.machine.value_or(ZxMachine::Pentagon);
            zx.screen = o.screen < 0 ? 0 : o.screen;
            const ZxFileBytes bytes = [&] {
                try {
                    return ZxFileFor(*ZxFileKindOf(o.output), c.picture, c.border.codes(), zx);
                } catch (const FileError&) {
                    throw;
                } catch (const Error& error) {
                    throw FileError(o.output, error.what());
                }
            }();
            WriteFileAtomically(o.output, bytes);
            return;
        }
        case Output::Bmp:
        case Output::Png:
            break;
    }
    const auto buffers = std::make_unique<RenderBuffers>();
    RenderPicture(c.picture, *buffers);
    const Image& source = o.screen == 0   ? buffers->Screen0Buffer
                          : o.screen == 1 ? buffers->Screen1Buffer
                                          : buffers->MixedBuffer;
    const Image image = BuildBmpImage(source, c.border.BorderPreviewColour, o.size);
    if (kind == Output::Bmp) {
        WriteBmpFile(image, o.output);
    } else {
        Bytes png;
        try {
            png = PngBytes(image);
        } catch (const Error& error) {
            throw FileError(o.output, error.what());
        }
        WriteFileAtomically(o.output, png);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> files;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--machine") {
            if (i + 1 >= argc) return UsageError(arg + " needs a value");
            const std::string value = argv[++i];
            o.machine = ZxMachineNamed(value);
            if (!o.machine) return UsageError("--machine takes pentagon or 128, not '" + value + "'");
        } else if (arg == "--size" || arg == "--screen") {
            if (i + 1 >= argc) return UsageError(arg + " needs a value");
            const std::string value = argv[++i];
            if (arg == "--size") {
                if (value.size() != 1 || value[0] < '1' || value[0] > '9')
                    return UsageError("--size takes 1..9, not '" + value + "'");
                o.size = value[0] - '0';
            } else if (value == "mix") {
                o.screen = -1;
                o.screenMix = true;
            } else if (value == "0" || value == "1") {
                o.screen = value[0] - '0';
                o.screenMix = false;
            } else {
                return UsageError("--screen takes mix, 0 or 1, not '" + value + "'");
            }
        } else {
            return UsageError("unknown option '" + arg + "'");
        }
    }
    if (files.size() != 2)
        return UsageError(files.size() < 2 ? "INPUT and OUTPUT are needed" : "too many arguments");
    o.input = files[0];
    o.output = files[1];
    Input in{};
    Output out{};
    if (!InputKindOf(o.input, in))
        return UsageError("cannot read '" + o.input + "': unknown input extension");
    if (!OutputKindOf(o.output, out))
        return UsageError("cannot write '" + o.output + "': unknown output extension");
    const std::optional<ZxFileKind> zx = ZxFileKindOf(o.output);
    if (o.machine && (!zx || *zx == ZxFileKind::Scr))
        return UsageError("--machine applies to .sna, .z80 and .tap outputs only");
    if (zx == ZxFileKind::Sna && o.machine == ZxMachine::Spectrum128)
        return UsageError("a .sna runs as a Pentagon 128; write a .z80 or .tap for the Spectrum 128");
    if (zx == ZxFileKind::Scr && o.screenMix)
        return UsageError("a .scr holds one screen: --screen 0 or 1, not mix");

    try {
        const auto converted = std::make_unique<Converted>(ReadInput(in, o.input));
        WriteOutput(*converted, out, o);
    } catch (const FileError& error) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, error.file().c_str(), error.problem().c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.what());
        return 1;
    }
    return 0;
}

// glimmerdraw-convert: reads a picture the way the editor's command of its kind does
// (an image of the PC world converted to a picture first) and writes it the way the
// editor's save or export of the output's kind does.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/image_kinds.h"
#include "cli/image_reader_entry.h"
#include "cli/zx_writer_entry.h"
#include "convert/convert.h"
#include "convert/quality.h"
#include "formats/bmp.h"
#include "formats/img.h"
#include "formats/mg.h"
#include "formats/mgs.h"
#include "formats/png.h"
#include "formats/source_export.h"
#include "formats/zx_screen.h"
#include "model/border_table.h"
#include "model/file_name.h"
#include "model/picture.h"
#include "render/renderer.h"
#include "zxprog/zx_export.h"

namespace {

using namespace glimmer;

constexpr const char* kProgram = "glimmerdraw-convert";
constexpr const char* kSynopsis =
    "glimmerdraw-convert [--size N] [--screen mix|0|1] [conversion options] INPUT OUTPUT";

// The two sets are not mirror images: a .png or .bmp is one Image kind on the way in, but has a
// kind of its own on the way out, where each needs its own writer.
enum class Input { Mgs, Scr, HobetaScr, Img, HobetaImg, Mg, Image };
enum class Output { Mgs, Img, Mg, Bmp, Png, Zx, Asm, CHeader };

// Goes by the extension alone and sets kind only when it returns true. The picture formats are
// tested before the general image check, and the four MG extensions give one kind because the
// file's header, not its name, decides the layout.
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
    else if (IsImageFileName(path))
        kind = Input::Image;
    else
        return false;
    return true;
}

// The counterpart for outputs. ZX files are left to ZxFileKindOf, so Output::Zx comes out only for
// a path on which that function returns a kind; WriteOutput relies on this when it asks again. The
// digit of an MG extension is not kept, since the picture's char height decides the layout.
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
    else if (ext == ".asm")
        kind = Output::Asm;
    else if (ext == ".h")
        kind = Output::CHeader;
    else if (ZxFileKindOf(path))
        kind = Output::Zx;
    else
        return false;
    return true;
}

// Returns the exit status for wrong usage, so that a caller can end main with it in one statement.
// The text goes to stderr, which leaves stdout to the help, the version and the report.
int UsageError(const std::string& what) {
    std::fprintf(stderr, "%s: %s\nusage: %s\n", kProgram, what.c_str(), kSynopsis);
    return 2;
}

void PrintHelp() {
    // Printed in three parts so that the list of sizes in the middle comes from the table itself
    // and follows it when it changes.
    std::printf(
        "Usage: %s\n"
        "\n"
        "Reads INPUT as the editor opens or imports it and writes OUTPUT as the editor\n"
        "saves or exports it; both kinds come from the file extensions (any letter case).\n"
        "\n"
        "Inputs: .mgs (Open); .scr .$scr .img .$img (the ZX screen imports);\n"
        ".mg1 .mg2 .mg4 .mg8 (the MG import; the header names the layout);\n"
        ".png .jpg .jpeg .gif .bmp .webp .tif .tiff (an image, converted to a\n"
        "picture as the editor's Import image does).\n"
        "\n"
        "Outputs: .mgs (Save); .img; .mg1 .mg2 .mg4 .mg8 (written in the layout of the\n"
        "picture's char height); .bmp and .png (the picture as the editor shows it);\n"
        ".sna .z80 .tap (a ZX Spectrum 128 program that shows the picture); .scr (one screen);\n"
        ".asm (assembler source, pasmo syntax) and .h (C header): both screens' pixel\n"
        "bytes in ZX screen order and attribute bytes as the MG file of the picture's\n"
        "char height holds them, for a program of your own.\n"
        "\n"
        "Options for .bmp and .png:\n"
        "  --size N           1..9, the sizes of the editor's BMP export in its order:\n",
        kSynopsis);
    // The table counts from 0 and --size from 1, so entry 0 is shown as size 1.
    for (int i = 0; i < kBmpSizeCount; ++i)
        std::printf("                       %d: %s;\n", i + 1,
                    kBmpSizes[static_cast<std::size_t>(i)].caption);
    // This text is a printf format: a literal percent sign in it must be doubled, and its one %g
    // takes the default flicker weight passed at the end.
    std::printf(
        "                     (default 1; the border takes the colour of the picture's border)\n"
        "  --screen mix|0|1   the mixed picture (default), or one screen alone in its own colours\n"
        "\n"
        "Options for an image input and for .bmp and .png outputs:\n"
        "  --mix table|light  how a pixel's two screen colours mix: the editor's mix table\n"
        "                     (default), or their average in linear light, as a CRT shows\n"
        "                     them (lighter in the dark tones); the conversion aims at and the\n"
        "                     image shows these colours, the picture's files are the same either way\n"
        "\n"
        "  --report           print the figures of the picture written: for an image input its\n"
        "                     mean squared OKLab error, also through a 1-pixel blur; always the\n"
        "                     mean and 95th percentile flicker (the OKLab lightness difference\n"
        "                     of a pixel's two screen colours) and the share of pixels above 0.2\n"
        "\n"
        "Options for .sna, .z80, .tap and .scr:\n"
        "  --machine pentagon|128  for .sna, .z80 and .tap: the timing of a Pentagon 128 (default)\n"
        "                     or of the Spectrum 128/+2 (.z80 and .tap only: a .sna runs as a Pentagon)\n"
        "  --screen 0|1       for .scr: the screen it holds (default 0)\n"
        "\n"
        "Conversion options, for an image input:\n"
        "  --height 8|4|2|1   the char height of the picture made (default 8)\n"
        "  --fit fit|fill|stretch\n"
        "                     all of the image letterboxed on black (default), the screen\n"
        "                     covered and the overhang cropped, or each axis scaled alone\n"
        "  --dither none|bayer4|bayer8|fs|atkinson\n"
        "                     none (default), ordered 4x4 or 8x8, Floyd-Steinberg or Atkinson\n"
        "                     error diffusion, always within the colours a cell can show,\n"
        "                     each cell's colours chosen for the dithered picture\n"
        "  --dither-strength X  0..1 (default 1)\n"
        "  --flicker W        0..1000 (default %g): higher trades colour for a steadier picture;\n"
        "                     of two choices equally close the steadier is taken at any weight\n"
        "  --hue W            0..100 (default 0): more weight on hue and chroma against\n"
        "                     lightness, for pictures where the hue matters most\n"
        "  --brightness X     added to every colour, -1..1 (default 0)\n"
        "  --contrast X       0..100, around mid grey (default 1)\n"
        "  --saturation X     0..100, 0 is grey (default 1)\n"
        "  --gamma X          0.01..100, above 1 lightens the mid tones (default 1)\n"
        "\n"
        "  --                 ends the options: every argument after it is a file name, even one\n"
        "                     that starts with '-'\n"
        "  -h, --help         print this help and stop\n"
        "  --version          print the version and stop\n"
        "\n"
        "Exit status: 0 done, 1 the input could not be read or the output not written, 2 wrong usage.\n",
        static_cast<double>(kDefaultFlickerWeight));
}

// The command line as parsed. Several fields record whether an option was given at all, not just
// its value, because main refuses options that do not apply to the chosen input or output.
struct Options {
    int size = 1;
    int screen = -1;         // -1: the mixed picture
    // The screen is -1 both when the option is missing and when it is mix, and this tells the two
    // apart: a .scr output takes a missing option as screen 0 but refuses an explicit mix.
    bool screenMix = false;  // --screen mix given
    // Empty when not given; WriteOutput then takes the Pentagon. A default stored here would make
    // main refuse every output that has no machine.
    std::optional<ZxMachine> machine;
    std::optional<MixModel> mix;
    bool report = false;
    ConvertOptions convert;
    // Set by any conversion option, even one that repeats its default, so --height 8 with an .mgs
    // input is still refused.
    bool convertGiven = false;
    std::string input;
    std::string output;
};

// What the converter carries from the input to the output: the picture and its border,
// and for an image input what the picture was made from.
struct Converted {
    Picture picture;
    BorderPair border;
    // Empty for every input but an image; PrintReport takes that as the sign to leave out the
    // error figures.
    std::optional<ScreenImage> source;  // fitted and adjusted
};

// The border stays at its default and the source empty; a caller whose file holds a border sets it
// afterwards.
Converted FromRead(const ReadPicture& read) {
    Converted c;
    c.picture.planes = read.planes;
    c.picture.CharHeight = read.CharHeight;
    return c;
}

// While an image is decoded: the decoders' libraries print their own complaints, and the
// converter says what is wrong in one line of its own.
class QuietStderr {
  public:
    // Works on descriptor 2 itself, not on the stream, so it also silences code that writes to the
    // descriptor directly. The flush comes first, so that text already waiting still reaches the
    // real stderr. The effect covers the whole process, other threads included.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        // If /dev/null cannot be opened, stderr stays as it is and the decoding goes on, only less
        // quietly.
        if (null >= 0) {
            dup2(null, 2);
            // Descriptor 2 is now a duplicate of its own, so the extra one can go.
            close(null);
        }
    }
    // Also runs when the decoder throws, so stderr is back before main's handlers print the error.
    // The flush must come before the switch, or text still buffered would come out on the real
    // stderr.
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// The guard needs a name: an unnamed temporary would be gone before the image is loaded. It ends
// with this function, so the conversion that follows runs with stderr restored.
RgbImage ReadImageQuietly(const std::string& path) {
    const QuietStderr quiet;
    return LoadImageFile(path);
}

// The input as the editor opens or imports it: an MGS or MG file's border pair is
// taken when the border table holds it.
Converted ReadInput(Input kind, const std::string& path, const ConvertOptions& options) {
    switch (kind) {
        case Input::Image: {
            const RgbImage image = ReadImageQuietly(path);
            Converted c;
            c.source = FitToScreen(image, options.fit);
            // The conversion gets the fitted image before any adjustment, with the adjustments in
            // its options. The kept source is adjusted only afterwards, so that the report
            // measures the picture against the adjusted colours and not against the original ones.
            ConvertScreenImage(*c.source, options, c.picture);
            if (!options.adjustments.isIdentity()) Adjust(*c.source, options.adjustments);
            return c;
        }
        case Input::Mgs: {
            const ReadMgs read = ReadMgsFile(path);
            Converted c = FromRead(read.picture);
            // The default border stays in two cases: the file gives none, or the pair it gives has
            // no cell in the table.
            if (read.border) {
                if (const std::optional<BorderCell> cell = FindBorderCell(*read.border))
                    SelectBorderCell(c.border, cell->column, cell->row);
            }
            return c;
        }
        case Input::Scr:
            // The flag is true for the two Hobeta kinds, .$scr and .$img, and false for the plain
            // files; the last argument tells SCR from IMG.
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
            // The file is read once, and both the picture and the border come from the same bytes.
            // The header's border is looked at only after ReadMgBytes has made a picture of them.
            Converted c = FromRead(ReadMgBytes(bytes, path));
            if (const std::optional<BorderCell> cell = FindBorderCell(MgHeaderBorder(bytes)))
                SelectBorderCell(c.border, cell->column, cell->row);
            return c;
        }
    }
    // Each case above returns, so only a value outside the enum gets here.
    throw Error("unknown input kind");
}

// The kinds with a writer of their own return from inside the switch; only .bmp and .png leave it,
// to share the rendering below. Errors come back as exceptions, which main turns into exit status
// 1.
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
        case Output::Asm:
            WriteAsmFile(c.picture, o.output);
            return;
        case Output::CHeader:
            WriteCHeaderFile(c.picture, o.output);
            return;
        case Output::Zx: {
            ZxExportOptions zx;
            // The defaults for options not given: the Pentagon, and screen 0 in place of -1. With
            // --screen 1 the value passes through unchanged.
            zx.machine = o.machine.value_or(ZxMachine::Pentagon);
            zx.screen = o.screen < 0 ? 0 : o.screen;
            // The dereference relies on OutputKindOf, which gives Zx only when ZxFileKindOf knows
            // the path. The bytes are complete in memory before the write starts, so a build that
            // throws does not reach WriteFileAtomically.
            const ZxFileBytes bytes =
                ZxFileThroughModule(*ZxFileKindOf(o.output), c.picture, c.border.codes(), zx, o.output);
            WriteFileAtomically(o.output, bytes);
            return;
        }
        case Output::Bmp:
        case Output::Png:
            break;
    }
    // Only the one image the file shows is rendered.
    const Image source = RenderPictureImage(c.picture, o.screen, o.mix.value_or(MixModel::Table));
    // The size is passed as typed, 1 to 9, not as an index into kBmpSizes. The border's preview
    // colour goes into the image, unlike the codes that the .mgs and .mg files get.
    const Image image = BuildBmpImage(source, c.border.BorderPreviewColour, o.size);
    // Only Bmp and Png reach this point, so the other branch is PNG.
    if (kind == Output::Bmp) {
        WriteBmpFile(image, o.output);
    } else {
        WritePngFile(image, o.output);
    }
}

// A whole number or decimal and nothing else.
bool ParseNumber(const std::string& text, float& value) {
    // Needed on its own: for an empty text strtod stops where it began, which is also the text's
    // end, so the check below would accept it as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The number must use up the whole text: 1.5x stops at the x and is refused. The finite check
    // turns away inf and nan, and also 1e999, which overflows to infinity. On failure value is
    // left untouched.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    value = static_cast<float>(v);
    return true;
}

// One conversion option and its value; an empty string when it is fine, else what is wrong.
std::string TakeConvertOption(const std::string& name, const std::string& value, ConvertOptions& c) {
    // Each branch checks the value before it stores it, so a refused one leaves the options as
    // they were.
    if (name == "--height") {
        // Comparing the whole text makes the single digit below certain: '4' - '0' is 4, while 16
        // or 08 is refused here.
        if (value != "8" && value != "4" && value != "2" && value != "1")
            return "--height takes 8, 4, 2 or 1, not '" + value + "'";
        c.charHeight = value[0] - '0';
        return {};
    }
    if (name == "--fit") {
        // The words must match exactly, in lower case, unlike the file extensions, which may be in
        // any case.
        if (value == "fit")
            c.fit = FitMode::Fit;
        else if (value == "fill")
            c.fit = FitMode::Fill;
        else if (value == "stretch")
            c.fit = FitMode::Stretch;
        else
            return "--fit takes fit, fill or stretch, not '" + value + "'";
        return {};
    }
    if (name == "--dither") {
        if (value == "none")
            c.dither = Dither::None;
        else if (value == "bayer4")
            c.dither = Dither::Bayer4;
        else if (value == "bayer8")
            c.dither = Dither::Bayer8;
        else if (value == "fs")
            c.dither = Dither::FloydSteinberg;
        else if (value == "atkinson")
            c.dither = Dither::Atkinson;
        else
            return "--dither takes none, bayer4, bayer8, fs or atkinson, not '" + value + "'";
        return {};
    }
    // The options that take a plain number differ only in where it goes and in its limits, so a
    // new one needs a row below and its name in IsConvertOption.
    struct Number {
        const char* name;
        float* target;
        float low, high;
    };
    // Built anew on each call because the rows hold addresses inside the caller's options; a
    // static table would keep pointing at those of the first call.
    const Number numbers[] = {
        {"--dither-strength", &c.ditherStrength, 0.0f, 1.0f},
        {"--flicker", &c.flickerWeight, 0.0f, 1000.0f},
        {"--hue", &c.hueWeight, 0.0f, 100.0f},
        {"--brightness", &c.adjustments.brightness, -1.0f, 1.0f},
        {"--contrast", &c.adjustments.contrast, 0.0f, 100.0f},
        {"--saturation", &c.adjustments.saturation, 0.0f, 100.0f},
        {"--gamma", &c.adjustments.gamma, 0.01f, 100.0f},
    };
    for (const Number& n : numbers) {
        if (name != n.name) continue;
        float v = 0;
        char range[64];
        // The message takes its range from the same limits that are checked: for --gamma it reads
        // 0.01..100.
        std::snprintf(range, sizeof range, "%g..%g", static_cast<double>(n.low), static_cast<double>(n.high));
        // Both limits are allowed values. The parse comes first, so v is compared only when it
        // holds a number.
        if (!ParseNumber(value, v) || v < n.low || v > n.high)
            return std::string(name)
                .append(" takes a number in ")
                .append(range)
                .append(", not '")
                .append(value)
                .append("'");
        *n.target = v;
        return {};
    }
    // From main this is reached only if a name stands in IsConvertOption's list but has no branch
    // or row here, so the two must be kept in step.
    return "unknown option '" + name + "'";
}

// Asked before the value is taken, so that main can tell an unknown option from a known one whose
// value is missing.
bool IsConvertOption(const std::string& arg) {
    static const char* const kNames[] = {"--height",     "--fit",  "--dither",     "--dither-strength",
                                         "--flicker",    "--hue",  "--brightness", "--contrast",
                                         "--saturation", "--gamma"};
    for (const char* n : kNames)
        if (arg == n) return true;
    return false;
}

// The figures --report prints, for the picture as written.
void PrintReport(const Converted& c, MixModel mix) {
    // The mix must be the one the conversion aimed at, or the error would be measured against
    // colours the picture was not chosen for. It is the one the .bmp and .png outputs are rendered
    // with, too.
    if (c.source) {
        const ErrorStats error = PictureError(*c.source, c.picture, mix);
        std::printf("error: %.5f mean squared OKLab, %.5f through a 1-pixel blur\n", error.meanSquared,
                    BlurredError(*c.source, c.picture, mix));
    }
    // Needs neither source nor mix, since flicker compares a pixel's two screen colours with each
    // other; so it is printed for every input. The share is a fraction: 0.125 prints as 12.5 %.
    const FlickerStats flicker = PictureFlicker(c.picture);
    std::printf("flicker: mean %.3f, 95th percentile %.3f, %.1f %% of pixels above 0.2\n", flicker.mean,
                flicker.p95, 100.0 * flicker.over02);
}

}  // namespace

// First each argument is checked alone, then the combinations, and only then is a file touched.
// The combinations wait for the end of the loop because options and file names may come in any
// order.
int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> files;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An empty argument and a lone dash count as file names. The optionsEnd test stands first,
        // so after -- even a second -- is a name: "-- -a.scr b.png" gives the two files -a.scr and
        // b.png.
        if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintHelp();
            // Stops at once: later arguments are not looked at, but a wrong one before this has
            // already ended the run with status 2.
            return 0;
        } else if (arg == "--version") {
            std::printf("%s %s\n", kProgram, GLIMMER_VERSION);
            return 0;
        } else if (arg == "--machine") {
            if (i + 1 >= argc) return UsageError(arg + " needs a value");
            // Stepping i here consumes the value, so the loop does not meet it again as a file
            // name.
            const std::string value = argv[++i];
            o.machine = ZxMachineNamed(value);
            if (!o.machine) return UsageError("--machine takes pentagon or 128, not '" + value + "'");
        } else if (arg == "--report") {
            o.report = true;
        } else if (arg == "--mix") {
            if (i + 1 >= argc) return UsageError(arg + " needs a value");
            const std::string value = argv[++i];
            if (value == "table")
                o.mix = MixModel::Table;
            else if (value == "light")
                o.mix = MixModel::Light;
            else
                return UsageError("--mix takes table or light, not '" + value + "'");
        } else if (arg == "--size" || arg == "--screen") {
            if (i + 1 >= argc) return UsageError(arg + " needs a value");
            const std::string value = argv[++i];
            if (arg == "--size") {
                // The length test comes first, so the digit read below is the whole value: 10 is
                // refused, not taken as 1.
                if (value.size() != 1 || value[0] < '1' || value[0] > '9')
                    return UsageError("--size takes 1..9, not '" + value + "'");
                o.size = value[0] - '0';
            } else if (value == "mix") {
                o.screen = -1;
                o.screenMix = true;
            } else if (value == "0" || value == "1") {
                o.screen = value[0] - '0';
                // The last --screen wins, so the mark of an earlier mix must go: --screen mix
                // --screen 0 is fine for a .scr.
                o.screenMix = false;
            } else {
                return UsageError("--screen takes mix, 0 or 1, not '" + value + "'");
            }
        } else if (IsConvertOption(arg)) {
            if (i + 1 >= argc) return UsageError(arg + " needs a value");
            // The next argument is taken as the value even when it starts with a dash, which
            // --brightness -0.5 needs.
            const std::string problem = TakeConvertOption(arg, argv[++i], o.convert);
            if (!problem.empty()) return UsageError(problem);
            o.convertGiven = true;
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
    // The empty initial values of both kinds are placeholders; past these two checks each holds
    // the kind found.
    if (!InputKindOf(o.input, in))
        return UsageError("cannot read '" + o.input + "': unknown input extension");
    if (!OutputKindOf(o.output, out))
        return UsageError("cannot write '" + o.output + "': unknown output extension");
    // Empty for outputs that are not ZX files. An empty optional equals no value, so the
    // comparisons below need no test for it; only the dereference in the next check does, and
    // there !zx comes first.
    const std::optional<ZxFileKind> zx = ZxFileKindOf(o.output);
    if (o.machine && (!zx || *zx == ZxFileKind::Scr))
        return UsageError("--machine applies to .sna, .z80 and .tap outputs only");
    // Only an explicit 128 is refused; without --machine a .sna gets the Pentagon default.
    if (zx == ZxFileKind::Sna && o.machine == ZxMachine::Spectrum128)
        return UsageError("a .sna runs as a Pentagon 128; write a .z80 or .tap for the Spectrum 128");
    if (zx == ZxFileKind::Scr && o.screenMix)
        return UsageError("a .scr holds one screen: --screen 0 or 1, not mix");
    if (o.convertGiven && in != Input::Image)
        return UsageError("the conversion options apply to an image input only, not to '" + o.input + "'");
    // The mix matters in two places, the colours a conversion aims at and the colours a rendered
    // image shows; with neither of them it would do nothing.
    if (o.mix && in != Input::Image && out != Output::Bmp && out != Output::Png)
        return UsageError("--mix applies to an image input or a .bmp or .png output only");
    // Must be set before ReadInput, which hands these options to the conversion. WriteOutput falls
    // back to the same table mix, so the conversion, the image and the report agree.
    o.convert.mix = o.mix.value_or(MixModel::Table);

    try {
        const auto converted = std::make_unique<Converted>(ReadInput(in, o.input, o.convert));
        WriteOutput(*converted, out, o);
        // Comes after the write, so a failed output prints no figures.
        if (o.report) PrintReport(*converted, o.convert.mix);
    } catch (const FileError& error) {
        // This handler stands before the general one so that the message can name the file as well
        // as the problem.
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, error.file().c_str(), error.problem().c_str());
        return 1;
    } catch (const std::exception& error) {
        // Other exceptions, such as running out of memory, also end with status 1, but without a
        // file name of their own.
        std::fprintf(stderr, "%s: %s\n", kProgram, error.what());
        return 1;
    }
    return 0;
}

// The converter as a user runs it: the built program, real files, exit status and
// what it prints.
#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "cli/image_file.h"
#include "convert/convert.h"
#include "convert/quality.h"
#include "editor/file_commands.h"
#include "editor/palette_controller.h"
#include "editor/refresh.h"
#include "formats/bmp.h"
#include "formats/img.h"
#include "formats/mg.h"
#include "formats/mgs.h"
#include "formats/png.h"
#include "formats/source_export.h"
#include "formats/zx_screen.h"
#include "render/renderer.h"
#include "tests/cli/image_fixtures.h"
#include "tests/formats/format_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/special_files.h"
#include "zxprog/zx_export.h"

// Runs the built converter as a child process on files in a scratch folder, then compares its exit
// status, its printed text and the files it leaves with results computed in this process. The
// expected side comes from the same readers, writers, conversion and renderer that the editor
// uses, so a test fails when program and editor disagree. Convert starts the child and gathers its
// results, while the Converter fixture supplies a fresh folder holding one MGS picture for each
// test. The statuses expected throughout are 0 for success, 1 for a file that cannot be read or
// written and 2 for wrong usage. The PngWriter tests start no child and check the PNG encoder
// directly.
extern char** environ;

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

// What one run of the program left behind. The status stays -1 when the program could not be
// started, was killed for taking too long or died of a signal, so such a run never passes for one
// of the exit statuses 0, 1 and 2 that the tests expect.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Text(const std::string& path) {
    const Bytes b = test::ReadBytes(path);
    return std::string(b.begin(), b.end());
}

// Runs the program with these arguments and waits for its end. The arguments are taken by value
// because the child's argument array needs writable character pointers, which point straight into
// these strings. The program is started by its path with no search of PATH, so a test can run a
// copy it made elsewhere.
ProgramRun Convert(const ScratchDir& dir, std::vector<std::string> args,
                   const std::string& program = GLIMMER_CONVERT) {
    // The program name goes in before any pointer is taken: inserting moves the strings, and
    // pointers collected earlier would dangle.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // The argument array must end in a null pointer, as for any exec call.
    argv.push_back(nullptr);
    // Both streams go to files and not to pipes, so a child that prints a lot cannot block on a
    // full pipe while this process only polls for its end. The files are kept apart so that tests
    // can tell normal output from errors.
    const std::string outPath = dir.file(".stdout"), errPath = dir.file(".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProgramRun r;
    // posix_spawn returns an error number and not -1, so anything but zero means that no child
    // exists and there is nothing to wait for.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return r;
    posix_spawn_file_actions_destroy(&actions);
    // A converter that blocked would hang the test: it is ended after a generous while.
    int status = 0;
    // With WNOHANG, waitpid gives 0 as long as the child runs. Each round sleeps a millisecond, so
    // 30000 rounds come to at least 30 seconds before the child is ended.
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        if (waited == 30000) {
            kill(pid, SIGKILL);
            // The killed child is still waited for, or it would stay behind as a zombie process.
            // The status remains -1 on this path and the reason goes into err, where the failure
            // message of a test shows it.
            waitpid(pid, &status, 0);
            r.err = "the converter did not end";
            return r;
        }
        usleep(1000);
    }
    // A child that crashed has no exit status of its own. Reporting -1 keeps a crash from looking
    // like a refusal with status 1 or 2.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Text(outPath);
    r.err = Text(errPath);
    // The two capture files are removed because some tests list the scratch folder afterwards and
    // expect to find only their own input there.
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return r;
}

// A picture whose pairs survive attribute bytes, with border cell (7, 1): codes (3, 2).
Picture TestPicture(int h) {
    // The pattern supplies the rest of the picture and its char height; the loops below replace
    // only the colour pairs, in both screens.
    Picture p = test::PatternedPicture(h);
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 192; ++y) {
                // The code n runs through 0 to 7 with column, row and screen, and its partner lies
                // 3 further round, so the two colours of a pair always differ. For column 1, row 2
                // of screen 0, n is 3 and the pair is codes 3 and 6; in screen 1 the same place
                // gets codes 4 and 7.
                const int n = (c + y + s) % 8;
                p.screen(s).setPair(c, y, NormalOfCode(n), NormalOfCode((n + 3) % 8));
            }
    return p;
}

// What the editor holds after reading these bytes with one of its commands.
template <typename Read>
std::unique_ptr<Editor> EditorAfter(const std::string& path, Read read) {
    // The editor lives on the heap and is handed over by pointer, so its address stays the same
    // and test tables may keep pointers to its buffers. It starts from its defaults, and whatever
    // the reading command does not set keeps its start-up value.
    auto e = std::make_unique<Editor>();
    read(*e, path);
    return e;
}

// Decodes a PNG with libpng itself, independently of the writer under test. libpng expands palette
// and RGB files alike to four bytes per pixel, so pictures stored in different ways can be
// compared directly. A file that cannot be decoded gives an empty image, which the size checks in
// the tests then catch.
Image DecodePng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const Bytes b = test::ReadBytes(path);
    if (!png_image_begin_read_from_memory(&png, b.data(), b.size())) return {};
    png.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words on a little-endian machine
    Image out(static_cast<int>(png.width), static_cast<int>(png.height));
    std::vector<std::uint32_t> pixels(png.width * png.height);
    // A row stride of 0 means rows packed without gaps, which the index arithmetic below relies
    // on. No background and no colour map are needed, as the requested format has alpha and is not
    // a palette one.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) return {};
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, pixels[static_cast<std::size_t>(y) * png.width + static_cast<std::size_t>(x)]);
    return out;
}

// Gives each test its own folder with pic.mgs in it, a picture of char height 4. GoogleTest builds
// a new fixture for every test, so files left by one test cannot influence another.
class Converter : public ::testing::Test {
  protected:
    void SetUp() override {
        Editor e;
        e.picture = TestPicture(4);
        // The border is chosen before the file is written, because the MGS file carries it. Using
        // a cell other than the start-up one lets the tests notice a converter that drops the
        // border.
        SelectBorder(e, 7, 1);
        mgs = dir.file("pic.mgs");
        WriteMgsFile(e, mgs);
    }
    ScratchDir dir;
    std::string mgs;
};

// Converts the same MGS file to each picture format and compares whole files with the bytes made
// from the editor's state after loading that file. OUT.MG4 also shows that the letter case of the
// extension does not matter.
TEST_F(Converter, EveryOutputKindFromMgs) {
    const auto e = EditorAfter(mgs, [](Editor& x, const std::string& p) { LoadMgs(x, p); });
    const struct {
        const char* name;
        Bytes expected;
    } cases[] = {
        {"out.mgs", MgsBytes(e->picture, e->border.codes())},
        {"out.img", ImgBytes(e->picture)},
        {"out.mg1", MgBytes(e->picture, e->border.codes())},  // the layout of char height 4
        {"out.mg2", MgBytes(e->picture, e->border.codes())},
        {"OUT.MG4", MgBytes(e->picture, e->border.codes())},
        {"out.mg8", MgBytes(e->picture, e->border.codes())},
        {"out.bmp", BmpBytes(BuildBmpImage(e->buffers.MixedBuffer, e->border.BorderPreviewColour, 1))},
    };
    for (const auto& c : cases) {
        const ProgramRun r = Convert(dir, {mgs, dir.file(c.name)});
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        // A successful conversion prints nothing at all, on either stream.
        EXPECT_EQ(r.out + r.err, "") << c.name;
        EXPECT_TRUE(test::ReadBytes(dir.file(c.name)) == c.expected) << c.name;
    }
    // The byte is checked against a plain 4, the picture's char height, so this check does not
    // depend on MgBytes being right as the comparison above does.
    EXPECT_EQ(test::ReadBytes(dir.file("OUT.MG4"))[4], 4);
}

// Checks that --size and --screen reach the image outputs, alone, together and in either order.
// With no --size the scale is 1, as the last case shows.
TEST_F(Converter, BmpAndPngSizesScreensAndBorder) {
    const auto e = EditorAfter(mgs, [](Editor& x, const std::string& p) { LoadMgs(x, p); });
    const struct {
        std::vector<std::string> options;
        const Image* source;
        int size;
    } cases[] = {
        {{"--size", "6"}, &e->buffers.MixedBuffer, 6},
        {{"--size", "9", "--screen", "0"}, &e->buffers.Screen0Buffer, 9},
        {{"--screen", "1", "--size", "2"}, &e->buffers.Screen1Buffer, 2},
        {{"--screen", "mix"}, &e->buffers.MixedBuffer, 1},
    };
    for (const auto& c : cases) {
        // The border colour is worked out from the cell (7, 1) chosen in SetUp and not taken from
        // the loaded editor, so a border lost while reading the MGS file would show up as a
        // difference.
        const Image expected = BuildBmpImage(*c.source, BorderCellColour(7, 1), c.size);
        for (const char* name : {"o.bmp", "o.PNG"}) {
            std::vector<std::string> args = c.options;
            args.push_back(mgs);
            args.push_back(dir.file(name));
            const ProgramRun r = Convert(dir, args);
            ASSERT_EQ(r.status, 0) << r.err;
            // A BMP is compared byte for byte. A PNG is compared by its pixels, because the same
            // picture can be compressed into different bytes.
            if (std::string(name) == "o.bmp") {
                EXPECT_TRUE(test::ReadBytes(dir.file(name)) == BmpBytes(expected)) << c.size;
            } else {
                const Image png = DecodePng(dir.file(name));
                // The sizes must match before the pixels are compared: std::equal counts by the
                // decoded image and would read past the end of a smaller expected one.
                ASSERT_EQ(png.width(), expected.width());
                ASSERT_EQ(png.height(), expected.height());
                EXPECT_TRUE(std::equal(png.data(), png.data() + png.width() * png.height(), expected.data()))
                    << c.size;
            }
        }
    }
    // The border takes the picture's border colour, not black.
    EXPECT_NE(BorderCellColour(7, 1), kBlack);
}

// Writes one file of each input kind, converts it to MGS and compares the result with what the
// editor's own command for that kind reads from the same file.
TEST_F(Converter, EveryInputKind) {
    Editor src;
    src.picture = TestPicture(8);
    const Bytes img = ImgBytes(src.picture);
    // The Hobeta header is plain filler, so these files are accepted only if the reader skips the
    // header without checking its fields.
    Bytes hobetaImg(kHobetaHeaderSize, 0x20);
    hobetaImg.insert(hobetaImg.end(), img.begin(), img.end());
    // A single screen is the first block of an IMG file, so the SCR input is cut from the IMG
    // bytes.
    const Bytes scr(img.begin(), img.begin() + kZxScreenBlockSize);
    Bytes hobetaScr(kHobetaHeaderSize, 0x20);
    hobetaScr.insert(hobetaScr.end(), scr.begin(), scr.end());
    // The source picture is replaced only after the IMG bytes have been taken from it; each set of
    // bytes above and below is a separate copy.
    src.picture = TestPicture(1);
    const Bytes mg1 = MgBytes(src.picture, {});
    src.picture = TestPicture(2);
    const Bytes mg2 = MgBytes(src.picture, {});

    const auto zx = [](bool header, ZxScreenKind kind) {
        // The inner function captures by value because it is called in the loop below, long after
        // the parameters of the outer one are gone.
        return [=](Editor& x, const std::string& p) { ImportZxScreenFile(x, p, header, kind); };
    };
    const auto mg = [](Editor& x, const std::string& p) { ImportMgFile(x, p); };
    const struct {
        const char* name;
        const Bytes* bytes;
        std::function<void(Editor&, const std::string&)> read;
    } cases[] = {
        {"a.img", &img, zx(false, ZxScreenKind::IMG)},
        {"a.$IMG", &hobetaImg, zx(true, ZxScreenKind::IMG)},
        {"a.Scr", &scr, zx(false, ZxScreenKind::SCR)},
        {"a.$scr", &hobetaScr, zx(true, ZxScreenKind::SCR)},
        {"a.mg1", &mg1, mg},
        {"a.mg8", &mg2, mg},  // the header names the layout
        {"b.mgs", nullptr, [](Editor& x, const std::string& p) { LoadMgs(x, p); }},
    };
    for (const auto& c : cases) {
        // A null byte pointer marks the MGS case, which reads the fixture's file and writes no
        // input of its own.
        const std::string in = c.bytes ? dir.file(c.name) : mgs;
        if (c.bytes) test::WriteBytes(in, *c.bytes);
        const ProgramRun r = Convert(dir, {in, dir.file("out.mgs")});
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        const auto e = EditorAfter(in, c.read);
        EXPECT_TRUE(test::ReadBytes(dir.file("out.mgs")) == MgsBytes(e->picture, e->border.codes()))
            << c.name;
        // A picture not read from MGS keeps the start-up border.
        if (c.bytes) {
            EXPECT_EQ(test::ReadBytes(dir.file("out.mgs"))[5], 0);
        }
    }
}

// An input that cannot be read must cost the user nothing: status 1, one line naming the input and
// the problem, and no change to the output. Every bad input is tried against several output kinds,
// since a writer that opened its file too early would harm only its own kind.
TEST_F(Converter, BadInputLeavesTheOutputAlone) {
    Bytes badMgs = test::ReadBytes(mgs);
    badMgs[4] = 3;
    test::WriteBytes(dir.file("bad.mgs"), badMgs);
    Bytes lower = MgBytes(TestPicture(8), {});
    lower[0] = 'm';
    test::WriteBytes(dir.file("lower.mg8"), lower);
    // These are the 6912 bytes of a bare screen with no Hobeta header before them. The expected
    // message asks for 6929 bytes, so the file is short by exactly the 17 bytes of the header.
    test::WriteBytes(dir.file("short.$scr"), Bytes(6912, 0));
    const struct {
        std::string input;
        std::string problem;
    } cases[] = {
        {dir.file("bad.mgs"), "char height 3 is not 1, 2, 4 or 8"},
        {dir.file("lower.mg8"), "Error file format"},
        {dir.file("short.$scr"), "the file ends early: 6912 bytes, a Hobeta ZX screen needs 6929 bytes"},
        {dir.file("missing.img"), "cannot open the file: No such file or directory"},
    };
    const Bytes existing = {1, 2, 3};
    for (const auto& c : cases) {
        for (const char* out :
             {"keep.mgs", "keep.png", "new.bmp", "keep.sna", "new.tap", "keep.asm", "new.h"}) {
            // Names beginning with "keep" exist beforehand and must hold the same three bytes
            // afterwards. The others must not come into being, which also rules out an empty file
            // left by a failed run.
            if (std::string(out).starts_with("keep")) test::WriteBytes(dir.file(out), existing);
            const ProgramRun r = Convert(dir, {c.input, dir.file(out)});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "glimmerdraw-convert: " + c.input + ": " + c.problem + "\n");
            EXPECT_EQ(r.out, "");
            if (std::string(out).starts_with("keep"))
                EXPECT_TRUE(test::ReadBytes(dir.file(out)) == existing);
            else
                EXPECT_FALSE(std::filesystem::exists(dir.file(out)));
        }
    }
}

TEST_F(Converter, UnwritableOutput) {
    // The folder no/such does not exist and the converter is not expected to create it. The
    // message must name the output, since the input is in order.
    const ProgramRun r = Convert(dir, {mgs, dir.file("no/such/out.img")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with("glimmerdraw-convert: " + dir.file("no/such/out.img") + ": cannot create"))
        << r.err;
}

// Opening a pipe that nobody writes to would block for ever, so the kind of file has to be looked
// at before reading. A converter that did block would be ended by Convert and give status -1 in
// place of the expected 1.
TEST_F(Converter, InputThatIsNotAFileIsRefusedAtOnce) {
    ASSERT_TRUE(test::MakeFifo(dir.file("pipe.mgs")));
    std::filesystem::create_directory(dir.file("folder.scr"));
    for (const char* name : {"pipe.mgs", "folder.scr"}) {
        const ProgramRun r = Convert(dir, {dir.file(name), dir.file("out.img")});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(
            r.err.starts_with("glimmerdraw-convert: " + dir.file(name) + ": cannot read the file: it is a"))
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.img")));
    }
}

// Writing by replacing the target would turn a pipe, folder or device into a regular file. The
// links check that the decision rests on what a link points to and not on the link itself.
TEST_F(Converter, OutputThatIsNotAFileIsNeverReplaced) {
    ASSERT_TRUE(test::MakeFifo(dir.file("pipe.img")));
    std::filesystem::create_directory(dir.file("folder.png"));
    std::filesystem::create_symlink(dir.file("pipe.img"), dir.file("link.img"));
    std::vector<std::string> outputs = {"pipe.img", "folder.png", "link.img"};
    // Creating a device node usually needs special rights. Where it fails, the two device cases
    // are left out and the rest of the test still runs.
    if (test::MakeNullDevice(dir.file("null.bmp"))) {
        std::filesystem::create_symlink(dir.file("null.bmp"), dir.file("nulllink.mg8"));
        outputs.insert(outputs.end(), {"null.bmp", "nulllink.mg8"});
    }
    for (const std::string& out : outputs) {
        const ProgramRun r = Convert(dir, {mgs, dir.file(out)});
        EXPECT_EQ(r.status, 1) << out << ": " << r.err;
        EXPECT_NE(r.err.find(dir.file(out) + ": cannot write the file: it is a"), std::string::npos) << r.err;
        // is_regular_file follows links, so this catches a link replaced by a file as well as a
        // link whose target was replaced.
        EXPECT_FALSE(std::filesystem::is_regular_file(dir.file(out))) << out << " replaced by a file";
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.img")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe.img")));
}

TEST_F(Converter, WriteProtectedOutputIsRefused) {
    const std::string out = dir.file("locked.img");
    // A copy of the program in the folder, which the other user surely may run.
    const std::string program = dir.file("convert");
    std::filesystem::copy_file(GLIMMER_CONVERT, program);
    // The steps run as another user because the superuser may write to a file whatever its mode
    // says. Each step that can fail returns its own number from 10 to 13, so the status printed by
    // the check below tells which one it was.
    const int status = test::RunAsUser(dir.path(), [&] {
        test::WriteBytes(out, Bytes(3, 7));
        if (::chmod(out.c_str(), 0444) != 0) return 10;
        const ProgramRun r = Convert(dir, {mgs, out}, program);
        if (r.status != 1) return 11;
        if (r.err != "glimmerdraw-convert: " + out + ": cannot write the file: Permission denied\n")
            return 12;
        // Besides the refusal, the three bytes written at the start must still be there.
        return test::ReadBytes(out) == Bytes(3, 7) ? 0 : 13;
    });
    EXPECT_EQ(status, 0);
}

// Covers missing and surplus arguments, an unknown option, unknown extensions and bad option
// values. Sizes 0 and 10 lie just outside the accepted range, whose upper end 9 is used by the
// size test above. The file pic.xcf does not exist, yet the answer is a usage error: the extension
// is judged before the file is opened.
TEST_F(Converter, WrongUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {mgs},
        {mgs, dir.file("o.mgs"), dir.file("p.mgs")},
        {"--verbose", mgs, dir.file("o.mgs")},
        {mgs, dir.file("o.txt")},
        {dir.file("pic.xcf"), dir.file("o.mgs")},
        {mgs, dir.file("noextension")},
        {"--size", "0", mgs, dir.file("o.bmp")},
        {"--size", "10", mgs, dir.file("o.bmp")},
        {"--size", "x", mgs, dir.file("o.bmp")},
        {"--screen", "2", mgs, dir.file("o.bmp")},
        {mgs, dir.file("o.bmp"), "--size"},
    };
    for (const auto& args : cases) {
        const ProgramRun r = Convert(dir, args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args.front());
        EXPECT_NE(
            r.err.find(
                "usage: glimmerdraw-convert [--size N] [--screen mix|0|1] [conversion options] INPUT OUTPUT"),
            std::string::npos);
    }
    // Only the fixture's own file is left, so none of the refused commands created an output.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pic.mgs"});
}

TEST_F(Converter, Help) {
    const ProgramRun r = Convert(dir, {"--help"});
    EXPECT_EQ(r.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the usage line. Help is a wanted result and therefore goes to the
    // normal output with status 0.
    EXPECT_EQ(r.out.rfind("Usage: glimmerdraw-convert [", 0), 0u) << r.out;
    for (const char* word : {".mgs", ".$scr", ".$img", ".mg8", ".bmp", ".png", ".asm", ".h (C header)",
                             "1280 x 960 (1024x768 with border)", "  --  ", "--mix table|light", "--report",
                             "--hue W", "--flicker W        0..1000 (default 0.02)"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// Compares each ZX file with the one built in this process for the same picture, border and
// options. The cases with --machine pentagon and without it expect the same default options, so
// the Pentagon is what a user gets without asking.
TEST_F(Converter, ZxOutputs) {
    const auto e = EditorAfter(mgs, [](Editor& x, const std::string& p) { LoadMgs(x, p); });
    ZxExportOptions spectrum;
    spectrum.machine = ZxMachine::Spectrum128;
    ZxExportOptions screen1;
    screen1.screen = 1;
    const struct {
        std::vector<std::string> options;
        const char* name;
        ZxFileKind kind;
        ZxExportOptions expected;
    } cases[] = {
        {{}, "out.sna", ZxFileKind::Sna, {}}, {{"--machine", "pentagon"}, "out2.sna", ZxFileKind::Sna, {}},
        {{}, "out.z80", ZxFileKind::Z80, {}}, {{"--machine", "128"}, "OUT128.Z80", ZxFileKind::Z80, spectrum},
        {{}, "out.tap", ZxFileKind::Tap, {}}, {{"--machine", "128"}, "out128.tap", ZxFileKind::Tap, spectrum},
        {{}, "out.scr", ZxFileKind::Scr, {}}, {{"--screen", "1"}, "out1.scr", ZxFileKind::Scr, screen1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {mgs, dir.file(c.name)});
        const ProgramRun r = Convert(dir, args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_TRUE(test::ReadBytes(dir.file(c.name)) ==
                    ZxFileFor(c.kind, e->picture, e->border.codes(), c.expected))
            << c.name;
    }
}

// The assembler source and the C header, by the output's extension in any letter case,
// from an MGS and from an MG1 file: the texts the editor's exports write.
TEST_F(Converter, SourceOutputs) {
    // The second input has char height 1 where the fixture's picture has 4, so the sources are
    // checked for two different layouts.
    test::WriteBytes(dir.file("pic.mg1"), MgBytes(TestPicture(1), {}));
    const auto fromMgs = EditorAfter(mgs, [](Editor& x, const std::string& p) { LoadMgs(x, p); });
    const auto fromMg1 =
        EditorAfter(dir.file("pic.mg1"), [](Editor& x, const std::string& p) { ImportMgFile(x, p); });
    const struct {
        std::string input;
        const Picture* picture;
        const char* name;
        bool asmSource;
    } cases[] = {
        {mgs, &fromMgs->picture, "out.asm", true},
        {mgs, &fromMgs->picture, "Title-4.H", false},
        {dir.file("pic.mg1"), &fromMg1->picture, "OUT1.ASM", true},
        {dir.file("pic.mg1"), &fromMg1->picture, "out1.h", false},
    };
    for (const auto& c : cases) {
        const ProgramRun r = Convert(dir, {c.input, dir.file(c.name)});
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out + r.err, "") << c.name;
        // The include guard of a header comes from the name of the output file, so the expected
        // text has to be made for each case's own path.
        const std::string expected =
            c.asmSource ? AsmSourceText(*c.picture) : CHeaderText(*c.picture, CHeaderGuard(dir.file(c.name)));
        EXPECT_EQ(Text(dir.file(c.name)), expected) << c.name;
    }
    // The guard is spelled out here as a fixed text: Title-4.H becomes TITLE_4_H, with letters in
    // upper case and the hyphen and the dot turned into underscores.
    EXPECT_NE(Text(dir.file("Title-4.H")).find("#ifndef TITLE_4_H\n"), std::string::npos);
    EXPECT_NE(Text(dir.file("OUT1.ASM")).find("char height 1"), std::string::npos);
}

TEST_F(Converter, MgInputKeepsItsBorderForTheZxPrograms) {
    // The emulator preview hands its picture on as an MG file.
    const Picture picture = TestPicture(2);
    // The border cell (7, 1) is not the start-up one, so a border lost between reading the MG file
    // and building the program would change the expected bytes.
    test::WriteBytes(dir.file("image.mg2"), MgBytes(picture, BorderTableAt(7, 1)));
    const ProgramRun r = Convert(dir, {dir.file("image.mg2"), dir.file("image.sna")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(test::ReadBytes(dir.file("image.sna")) ==
                ZxFileFor(ZxFileKind::Sna, picture, BorderTableAt(7, 1), {}));
}

// The converter copied alone, without its modules: ZX files still convert to the files
// it writes itself; a ZX program or an image input gets one line naming the file and
// the missing module, and nothing is written.
TEST_F(Converter, WithoutItsModulesSaysWhatIsMissing) {
    // The scratch folder holds nothing but the copy and the picture, so the program finds no
    // module beside itself.
    const std::string alone = dir.file("glimmerdraw-convert");
    std::filesystem::copy_file(GLIMMER_CONVERT, alone);
    std::filesystem::permissions(alone, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    // This run must come first: it proves that the copy works without modules, and the out.img it
    // writes is the input of the last case below.
    ProgramRun r = Convert(dir, {mgs, dir.file("out.img")}, alone);
    EXPECT_EQ(r.status, 0) << r.err;
    const struct {
        std::string input, output, module;
    } cases[] = {
        {mgs, "out.sna", "libglimmer_zx_writer.so"},
        {mgs, "out.scr", "libglimmer_zx_writer.so"},
        {dir.file("out.img"), "out.tap", "libglimmer_zx_writer.so"},
    };
    for (const auto& c : cases) {
        r = Convert(dir, {c.input, dir.file(c.output)}, alone);
        EXPECT_NE(r.status, 0) << c.output;
        EXPECT_EQ(r.err, "glimmerdraw-convert: " + dir.file(c.output) + ": ZX files cannot be written: " +
                             c.module + " is not installed beside the program\n")
            << c.output;
        EXPECT_FALSE(std::filesystem::exists(dir.file(c.output))) << c.output;
    }
}

// Each option here is known and most values are valid elsewhere, but they do not fit the kind of
// output. Such a combination has to be refused as wrong usage and not silently ignored.
TEST_F(Converter, ZxWrongUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--machine", "128", mgs, dir.file("o.sna")},  // a .sna runs as a Pentagon
        {"--machine", "48", mgs, dir.file("o.z80")},
        {"--machine", "pentagon", mgs, dir.file("o.mgs")},  // no machine in other outputs
        {"--machine", "pentagon", mgs, dir.file("o.scr")},
        {"--screen", "mix", mgs, dir.file("o.scr")},  // a .scr holds one screen
        {mgs, dir.file("o.tap"), "--machine"},
    };
    for (const auto& args : cases) {
        const ProgramRun r = Convert(dir, args);
        EXPECT_EQ(r.status, 2) << args[1] << " " << args.back() << ": " << r.err;
        // The error output must be exactly two lines long, so a wrong command gives no further
        // text.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pic.mgs"});
}

}  // namespace

// ---- Images of the PC world converted on the way in ----

namespace {

// A small photo-like image: smooth hues, a dark corner and a bright band, so that
// every option has something to change.
QImage PhotoLike(int w = 97, int h = 61) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Red grows from left to right and green from top to bottom, each reaching exactly 255
            // at the far edge. Dividing by the size less one means that both sides must be at
            // least 2 pixels long.
            const int r = 255 * x / (w - 1);
            const int g = 255 * y / (h - 1);
            const int b = (x * 7 + y * 3) % 256;
            // The near-white band covers the rows strictly between h / 2 and h / 2 + 4. At the
            // default height of 61 these are rows 31 to 33.
            image.setPixel(x, y, y > h / 2 && y < h / 2 + 4 ? qRgb(250, 250, 240) : qRgb(r, g, (r + b) / 2));
        }
    return image;
}

Bytes GifOf(const QImage& image) {
    return test::GifOfImage(image, image.width(), image.height());
}

// Reads back a file the program wrote, keeping only the planes and the char height, which are what
// a conversion decides. The border is left out of the comparison.
Picture ReadMgsPicture(const std::string& path) {
    const ReadMgs read = ReadMgsFile(path);
    Picture p;
    p.planes = read.picture.planes;
    p.CharHeight = read.picture.CharHeight;
    return p;
}

// Runs the conversion in this process to get the picture that the program is expected to write for
// the same image and options.
Picture Converted(const RgbImage& image, const ConvertOptions& o) {
    Picture p;
    ConvertImage(image, o, p);
    return p;
}

}  // namespace

TEST_F(Converter, EveryImageKindIsConvertedAsTheEditorImportsIt) {
    const QImage photo = PhotoLike();
    const RgbImage original = RgbImageOf(photo, "photo");
    // A lossless kind gives back the exact pixels, so its result must also equal a conversion of
    // the image that was never saved. The others may change colours on saving, a GIF because its
    // palette holds at most 256, and are compared only through their own file.
    const struct {
        const char* name;
        const char* format;
        bool lossless;
    } cases[] = {
        {"a.png", "PNG", true},  {"a.JPG", "JPEG", false}, {"a.jpeg", "JPEG", false},
        {"a.gif", "GIF", false}, {"a.bmp", "BMP", true},   {"a.webp", "WEBP", false},
        {"a.tif", "TIFF", true}, {"a.TIFF", "TIFF", true},
    };
    for (const auto& c : cases) {
        const std::string in = dir.file(c.name);
        // Qt reads GIF files but does not write them, so this one comes from the test's own
        // encoder.
        if (std::string(c.format) == "GIF")
            test::WriteBytes(in, GifOf(photo));
        else
            ASSERT_TRUE(photo.save(QString::fromStdString(in), c.format)) << c.name << ": no writer for it";
        const ProgramRun r = Convert(dir, {in, dir.file("out.mgs")});
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out + r.err, "") << c.name;
        const Picture got = ReadMgsPicture(dir.file("out.mgs"));
        // With no --height given, an image becomes a picture of char height 8.
        EXPECT_EQ(got.CharHeight, 8) << c.name;
        // The same image reader and conversion as the editor's Import image.
        EXPECT_TRUE(got.planes == Converted(ReadImageFile(in), {}).planes) << c.name;
        if (c.lossless) {
            EXPECT_TRUE(got.planes == Converted(original, {}).planes) << c.name;
        }
        std::filesystem::remove(in);
    }
}

// Gives the program one option or a small group at a time and compares the result with a
// conversion in this process whose options were set directly. This ties each spelling on the
// command line to the field it has to reach.
TEST_F(Converter, EveryConversionOptionReachesTheConversion) {
    const std::string in = dir.file("photo.png");
    ASSERT_TRUE(PhotoLike().save(QString::fromStdString(in), "PNG"));
    const RgbImage image = ReadImageFile(in);
    // Every case starts from the default options and changes only what its arguments name, so an
    // argument that also disturbed another setting would show.
    const auto with = [](auto change) {
        ConvertOptions o;
        change(o);
        return o;
    };
    const struct {
        std::vector<std::string> args;
        ConvertOptions options;
    } cases[] = {
        {{"--height", "1"}, with([](ConvertOptions& o) { o.charHeight = 1; })},
        {{"--height", "2"}, with([](ConvertOptions& o) { o.charHeight = 2; })},
        {{"--height", "4"}, with([](ConvertOptions& o) { o.charHeight = 4; })},
        {{"--fit", "fill"}, with([](ConvertOptions& o) { o.fit = FitMode::Fill; })},
        {{"--fit", "stretch"}, with([](ConvertOptions& o) { o.fit = FitMode::Stretch; })},
        {{"--dither", "bayer4"}, with([](ConvertOptions& o) { o.dither = Dither::Bayer4; })},
        {{"--dither", "bayer8"}, with([](ConvertOptions& o) { o.dither = Dither::Bayer8; })},
        {{"--dither", "fs"}, with([](ConvertOptions& o) { o.dither = Dither::FloydSteinberg; })},
        {{"--dither", "atkinson", "--dither-strength", "0.5"}, with([](ConvertOptions& o) {
             o.dither = Dither::Atkinson;
             o.ditherStrength = 0.5f;
         })},
        {{"--flicker", "5"}, with([](ConvertOptions& o) { o.flickerWeight = 5; })},
        {{"--flicker", "0"}, with([](ConvertOptions& o) { o.flickerWeight = 0; })},
        {{"--hue", "3"}, with([](ConvertOptions& o) { o.hueWeight = 3; })},
        {{"--mix", "light"}, with([](ConvertOptions& o) { o.mix = MixModel::Light; })},
        {{"--brightness", "0.2"}, with([](ConvertOptions& o) { o.adjustments.brightness = 0.2f; })},
        {{"--contrast", "1.5"}, with([](ConvertOptions& o) { o.adjustments.contrast = 1.5f; })},
        {{"--saturation", "0"}, with([](ConvertOptions& o) { o.adjustments.saturation = 0; })},
        {{"--gamma", "2.2"}, with([](ConvertOptions& o) { o.adjustments.gamma = 2.2f; })},
        {{"--fit", "fit", "--dither", "none"}, ConvertOptions{}},
    };
    const Picture plain = Converted(image, {});
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(in);
        args.push_back(dir.file("out.mgs"));
        const ProgramRun r = Convert(dir, args);
        ASSERT_EQ(r.status, 0) << c.args.front() << ": " << r.err;
        const Picture got = ReadMgsPicture(dir.file("out.mgs"));
        const Picture expected = Converted(image, c.options);
        EXPECT_EQ(got.CharHeight, expected.CharHeight) << c.args.front();
        EXPECT_TRUE(got.planes == expected.planes) << c.args.front() << " " << c.args[1];
        // Each option changes the picture, except the one of defaults spelled out.
        const bool defaults = c.args.front() == "--fit" && c.args[1] == "fit";
        // Matching the expected picture would prove little if the option had no effect on this
        // image. The result therefore has to differ from the plain conversion, and has to equal it
        // in the one case that only names the defaults.
        EXPECT_EQ(got.planes == plain.planes, defaults) << c.args.front() << " " << c.args[1];
    }
}

// Shows that the picture made from an image passes through the ordinary writers: each output must
// equal the bytes made from the same conversion in this process.
TEST_F(Converter, AnImageGoesToEveryOutputKindAndPngIsIndexed) {
    const std::string in = dir.file("photo.png");
    ASSERT_TRUE(PhotoLike().save(QString::fromStdString(in), "PNG"));
    ConvertOptions o;
    o.charHeight = 2;
    Picture expected = Converted(ReadImageFile(in), o);
    for (const char* name : {"o.img", "o.mg2", "o.bmp", "o.png"}) {
        const ProgramRun r = Convert(dir, {"--height", "2", in, dir.file(name)});
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    }
    Editor e;
    e.picture = expected;
    // The picture was assigned directly, so the canvas buffers have to be redrawn from it before
    // MixedBuffer is used for the expected image.
    RefreshCanvas(e, true);
    EXPECT_TRUE(test::ReadBytes(dir.file("o.img")) == ImgBytes(expected));
    EXPECT_TRUE(test::ReadBytes(dir.file("o.mg2")) == MgBytes(expected, e.border.codes()));
    const Image shown = BuildBmpImage(e.buffers.MixedBuffer, e.border.BorderPreviewColour, 1);
    EXPECT_TRUE(test::ReadBytes(dir.file("o.bmp")) == BmpBytes(shown));
    const Bytes png = test::ReadBytes(dir.file("o.png"));
    // The header fields read next lie at fixed places: 8 bytes of signature, 4 of length, 4 of
    // chunk name and 4 each for width and height put the bit depth at 24 and the colour type at
    // 25.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 8);  // bit depth
    EXPECT_EQ(png[25], 3);  // colour type: palette
    const Image decoded = DecodePng(dir.file("o.png"));
    ASSERT_EQ(decoded.width(), 256);
    EXPECT_TRUE(std::equal(decoded.data(), decoded.data() + 256 * 192, shown.data()));
}

// Indices are packed into the fewest bits PNG allows; rows whose width is no multiple
// of the pixels a byte holds end in a part-filled byte.
TEST(PngWriter, PacksIndicesIntoTheFewestBits) {
    // The cases sit on both sides of each limit: 2 colours fit in 1 bit, 3 need 2 bits, 5 need 4,
    // 17 need 8, and 257 no longer fit a palette and become RGB. A row of 13 pixels at 1 bit takes
    // 2 bytes, with 5 pixels in the second.
    const struct {
        int colours, depth, type;
    } cases[] = {{1, 1, 3},  {2, 1, 3},  {3, 2, 3},   {4, 2, 3},  {5, 4, 3},
                 {16, 4, 3}, {17, 8, 3}, {256, 8, 3}, {257, 8, 2}};
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colours);
        Image image(13, 21);
        for (int i = 0; i < 13 * 21; ++i) {
            // Stepping by 7 visits every colour, because 7 shares no factor with any of the counts
            // above. The 273 pixels are enough to reach all 257 colours of the largest case.
            const int k = (i * 7) % c.colours;
            // The index is split over red and green so that all colours stay distinct: 256 becomes
            // red 0, green 1, where 0 is red 0, green 0.
            image.setPixel(i % 13, i / 13, MakeRgb(k % 256, k / 256, 40));
        }
        const Bytes png = PngBytes(image);
        EXPECT_EQ(png[24], c.depth);
        EXPECT_EQ(png[25], c.type);
        test::WriteBytes(dir.file("p.png"), png);
        const Image decoded = DecodePng(dir.file("p.png"));
        ASSERT_EQ(decoded.width(), 13);
        EXPECT_TRUE(std::equal(decoded.data(), decoded.data() + 13 * 21, image.data()));
    }
}

TEST(PngWriter, KeepsTrueColourForImagesOfManyColours) {
    // The first row alone has 300 different colours and the second adds one more, which is beyond
    // the 256 a palette can hold. The repeated colour below must not lead the writer to a palette.
    Image many(300, 2);
    for (int x = 0; x < 300; ++x) {
        many.setPixel(x, 0, MakeRgb(x % 256, x / 256, 7));
        many.setPixel(x, 1, MakeRgb(1, 2, 3));
    }
    const Bytes png = PngBytes(many);
    EXPECT_EQ(png[25], 2);  // colour type: RGB
    ScratchDir dir;
    test::WriteBytes(dir.file("m.png"), png);
    const Image decoded = DecodePng(dir.file("m.png"));
    EXPECT_TRUE(std::equal(decoded.data(), decoded.data() + 600, many.data()));
}

// Damaged, empty, mislabelled and impossibly sized images must each give status 1, a single line
// naming the file and the problem, and an untouched output.
TEST_F(Converter, BadImagesAreRefusedInOneLineAndTheOutputStays) {
    const QImage photo = PhotoLike(40, 30);
    QByteArray pngData, jpgData;
    {
        QBuffer b(&pngData);
        b.open(QIODevice::WriteOnly);
        photo.save(&b, "PNG");
    }
    {
        QBuffer b(&jpgData);
        b.open(QIODevice::WriteOnly);
        photo.save(&b, "JPEG");
    }
    const auto bytes = [](const QByteArray& a, qsizetype n) { return Bytes(a.begin(), a.begin() + n); };
    // A PNG header of these dimensions and nothing after it.
    const auto header = [&](std::uint32_t w, std::uint32_t h) {
        // The signature takes 8 bytes and the header chunk 25, so 33 bytes end right after the
        // header. Its checksum remains that of the 40 x 30 picture, and the expected message is
        // still the one about the size.
        Bytes b = bytes(pngData, 33);
        for (int i = 0; i < 4; ++i) {
            // PNG stores numbers with the highest byte first, the width at byte 16 and the height
            // at byte 20. A width of 100000, which is 0x000186A0, is written as 00 01 86 A0.
            b[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
            b[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
        }
        return b;
    };
    Bytes zeroGif = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 10, 0, 0, 0, 0, 0x3B};
    const std::string text = "not an image at all\n";
    // The problem texts are only beginnings, as the check below compares no further. For half.jpg
    // just "the image " is asked for, leaving open which complaint follows, while cut.jpg lacks no
    // more than its last 10 bytes and must still be called truncated.
    const struct {
        const char* name;
        Bytes data;
        const char* problem;
    } cases[] = {
        {"cut.png", bytes(pngData, pngData.size() / 2), "the image is truncated"},
        {"cut.jpg", bytes(jpgData, jpgData.size() - 10), "the image is truncated"},
        {"half.jpg", bytes(jpgData, jpgData.size() / 2), "the image "},
        {"cut.gif",
         [&] {
             const Bytes gif = GifOf(photo);
             return Bytes(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(gif.size() / 2));
         }(),
         "the image is truncated"},
        {"text.png", Bytes(text.begin(), text.end()), "not an image of a kind that can be read"},
        {"empty.webp", Bytes{}, "the file is empty"},
        {"zero.png", header(0, 10), "the image has no pixels (0 x 10)"},
        {"zero.gif", zeroGif, "the image has no pixels (0 x 10)"},
        {"huge.png", header(100000, 100000), "the image is too large (100000 x 100000"},
    };
    for (const auto& c : cases) {
        const std::string in = dir.file(c.name);
        test::WriteBytes(in, c.data);
        const std::string out = dir.file("keep.mgs");
        // The output is written afresh for every case, so damage done by one case cannot hide or
        // cause a failure in the next.
        test::WriteBytes(out, Bytes(5, 9));
        const ProgramRun r = Convert(dir, {in, out});
        EXPECT_EQ(r.status, 1) << c.name;
        const std::string start = "glimmerdraw-convert: " + in + ": " + c.problem;
        EXPECT_EQ(r.err.substr(0, start.size()), start) << c.name << ": " << r.err;
        // Decoding libraries may print warnings of their own; counting the line ends makes sure
        // that nothing but the converter's one line reaches the user.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
        EXPECT_TRUE(test::ReadBytes(out) == Bytes(5, 9)) << c.name;
    }
}

TEST_F(Converter, WrongConversionOptionsAreUsageErrors) {
    const std::string in = dir.file("photo.png");
    ASSERT_TRUE(PhotoLike().save(QString::fromStdString(in), "PNG"));
    // The numbers lie outside the accepted ranges or are no numbers at all. The value nan deserves
    // its own case, because it compares false with both ends of a range and slips through a check
    // that only asks whether it is too small or too large.
    const std::vector<std::vector<std::string>> cases = {
        {"--height", "3"},
        {"--height", "16"},
        {"--dither", "random"},
        {"--dither-strength", "2"},
        {"--dither-strength", "x"},
        {"--flicker", "-1"},
        {"--flicker", "1e9"},
        {"--fit", "crop"},
        {"--brightness", "1.5"},
        {"--contrast", "-1"},
        {"--saturation", "101"},
        {"--gamma", "0"},
        {"--gamma", "nan"},
        {"--gamma"},
        {"--hue", "-1"},
        {"--hue", "101"},
        {"--mix", "dark"},
        {"--mix"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c;
        // An option with its value goes before the input and the output, so the rest of the
        // command is correct and only the value can be at fault.
        if (args.size() == 2) args.push_back(in);
        args.push_back(dir.file("o.mgs"));
        // An option without a value has to stand last. Placed in front, it would take the input's
        // name as its value and test something else.
        if (c.size() == 1) args = {in, dir.file("o.mgs"), c.front()};
        const ProgramRun r = Convert(dir, args);
        EXPECT_EQ(r.status, 2) << c.front() << " " << (c.size() > 1 ? c[1] : "");
        EXPECT_NE(r.err.find("usage: glimmerdraw-convert"), std::string::npos);
    }
    // The conversion options mean nothing to a ZX picture.
    const ProgramRun r = Convert(dir, {"--height", "1", mgs, dir.file("o.mgs")});
    // The value 1 is a valid height, so this refusal comes from the input being a ZX picture and
    // not from the number.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("apply to an image input only"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.mgs")));
}

// For an input that is already a ZX picture, --mix affects only how the two screens are shown
// together. It is therefore accepted for an image output and refused where the picture itself is
// written.
TEST_F(Converter, MixModelShowsTheLightMixInImagesAndLeavesFilesAlone) {
    const auto e = EditorAfter(mgs, [](Editor& x, const std::string& p) { LoadMgs(x, p); });
    for (const char* model : {"table", "light"}) {
        SCOPED_TRACE(model);
        const ProgramRun r = Convert(dir, {"--mix", model, mgs, dir.file("o.png")});
        ASSERT_EQ(r.status, 0) << r.err;
        // The screen number -1 asks for both screens mixed, which is also what the program shows
        // when no --screen is given.
        const Image shown = RenderPictureImage(
            e->picture, -1, std::string(model) == "light" ? MixModel::Light : MixModel::Table);
        const Image decoded = DecodePng(dir.file("o.png"));
        ASSERT_EQ(decoded.width(), 256);
        EXPECT_TRUE(std::equal(decoded.data(), decoded.data() + 256 * 192, shown.data()));
    }
    // Black with a normal colour: 0x73 in the table, 0x94 in linear light.
    const Image light = RenderPictureImage(e->picture, -1, MixModel::Light);
    const Image table = RenderPictureImage(e->picture, -1, MixModel::Table);
    // The two models must give different images of this picture. Otherwise the loop above would
    // pass even if the program ignored --mix.
    EXPECT_FALSE(std::equal(light.data(), light.data() + 256 * 192, table.data()));
    // A file of the picture itself has nothing to show in a mix model.
    const ProgramRun r = Convert(dir, {"--mix", "light", mgs, dir.file("o.mgs")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--mix applies to an image input or a .bmp or .png output only"), std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.mgs")));
}

// "error: E mean squared OKLab, B through a 1-pixel blur" and "flicker: mean M, 95th
// percentile P, S % of pixels above 0.2", the numbers in that order.
std::vector<double> ReportNumbers(const std::string& line, const std::string& start) {
    std::vector<double> numbers;
    // A line that does not begin as expected gives no numbers, so the count checks in the test
    // fail before any figure is used.
    if (line.rfind(start, 0) != 0) return numbers;
    const char* p = line.c_str() + start.size();
    while (*p) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        // strtod skips blanks and also takes words such as nan as numbers. Asking for a digit or a
        // point at the current place keeps only figures that begin right here, so letters and
        // blanks are passed over one at a time.
        if (end != p && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.')) {
            // "95th" counts as no figure.
            if (*end != 't') numbers.push_back(v);
            // Going on after the whole figure keeps its later digits from being read as further
            // numbers. This also applies to the 95 that was left out.
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// Recomputes the quality figures from the file the program wrote and the fitted source, and
// compares them with the printed ones. The report thus has to describe the picture on disk.
TEST_F(Converter, ReportGivesTheFiguresOfThePictureWritten) {
    const std::string in = dir.file("photo.png");
    ASSERT_TRUE(PhotoLike().save(QString::fromStdString(in), "PNG"));
    const RgbImage image = ReadImageFile(in);
    for (const std::vector<std::string>& options : {std::vector<std::string>{},
                                                    {"--dither", "fs", "--height", "2"},
                                                    {"--mix", "light", "--flicker", "0"}}) {
        SCOPED_TRACE(options.empty() ? "defaults" : options.front() + " " + options[1]);
        std::vector<std::string> args = options;
        args.insert(args.begin(), "--report");
        args.push_back(in);
        args.push_back(dir.file("o.mgs"));
        const ProgramRun r = Convert(dir, args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::size_t newline = r.out.find('\n');
        ASSERT_NE(newline, std::string::npos) << r.out;
        const std::vector<double> error = ReportNumbers(r.out.substr(0, newline), "error: ");
        const std::vector<double> flicker = ReportNumbers(r.out.substr(newline + 1), "flicker: ");
        // The pattern of the line puts the error first, the blurred error second and the 1 of the
        // blur's size last, so only the first two are compared below.
        ASSERT_EQ(error.size(), 3u) << r.out;    // the 1 of "1-pixel" too
        ASSERT_EQ(flicker.size(), 4u) << r.out;  // the 0.2 too

        const Picture got = ReadMgsPicture(dir.file("o.mgs"));
        ConvertOptions o;
        // The options of this case are set a second time by hand, as the figures depend on them:
        // the mix model enters the error, and the fit decides the source it is measured against.
        if (!options.empty() && options.front() == "--dither") {
            o.dither = Dither::FloydSteinberg;
            o.charHeight = 2;
        }
        if (!options.empty() && options.front() == "--mix") {
            o.mix = MixModel::Light;
            o.flickerWeight = 0;
        }
        const ScreenImage source = FitToScreen(image, o.fit);
        // The printed figures are rounded, so a small difference is allowed. Rounding to five
        // decimals, for instance, is off by at most 5e-6, just inside this limit.
        EXPECT_NEAR(error[0], PictureError(source, got, o.mix).meanSquared, 6e-6);
        EXPECT_NEAR(error[1], BlurredError(source, got, o.mix), 6e-6);
        const FlickerStats f = PictureFlicker(got);
        EXPECT_NEAR(flicker[0], f.mean, 6e-4);
        EXPECT_NEAR(flicker[1], f.p95, 6e-4);
        // The statistics hold a fraction and the report a percentage: 0.25 would be printed as 25.
        EXPECT_NEAR(flicker[2], 100 * f.over02, 0.06);
        // Without some flicker in the picture, the comparisons above could agree simply because
        // all figures were zero.
        EXPECT_GT(f.mean, 0);
    }
    // A picture that was not converted has no source to measure against: flicker only.
    const ProgramRun r = Convert(dir, {"--report", mgs, dir.file("o.img")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("flicker: mean ", 0), 0u) << r.out;
    // Exactly one line is expected, so the error line is left out altogether and not printed with
    // empty or zero figures.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

// The assembler source and the C header as a coder uses them: assembled by pasmo and
// compiled by the C and C++ compilers, their bytes must be the MG export's at every
// char height.
#include "formats/source_export.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "formats/mg.h"
#include "tests/formats/format_fixtures.h"
#include "tests/support/fixtures.h"

// POSIX leaves it to the program to declare this; RunProgram hands it on so that child processes
// inherit the test's environment.
extern char** environ;

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

constexpr int kHeights[] = {1, 2, 4, 8};

// Pairs that change from line to line, so that a cell's lower lines differ from its
// top line, and pixels where every byte differs.
Picture SourcePicture(int h) {
    Picture p = test::PatternedPicture(h);
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 192; ++y) {
                const int code = (c + 5 * y + 3 * s) % 8;
                const int bright = (c / 2 + y + s) % 2;
                const auto colour = [&](int n) { return ZxColor(n == 0 ? 0 : 2 * n - 1 + bright); };
                p.screen(s).setPair(c, y, colour(code), colour((code + 3) % 8));
            }
    return p;
}

struct Blocks {
    Bytes pixels[2];
    Bytes attrs[2];
    // Both screens one after the other, as the source lays them out.
    Bytes all() const {
        // The order differs from the MG file, where both pixel blocks come before any attributes.
        // Here each screen's attributes directly follow its own pixels.
        Bytes out;
        for (int s = 0; s < 2; ++s) {
            out.insert(out.end(), pixels[s].begin(), pixels[s].end());
            out.insert(out.end(), attrs[s].begin(), attrs[s].end());
        }
        return out;
    }
};

// The MG export's file taken apart at the offsets of its layout: each screen's pixels,
// and its attributes (for char height 1 the centre block, then the side block).
Blocks MgExportBlocks(const Picture& p) {
    const Bytes mg = MgBytes(p, {});
    const auto part = [&](std::size_t from, std::size_t n) {
        // A fatal ASSERT cannot be used here, because it returns without a value and this lambda
        // returns Bytes.
        EXPECT_LE(from + n, mg.size());
        return Bytes(mg.begin() + static_cast<std::ptrdiff_t>(from),
                     mg.begin() + static_cast<std::ptrdiff_t>(from + n));
    };
    Blocks b;
    b.pixels[0] = part(256, 6144);
    b.pixels[1] = part(6400, 6144);
    if (p.CharHeight == 1) {
        for (int s = 0; s < 2; ++s) {
            // The centre block is 16 columns by 192 lines, 3072 bytes, and the side block 16
            // columns by 24 rows, 384 bytes. The file stores both centres before both sides, so
            // each screen's two parts have to be joined, giving 3456 bytes.
            b.attrs[s] = part(12544 + 3072 * static_cast<std::size_t>(s), 3072);
            const Bytes side = part(18688 + 384 * static_cast<std::size_t>(s), 384);
            b.attrs[s].insert(b.attrs[s].end(), side.begin(), side.end());
        }
    } else {
        // One attribute per column and cell row: char height 4 gives 1536, so screen 1's
        // attributes start at 12544 + 1536 = 14080.
        const std::size_t n = 32 * 192 / static_cast<std::size_t>(p.CharHeight);
        b.attrs[0] = part(12544, n);
        b.attrs[1] = part(12544 + n, n);
    }
    return b;
}

struct ProgramRun {
    // Stays -1 when the program could not be started or did not exit normally, so a check for 0
    // fails in those cases too.
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs a program found on PATH (or named with its folder) and waits for it.
ProgramRun RunProgram(const ScratchDir& dir, std::vector<std::string> args) {
    // These pointers refer to the strings in args, which must therefore stay alive and unresized
    // until the spawn. The list has to end in a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Each run in the same folder truncates this log, so it holds the output of the latest run
    // only.
    const std::string log = dir.file(".log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This must come after the open: it copies descriptor 1, which by then is the log. In the
    // other order, errors would go to the test's own output. Sharing one open file also keeps the
    // two streams from overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ProgramRun r;
    pid_t pid = 0;
    // The result is an error number, not -1 with errno. PATH is searched only when the name has no
    // slash, so the check program is run by its full path.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        r.output = "cannot start " + args[0];
        return r;
    }
    int status = 0;
    // The log is complete only once the child has ended, so waiting comes before reading.
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const Bytes out = test::ReadBytes(log);
    r.output.assign(out.begin(), out.end());
    return r;
}

void WriteText(const std::string& path, const std::string& text) {
    test::WriteBytes(path, Bytes(text.begin(), text.end()));
}

// pasmo's symbol file: "name EQU 01234H" a line.
std::map<std::string, int> ReadSymbols(const std::string& path) {
    const Bytes b = test::ReadBytes(path);
    std::istringstream in(std::string(b.begin(), b.end()));
    std::map<std::string, int> symbols;
    // Reads three words at a time and drops the middle one. Base 16 conversion stops at the
    // trailing H, so "01800H" becomes 6144.
    std::string name, equ, value;
    while (in >> name >> equ >> value) symbols[name] = std::stoi(value, nullptr, 16);
    return symbols;
}

TEST(AsmSource, PasmoAssemblesTheMgExportsBytesAtEveryCharHeight) {
    for (const int h : kHeights) {
        SCOPED_TRACE("char height " + std::to_string(h));
        ScratchDir dir;
        const Picture p = SourcePicture(h);
        // The expected bytes come from the MG writer for the same picture, so the two exporters
        // are held to one layout. The MG tests pin that layout separately.
        const Blocks mg = MgExportBlocks(p);
        WriteAsmFile(p, dir.file("pic.asm"));
        const ProgramRun r =
            RunProgram(dir, {PASMO, "--bin", dir.file("pic.asm"), dir.file("pic.bin"), dir.file("pic.sym")});
        // Later checks need the files pasmo writes, so a failed run ends the test here and shows
        // pasmo's messages.
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(test::ReadBytes(dir.file("pic.bin")) == mg.all());

        // Each label where its block starts, and the sizes a program loops over.
        const std::map<std::string, int> symbols = ReadSymbols(dir.file("pic.sym"));
        const int attrs = static_cast<int>(mg.attrs[0].size());
        // Addresses count from 0, the start of the binary. At char height 4 screen 1's pixels are
        // at 6144 + 1536 = 7680 and its attributes at 12288 + 1536 = 13824.
        const std::map<std::string, int> expected = {
            {"screen0_pixels", 0},
            {"screen0_attrs", 6144},
            {"screen1_pixels", 6144 + attrs},
            {"screen1_attrs", 2 * 6144 + attrs},
            {"screen_pixels_size", 6144},
            {"screen_attrs_size", attrs},
            {"char_height", h},
        };
        for (const auto& [name, value] : expected) {
            // Fatal, because at() on the next line throws when the name is missing.
            ASSERT_TRUE(symbols.contains(name)) << name;
            EXPECT_EQ(symbols.at(name), value) << name;
        }
        // Only char height 1 splits the attributes into centre and side blocks, so at other
        // heights the symbol must be absent, not zero.
        EXPECT_EQ(symbols.contains("screen_attrs_side_offset"), h == 1);
        if (h == 1) {
            EXPECT_EQ(symbols.at("screen_attrs_side_offset"), 3072);
        }
    }
}

// The program that reads the header back: both screens' blocks written out in order,
// once the sizes are checked. A second file includes the header too, and the header is
// included twice.
constexpr const char* kCheckProgram = R"(#include <stdio.h>
#include "pic.h"
#include "pic.h"

int second_file(void);

int main(int argc, char** argv) {
    FILE* out;
    if (argc != 2) return 3;
    if (sizeof screen0_pixels != SCREEN_PIXELS_SIZE || sizeof screen1_pixels != SCREEN_PIXELS_SIZE ||
        sizeof screen0_attrs != SCREEN_ATTRS_SIZE || sizeof screen1_attrs != SCREEN_ATTRS_SIZE)
        return 4;
    if (second_file() != screen1_attrs[SCREEN_ATTRS_SIZE - 1]) return 5;
    out = fopen(argv[1], "wb");
    if (!out) return 6;
    fwrite(screen0_pixels, 1, sizeof screen0_pixels, out);
    fwrite(screen0_attrs, 1, sizeof screen0_attrs, out);
    fwrite(screen1_pixels, 1, sizeof screen1_pixels, out);
    fwrite(screen1_attrs, 1, sizeof screen1_attrs, out);
    fprintf(out, "%d", SCREEN_CHAR_HEIGHT);
    return fclose(out) == 0 ? 0 : 7;
}
)";

// Linking this with the main program shows that two source files can include the header without
// duplicate definitions. It uses one table only, so a warning about the unused ones would stop the
// build under -Werror. The returned byte lets main compare both files' view of the data.
constexpr const char* kSecondFile = R"(#include "pic.h"
int second_file(void);
int second_file(void) { return screen1_attrs[SCREEN_ATTRS_SIZE - 1]; }
)";

TEST(CHeader, CompilesAsCAndCxxAndHoldsTheMgExportsBytes) {
    struct Compiler {
        const char* program;
        const char* language;  // for -x
        const char* standard;
    };
    std::vector<Compiler> compilers = {
        {GLIMMER_CC, "c", "-std=c99"},
        {GLIMMER_CC, "c", "-std=c17"},
        {GLIMMER_CXX, "c++", "-std=c++11"},
        {GLIMMER_CXX, "c++", "-std=c++20"},
    };
#ifdef GLIMMER_CLANG
    // Added only when the build defines this compiler, so the test also runs without it.
    compilers.push_back({GLIMMER_CLANG, "c", "-std=c11"});
    compilers.push_back({GLIMMER_CLANG, "c++", "-std=c++17"});
#endif
    // One folder serves all heights and compilers: the two sources are written once, while pic.h
    // is replaced for each height.
    ScratchDir dir;
    WriteText(dir.file("main.c"), kCheckProgram);
    WriteText(dir.file("second.c"), kSecondFile);
    for (const int h : kHeights) {
        const Picture p = SourcePicture(h);
        WriteCHeaderFile(p, dir.file("pic.h"));
        Bytes expected = MgExportBlocks(p).all();
        // The check program ends its output with the char height as text, so for 8 the last byte
        // is the character '8'. One digit is enough for every entry of kHeights.
        expected.push_back(static_cast<std::uint8_t>('0' + h));
        for (const Compiler& c : compilers) {
            SCOPED_TRACE(std::string(c.program) + " " + c.standard + ", char height " + std::to_string(h));
            // Removing the previous program ensures that the one run below was built in this
            // round. A missing file is no error, which matters the first time.
            std::filesystem::remove(dir.file("check"));
            // The -x option comes before the sources and applies to both, so the .c files are
            // compiled as C++ when the language says so. -I lets them find the generated pic.h.
            const ProgramRun built = RunProgram(
                dir, {c.program, "-x", c.language, c.standard, "-Wall", "-Wextra", "-Werror", "-pedantic",
                      "-I", dir.path(), dir.file("main.c"), dir.file("second.c"), "-o", dir.file("check")});
            ASSERT_EQ(built.status, 0) << built.output;
            EXPECT_EQ(built.output, "");
            const ProgramRun ran = RunProgram(dir, {dir.file("check"), dir.file("out.bin")});
            // A status from 3 to 7 tells which step of the check program failed; 4, for example,
            // means that an array's size differs from its macro.
            ASSERT_EQ(ran.status, 0) << ran.output;
            EXPECT_TRUE(test::ReadBytes(dir.file("out.bin")) == expected);
        }
    }
}

// The guard is the file name without its folder, in capitals, with an underscore for each byte
// that is not a letter or digit. The two UTF-8 bytes of the last name plus the dot give three
// underscores. A leading digit or underscore gets the PICTURE_ prefix, since a macro name cannot
// start with a digit and C reserves an underscore followed by a capital.
TEST(CHeader, GuardFromTheFileName) {
    const struct {
        const char* path;
        const char* guard;
    } cases[] = {
        {"/home/me/title.h", "TITLE_H"},   {"title-8x4.h", "TITLE_8X4_H"},     {"/x.y/My Pic.H", "MY_PIC_H"},
        {"/tmp/2024.h", "PICTURE_2024_H"}, {"_hidden.h", "PICTURE__HIDDEN_H"}, {"bild\xc3\xa4.h", "BILD___H"},
    };
    for (const auto& c : cases) EXPECT_EQ(CHeaderGuard(c.path), c.guard) << c.path;
    const std::string text = CHeaderText(SourcePicture(8), "TITLE_H");
    EXPECT_NE(text.find("\n#ifndef TITLE_H\n#define TITLE_H\n"), std::string::npos);
    // Nothing may follow the closing line, so the guard covers the whole header.
    EXPECT_TRUE(text.ends_with("\n#endif /* TITLE_H */\n"));
}

// The comment at the top tells a coder the layout without the program at hand.
TEST(SourceText, TopCommentSaysTheLayout) {
    const struct {
        int h;
        std::vector<std::string> words;
    } cases[] = {
        {8, {"char height 8", "6144 pixel bytes, then 768 attribute bytes", "MG8", "((y & 0xC0) << 5)"}},
        {4, {"char height 4", "1536 attribute bytes", "MG4", "48 rows"}},
        {1, {"char height 1", "3456 attribute bytes", "MG1", "columns 0 to 7 and 24 to 31", "offset 3072"}},
    };
    for (const auto& c : cases) {
        const Picture p = SourcePicture(c.h);
        const std::string asmText = AsmSourceText(p);
        const std::string header = CHeaderText(p, "PIC_H");
        // The assembler comment ends at the first blank line and the C comment at its closing
        // mark. Searching only these parts keeps a match in the code below from counting.
        const std::string asmComment = asmText.substr(0, asmText.find("\n\n"));
        const std::string cComment = header.substr(0, header.find(" */\n"));
        for (const std::string& w : c.words) {
            EXPECT_NE(asmComment.find(w), std::string::npos) << c.h << ": " << w;
            EXPECT_NE(cComment.find(w), std::string::npos) << c.h << ": " << w;
        }
        // Every line before the first blank one is a comment.
        std::istringstream lines(asmComment);
        for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("; ")) << line;
    }
}

TEST(SourceText, DefbLinesHoldSixteenBytes) {
    const std::string text = AsmSourceText(SourcePicture(2));
    std::istringstream lines(text);
    int defbLines = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("defb") == std::string::npos) continue;
        ++defbLines;
        // Each byte is written in hex with a leading '#', so counting that sign counts the bytes.
        // Both block sizes divide by 16, so no line is short, and the total is 2 * (384 + 192) =
        // 1152 lines.
        EXPECT_EQ(std::count(line.begin(), line.end(), '#'), 16) << line;
    }
    // 6144 and 3072 bytes a screen.
    EXPECT_EQ(defbLines, 2 * (6144 + 3072) / 16);
}

TEST(SourceText, CharHeightWithoutAnMgLayoutIsRefusedAndNothingWritten) {
    ScratchDir dir;
    Picture p = SourcePicture(8);
    p.CharHeight = 3;
    // One target already exists and the other does not, so the loop covers both overwriting and
    // creating. The height must be refused before the file is opened, or these two bytes would be
    // lost.
    test::WriteBytes(dir.file("keep.h"), {1, 2});
    const struct {
        const char* name;
        void (*write)(const Picture&, const std::string&);
    } cases[] = {{"new.asm", WriteAsmFile}, {"keep.h", WriteCHeaderFile}};
    for (const auto& c : cases) {
        // Catching the error by hand gives access to its file and problem text, which EXPECT_THROW
        // would not.
        try {
            c.write(p, dir.file(c.name));
            ADD_FAILURE() << c.name << " written";
        } catch (const FileError& e) {
            EXPECT_EQ(e.file(), dir.file(c.name));
            EXPECT_EQ(e.problem(), "char height 3 has no MG layout");
        }
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"keep.h"});
    EXPECT_TRUE(test::ReadBytes(dir.file("keep.h")) == (Bytes{1, 2}));
}

}  // namespace

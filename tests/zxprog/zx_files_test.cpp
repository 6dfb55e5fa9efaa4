// The ZX program's memory image and the files that carry it: the .sna and .z80 layouts
// (also read back through libspectrum), the tape's blocks and BASIC loader, the .scr.
#include <gtest/gtest.h>
#include <libspectrum.h>

#include <string>
#include <vector>

#include "formats/zx_screen.h"
#include "model/error.h"
#include "tests/zxprog/zx_test_picture.h"
#include "zxprog/zx_export.h"
#include "zxprog/zx_files.h"
#include "zxprog/zx_program.h"

namespace glimmer::test {
namespace {

// The two codes differ, so borders written in the wrong order would show.
constexpr BorderCodes kBorder{3, 6};
constexpr std::size_t kSnaHeader = 27;

// Low byte first, as the Z80 stores words: 0x00 0x80 reads as 0x8000. Both bytes must lie inside
// b, since nothing here checks it.
int Word(const ZxFileBytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

// A copy of part of a bank, as the type the writers return, so the two compare directly. The range
// must end within the bank.
ZxFileBytes Slice(const ZxBank& bank, std::size_t from, std::size_t size) {
    return ZxFileBytes(bank.begin() + static_cast<std::ptrdiff_t>(from),
                       bank.begin() + static_cast<std::ptrdiff_t>(from + size));
}

TEST(ZxProgram, HoldsTheScreensTheViewerAndOneTableLinePerPixelLine) {
    const Picture p = ZxTestPicture(1);
    const ZxProgram program = BuildZxProgram(p, kBorder, ZxMachine::Spectrum128);
    EXPECT_EQ(Slice(program.banks[5], 0, kScreenBytes), ZxScreenBytes(p, 0));
    EXPECT_EQ(Slice(program.banks[7], 0, kScreenBytes), ZxScreenBytes(p, 1));
    // The viewer sits at the start of this bank, so an address in it less kViewerStart is an index
    // into the bank.
    const ZxBank& bank2 = program.banks[2];
    EXPECT_EQ(bank2[0], 0xC3) << "the viewer starts with a jump";
    EXPECT_EQ(bank2[kViewerMulticolourFlag - kViewerStart], 1) << "the line engine";
    EXPECT_EQ(bank2[kViewerBorder0 - kViewerStart], 3);
    EXPECT_EQ(bank2[kViewerBorder1 - kViewerStart], 6);
    // Screen 1, lines 5, 4 and 3, byte column 10: each line's own pair.
    const std::size_t at = kLineTableStart - 0x4000 + kLineTableSize + 5 * kLineTableColumns + (10 - 8);
    // Bank 5 appears at 0x4000, hence the subtraction in the index. Adding kLineTableSize passes
    // Screen 0's table, and the columns in a table line start at 8, so column 10 is its byte 2.
    // Each step back by kLineTableColumns is one picture line up: 5, 4, 3.
    for (int back = 0; back < 3; ++back)
        EXPECT_EQ(program.banks[5][at - static_cast<std::size_t>(back * kLineTableColumns)],
                  AttrByte(p.screen(1).paper(10, 5 - back), p.screen(1).ink(10, 5 - back)))
            << "line " << 5 - back;
}

TEST(ZxProgram, PentagonTablesHoldEveryColumnOfEachLinePair) {
    for (const int charHeight : {2, 4}) {
        const Picture p = ZxTestPicture(charHeight);
        const ZxProgram program = BuildZxProgram(p, kBorder, ZxMachine::Pentagon);
        EXPECT_EQ(program.engine, ZxViewerEngine::Pairs);
        EXPECT_EQ(program.banks[2][kViewerMulticolourFlag - kViewerStart], 2) << "the pair engine";
        // Every byte column once in each pair's 32 bytes.
        std::array<int, kByteColumns> seen{};
        // The loop below looks only at columns named in the table. Without this count, a column
        // listed twice in place of another would leave the other unchecked.
        for (const int c : kPairTableColumns) ++seen[static_cast<std::size_t>(c)];
        for (const int n : seen) EXPECT_EQ(n, 1);
        // One 32-byte entry serves two picture lines, so y moves by 2. For y = 6 and j = 5 the
        // byte is 3 * 32 + 5 = 101 into the screen's table.
        for (int k = 0; k < 2; ++k)
            for (int y = 0; y < kPictureHeight; y += 2)
                for (int j = 0; j < kByteColumns; ++j) {
                    const int c = kPairTableColumns[static_cast<std::size_t>(j)];
                    const int top = CellTop(c, y, charHeight);
                    const std::size_t at = kLineTableStart - 0x4000 +
                                           static_cast<std::size_t>(k * kLineTableSize) +
                                           static_cast<std::size_t>(y / 2 * kByteColumns + j);
                    ASSERT_EQ(program.banks[5][at],
                              AttrByte(p.screen(k).paper(c, top), p.screen(k).ink(c, top)))
                        << "char height " << charHeight << ", screen " << k << ", line " << y << ", column "
                        << c;
                }
    }
}

TEST(ZxProgram, EightByEightNeedsNoTables) {
    // The Spectrum's own attributes already give one pair to each eight lines, so the plain
    // screens are enough and the flag tells the viewer to run no engine.
    const ZxProgram program = BuildZxProgram(ZxTestPicture(8), kBorder, ZxMachine::Spectrum128);
    EXPECT_FALSE(program.multicolour());
    EXPECT_EQ(program.banks[2][kViewerMulticolourFlag - kViewerStart], 0);
}

TEST(ZxProgram, RefusesACharHeightItCannotShow) {
    Picture p = ZxTestPicture(8);
    // Changed after the picture is made, so the refusal tested is that of BuildZxProgram and not
    // of the picture's maker.
    p.CharHeight = 3;
    try {
        BuildZxProgram(p, kBorder, ZxMachine::Pentagon);
        FAIL() << "char height 3 was accepted";
    } catch (const Error& e) {
        // The message has to name the height, so that an Error raised for some other reason does
        // not pass.
        EXPECT_NE(std::string(e.what()).find("char height 3"), std::string::npos) << e.what();
    }
}

// The Spectrum 128's engines for char heights 4 and 2: for each char row the cells
// below its top, in the viewer's order, then every row's top cell.
struct RowTableCase {
    int charHeight;
    ZxViewerEngine engine;
    // A reference, so the array given in a case must outlive it.
    const std::array<std::uint8_t, kByteColumns>& columns;
    std::vector<int> cellLines;  // the lines of the cells rewritten in each char row
};

TEST(ZxProgram, Spectrum128TablesHoldEachRowsLowerCellsThenItsTopCell) {
    const RowTableCase cases[] = {
        {4, ZxViewerEngine::FourLines, kFourLineTableColumns, {4}},
        {2, ZxViewerEngine::TwoLines, kTwoLineTableColumns, {2, 4, 6}},
    };
    for (const RowTableCase& t : cases) {
        const Picture p = ZxTestPicture(t.charHeight);
        const ZxProgram program = BuildZxProgram(p, kBorder, ZxMachine::Spectrum128);
        EXPECT_EQ(program.engine, t.engine);
        // The engine's enum value is itself the flag the viewer reads, so renumbering the enum
        // changes the program's bytes.
        EXPECT_EQ(program.banks[2][kViewerMulticolourFlag - kViewerStart], static_cast<int>(t.engine));
        std::array<int, kByteColumns> seen{};
        for (const int c : t.columns) ++seen[static_cast<std::size_t>(c)];
        for (const int n : seen) EXPECT_EQ(n, 1);
        // Reads the pair stored at exactly line y without looking for the cell's top, so callers
        // must pass a line where a cell starts.
        const auto shown = [&](int k, int c, int y) {
            return AttrByte(p.screen(k).paper(c, y), p.screen(k).ink(c, y));
        };
        const std::size_t cells = t.cellLines.size();
        // Where the top cells begin: after 24 rows of 32 bytes for each lower cell, which is 768
        // at char height 4 and 2304 at char height 2.
        const std::size_t tops = kPictureHeight / 8 * 32 * cells;
        for (int k = 0; k < 2; ++k) {
            const std::size_t table = kLineTableStart - 0x4000 + static_cast<std::size_t>(k * kLineTableSize);
            for (int r = 0; r < kPictureHeight / 8; ++r)
                for (int j = 0; j < kByteColumns; ++j) {
                    const int c = t.columns[static_cast<std::size_t>(j)];
                    for (std::size_t i = 0; i < cells; ++i)
                        ASSERT_EQ(program.banks[5][table + (static_cast<std::size_t>(r) * cells + i) * 32 +
                                                   static_cast<std::size_t>(j)],
                                  shown(k, c, 8 * r + t.cellLines[i]))
                            << "char height " << t.charHeight << ", screen " << k << ", row " << r
                            << ", line " << t.cellLines[i] << ", column " << c;
                    // The top cells, in pairs from the row's end: 30, 31, 28, 29, ...
                    const int upper = 30 - 2 * (j / 2) + j % 2;
                    // The top cells follow this order at both char heights, not the order in
                    // t.columns.
                    ASSERT_EQ(program.banks[5][table + tops + static_cast<std::size_t>(32 * r + j)],
                              shown(k, upper, 8 * r))
                        << "char height " << t.charHeight << ", screen " << k << ", row " << r << ", column "
                        << upper;
                }
            // The top cells take 24 * 32 = 768 bytes more, 3072 in all at char height 2. A longer
            // table would run from Screen 0's place into Screen 1's.
            EXPECT_LE(tops + 768, static_cast<std::size_t>(kLineTableSize)) << "the table fits its place";
        }
    }
}

TEST(ZxProgram, BothMachinesShowEveryCellOfEveryCharHeight) {
    for (const ZxMachine machine : {ZxMachine::Pentagon, ZxMachine::Spectrum128})
        for (const int charHeight : {1, 2, 4, 8}) {
            // The test picture's cells differ from the cell above in every byte column;
            // an outer column's cell below the char row's top is changed once more.
            Picture p = ZxTestPicture(charHeight);
            p.screen(1).setPair(0, 6, 0, 14);
            EXPECT_TRUE(ViewerShowsWholePicture(p, machine)) << "char height " << charHeight;
            for (const int c : {0, 12, 31})
                for (const int y : {0, 3, 6, 7}) {
                    const int top = CellTop(c, y, charHeight);
                    EXPECT_EQ(ShownAttrByte(p, 1, c, y, machine),
                              AttrByte(p.screen(1).paper(c, top), p.screen(1).ink(c, top)))
                        << "char height " << charHeight << ", column " << c << ", line " << y;
                }
        }
}

TEST(ZxFiles, SnaIsA128KSnapshotStartingTheViewer) {
    const ZxProgram program = BuildZxProgram(ZxTestPicture(1), kBorder, ZxMachine::Spectrum128);
    const ZxFileBytes sna = WriteZxSna(program);
    // 27 + 49152 + 4 + 81920 = 131103 bytes: the header, three banks, four bytes of 128K state,
    // and the five other banks.
    ASSERT_EQ(sna.size(), kSnaHeader + 3 * 16384 + 4 + 5 * 16384);
    EXPECT_EQ(Word(sna, 23), kViewerStack);
    EXPECT_EQ(sna[19] & 4, 0) << "interrupts off";
    EXPECT_EQ(sna[26], 3) << "the border";
    // The start address is stored here, after the first three banks, and not on the stack as in a
    // 48K snapshot.
    const std::size_t tail = kSnaHeader + 3 * 16384;
    EXPECT_EQ(Word(sna, tail), kViewerStart);
    EXPECT_EQ(sna[tail + 2], kPagingAtStart);
    // Banks 5, 2 and the paged bank 0, then 1, 3, 4, 6, 7.
    const int order[] = {5, 2, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ZxFileBytes(sna.begin() + static_cast<std::ptrdiff_t>(kSnaHeader + i * 16384),
                              sna.begin() + static_cast<std::ptrdiff_t>(kSnaHeader + (i + 1) * 16384)),
                  Slice(program.banks[static_cast<std::size_t>(order[i])], 0, 16384))
            << "bank " << order[i];
    // Banks 1, 3, 4 and 6 come first, so four banks are passed. Comparing up to the end of the
    // file also shows that nothing follows bank 7.
    const std::size_t bank7 = tail + 4 + 4 * 16384;
    EXPECT_EQ(ZxFileBytes(sna.begin() + static_cast<std::ptrdiff_t>(bank7), sna.end()),
              Slice(program.banks[7], 0, 16384));
}

// The expected machine is kept apart from the one written, because reading a .sna back does not
// always return the same one.
struct SnapshotCase {
    ZxMachine machine;
    bool z80;
    libspectrum_machine expected;
};

TEST(ZxFiles, SnapshotsReadBackAsTheMachineAndMemoryWritten) {
    const SnapshotCase cases[] = {
        {ZxMachine::Pentagon, false, LIBSPECTRUM_MACHINE_PENT},
        {ZxMachine::Spectrum128, false, LIBSPECTRUM_MACHINE_PENT},  // every 128K .sna is a Pentagon's
        {ZxMachine::Pentagon, true, LIBSPECTRUM_MACHINE_PENT},
        {ZxMachine::Spectrum128, true, LIBSPECTRUM_MACHINE_128},
    };
    // The library has to be initialised before its other functions are used.
    ASSERT_EQ(libspectrum_init(), LIBSPECTRUM_ERROR_NONE);
    for (const SnapshotCase& c : cases) {
        const ZxProgram program = BuildZxProgram(ZxTestPicture(4), kBorder, c.machine);
        const ZxFileBytes bytes = c.z80 ? WriteZxZ80(program) : WriteZxSna(program);
        libspectrum_snap* snap = libspectrum_snap_alloc();
        // The format is named outright, so no file name is needed to guess it. Reading must
        // succeed before the fields below mean anything, hence the ASSERT.
        ASSERT_EQ(
            libspectrum_snap_read(snap, bytes.data(), bytes.size(),
                                  c.z80 ? LIBSPECTRUM_ID_SNAPSHOT_Z80 : LIBSPECTRUM_ID_SNAPSHOT_SNA, nullptr),
            LIBSPECTRUM_ERROR_NONE);
        EXPECT_EQ(libspectrum_snap_machine(snap), c.expected) << (c.z80 ? ".z80" : ".sna");
        EXPECT_EQ(libspectrum_snap_pc(snap), kViewerStart);
        EXPECT_EQ(libspectrum_snap_sp(snap), kViewerStack);
        EXPECT_EQ(libspectrum_snap_out_128_memoryport(snap), kPagingAtStart);
        EXPECT_EQ(libspectrum_snap_iff1(snap), 0);
        for (int bank = 0; bank < kZxBankCount; ++bank) {
            // The page still belongs to the snapshot, so it is copied and compared before the
            // snapshot is freed. A null page would mean that the file did not carry the bank.
            const libspectrum_byte* page = libspectrum_snap_pages(snap, bank);
            ASSERT_NE(page, nullptr) << "bank " << bank;
            EXPECT_EQ(ZxFileBytes(page, page + 16384),
                      Slice(program.banks[static_cast<std::size_t>(bank)], 0, 16384))
                << "bank " << bank;
        }
        libspectrum_snap_free(snap);
    }
}

TEST(ZxFiles, Z80IsVersionThreeMarkedForItsMachine) {
    // The second number is the hardware byte expected at offset 34; it is what lets a .z80 tell
    // the two machines apart.
    for (const auto& [machine, hardware] :
         {std::pair{ZxMachine::Pentagon, 9}, std::pair{ZxMachine::Spectrum128, 4}}) {
        const ZxFileBytes z80 = WriteZxZ80(BuildZxProgram(ZxTestPicture(1), kBorder, machine));
        // 30 bytes of first header, 2 of length and at least 54 more make 86, so the reads below
        // stay inside the file.
        ASSERT_GT(z80.size(), 86u);
        EXPECT_EQ(Word(z80, 6), 0) << "a PC of 0 marks version 2 or 3";
        const int extra = Word(z80, 30);
        EXPECT_TRUE(extra == 54 || extra == 55) << "a version 3 header is 54 or 55 bytes long, not " << extra;
        EXPECT_EQ(Word(z80, 32), kViewerStart);
        EXPECT_EQ(z80[34], hardware);
        EXPECT_EQ(z80[35], kPagingAtStart);
    }
}

// The blocks of a .tap, checking each block's checksum on the way.
std::vector<ZxFileBytes> TapBlocks(const ZxFileBytes& tap) {
    std::vector<ZxFileBytes> blocks;
    std::size_t at = 0;
    // Stops when fewer than two bytes are left, too few for a length word; a stray last byte is
    // then caught by the size check after the loop.
    while (at + 2 <= tap.size()) {
        const std::size_t length = static_cast<std::size_t>(Word(tap, at));
        EXPECT_LE(at + 2 + length, tap.size());
        ZxFileBytes block(tap.begin() + static_cast<std::ptrdiff_t>(at + 2),
                          tap.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
        // The last byte of a block is the XOR of those before it, so XOR over the whole block
        // gives 0: 0xFF, 0x01 and checksum 0xFE cancel out.
        std::uint8_t sum = 0;
        for (std::uint8_t b : block) sum ^= b;
        EXPECT_EQ(sum, 0) << "block " << blocks.size() << " checksum";
        blocks.push_back(block);
        at += 2 + length;
    }
    EXPECT_EQ(at, tap.size());
    return blocks;
}

// A BASIC line as text: the tokens the loader uses, numbers without their hidden form.
std::string ListBasic(const ZxFileBytes& program) {
    const std::pair<std::uint8_t, const char*> tokens[] = {
        {0xFD, "CLEAR "}, {0xEF, "LOAD "},      {0xAF, "CODE"}, {0xDF, "OUT "},
        {0xF4, "POKE "},  {0xF9, "RANDOMIZE "}, {0xC0, "USR "}, {0x0D, "\n"},
    };
    std::string text = std::to_string(program[0] << 8 | program[1]) + " ";
    // Starts past the line number and the two-byte line length. Just one line header is skipped,
    // so the program must be a single line.
    for (std::size_t i = 4; i < program.size(); ++i) {
        // 0x0E stands before the five-byte binary form of a number whose digits were already
        // copied. Adding 5 here and 1 in the loop passes all six bytes, which could otherwise be
        // taken for tokens.
        if (program[i] == 0x0E) {
            i += 5;
            continue;
        }
        // A byte that matches no token stays as its own character, such as a digit, a quote or a
        // colon.
        std::string word(1, static_cast<char>(program[i]));
        for (const auto& [token, name] : tokens)
            if (program[i] == token) word = name;
        text += word;
    }
    return text;
}

TEST(ZxFiles, TapLoadsTheViewerTablesAndScreensScreenZeroLast) {
    // One height that needs the line tables and one that does not, since the tables add a file to
    // the tape and a LOAD to the program.
    for (int charHeight : {1, 8}) {
        const ZxProgram program = BuildZxProgram(ZxTestPicture(charHeight), kBorder, ZxMachine::Pentagon);
        const std::vector<ZxFileBytes> blocks = TapBlocks(WriteZxTap(program, "glimmer"));
        const bool tables = charHeight != 8;
        // Each file is a header block and a data block: BASIC, viewer, tables, Screen 1 and Screen
        // 0 make 10, or 8 without the tables.
        ASSERT_EQ(blocks.size(), tables ? 10u : 8u);

        const ZxFileBytes& header = blocks[0];
        // A flag byte, 17 bytes of header and a checksum.
        ASSERT_EQ(header.size(), 19u);
        EXPECT_EQ(header[0], 0x00);
        EXPECT_EQ(header[1], 0) << "a program";
        EXPECT_EQ(std::string(header.begin() + 2, header.begin() + 12), "glimmer   ");
        EXPECT_EQ(Word(header, 14), 10) << "runs from line 10";
        // Drops the flag byte in front and the checksum behind, leaving the BASIC line itself.
        const ZxFileBytes basic(blocks[1].begin() + 1, blocks[1].end() - 1);
        EXPECT_EQ(Word(header, 12), static_cast<int>(basic.size()));
        // The LOADs name no file, so each takes the next one on the tape and their order must
        // match the blocks. CLEAR 24575 keeps BASIC below 0x6000, where the tables go.
        std::string want = "10 CLEAR 24575:LOAD \"\"CODE:";
        if (tables) want += "LOAD \"\"CODE:";
        // 23 is 16 + 7: it pages bank 7 in at 0xC000 for Screen 1, and 16 brings bank 0 back. The
        // POKE keeps the system's copy of the port value in step, since the ROM would otherwise
        // page by the old one.
        want += "POKE 23388,23:OUT 32765,23:LOAD \"\"CODE:POKE 23388,16:OUT 32765,16:LOAD \"\"CODE:";
        want += "RANDOMIZE USR 32768\n";
        EXPECT_EQ(ListBasic(basic), want);

        struct Expected {
            int address;
            ZxFileBytes data;
        };
        std::vector<Expected> files = {{kViewerStart, Slice(program.banks[2], 0, program.viewerSize)}};
        // Both screens' tables travel as one file; offset 0x2000 of bank 5 is address 0x6000.
        if (tables) files.push_back({kLineTableStart, Slice(program.banks[5], 0x2000, 2 * kLineTableSize)});
        files.push_back({0xC000, Slice(program.banks[7], 0, kScreenBytes)});
        files.push_back({0x4000, Slice(program.banks[5], 0, kScreenBytes)});
        // Blocks 0 and 1 are the BASIC program, so file i has its header at 2 + 2 * i and its data
        // right after: file 1 is blocks 4 and 5.
        for (std::size_t i = 0; i < files.size(); ++i) {
            const ZxFileBytes& h = blocks[2 + 2 * i];
            const ZxFileBytes& d = blocks[3 + 2 * i];
            EXPECT_EQ(h[1], 3) << "file " << i << " is bytes";
            EXPECT_EQ(Word(h, 14), files[i].address) << "file " << i;
            EXPECT_EQ(Word(h, 12), static_cast<int>(files[i].data.size())) << "file " << i;
            // 0xFF marks a data block, where a header has 0x00.
            EXPECT_EQ(d[0], 0xFF);
            EXPECT_EQ(ZxFileBytes(d.begin() + 1, d.end() - 1), files[i].data) << "file " << i;
        }
    }
}

TEST(ZxFiles, ScrIsOneScreenReadBackByTheScreenImport) {
    const Picture p = ZxTestPicture(1);
    for (int k = 0; k < 2; ++k) {
        const ZxFileBytes scr = WriteZxScr(p, k);
        // 6144 bytes of pixels and 768 of attributes.
        ASSERT_EQ(scr.size(), 6912u);
        const ReadPicture read = ReadZxScreen(scr, "test.scr", false, ZxScreenKind::SCR);
        // The file carries one screen, so it is read into the first place whichever k was written.
        const Screen& got = read.planes.screen[0];
        for (int c = 0; c < kByteColumns; ++c)
            for (int y = 0; y < kPictureHeight; ++y) {
                ASSERT_EQ(got.pixel(c, y), p.screen(k).pixel(c, y)) << c << "," << y;
                ASSERT_EQ(AttrByte(got.paper(c, y), got.ink(c, y)),
                          AttrByte(p.screen(k).paper(c, 8 * (y / 8)), p.screen(k).ink(c, 8 * (y / 8))))
                    << c << "," << y;
            }
    }
}

TEST(ZxExport, TakesTheKindFromTheExtensionAndTheMachineFromItsName) {
    // Letter case does not matter, and a dot counts only in the file's own name: "dir.sna/f" has
    // no extension, nor has a bare "sna".
    const std::pair<const char*, std::optional<ZxFileKind>> kinds[] = {
        {"a.sna", ZxFileKind::Sna}, {"dir.x/A.SNA", ZxFileKind::Sna}, {"b.Z80", ZxFileKind::Z80},
        {"c.tap", ZxFileKind::Tap}, {"d.scr", ZxFileKind::Scr},       {"e.tzx", std::nullopt},
        {"sna", std::nullopt},      {"dir.sna/f", std::nullopt},
    };
    for (const auto& [path, kind] : kinds) EXPECT_EQ(ZxFileKindOf(path), kind) << path;
    EXPECT_EQ(ZxMachineNamed("pentagon"), ZxMachine::Pentagon);
    EXPECT_EQ(ZxMachineNamed("128"), ZxMachine::Spectrum128);
    EXPECT_EQ(ZxMachineNamed("48"), std::nullopt);
}

TEST(ZxExport, WritesWhatTheWritersWriteAndRefusesWhatCannotRun) {
    // At char height 2 the two machines use different engines, so a file built for the wrong one
    // would not compare equal.
    const Picture p = ZxTestPicture(2);
    ZxExportOptions o;
    o.machine = ZxMachine::Spectrum128;
    const ZxProgram program = BuildZxProgram(p, kBorder, ZxMachine::Spectrum128);
    EXPECT_EQ(ZxFileFor(ZxFileKind::Z80, p, kBorder, o), WriteZxZ80(program));
    // No name was set in the options, so this also fixes the default name on the tape.
    EXPECT_EQ(ZxFileFor(ZxFileKind::Tap, p, kBorder, o), WriteZxTap(program, "glimmer"));
    o.screen = 1;
    EXPECT_EQ(ZxFileFor(ZxFileKind::Scr, p, kBorder, o), WriteZxScr(p, 1));
    o.screen = 2;
    EXPECT_THROW(ZxFileFor(ZxFileKind::Scr, p, kBorder, o), Error);
    // Back to a valid screen, so the next refusal can come only from the machine.
    o.screen = 0;
    EXPECT_THROW(ZxFileFor(ZxFileKind::Sna, p, kBorder, o), Error) << "a .sna is a Pentagon's";
    o.machine = ZxMachine::Pentagon;
    EXPECT_EQ(ZxFileFor(ZxFileKind::Sna, p, kBorder, o),
              WriteZxSna(BuildZxProgram(p, kBorder, ZxMachine::Pentagon)));
}

}  // namespace
}  // namespace glimmer::test

/*
 * Serialises a built program as a snapshot or a tape by filling libspectrum objects and letting
 * the library write them. Both snapshot writers go through WriteSnapshot and differ in machine and
 * format. The tape writer makes a BASIC loader and then adds pieces of the banks in the order in
 * which that loader reads them. The library is started before its first use, what it returns is
 * copied into a vector and freed, and a reported failure becomes an Error.
 */
#include "zxprog/zx_files.h"

#include <libspectrum.h>

#include <algorithm>
#include <memory>

#include "model/error.h"

namespace glimmer {

namespace {

// The text follows "could not ", so it has to start with a verb, as in "start libspectrum".
void Check(libspectrum_error result, const char* what) {
    if (result != LIBSPECTRUM_ERROR_NONE) throw Error(std::string("could not ") + what);
}

void InitLibspectrum() {
    // The static runs the start once per process and keeps its result, so after a failure each
    // later call throws as well.
    static const libspectrum_error result = libspectrum_init();
    Check(result, "start libspectrum");
}

// Deleters for unique_ptr, so that an Error thrown halfway still releases the library's objects.
// Each kind has its own free function.
struct SnapFree {
    void operator()(libspectrum_snap* s) const { libspectrum_snap_free(s); }
};
struct TapeFree {
    void operator()(libspectrum_tape* t) const { libspectrum_tape_free(t); }
};
struct BufferFree {
    void operator()(libspectrum_byte* b) const { libspectrum_free(b); }
};

// libspectrum takes ownership of what it is given, so every block is its own copy.
libspectrum_byte* CopyForLibspectrum(const std::uint8_t* data, std::size_t size) {
    // Comes from the library's own allocator, because the library frees it later; memory from
    // new[] would not match.
    auto* copy = libspectrum_new(libspectrum_byte, size);
    std::copy(data, data + size, copy);
    return copy;
}

ZxFileBytes WriteSnapshot(const ZxProgram& program, libspectrum_machine machine, libspectrum_id_t type,
                          const char* what) {
    InitLibspectrum();
    std::unique_ptr<libspectrum_snap, SnapFree> snap(libspectrum_snap_alloc());
    libspectrum_snap* s = snap.get();
    libspectrum_snap_set_machine(s, machine);
    for (int bank = 0; bank < kZxBankCount; ++bank)
        libspectrum_snap_set_pages(
            s, bank, CopyForLibspectrum(program.banks[static_cast<std::size_t>(bank)].data(), kZxBankSize));
    // The viewer sets up its own interrupt and stack; it starts with interrupts off.
    libspectrum_snap_set_pc(s, kViewerStart);
    libspectrum_snap_set_sp(s, kViewerStack);
    libspectrum_snap_set_iff1(s, 0);
    libspectrum_snap_set_iff2(s, 0);
    libspectrum_snap_set_im(s, 1);
    libspectrum_snap_set_i(s, 0x3F);
    // The same paging that the tape's loader sets last, so the viewer finds the same banks from
    // either kind of file.
    libspectrum_snap_set_out_128_memoryport(s, kPagingAtStart);
    // The low three bits of the ULA port are the border colour; the mask keeps the sound bits
    // clear.
    libspectrum_snap_set_out_ula(s, program.border.first & 7);

    // A null buffer of length 0 makes the library allocate the output itself.
    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    int flags = 0;
    Check(libspectrum_snap_write(&buffer, &length, &flags, s, type, nullptr, 0), what);
    std::unique_ptr<libspectrum_byte, BufferFree> owned(buffer);
    return ZxFileBytes(buffer, buffer + length);
}

// ---- tape ----

constexpr std::uint8_t kTokenClear = 0xFD;
// A stored BASIC line holds each keyword as one byte, so the loader is put together from these
// codes.
constexpr std::uint8_t kTokenLoad = 0xEF;
constexpr std::uint8_t kTokenCode = 0xAF;
constexpr std::uint8_t kTokenOut = 0xDF;
constexpr std::uint8_t kTokenPoke = 0xF4;
constexpr int kBankmVariable = 23388;  // the 128K ROM's copy of the last 0x7FFD value
constexpr std::uint8_t kTokenRandomize = 0xF9;
constexpr std::uint8_t kTokenUsr = 0xC0;
// The ROM calculates with the binary form after this mark; the digits before it are what a listing
// shows.
constexpr std::uint8_t kNumberMark = 0x0E;
constexpr int kLoaderLine = 10;
// 0x6000 - 1 = 24575. CLEAR with this value keeps BASIC and its stack below the line tables.
constexpr int kTablesRamtop = kLineTableStart - 1;

// A number in a BASIC line: its digits, then the hidden five-byte small-integer form.
void AppendNumber(ZxFileBytes& line, int value) {
    for (char ch : std::to_string(value)) line.push_back(static_cast<std::uint8_t>(ch));
    // 24575 is 0x5FFF, so its digits are followed by 0x0E, 0, 0, 0xFF, 0x5F, 0. The value must lie
    // between 0 and 65535, as the sign byte stays 0 and two bytes hold the rest.
    line.insert(line.end(), {kNumberMark, 0, 0, static_cast<std::uint8_t>(value & 0xFF),
                             static_cast<std::uint8_t>(value >> 8), 0});
}

// Gives no address, so the bytes go where their tape header says. The LOADs must match the files
// of WriteZxTap in number and order.
void AppendLoadCode(ZxFileBytes& line) {
    line.insert(line.end(), {kTokenLoad, '"', '"', kTokenCode, ':'});
}

// Pages as the 128K ROM expects: its copy of the value first, then the port.
void AppendPaging(ZxFileBytes& line, int value) {
    line.push_back(kTokenPoke);
    AppendNumber(line, kBankmVariable);
    line.push_back(',');
    AppendNumber(line, value);
    line.push_back(':');
    line.push_back(kTokenOut);
    AppendNumber(line, 0x7FFD);
    line.push_back(',');
    AppendNumber(line, value);
    line.push_back(':');
}

// 10 CLEAR 24575: LOAD ""CODE: [LOAD ""CODE:] POKE 23388,23: OUT 32765,23: LOAD ""CODE:
//    POKE 23388,16: OUT 32765,16: LOAD ""CODE: RANDOMIZE USR 32768
ZxFileBytes LoaderProgram(bool tables) {
    ZxFileBytes body;
    body.push_back(kTokenClear);
    AppendNumber(body, kTablesRamtop);
    body.push_back(':');
    AppendLoadCode(body);
    // Has to follow the same condition as the "lines" file in WriteZxTap, or every later LOAD
    // would take the wrong file.
    if (tables) AppendLoadCode(body);
    // 0x10 | 7 = 23 puts bank 7 at 0xC000, where the next file, Screen 1, is loaded.
    AppendPaging(body, kPagingAtStart | 7);
    AppendLoadCode(body);
    AppendPaging(body, kPagingAtStart);
    AppendLoadCode(body);
    body.push_back(kTokenRandomize);
    body.push_back(kTokenUsr);
    AppendNumber(body, kViewerStart);
    body.push_back(0x0D);

    // The line number is stored high byte first, the length low byte first, and the length
    // includes the closing 0x0D. Without tables the body is 130 bytes, so the line starts 0, 10,
    // 130, 0.
    ZxFileBytes program = {0, kLoaderLine, static_cast<std::uint8_t>(body.size() & 0xFF),
                           static_cast<std::uint8_t>(body.size() >> 8)};
    program.insert(program.end(), body.begin(), body.end());
    return program;
}

void AppendRomBlock(libspectrum_tape* tape, std::uint8_t flag, const ZxFileBytes& payload) {
    ZxFileBytes block;
    block.push_back(flag);
    block.insert(block.end(), payload.begin(), payload.end());
    // The last byte is the XOR of the flag and the payload, which the ROM checks while loading. A
    // 17-byte header thus becomes a block of 19 bytes.
    std::uint8_t sum = 0;
    for (std::uint8_t b : block) sum ^= b;
    block.push_back(sum);
    libspectrum_tape_block* b = libspectrum_tape_block_alloc(LIBSPECTRUM_TAPE_BLOCK_ROM);
    libspectrum_tape_block_set_data_length(b, block.size());
    libspectrum_tape_block_set_data(b, CopyForLibspectrum(block.data(), block.size()));
    libspectrum_tape_block_set_pause(b, 1000);
    // The tape owns the block from here on and frees it with itself.
    libspectrum_tape_append_block(tape, b);
}

// A header and its data block. type 0: a BASIC program (param1 its start line, param2
// its length without variables); type 3: bytes (param1 their address).
void AppendFile(libspectrum_tape* tape, std::uint8_t type, const std::string& name, const ZxFileBytes& data,
                int param1, int param2) {
    // The spaces pad a short name in bytes 1 to 10; all other bytes are overwritten below.
    ZxFileBytes header(17, ' ');
    header[0] = type;
    for (std::size_t i = 0; i < 10 && i < name.size(); ++i) {
        const char ch = name[i];
        header[1 + i] = static_cast<std::uint8_t>(ch >= 32 && ch < 127 ? ch : '?');
    }
    const auto word = [&header](std::size_t at, int value) {
        // Low byte first: 0xC000 is stored as 0x00, 0xC0.
        header[at] = static_cast<std::uint8_t>(value & 0xFF);
        header[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    word(11, static_cast<int>(data.size()));
    word(13, param1);
    word(15, param2);
    AppendRomBlock(tape, 0x00, header);
    AppendRomBlock(tape, 0xFF, data);
}

// The offset counts from the bank's start, not from address 0, and offset + size must stay within
// the bank.
ZxFileBytes BankSlice(const ZxProgram& program, int bank, std::size_t offset, std::size_t size) {
    const ZxBank& b = program.banks[static_cast<std::size_t>(bank)];
    return ZxFileBytes(b.begin() + static_cast<std::ptrdiff_t>(offset),
                       b.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

}  // namespace

ZxFileBytes WriteZxSna(const ZxProgram& program) {
    return WriteSnapshot(program, LIBSPECTRUM_MACHINE_PENT, LIBSPECTRUM_ID_SNAPSHOT_SNA,
                         "write the .sna snapshot");
}

ZxFileBytes WriteZxZ80(const ZxProgram& program) {
    const libspectrum_machine machine =
        program.machine == ZxMachine::Pentagon ? LIBSPECTRUM_MACHINE_PENT : LIBSPECTRUM_MACHINE_128;
    return WriteSnapshot(program, machine, LIBSPECTRUM_ID_SNAPSHOT_Z80, "write the .z80 snapshot");
}

ZxFileBytes WriteZxTap(const ZxProgram& program, const std::string& name) {
    InitLibspectrum();
    std::unique_ptr<libspectrum_tape, TapeFree> tape(libspectrum_tape_alloc());
    const ZxFileBytes loader = LoaderProgram(program.multicolour());
    AppendFile(tape.get(), 0, name, loader, kLoaderLine, static_cast<int>(loader.size()));
    AppendFile(tape.get(), 3, "viewer", BankSlice(program, 2, 0, program.viewerSize), kViewerStart, 0x8000);
    // Both screens' tables lie one behind the other, so one file of 2 * 3072 bytes from offset
    // 0x2000 holds them.
    if (program.multicolour())
        AppendFile(tape.get(), 3, "lines",
                   BankSlice(program, 5, kLineTableStart - 0x4000, 2 * kLineTableSize), kLineTableStart,
                   0x8000);
    // Loads at 0xC000 and so relies on the loader having paged in bank 7 just before.
    AppendFile(tape.get(), 3, "screen 1", BankSlice(program, 7, 0, kScreenBytes), 0xC000, 0x8000);
    AppendFile(tape.get(), 3, "screen 0", BankSlice(program, 5, 0, kScreenBytes), 0x4000, 0x8000);

    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    Check(libspectrum_tape_write(&buffer, &length, tape.get(), LIBSPECTRUM_ID_TAPE_TAP),
          "write the .tap tape");
    std::unique_ptr<libspectrum_byte, BufferFree> owned(buffer);
    return ZxFileBytes(buffer, buffer + length);
}

ZxFileBytes WriteZxScr(const Picture& picture, int screen) {
    return ZxScreenBytes(picture, screen);
}

}  // namespace glimmer

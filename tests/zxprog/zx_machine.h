// A ZX Spectrum 128 (or Pentagon 128) around libz80ex, as far as the viewer needs it:
// paged memory, the 0x7FFD and 0xFE ports, one interrupt a frame, the contended
// memory of the original 128K, and the beam reading each attribute byte of each pixel
// line at its own T-state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "zxprog/zx_program.h"

struct _z80_cpu_context;

namespace glimmer::test {

struct DisplayTiming {
    int lineT;        // T-states a line
    int frameT;       // T-states a frame
    int firstPixelT;  // when the beam reads byte column 0 of pixel line 0
    bool contended;   // banks 1, 3, 5 and 7 slow the CPU while the beam fetches
    int contentionStartT;
};

DisplayTiming TimingOf(ZxMachine machine);

// T-state at which the beam reads the attribute of byte column c on pixel line y.
inline int AttrReadT(const DisplayTiming& t, int c, int y) {
    return t.firstPixelT + y * t.lineT + 4 * c;
}

// What one frame showed.
struct ShownFrame {
    int bank = -1;    // the screen bank the beam read every attribute from; -1: it changed
    int border = -1;  // the border colour when the first pixel line began
    std::array<std::array<std::uint8_t, 32>, 192> attrs{};  // [y][c] as the beam read it
    // For every attribute byte the beam read on a line below 191, how long before the read
    // the byte got its value, and how long after it the byte was written next (for the
    // line below); the smallest of each over the frame. Large values leave room for error.
    int leastLeadT = 1 << 30;
    int leastTrailT = 1 << 30;
    int contendedAccesses = 0;  // accesses the 128K held back
};

class ZxMachineModel {
  public:
    explicit ZxMachineModel(const ZxProgram& program);
    ~ZxMachineModel();
    ZxMachineModel(const ZxMachineModel&) = delete;
    ZxMachineModel& operator=(const ZxMachineModel&) = delete;

    // Runs one whole frame from its interrupt.
    ShownFrame RunFrame();

    const ZxBank& bank(int k) const { return banks_[static_cast<std::size_t>(k)]; }

  private:
    struct Write {
        long long t;
        std::uint16_t offset;  // within the bank
        std::uint8_t bank;
        std::uint8_t value;
    };
    static std::uint8_t ReadMemory(_z80_cpu_context* cpu, std::uint16_t addr, int m1, void* self);
    static void WriteMemory(_z80_cpu_context* cpu, std::uint16_t addr, std::uint8_t value, void* self);
    static std::uint8_t ReadPort(_z80_cpu_context* cpu, std::uint16_t port, void* self);
    static void WritePort(_z80_cpu_context* cpu, std::uint16_t port, std::uint8_t value, void* self);
    static std::uint8_t InterruptVector(_z80_cpu_context* cpu, void* self);

    int BankAt(std::uint16_t addr) const;
    long long Now() const;
    void Contend(std::uint16_t addr);
    void CatchUpBeam(long long t);

    DisplayTiming timing_;
    std::array<ZxBank, kZxBankCount> banks_{};
    ZxBank rom_{};
    _z80_cpu_context* cpu_ = nullptr;
    std::uint8_t paging_ = kPagingAtStart;
    std::uint8_t border_ = 0;
    long long instructionStartT_ = 0;  // since the first frame began
    long long frameStartT_ = 0;
    int nextRead_ = 0;  // y * 32 + c of the next attribute the beam reads
    ShownFrame frame_;
    std::vector<Write> writes_;
};

}  // namespace glimmer::test

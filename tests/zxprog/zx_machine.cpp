/*
 * Runs a ZX program on libz80ex one frame at a time and records the attribute bytes the beam would
 * have read. RunFrame steps the CPU, and the library calls back for each memory and port access.
 * The beam is simulated lazily: before a write changes a bank, the paging or the border,
 * CatchUpBeam takes the reads already due from the old state. All times are T-states since the
 * first frame began. Logged writes are compared with the read times once the frame has run.
 */
#include "tests/zxprog/zx_machine.h"

#include <z80ex/z80ex.h>

#include <algorithm>

namespace glimmer::test {

namespace {

constexpr int kAttrOffset = 6144;
constexpr int kInterruptLength = 32;
constexpr std::array<int, 8> kContentionPattern = {6, 5, 4, 3, 2, 1, 0, 0};

bool IsContendedBank(int bank) {
    return bank % 2 == 1;
}

}  // namespace

DisplayTiming TimingOf(ZxMachine machine) {
    if (machine == ZxMachine::Pentagon) return {224, 224 * 320, 17988, false, 0};
    return {228, 228 * 311, 14364, true, 14361};
}

ZxMachineModel::ZxMachineModel(const ZxProgram& program)
    : timing_(TimingOf(program.machine)), banks_(program.banks) {
    // The library keeps this pointer for its callbacks, so the model must stay at one address.
    cpu_ = z80ex_create(&ReadMemory, this, &WriteMemory, this, &ReadPort, this, &WritePort, this,
                        &InterruptVector, this);
    z80ex_set_reg(cpu_, regPC, kViewerStart);
    z80ex_set_reg(cpu_, regSP, kViewerStack);
    z80ex_set_reg(cpu_, regIM, 1);
    // With interrupts off, RunFrame delivers none until the program enables them.
    z80ex_set_reg(cpu_, regIFF1, 0);
    z80ex_set_reg(cpu_, regIFF2, 0);
    border_ = program.border.first & 7;
}

ZxMachineModel::~ZxMachineModel() {
    z80ex_destroy(cpu_);
}

// The top two address bits pick a 16K window; -1 means ROM, which takes no writes. 0x5800 falls in
// window 1, so bank 5.
int ZxMachineModel::BankAt(std::uint16_t addr) const {
    switch (addr >> 14) {
        case 0:
            return -1;
        case 1:
            return 5;
        case 2:
            return 2;
        default:
            return paging_ & 7;
    }
}

// instructionStartT_ moves only after an instruction ends, so the T-states already spent inside
// the current one are added.
long long ZxMachineModel::Now() const {
    return instructionStartT_ + z80ex_op_tstate(cpu_);
}

// The original 128K holds the CPU back on a contended bank while the beam fetches.
void ZxMachineModel::Contend(std::uint16_t addr) {
    // The delay depends on the position in the line: 10 T-states in, 10 % 8 = 2 gives a delay of
    // 4.
    if (!timing_.contended) return;
    const int bank = BankAt(addr);
    if (bank < 0 || !IsContendedBank(bank)) return;
    const long long t = Now() - frameStartT_ - timing_.contentionStartT;
    if (t < 0 || t >= 192LL * timing_.lineT) return;
    const int inLine = static_cast<int>(t % timing_.lineT);
    if (inLine >= 128) return;
    const int delay = kContentionPattern[static_cast<std::size_t>(inLine % 8)];
    if (delay == 0) return;
    z80ex_w_states(cpu_, static_cast<unsigned>(delay));
    ++frame_.contendedAccesses;
}

// Lets the beam read every attribute byte it reaches before time t.
void ZxMachineModel::CatchUpBeam(long long t) {
    while (nextRead_ < 192 * 32) {
        const int y = nextRead_ / 32;
        const int c = nextRead_ % 32;
        // A read due exactly at t still happens, so it sees the value from before a write at t.
        if (frameStartT_ + AttrReadT(timing_, c, y) > t) break;
        const int bank = (paging_ & 0x08) ? 7 : 5;
        if (nextRead_ == 0) {
            frame_.bank = bank;
            frame_.border = border_;
        } else if (frame_.bank != bank) {
            // No bank equals -1, so the mark stays for the rest of the frame.
            frame_.bank = -1;
        }
        // Eight pixel lines share an attribute row: y = 17, c = 3 reads offset 6144 + 64 + 3 =
        // 6211.
        frame_.attrs[static_cast<std::size_t>(y)][static_cast<std::size_t>(c)] =
            banks_[static_cast<std::size_t>(bank)][static_cast<std::size_t>(kAttrOffset + 32 * (y / 8) + c)];
        ++nextRead_;
    }
}

std::uint8_t ZxMachineModel::ReadMemory(_z80_cpu_context*, std::uint16_t addr, int, void* self) {
    auto* m = static_cast<ZxMachineModel*>(self);
    m->Contend(addr);
    const int bank = m->BankAt(addr);
    if (bank < 0) return m->rom_[addr];
    return m->banks_[static_cast<std::size_t>(bank)][addr & 0x3FFF];
}

void ZxMachineModel::WriteMemory(_z80_cpu_context*, std::uint16_t addr, std::uint8_t value, void* self) {
    auto* m = static_cast<ZxMachineModel*>(self);
    m->Contend(addr);
    const int bank = m->BankAt(addr);
    if (bank < 0) return;  // ROM
    // Must come after Contend, so that Now includes the delay, and before the store, which would
    // otherwise show in earlier reads.
    m->CatchUpBeam(m->Now());
    m->banks_[static_cast<std::size_t>(bank)][addr & 0x3FFF] = value;
    m->writes_.push_back(
        {m->Now(), static_cast<std::uint16_t>(addr & 0x3FFF), static_cast<std::uint8_t>(bank), value});
}

std::uint8_t ZxMachineModel::ReadPort(_z80_cpu_context*, std::uint16_t, void*) {
    return 0xFF;
}

void ZxMachineModel::WritePort(_z80_cpu_context*, std::uint16_t port, std::uint8_t value, void* self) {
    auto* m = static_cast<ZxMachineModel*>(self);
    m->CatchUpBeam(m->Now());
    if ((port & 1) == 0) m->border_ = value & 7;
    // The 128K decodes A15 = 0 and A1 = 0 for its paging port.
    if ((port & 0x8002) == 0) m->paging_ = value;
}

std::uint8_t ZxMachineModel::InterruptVector(_z80_cpu_context*, void*) {
    return 0xFF;
}

ShownFrame ZxMachineModel::RunFrame() {
    frame_ = ShownFrame{};
    nextRead_ = 0;
    writes_.clear();
    const long long frameEnd = frameStartT_ + timing_.frameT;
    if (instructionStartT_ < frameStartT_) instructionStartT_ = frameStartT_;
    bool interrupted = false;
    while (instructionStartT_ < frameEnd) {
        int t = 0;
        // The interrupt is taken at most once a frame, and is lost if the CPU cannot accept it
        // within the first 32 T-states.
        if (!interrupted && instructionStartT_ < frameStartT_ + kInterruptLength &&
            z80ex_int_possible(cpu_)) {
            t = z80ex_int(cpu_);
            interrupted = t > 0;
        }
        if (t == 0) t = z80ex_step(cpu_);
        instructionStartT_ += t;
    }
    // Reads due after the last write have not been made yet.
    CatchUpBeam(frameEnd);

    // How far the writes of each attribute byte keep from the beam's reads.
    std::array<std::vector<long long>, 768> writesAt;
    // If the screen bank changed, frame_.bank is -1, no write matches and both margins keep their
    // large start values.
    for (const Write& w : writes_)
        if (w.bank == frame_.bank && w.offset >= kAttrOffset && w.offset < kAttrOffset + 768)
            writesAt[static_cast<std::size_t>(w.offset - kAttrOffset)].push_back(w.t);
    for (int y = 0; y < 191; ++y)
        for (int c = 0; c < 32; ++c) {
            const long long read = frameStartT_ + AttrReadT(timing_, c, y);
            const auto& times = writesAt[static_cast<std::size_t>(32 * (y / 8) + c)];
            // Writes were logged in time order, as the search needs. With writes at 100 and 300
            // and a read at 250, the lead is 150 and the trail 50.
            const auto next = std::lower_bound(times.begin(), times.end(), read);
            if (next != times.begin())
                frame_.leastLeadT = std::min(frame_.leastLeadT, static_cast<int>(read - *(next - 1)));
            if (next != times.end() && (y + 1) / 8 == y / 8)
                frame_.leastTrailT = std::min(frame_.leastTrailT, static_cast<int>(*next - read));
        }
    // An instruction that ran past the end keeps its overrun in instructionStartT_, so the next
    // frame starts that much later on the CPU side.
    frameStartT_ = frameEnd;
    return frame_;
}

}  // namespace glimmer::test

// One libFuzzer target per file reader; GLIMMER_FUZZ_READER picks which one this build
// is. Whatever the bytes, a reader either refuses them with FileError or gives a
// picture of a valid char height whose every pair value is a ZX colour.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/mg.h"
#include "formats/mgs.h"
#include "formats/zx_screen.h"

using namespace glimmer;

namespace {

ReadPicture Read(std::span<const std::uint8_t> bytes) {
#if GLIMMER_FUZZ_READER == 1
    return ReadMgsBytes(bytes, "fuzz.mgs").picture;
#elif GLIMMER_FUZZ_READER == 2
    // The first byte chooses the variant: bit 0 the Hobeta header, bit 1 IMG or SCR.
    if (bytes.empty()) throw FileError("fuzz", "empty");
    const bool withHeader = bytes[0] & 1;
    const ZxScreenKind kind = (bytes[0] & 2) ? ZxScreenKind::IMG : ZxScreenKind::SCR;
    return ReadZxScreen(bytes.subspan(1), "fuzz.scr", withHeader, kind);
#elif GLIMMER_FUZZ_READER == 3
    return ReadMgBytes(bytes, "fuzz.mg1");
#else
#error "GLIMMER_FUZZ_READER must be 1 (MGS), 2 (ZX screen) or 3 (MG)"
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const ReadPicture read = Read({data, size});
        if (!IsValidCharHeight(read.CharHeight)) __builtin_trap();
        for (const Screen& s : read.planes.screen)
            for (const std::uint8_t v : s.attrs)
                if (v >= kZxColourCount) __builtin_trap();
    } catch (const FileError&) {
    }
    return 0;
}

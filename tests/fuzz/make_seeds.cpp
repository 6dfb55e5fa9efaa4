// Writes the seed corpora of the fuzz targets: valid files of every variant, made by
// the editor's own writers, into DIR/seed/<target>, and an empty DIR/work/<target> for
// each run to add to.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/img.h"
#include "formats/mg.h"
#include "formats/mgs.h"

using namespace glimmer;

namespace {

// Fills both screens with a fixed pattern, so each run writes the same seeds. The pixel bytes wrap
// at 256 (i = 37 on screen 1 gives 260, stored as 4), while the colours are taken modulo
// kZxColourCount, so every pair value stays a ZX colour. The s term makes the two screens differ.
Picture Seeded(int charHeight) {
    Picture p;
    p.CharHeight = static_cast<std::uint8_t>(charHeight);
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < kPixelPlaneSize; ++i)
            p.planes.screen[s].pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + s);
        for (int i = 0; i < kAttrPlaneSize; ++i)
            p.planes.screen[s].attrs[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>((i + s) % kZxColourCount);
    }
    return p;
}

void Put(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes With(std::uint8_t first, const Bytes& body) {
    // The braces make a vector of one element. Parentheses, as in Bytes(17, 0) below, would make
    // the number a length.
    Bytes b{first};
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds DIR\n");
        return 2;
    }
    // This clears the whole of DIR, so inputs that earlier runs added under work go too.
    std::filesystem::remove_all(argv[1]);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "seed";
    for (const char* sub : {"mgs", "zx_screen", "mg"}) {
        std::filesystem::create_directories(dir / sub);
        std::filesystem::create_directories(std::filesystem::path(argv[1]) / "work" / sub);
    }

    for (int h : {1, 2, 4, 8}) {
        const Picture p = Seeded(h);
        const std::string n = std::to_string(h);
        Put(dir / "mgs" / ("h" + n + ".mgs"), MgsBytes(p, BorderCodes{3, 1}));
        Put(dir / "mg" / ("h" + n + ".mg"), MgBytes(p, BorderCodes{0, 7}));
    }
    // The variant without a border: the two bytes at offsets 5 and 6 are cut out and byte 3 is set
    // to 0. Byte 3 lies before the cut, so its offset holds.
    Bytes noBorder = MgsBytes(Seeded(8), {});
    noBorder.erase(noBorder.begin() + 5, noBorder.begin() + 7);
    noBorder[3] = 0;
    Put(dir / "mgs" / "noborder.mgs", noBorder);

    const Bytes img = ImgBytes(Seeded(8));
    // One ZX screen is 6144 pixel bytes and 768 attribute bytes, 6912 in all, so the SCR is the
    // start of the IMG.
    const Bytes scr(img.begin(), img.begin() + 6912);
    Bytes hobetaImg(17, 0);
    hobetaImg.insert(hobetaImg.end(), img.begin(), img.end());
    Bytes hobetaScr(17, 0);
    hobetaScr.insert(hobetaScr.end(), scr.begin(), scr.end());
    // The fuzz target strips the first byte and reads its bits: 1 for the Hobeta header, 2 for
    // IMG. It has to agree with the body, so an IMG behind a header takes 3.
    Put(dir / "zx_screen" / "scr", With(0, scr));
    Put(dir / "zx_screen" / "hobeta_scr", With(1, hobetaScr));
    Put(dir / "zx_screen" / "img", With(2, img));
    Put(dir / "zx_screen" / "hobeta_img", With(3, hobetaImg));
    return 0;
}

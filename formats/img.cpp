/*
 * Lays out each screen as its ZX pixel block followed by 24 x 32 attribute bytes, so 2 x (6144 +
 * 768) = 13824 bytes, then writes the result atomically.
 */
#include "formats/img.h"

#include "formats/zx_screen.h"

namespace glimmer {

Bytes ImgBytes(const Picture& picture) {
    Bytes out;
    out.reserve(kImgSize);
    for (int s = 0; s < 2; ++s) {
        const ZxPixelBlock block = ZxPixelsOf(picture.screen(s));
        out.insert(out.end(), block.begin(), block.end());
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < kByteColumns; ++c) out.push_back(AttrByteAt(picture.screen(s), c, 8 * r));
    }
    return out;
}

void WriteImgFile(const Picture& picture, const std::string& path) {
    WriteFileAtomically(path, ImgBytes(picture));
}

}  // namespace glimmer

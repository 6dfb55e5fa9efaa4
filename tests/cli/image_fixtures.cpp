/*
 * Builds image files in memory as byte vectors, touching no disk. One formula turns a pixel's
 * position into a cube index and another turns the index into a colour, so the palette files, the
 * true-colour files and those saved by Qt agree on what each position shows. The BMP, GIF and PNG
 * builders append fields in file order through the little-endian and big-endian writers. Sizes and
 * offsets must therefore be known before the data that they describe is appended.
 */
#include "tests/cli/image_fixtures.h"

#include <zlib.h>

#include <QBuffer>
#include <QByteArray>
#include <stdexcept>

namespace glimmer::test {

namespace {

// Stays within 0 to 215 for coordinates from 0 up, so it fits a byte and a 256-entry palette.
// Pixel (36, 22) gives 252 + 682 = 934, and 934 % 216 = 70.
int CubeIndex(int x, int y) {
    return (x * 7 + y * 31) % 216;
}

// Reads n as three base-6 digits, red first: 70 is 1, 5, 4, which gives (51, 255, 204).
QRgb CubeColour(int n) {
    return qRgb(51 * (n / 36), 51 * (n / 6 % 6), 51 * (n % 6));
}

void PutLe(Bytes& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutBe(Bytes& b, std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The length counts the data alone, while the checksum covers the type and the data, hence the
// joined copy.
void PutPngChunk(Bytes& png, const char* type, const Bytes& data) {
    PutBe(png, static_cast<std::uint32_t>(data.size()), 4);
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBe(png, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))), 4);
}

}  // namespace

QRgb FixtureColour(int x, int y) {
    return CubeColour(CubeIndex(x, y));
}

Bytes BmpFile(int w, int h, int bits, BmpHeader header) {
    const bool core = header == BmpHeader::Core;
    // Rows are padded to a multiple of 4 bytes: 37 pixels of 24 bits need 111 bytes and take 112.
    const int stride = (w * bits + 31) / 32 * 4;
    const int paletteEntry = core ? 3 : 4;
    const int palette = bits == 8 ? 256 * paletteEntry : 0;
    const int headerSize = core ? 12 : 40;
    // Pixels follow the file header, the info header and the palette: 14 + 40 + 1024 = 1078 for an
    // 8-bit Info file, 14 + 12 + 768 = 794 for a Core one.
    const std::uint32_t offset = 14 + headerSize + palette;
    Bytes b = {'B', 'M'};
    PutLe(b, offset + stride * h, 4);
    PutLe(b, 0, 4);
    PutLe(b, offset, 4);
    PutLe(b, headerSize, 4);
    if (core) {
        PutLe(b, w, 2);
        PutLe(b, h, 2);
        PutLe(b, 1, 2);
        PutLe(b, bits, 2);
    } else {
        PutLe(b, w, 4);
        PutLe(b, h, 4);
        PutLe(b, 1, 2);
        PutLe(b, bits, 2);
        PutLe(b, 0, 4);  // uncompressed
        PutLe(b, stride * h, 4);
        PutLe(b, 2835, 4);
        PutLe(b, 2835, 4);
        PutLe(b, bits == 8 ? 256 : 0, 4);
        PutLe(b, 0, 4);
    }
    // Entries 216 to 255 repeat the first 40 colours to fill the table; no pixel uses them.
    // Colours are stored blue first, and only the Info palette has a fourth byte.
    for (int n = 0; bits == 8 && n < 256; ++n) {
        const QRgb c = CubeColour(n % 216);
        b.insert(b.end(), {static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                           static_cast<std::uint8_t>(qRed(c))});
        if (!core) b.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        const std::size_t start = b.size();
        for (int x = 0; x < w; ++x) {
            const QRgb c = FixtureColour(x, y);
            if (bits == 8)
                b.push_back(static_cast<std::uint8_t>(CubeIndex(x, y)));
            else
                b.insert(b.end(), {static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                                   static_cast<std::uint8_t>(qRed(c))});
        }
        b.resize(start + static_cast<std::size_t>(stride), 0);
    }
    return b;
}

Bytes GifOfImage(const QImage& image, int screenW, int screenH) {
    const int w = image.width(), h = image.height();
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    PutLe(b, static_cast<std::uint32_t>(screenW), 2);
    PutLe(b, static_cast<std::uint32_t>(screenH), 2);
    b.insert(b.end(), {0xF7, 0, 0});  // a global table of 256 colours
    for (int n = 0; n < 256; ++n) {
        const QRgb c = CubeColour(n % 216);
        b.insert(b.end(), {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                           static_cast<std::uint8_t>(qBlue(c))});
    }
    b.push_back(0x2C);
    PutLe(b, 0, 2);
    PutLe(b, 0, 2);
    PutLe(b, static_cast<std::uint32_t>(w), 2);
    PutLe(b, static_cast<std::uint32_t>(h), 2);
    b.push_back(0);
    b.push_back(8);  // the LZW minimum code size
    // Plain literals, a clear code often enough that every code stays 9 bits wide.
    Bytes codes;
    std::uint32_t acc = 0;
    int bits = 0;
    // Packs 9-bit codes lowest bit first, carrying leftover bits to the next call. Code 256 emits
    // 0x00 and leaves one bit set; code 70 then emits 0x8D and leaves two bits.
    const auto put = [&](int code) {
        acc |= static_cast<std::uint32_t>(code) << bits;
        for (bits += 9; bits >= 8; bits -= 8, acc >>= 8)
            codes.push_back(static_cast<std::uint8_t>(acc & 0xFF));
    };
    // Rounds a channel to the nearest of six levels: 25 gives 0, 26 gives 1 and 255 gives 5.
    const auto level = [](int v) { return (v + 25) / 51; };
    put(256);
    int sinceClear = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, ++sinceClear) {
            // A decoder adds an entry for each literal after the first, so 250 literals fill 258
            // to 506. Codes would widen once the table reached 512.
            if (sinceClear == 250) {
                put(256);
                sinceClear = 0;
            }
            const QRgb c = image.pixel(x, y);
            put(36 * level(qRed(c)) + 6 * level(qGreen(c)) + level(qBlue(c)));
        }
    put(257);
    // The last code seldom ends on a byte boundary; its remaining bits go out padded with zeros.
    if (bits > 0) codes.push_back(static_cast<std::uint8_t>(acc & 0xFF));
    // A sub-block's length is one byte, so the codes are split every 255 bytes. The zero length
    // written after the loop ends the list.
    for (std::size_t i = 0; i < codes.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - i);
        b.push_back(static_cast<std::uint8_t>(n));
        b.insert(b.end(), codes.begin() + static_cast<std::ptrdiff_t>(i),
                 codes.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    b.push_back(0);
    b.push_back(0x3B);
    return b;
}

Bytes GifFile(int screenW, int screenH, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, FixtureColour(x, y));
    return GifOfImage(image, screenW, screenH);
}

Bytes Png16File(int w, int h, std::uint16_t r, std::uint16_t g, std::uint16_t b) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBe(header, w, 4);
    PutBe(header, h, 4);
    header.insert(header.end(), {16, 6, 0, 0, 0});  // 16-bit RGBA, not interlaced
    PutPngChunk(png, "IHDR", header);
    Bytes row = {0};  // no filter
    for (int x = 0; x < w; ++x)
        for (const std::uint16_t v : {r, g, b, std::uint16_t{0xFFFF}}) PutBe(row, v, 2);
    z_stream z{};
    if (deflateInit(&z, 1) != Z_OK) throw std::runtime_error("deflateInit");
    Bytes data;
    std::uint8_t out[1 << 16];
    // Every row is the same buffer, so the input pointer is set back each time. Only the last row
    // passes Z_FINISH, which makes zlib write the end of the stream.
    for (int y = 0; y < h; ++y) {
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out;
            z.avail_out = sizeof out;
            deflate(&z, flush);
            // A full output buffer may mean more is pending, so deflate runs again before the next
            // row replaces the input.
            data.insert(data.end(), out, out + (sizeof out - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
    PutPngChunk(png, "IDAT", data);
    PutPngChunk(png, "IEND", {});
    return png;
}

Bytes SavedImage(int w, int h, const char* format) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, FixtureColour(x, y));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // A format that Qt cannot write throws here, so a test never goes on with an empty file.
    if (!image.save(&buffer, format)) throw std::runtime_error(std::string("cannot save ") + format);
    return Bytes(data.begin(), data.end());
}

}  // namespace glimmer::test

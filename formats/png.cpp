#include "formats/png.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <vector>

namespace glimmer {

namespace {

void AppendData(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Errors leave libpng by its own longjmp, never by an exception through C frames.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Frees libpng's structures however the encoding ends.
struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWrite() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

}  // namespace

namespace {

// The image's distinct colours in first-seen order with each pixel's index into them,
// or no colours when there are more than 256. A small open-addressed table keeps the
// look-up to a probe or two per pixel.
struct Indexed {
    std::vector<Rgb> colours;
    std::vector<std::uint8_t> pixels;
};

Indexed IndexColours(const Image& image) {
    constexpr std::size_t kSlots = 1024;  // a power of two, four times the most colours kept
    std::array<Rgb, kSlots> keys{};
    std::array<std::uint8_t, kSlots> values{};
    std::array<bool, kSlots> used{};
    Indexed out;
    out.pixels.resize(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    std::size_t at = 0;
    Rgb last = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* row = image.row(y);
        for (int x = 0; x < image.width(); ++x, ++at) {
            const Rgb c = row[x] | 0xFF000000u;
            if (haveLast && c == last) {
                out.pixels[at] = lastIndex;
                continue;
            }
            std::size_t slot = ((c * 0x9E3779B1u) >> 22) & (kSlots - 1);
            while (used[slot] && keys[slot] != c) slot = (slot + 1) & (kSlots - 1);
            if (!used[slot]) {
                if (out.colours.size() == 256) return {};
                used[slot] = true;
                keys[slot] = c;
                values[slot] = static_cast<std::uint8_t>(out.colours.size());
                out.colours.push_back(c);
            }
            last = c;
            lastIndex = values[slot];
            haveLast = true;
            out.pixels[at] = lastIndex;
        }
    }
    return out;
}

// The fewest bits per pixel that hold every index: PNG allows 1, 2, 4 and 8.
int BitDepthFor(std::size_t colours) {
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// What the encoding needs, worked out before libpng can jump out of it.
struct Prepared {
    const Image& image;
    Indexed indexed;
    bool palette = false;
    int depth = 8;
    std::size_t rowBytes = 0;
    std::vector<png_color> entries;
};

Prepared Prepare(const Image& image) {
    Prepared p{image, IndexColours(image), false, 8, 0, {}};
    p.palette = !p.indexed.colours.empty();
    p.depth = p.palette ? BitDepthFor(p.indexed.colours.size()) : 8;
    const std::size_t width = static_cast<std::size_t>(image.width());
    p.rowBytes = p.palette ? (width * static_cast<std::size_t>(p.depth) + 7) / 8 : 3 * width;
    for (const Rgb c : p.indexed.colours)
        p.entries.push_back({static_cast<png_byte>(RedOf(c)), static_cast<png_byte>(GreenOf(c)),
                             static_cast<png_byte>(BlueOf(c))});
    return p;
}

// One row of the image as PNG stores it.
void FillRow(const Prepared& p, int y, std::vector<png_byte>& row) {
    const std::size_t width = static_cast<std::size_t>(p.image.width());
    if (p.palette) {
        const std::size_t perByte = static_cast<std::size_t>(8 / p.depth);
        const std::uint8_t* index = p.indexed.pixels.data() + static_cast<std::size_t>(y) * width;
        std::fill(row.begin(), row.end(), png_byte{0});
        for (std::size_t x = 0; x < width; ++x) {
            const int shift = 8 - p.depth * (1 + static_cast<int>(x % perByte));
            row[x / perByte] |= static_cast<png_byte>(index[x] << shift);
        }
        return;
    }
    const Rgb* src = p.image.row(y);
    for (std::size_t i = 0; i < width; ++i) {
        row[3 * i] = static_cast<png_byte>(RedOf(src[i]));
        row[3 * i + 1] = static_cast<png_byte>(GreenOf(src[i]));
        row[3 * i + 2] = static_cast<png_byte>(BlueOf(src[i]));
    }
}

}  // namespace

Bytes PngBytes(const Image& image) {
    const Prepared p = Prepare(image);
    Bytes out;
    std::string problem;
    std::vector<png_byte> row(p.rowBytes);
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &problem, OnError, OnWarning);
    if (!w.png) throw Error("PNG: out of memory");
    w.info = png_create_info_struct(w.png);
    if (!w.info) throw Error("PNG: out of memory");
    if (setjmp(png_jmpbuf(w.png))) throw Error("PNG: " + problem);
    png_set_write_fn(w.png, &out, AppendData, NoFlush);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), p.depth,
                 p.palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (p.palette) {
        png_set_PLTE(w.png, w.info, p.entries.data(), static_cast<int>(p.entries.size()));
        // Measured on ZX pictures: packed indices without row filters, at zlib's level 6,
        // come out smallest (as small as ImageMagick's) in a third of the time the
        // adaptive filters take; the filters only help photographs.
        png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(w.png, 6);
        png_set_compression_mem_level(w.png, 8);
    }
    png_write_info(w.png, w.info);
    for (int y = 0; y < image.height(); ++y) {
        FillRow(p, y, row);
        png_write_row(w.png, row.data());
    }
    png_write_end(w.png, nullptr);
    return out;
}

void WritePngFile(const Image& image, const std::string& path) {
    Bytes png;
    try {
        png = PngBytes(image);
    } catch (const FileError&) {
        throw;
    } catch (const Error& error) {
        throw FileError(path, error.what());
    }
    WriteFileAtomically(path, png);
}

}  // namespace glimmer

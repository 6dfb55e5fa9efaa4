#include "formats/png.h"

#include <png.h>

#include <algorithm>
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

// The image's distinct colours in first-seen order, or nothing when there are more than 256.
std::vector<Rgb> PaletteOf(const Image& image) {
    std::vector<Rgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = row[x] | 0xFF000000u;
            if (!colours.empty() && colours.back() == c) continue;
            if (std::find(colours.begin(), colours.end(), c) != colours.end()) continue;
            if (colours.size() == 256) return {};
            colours.push_back(c);
        }
    }
    return colours;
}

std::uint8_t IndexOf(const std::vector<Rgb>& palette, Rgb c, std::uint8_t guess) {
    if (palette[guess] == c) return guess;
    return static_cast<std::uint8_t>(std::find(palette.begin(), palette.end(), c) - palette.begin());
}

}  // namespace

Bytes PngBytes(const Image& image) {
    Bytes out;
    std::string problem;
    const std::vector<Rgb> palette = PaletteOf(image);
    // Read from the palette each time: a local flag would not survive libpng's longjmp.
    std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * (palette.empty() ? 3 : 1));
    std::vector<png_color> entries;
    for (const Rgb c : palette)
        entries.push_back({static_cast<png_byte>(RedOf(c)), static_cast<png_byte>(GreenOf(c)),
                           static_cast<png_byte>(BlueOf(c))});
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &problem, OnError, OnWarning);
    if (!w.png) throw Error("PNG: out of memory");
    w.info = png_create_info_struct(w.png);
    if (!w.info) throw Error("PNG: out of memory");
    if (setjmp(png_jmpbuf(w.png))) throw Error("PNG: " + problem);
    png_set_write_fn(w.png, &out, AppendData, NoFlush);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8,
                 !palette.empty() ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(w.png, w.info, entries.data(), static_cast<int>(entries.size()));
    png_write_info(w.png, w.info);
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* src = image.row(y);
        std::uint8_t last = 0;
        for (int x = 0; x < image.width(); ++x) {
            const std::size_t i = static_cast<std::size_t>(x);
            if (!palette.empty()) {
                last = IndexOf(palette, src[x] | 0xFF000000u, last);
                row[i] = last;
            } else {
                row[3 * i] = static_cast<png_byte>(RedOf(src[x]));
                row[3 * i + 1] = static_cast<png_byte>(GreenOf(src[x]));
                row[3 * i + 2] = static_cast<png_byte>(BlueOf(src[x]));
            }
        }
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

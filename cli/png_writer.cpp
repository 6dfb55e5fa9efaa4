/*
 * Encodes an image as a PNG in memory: PngBytes hands libpng rows of packed RGB, and a callback
 * appends the encoded bytes to the output vector. On failure OnError stores the message and jumps
 * back to the setjmp in PngBytes, where it becomes an Error.
 */
#include "cli/png_writer.h"

#include <png.h>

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
    // Runs also when creation stopped halfway, so info is passed only once it exists.
    ~PngWrite() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

}  // namespace

Bytes PngBytes(const Image& image) {
    Bytes out;
    std::string problem;
    // Like the other objects with destructors, declared before setjmp, so a jump skips no
    // destructor and the throw releases them.
    std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 3);
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &problem, OnError, OnWarning);
    if (!w.png) throw Error("PNG: out of memory");
    w.info = png_create_info_struct(w.png);
    if (!w.info) throw Error("PNG: out of memory");
    // Must come before the libpng calls below: an error in one of them returns here with a nonzero
    // value.
    if (setjmp(png_jmpbuf(w.png))) throw Error("PNG: " + problem);
    png_set_write_fn(w.png, &out, AppendData, NoFlush);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* src = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            // Pixel x fills bytes 3x to 3x + 2, so pixel 2 lands in 6, 7 and 8.
            row[3 * static_cast<std::size_t>(x)] = static_cast<png_byte>(RedOf(src[x]));
            row[3 * static_cast<std::size_t>(x) + 1] = static_cast<png_byte>(GreenOf(src[x]));
            row[3 * static_cast<std::size_t>(x) + 2] = static_cast<png_byte>(BlueOf(src[x]));
        }
        png_write_row(w.png, row.data());
    }
    png_write_end(w.png, nullptr);
    return out;
}

}  // namespace glimmer

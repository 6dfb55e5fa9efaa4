#include "cli/image_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "formats/file_io.h"

namespace glimmer {

namespace {

// Enough for a photo of the largest size accepted, held as 32-bit pixels.
constexpr int kAllocationLimitMb = 4 * kMaxImagePixels / (1024 * 1024) + 16;
// Larger files than this are no picture anyone converts.
constexpr std::size_t kImageReadLimit = std::size_t{512} << 20;

std::string SizeText(long long w, long long h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

void RequireSensibleSize(const std::string& name, long long w, long long h) {
    if (w <= 0 || h <= 0) throw FileError(name, "the image has no pixels (" + SizeText(w, h) + ")");
    if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels)
        throw FileError(name, "the image is too large (" + SizeText(w, h) + "; at most " +
                                  std::to_string(kMaxImageSide) + " pixels a side and " +
                                  std::to_string(kMaxImagePixels / 1000000) + " megapixels)");
}

// The JPEG decoder fills a cut-off picture with grey and calls it done; a whole file
// has its end marker after the last scan's data, where no other FF D9 can stand.
bool JpegComplete(const QByteArray& data) {
    const qsizetype scan = data.lastIndexOf(QByteArray("\xFF\xDA", 2));
    return scan >= 0 && data.indexOf(QByteArray("\xFF\xD9", 2), scan + 2) >= 0;
}

// The GIF decoder, too, shows what arrived of a cut-off file: a whole one has every
// block in full and the trailer after them.
bool GifComplete(const QByteArray& d) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(d[i]); };
    qsizetype i = 13;
    if (d.size() < i) return false;
    if (at(10) & 0x80) i += 3 * (qsizetype{2} << (at(10) & 7));
    const auto skipSubBlocks = [&] {
        while (i < d.size()) {
            const int n = at(i++);
            if (n == 0) return true;
            i += n;
        }
        return false;
    };
    while (i < d.size()) {
        const int block = at(i++);
        if (block == 0x3B) return true;
        if (block == 0x21) {
            ++i;  // the extension's label
            if (!skipSubBlocks()) return false;
        } else if (block == 0x2C) {
            if (i + 9 > d.size()) return false;
            const int flags = at(i + 8);
            i += 9;
            if (flags & 0x80) i += 3 * (qsizetype{2} << (flags & 7));
            ++i;  // the LZW code size
            if (!skipSubBlocks()) return false;
        } else {
            return false;
        }
    }
    return false;
}

// The size a PNG, GIF or BMP header declares, for a clear word on an image of no
// pixels, which the toolkit's readers only call unreadable; nothing for other kinds.
std::optional<std::pair<long long, long long>> DeclaredSize(const QByteArray& d) {
    const auto byte = [&](qsizetype i) { return static_cast<long long>(static_cast<unsigned char>(d[i])); };
    if (d.size() >= 24 && d.startsWith("\x89PNG\r\n\x1a\n"))
        return std::pair{byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19),
                         byte(20) << 24 | byte(21) << 16 | byte(22) << 8 | byte(23)};
    if (d.size() >= 10 && (d.startsWith("GIF87a") || d.startsWith("GIF89a")))
        return std::pair{byte(6) | byte(7) << 8, byte(8) | byte(9) << 8};
    if (d.size() >= 26 && d.startsWith("BM")) {
        const auto i32 = [&](qsizetype i) {
            return static_cast<long long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(
                byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | byte(i + 3) << 24)));
        };
        return std::pair{i32(18), std::llabs(i32(22))};
    }
    return std::nullopt;
}

}  // namespace

RgbImage RgbImageOf(const QImage& image, const std::string& name) {
    if (image.isNull()) throw FileError(name, "there is no image");
    RequireSensibleSize(name, image.width(), image.height());
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    RgbImage out;
    out.width = argb.width();
    out.height = argb.height();
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const Rgb*>(argb.constScanLine(y));
        std::transform(row, row + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width,
                       [](Rgb c) { return c | 0xFF000000u; });
    }
    return out;
}

RgbImage ReadImageFile(const std::string& path) {
    const Bytes bytes = ReadWholeFile(path, kImageReadLimit);
    if (bytes.empty()) throw FileError(path, "the file is empty");
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (const auto declared = DeclaredSize(data))
        RequireSensibleSize(path, declared->first, declared->second);
    if (!reader.canRead()) throw FileError(path, "not an image of a kind that can be read");
    const QSize size = reader.size();
    if (size.isValid()) RequireSensibleSize(path, size.width(), size.height());
    const QByteArray format = reader.format();
    QImage image;
    if (!reader.read(&image))
        throw FileError(path, "the image cannot be read: " + reader.errorString().toStdString());
    if ((format == "jpeg" && !JpegComplete(data)) || (format == "gif" && !GifComplete(data)))
        throw FileError(path, "the image is truncated");
    return RgbImageOf(image, path);
}

}  // namespace glimmer

#include "cli/image_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "formats/file_io.h"

namespace glimmer {

namespace {

// Larger files than this are no picture anyone converts.
constexpr std::size_t kImageReadLimit = std::size_t{512} << 20;
// The widest pixel Qt decodes into (four 32-bit floats), for kinds that do not say.
constexpr int kWidestPixelBytes = 16;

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

// The toolkit refuses to allocate an image larger than its allocation limit, counted
// in bytes: the largest image accepted, in the pixels its decoder fills (8 bytes each
// for 16-bit PNGs), must fit.
int AllocationLimitMb(QImage::Format format) {
    const int bits = format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
    const long long bytes = bits > 0 ? std::max(4, (bits + 7) / 8) : kWidestPixelBytes;
    return static_cast<int>(bytes * kMaxImagePixels / (1024 * 1024) + 16);
}

// Little- and big-endian values at i; the caller has checked that they lie in d.
std::uint32_t Le(const QByteArray& d, qsizetype i, int n) {
    std::uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(d[i + k]);
    return v;
}
std::uint32_t Be(const QByteArray& d, qsizetype i, int n) {
    std::uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = v << 8 | static_cast<unsigned char>(d[i + k]);
    return v;
}

// What the file's own structure says about its end: complete, or cut off, with the
// size it should have where the structure tells.
struct Completeness {
    bool complete = true;
    long long need = 0;  // 0: not known
};
constexpr Completeness kComplete{};
Completeness CutOff(long long need = 0) {
    return {false, need};
}
Completeness NeedAtLeast(const QByteArray& d, long long need) {
    return need > d.size() ? CutOff(need) : kComplete;
}

// The JPEG decoder fills a cut-off picture with grey and calls it done; a whole file
// has its end marker after the last scan's data, where no other FF D9 can stand.
Completeness JpegEnd(const QByteArray& data) {
    const qsizetype scan = data.lastIndexOf(QByteArray("\xFF\xDA", 2));
    return scan >= 0 && data.indexOf(QByteArray("\xFF\xD9", 2), scan + 2) >= 0 ? kComplete : CutOff();
}

// A GIF's blocks walked to the trailer: the decoder, too, shows what arrived of a
// cut-off file. Also the first frame's size, for a logical screen of no pixels.
struct GifLayout {
    bool complete = false;
    std::optional<std::pair<long long, long long>> firstFrame;
};
GifLayout WalkGif(const QByteArray& d) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(d[i]); };
    GifLayout layout;
    qsizetype i = 13;
    if (d.size() < i) return layout;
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
        if (block == 0x3B) {
            layout.complete = true;
            return layout;
        }
        if (block == 0x21) {
            ++i;  // the extension's label
            if (!skipSubBlocks()) return layout;
        } else if (block == 0x2C) {
            if (i + 9 > d.size()) return layout;
            if (!layout.firstFrame) layout.firstFrame = std::pair{Le(d, i + 4, 2), Le(d, i + 6, 2)};
            const int flags = at(i + 8);
            i += 9;
            if (flags & 0x80) i += 3 * (qsizetype{2} << (flags & 7));
            ++i;  // the LZW code size
            if (!skipSubBlocks()) return layout;
        } else {
            return layout;
        }
    }
    return layout;
}

// A PNG's chunks, each of the length it declares, up to the end chunk.
Completeness PngEnd(const QByteArray& d) {
    long long i = 8;
    while (i + 8 <= d.size()) {
        const long long end = i + 12 + Be(d, i, 4);
        if (end > d.size()) return CutOff(end);
        if (d.mid(i + 4, 4) == "IEND") return kComplete;
        i = end;
    }
    return CutOff();
}

bool IsBmpCore(const QByteArray& d) {
    return Le(d, 14, 4) == 12;
}

// A BMP holds its rows after the offset its file header names; rows of uncompressed
// pixels are padded to four bytes, compressed ones take the size the header gives.
Completeness BmpEnd(const QByteArray& d) {
    if (d.size() < 26) return CutOff(26);
    const bool core = IsBmpCore(d);
    if (!core && d.size() < 38) return CutOff(38);
    const long long offset = Le(d, 10, 4);
    const long long w = core ? Le(d, 18, 2) : static_cast<std::int32_t>(Le(d, 18, 4));
    const long long h = core ? Le(d, 20, 2) : std::llabs(static_cast<std::int32_t>(Le(d, 22, 4)));
    const long long bits = Le(d, core ? 24 : 28, 2);
    const std::uint32_t compression = core ? 0 : Le(d, 30, 4);
    // BI_RGB, BI_BITFIELDS, BI_ALPHABITFIELDS.
    if (compression == 0 || compression == 3 || compression == 6)
        return NeedAtLeast(d, offset + (w * bits + 31) / 32 * 4 * h);
    return NeedAtLeast(d, offset + Le(d, 34, 4));
}

// A RIFF file's header gives the size of all that follows it.
Completeness RiffEnd(const QByteArray& d) {
    return NeedAtLeast(d, 8 + static_cast<long long>(Le(d, 4, 4)));
}

// A TIFF's first directory, the values it keeps outside itself and the strips or
// tiles of the image it describes.
Completeness TiffEnd(const QByteArray& d) {
    const bool little = d.startsWith("II");
    const auto u = [&](long long i, int n) { return little ? Le(d, i, n) : Be(d, i, n); };
    if (d.size() < 8) return CutOff(8);
    const long long ifd = u(4, 4);
    if (ifd + 2 > d.size()) return CutOff(ifd + 2);
    const long long entries = u(ifd, 2);
    long long need = ifd + 2 + 12 * entries + 4;
    if (need > d.size()) return CutOff(need);
    static constexpr int kTypeBytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
    // Each value of an entry; those of more than four bytes lie where its offset says.
    const auto values = [&](long long entry) {
        const long long type = u(entry + 2, 2), count = u(entry + 4, 4);
        const int size = type < 19 ? kTypeBytes[type] : 0;
        const long long at = size * count > 4 ? u(entry + 8, 4) : entry + 8;
        return std::tuple{type, count, at, size};
    };
    // Where the strips' (or tiles') offsets and byte counts lie: entry value positions.
    struct List {
        long long at = 0, count = 0;
        int size = 0;
    } offsets, counts;
    for (long long k = 0; k < entries; ++k) {
        const long long entry = ifd + 2 + 12 * k;
        const auto [type, count, at, size] = values(entry);
        if (size == 0) continue;
        need = std::max(need, at + size * count);
        if (at + size * count > d.size()) return CutOff(need);
        const long long tag = u(entry, 2);
        if ((tag == 273 || tag == 279 || tag == 324 || tag == 325) && (size == 2 || size == 4))
            (tag == 273 || tag == 324 ? offsets : counts) = List{at, count, size};
    }
    for (long long n = 0; n < std::min(offsets.count, counts.count); ++n)
        need = std::max(need, static_cast<long long>(u(offsets.at + n * offsets.size, offsets.size)) +
                                  u(counts.at + n * counts.size, counts.size));
    return NeedAtLeast(d, need);
}

// How far the file's own structure says it reaches, by its first bytes; whole for
// kinds it cannot tell.
Completeness FileEnd(const QByteArray& d) {
    if (d.startsWith("\x89PNG\r\n\x1a\n")) return PngEnd(d);
    if (d.startsWith("BM")) return BmpEnd(d);
    if (d.startsWith("GIF87a") || d.startsWith("GIF89a")) return WalkGif(d).complete ? kComplete : CutOff();
    if (d.startsWith("\xFF\xD8\xFF")) return JpegEnd(d);
    if (d.startsWith("RIFF") && d.size() >= 12 && d.mid(8, 4) == "WEBP") return RiffEnd(d);
    if (d.startsWith(QByteArray("II*\0", 4)) || d.startsWith(QByteArray("MM\0*", 4))) return TiffEnd(d);
    return kComplete;
}

void RequireWhole(const std::string& path, const QByteArray& d) {
    const Completeness end = FileEnd(d);
    if (end.complete) return;
    std::string problem = "the image is truncated";
    if (end.need > 0)
        problem += ": " + ByteCount(static_cast<std::size_t>(d.size())) + ", the image needs " +
                   ByteCount(static_cast<std::size_t>(end.need));
    throw FileError(path, problem);
}

// The size a PNG, GIF or BMP header declares, for a clear word on an image of no
// pixels, which the toolkit's readers only call unreadable; nothing for other kinds.
std::optional<std::pair<long long, long long>> DeclaredSize(const QByteArray& d) {
    if (d.size() >= 24 && d.startsWith("\x89PNG\r\n\x1a\n")) return std::pair{Be(d, 16, 4), Be(d, 20, 4)};
    if (d.size() >= 10 && (d.startsWith("GIF87a") || d.startsWith("GIF89a"))) {
        // A logical screen of no pixels takes the size of its first frame.
        const std::pair<long long, long long> screen{Le(d, 6, 2), Le(d, 8, 2)};
        if (screen.first > 0 && screen.second > 0) return screen;
        return WalkGif(d).firstFrame.value_or(screen);
    }
    // The OS/2 header holds 16-bit sizes; the others 32-bit ones, the height signed.
    if (d.size() >= 22 && d.startsWith("BM") && IsBmpCore(d)) return std::pair{Le(d, 18, 2), Le(d, 20, 2)};
    if (d.size() >= 26 && d.startsWith("BM"))
        return std::pair{static_cast<long long>(static_cast<std::int32_t>(Le(d, 18, 4))),
                         std::llabs(static_cast<std::int32_t>(Le(d, 22, 4)))};
    return std::nullopt;
}

// While an image is decoded, the decoders' warnings of data that ended early (the
// JPEG decoder's "Premature end of JPEG file", say) are noted; every other message
// goes on to the handler that was there before.
class TruncationWarnings {
  public:
    TruncationWarnings() {
        seen_ = false;
        reader_ = std::this_thread::get_id();
        previous_ = qInstallMessageHandler(&TruncationWarnings::handle);
    }
    ~TruncationWarnings() { qInstallMessageHandler(previous_); }
    TruncationWarnings(const TruncationWarnings&) = delete;
    TruncationWarnings& operator=(const TruncationWarnings&) = delete;
    static bool seen() { return seen_; }

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (std::this_thread::get_id() == reader_ && type == QtWarningMsg) {
            for (const char* word : {"premature end", "truncated", "unexpected end", "not enough data"})
                if (message.contains(QLatin1String(word), Qt::CaseInsensitive)) {
                    seen_ = true;
                    return;
                }
        }
        if (previous_) previous_(type, context, message);
    }
    static inline std::atomic<bool> seen_{false};
    static inline std::thread::id reader_;
    static inline QtMessageHandler previous_ = nullptr;
};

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
    if (const auto declared = DeclaredSize(data))
        RequireSensibleSize(path, declared->first, declared->second);
    RequireWhole(path, data);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead()) throw FileError(path, "not an image of a kind that can be read");
    const QSize size = reader.size();
    if (size.isValid()) RequireSensibleSize(path, size.width(), size.height());
    QImageReader::setAllocationLimit(AllocationLimitMb(reader.imageFormat()));
    QImage image;
    bool read = false;
    bool truncated = false;
    {
        const TruncationWarnings warnings;
        read = reader.read(&image);
        truncated = TruncationWarnings::seen();
    }
    if (truncated) throw FileError(path, "the image is truncated");
    if (!read) throw FileError(path, "the image cannot be read: " + reader.errorString().toStdString());
    return RgbImageOf(image, path);
}

}  // namespace glimmer

// The one image reader of the editor's Import image and the converter: every file the
// toolkit reads as an image is read whole, and every cut-off one is refused.
#include "cli/image_file.h"

#include <gtest/gtest.h>

#include "tests/cli/image_fixtures.h"
#include "tests/formats/format_fixtures.h"

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

// The problem that reading `path` gives, empty when it reads.
std::string ProblemReading(const std::string& path) {
    try {
        ReadImageFile(path);
        return {};
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), path);
        return error.problem();
    }
}

void ExpectFixtureColours(const RgbImage& image, int w, int h, const std::string& name) {
    ASSERT_EQ(image.width, w) << name;
    ASSERT_EQ(image.height, h) << name;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wrong += image.pixels[static_cast<std::size_t>(y * w + x)] !=
                     (test::FixtureColour(x, y) | 0xFF000000u);
    EXPECT_EQ(wrong, 0) << name;
}

struct Fixture {
    const char* name;
    Bytes data;
    bool exact;  // lossless: every pixel has its colour
};

std::vector<Fixture> EveryKind() {
    return {
        {"info.bmp", test::BmpFile(37, 23, 24, test::BmpHeader::Info), true},
        {"info8.bmp", test::BmpFile(37, 23, 8, test::BmpHeader::Info), true},
        {"core.bmp", test::BmpFile(37, 23, 24, test::BmpHeader::Core), true},
        {"core8.bmp", test::BmpFile(37, 23, 8, test::BmpHeader::Core), true},
        {"frame.gif", test::GifFile(37, 23, 37, 23), true},
        {"photo.png", test::SavedImage(37, 23, "PNG"), true},
        {"photo.jpg", test::SavedImage(37, 23, "JPEG"), false},
        {"photo.webp", test::SavedImage(37, 23, "WEBP"), false},
        {"photo.tif", test::SavedImage(37, 23, "TIFF"), true},
    };
}

TEST(ImageFile, EveryKindIsReadWhole) {
    ScratchDir dir;
    for (const Fixture& f : EveryKind()) {
        const std::string path = dir.file(f.name);
        test::WriteBytes(path, f.data);
        EXPECT_EQ(ProblemReading(path), "") << f.name;
        const RgbImage image = ReadImageFile(path);
        if (f.exact) ExpectFixtureColours(image, 37, 23, f.name);
        EXPECT_EQ(image.width * image.height, 37 * 23) << f.name;
    }
}

// A cut-off file is refused whatever its kind, wherever it ends: the decoders would
// show what arrived and fill the rest.
TEST(ImageFile, TruncatedFilesAreRefused) {
    ScratchDir dir;
    for (const Fixture& f : EveryKind()) {
        for (const double part : {0.25, 0.5, 0.75, 0.95}) {
            const auto cut = std::max<std::size_t>(static_cast<std::size_t>(f.data.size() * part), 40);
            for (const std::size_t size : {cut, f.data.size() - 1}) {
                const std::string path = dir.file(std::to_string(size) + "-" + f.name);
                test::WriteBytes(path,
                                 Bytes(f.data.begin(), f.data.begin() + static_cast<std::ptrdiff_t>(size)));
                const std::string problem = ProblemReading(path);
                EXPECT_EQ(problem.substr(0, 22), "the image is truncated")
                    << f.name << " cut to " << size << ": " << problem;
            }
        }
    }
    // A JPEG cut in its scan and given an end marker again: the decoder finds its data
    // ended early.
    Bytes jpeg = test::SavedImage(37, 23, "JPEG");
    jpeg.resize(jpeg.size() * 3 / 4);
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    test::WriteBytes(dir.file("ended.jpg"), jpeg);
    EXPECT_EQ(ProblemReading(dir.file("ended.jpg")), "the image is truncated");
    // The BMP's message says how much is missing.
    const Bytes bmp = test::BmpFile(40, 40, 24, test::BmpHeader::Info);
    test::WriteBytes(dir.file("quarter.bmp"), Bytes(bmp.begin(), bmp.begin() + 1213));
    EXPECT_EQ(ProblemReading(dir.file("quarter.bmp")),
              "the image is truncated: 1213 bytes, the image needs " + ByteCount(bmp.size()));
}

// The pixel limit holds for every pixel format: a 16-bit image decodes into 8 bytes a
// pixel, twice what an 8-bit one needs.
TEST(ImageFile, SixteenBitImagesUpToThePixelLimitAreRead) {
    ScratchDir dir;
    const std::string big = dir.file("deep.png");
    test::WriteBytes(big, test::Png16File(5000, 5000, 0x1212, 0xABAB, 0x3030));  // 25 megapixels
    const RgbImage image = ReadImageFile(big);
    ASSERT_EQ(image.width, 5000);
    ASSERT_EQ(image.height, 5000);
    EXPECT_EQ(image.pixels.front(), 0xFF12AB30u);
    EXPECT_EQ(image.pixels.back(), 0xFF12AB30u);
    // Past the limit, the same kind is refused before it is decoded.
    const std::string huge = dir.file("huge.png");
    test::WriteBytes(huge, test::Png16File(6400, 6400, 0, 0, 0));
    EXPECT_EQ(ProblemReading(huge).substr(0, 41), "the image is too large (6400 x 6400; at m");
}

// A GIF may leave its logical screen at 0 x 0 and give the size in its frame.
TEST(ImageFile, GifOfNoScreenSizeTakesItsFrame) {
    ScratchDir dir;
    const std::string path = dir.file("noscreen.gif");
    test::WriteBytes(path, test::GifFile(0, 0, 10, 10));
    ExpectFixtureColours(ReadImageFile(path), 10, 10, "noscreen.gif");
    // With no frame either, it has no pixels.
    Bytes empty = test::GifFile(0, 0, 10, 10);
    empty.resize(13 + 768);
    empty.push_back(0x3B);
    test::WriteBytes(path, empty);
    EXPECT_EQ(ProblemReading(path), "the image has no pixels (0 x 0)");
}

}  // namespace

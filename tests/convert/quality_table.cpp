// Prints the mean OKLab error per pixel of converted photographs at each char height,
// beside the floor: each pixel at the nearest mixed colour, whatever its cell holds.
// Usage: convert_quality [--fill] [--png DIR] IMAGE...
// Default options (the image letterboxed on black); --fill crops it to cover the screen
// instead. With --png, the mixed result of each conversion is written there for a look.
#include <QImage>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "convert/quality.h"

namespace {

glimmer::RgbImage FromQImage(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    glimmer::RgbImage out{image.width(), image.height(), {}};
    out.pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const glimmer::Rgb*>(image.constScanLine(y));
        out.pixels.insert(out.pixels.end(), line, line + image.width());
    }
    return out;
}

void WriteMixed(const glimmer::Picture& picture, const std::string& path) {
    QImage image(glimmer::kPictureWidth, glimmer::kPictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < glimmer::kPictureHeight; ++y)
        for (int x = 0; x < glimmer::kPictureWidth; ++x)
            image.setPixel(x, y,
                           glimmer::MixTable[glimmer::ShownScreenColour(picture, 0, x, y)]
                                            [glimmer::ShownScreenColour(picture, 1, x, y)]);
    image.save(QString::fromStdString(path));
}

}  // namespace

int main(int argc, char** argv) {
    std::string pngDir;
    std::vector<std::string> paths;
    glimmer::ConvertOptions defaults;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fill")
            defaults.fit = glimmer::FitMode::Fill;
        else if (a == "--png" && i + 1 < argc)
            pngDir = argv[++i];
        else
            paths.push_back(a);
    }
    const int heights[] = {8, 4, 2, 1};
    std::printf("| photo | floor | 8x8 | 8x4 | 8x2 | 8x1 |\n|---|---|---|---|---|---|\n");
    for (const std::string& path : paths) {
        QImage image(QString::fromStdString(path));
        if (image.isNull()) {
            std::fprintf(stderr, "%s: not an image\n", path.c_str());
            return 1;
        }
        const glimmer::ScreenImage screen = glimmer::FitToScreen(FromQImage(image), defaults.fit);
        const glimmer::ErrorStats floor = glimmer::FloorError(screen);
        std::string name = path.substr(path.find_last_of('/') + 1);
        std::printf("| %s | %.5f (%.4f)", name.c_str(), floor.meanSquared, floor.meanDistance);
        for (int h : heights) {
            glimmer::ConvertOptions o = defaults;
            o.charHeight = h;
            glimmer::Picture picture;
            glimmer::ConvertScreenImage(screen, o, picture);
            const glimmer::ErrorStats e = glimmer::PictureError(screen, picture);
            std::printf(" | %.5f (%.4f)", e.meanSquared, e.meanDistance);
            if (!pngDir.empty())
                WriteMixed(picture, pngDir + "/" + name + ".8x" + std::to_string(h) + ".png");
        }
        std::printf(" |\n");
    }
    return 0;
}

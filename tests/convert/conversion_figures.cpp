// Prints the conversion's figures, before and after, per image and as medians: the mean
// squared OKLab error without dither, the same seen through a 1-pixel blur with
// Floyd-Steinberg at 8x8 and 8x2, and the mean and 95th percentile flicker (OKLab
// lightness difference of a pixel's two screen colours) at the default settings.
//
// Usage: conversion_figures [options] IMAGE...
//   --before CONVERTER   the "before" pictures come from this glimmerdraw-convert (an
//                        earlier build), run with --flicker 0; without it "before" is
//                        this build at flicker weight 0
//   --flicker W          the "after" flicker weight (default: the programs' default)
//   --drawings N         N generated drawings join the images (flat shapes, gradients)
//   --dither KIND        the dithered figures with bayer4, bayer8, fs (default) or atkinson
//   --sweep W,W,...      only the medians, one row per flicker weight
//   --deflicker T,T,...  only the medians of De-flicker over the default conversion, one
//                        row per tolerance
// Every image is fitted to 256 x 192 by cropping (FitMode::Fill), so no black bars count.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "cli/image_file.h"
#include "convert/convert.h"
#include "convert/deflicker.h"
#include "convert/quality.h"
#include "formats/mgs.h"
#include "tests/convert/images.h"

namespace {

using namespace glimmer;

QImage ToQImage(const RgbImage& image) {
    QImage out(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) out.setPixel(x, y, image.at(x, y));
    return out;
}

struct Setting {
    int height;
    Dither dither;
};
constexpr Setting kPlain{8, Dither::None};
// The dithered figures: Floyd-Steinberg unless --dither says otherwise.
Setting kFs8{8, Dither::FloydSteinberg};
Setting kFs2{2, Dither::FloydSteinberg};

const char* DitherName(Dither d) {
    switch (d) {
        case Dither::None:
            return "none";
        case Dither::Bayer4:
            return "bayer4";
        case Dither::Bayer8:
            return "bayer8";
        case Dither::FloydSteinberg:
            return "fs";
        case Dither::Atkinson:
            return "atkinson";
    }
    return "none";
}

struct Figures {
    double error = 0;    // no dither, 8x8
    double blur8 = 0;    // Floyd-Steinberg 8x8, blurred
    double blur2 = 0;    // Floyd-Steinberg 8x2, blurred
    double flicker = 0;  // mean, no dither, 8x8
    double p95 = 0;
};

struct Job {
    std::string name;
    std::string path;  // an image file the before-converter can read
    ScreenImage screen;
};

// A picture from the earlier converter, or nothing when it failed.
bool RunBefore(const std::string& converter, const Job& job, const Setting& s, const QString& dir,
               Picture& picture) {
    const QString out = dir + "/before.mgs";
    QStringList args{"--height",
                     QString::number(s.height),
                     "--fit",
                     "fill",
                     "--dither",
                     DitherName(s.dither),
                     "--flicker",
                     "0",
                     QString::fromStdString(job.path),
                     out};
    if (QProcess::execute(QString::fromStdString(converter), args) != 0) return false;
    ReadMgs read = ReadMgsFile(out.toStdString());
    picture.planes = read.picture.planes;
    picture.CharHeight = read.picture.CharHeight;
    return true;
}

Picture Convert(const Job& job, const Setting& s, float flicker) {
    ConvertOptions o;
    o.charHeight = s.height;
    o.dither = s.dither;
    o.flickerWeight = flicker;
    Picture picture;
    ConvertScreenImage(job.screen, o, picture);
    return picture;
}

Figures Measure(const Job& job, const std::string& before, float flicker, const QString& dir) {
    Figures f;
    for (const Setting& s : {kPlain, kFs8, kFs2}) {
        Picture p;
        if (before.empty()) {
            p = Convert(job, s, flicker);
        } else if (!RunBefore(before, job, s, dir, p)) {
            std::fprintf(stderr, "%s: the earlier converter failed\n", job.path.c_str());
            std::exit(1);
        }
        if (s.dither == Dither::None) {
            f.error = PictureError(job.screen, p).meanSquared;
            const FlickerStats fl = PictureFlicker(p);
            f.flicker = fl.mean;
            f.p95 = fl.p95;
        } else {
            (s.height == 8 ? f.blur8 : f.blur2) = BlurredError(job.screen, p);
        }
    }
    return f;
}

// after / before; a picture that had no flicker and has none counts as unchanged, one that
// had none and has some is left out of the medians (it cannot be a ratio).
void AddRatio(std::vector<double>& v, double after, double before) {
    if (before > 0)
        v.push_back(after / before);
    else if (after == 0)
        v.push_back(1.0);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<float> Numbers(const std::string& list) {
    std::vector<float> out;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = list.find(',', at);
        out.push_back(std::stof(list.substr(at, comma - at)));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string before;
    float flicker = kDefaultFlickerWeight;
    int drawings = 0;
    std::vector<float> sweep, tolerances;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--before" && more)
            before = argv[++i];
        else if (a == "--flicker" && more)
            flicker = std::stof(argv[++i]);
        else if (a == "--drawings" && more)
            drawings = std::atoi(argv[++i]);
        else if (a == "--dither" && more) {
            const std::string kind = argv[++i];
            for (Dither d : {Dither::Bayer4, Dither::Bayer8, Dither::FloydSteinberg, Dither::Atkinson})
                if (kind == DitherName(d)) kFs8.dither = kFs2.dither = d;
        } else if (a == "--sweep" && more)
            sweep = Numbers(argv[++i]);
        else if (a == "--deflicker" && more)
            tolerances = Numbers(argv[++i]);
        else
            paths.push_back(a);
    }
    QTemporaryDir dir;
    std::vector<Job> jobs;
    for (const std::string& path : paths) {
        // Read as the converter and the editor read it (transparency on black).
        RgbImage image;
        try {
            image = ReadImageFile(path);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        const std::string file = path.substr(path.find_last_of('/') + 1);
        const std::size_t images = path.find("/contents/images/");
        // A wallpaper package's image is named by its size; its folder names it.
        const std::string name = images == std::string::npos
                                     ? file
                                     : path.substr(path.find_last_of('/', images - 1) + 1,
                                                   images - path.find_last_of('/', images - 1) - 1);
        jobs.push_back({name, path, FitToScreen(image, FitMode::Fill)});
    }
    for (int n = 0; n < drawings; ++n) {
        const RgbImage drawing = test::DrawingImage(512, 384, 17u + 31u * static_cast<unsigned>(n));
        const std::string path = dir.path().toStdString() + "/drawing" + std::to_string(n + 1) + ".png";
        ToQImage(drawing).save(QString::fromStdString(path));
        jobs.push_back(
            {"drawing " + std::to_string(n + 1) + " (generated)", path, FitToScreen(drawing, FitMode::Fill)});
    }

    std::vector<Figures> was;
    for (const Job& job : jobs) was.push_back(Measure(job, before, 0.0f, dir.path()));

    if (!sweep.empty()) {
        std::printf(
            "| flicker weight | error | blurred FS 8x8 | blurred FS 8x2 | mean flicker | p95 flicker |\n"
            "|---|---|---|---|---|---|\n");
        for (float w : sweep) {
            std::vector<double> e, b8, b2, fl, p95;
            for (std::size_t i = 0; i < jobs.size(); ++i) {
                const Figures f = Measure(jobs[i], "", w, dir.path());
                AddRatio(e, f.error, was[i].error);
                AddRatio(b8, f.blur8, was[i].blur8);
                AddRatio(b2, f.blur2, was[i].blur2);
                AddRatio(fl, f.flicker, was[i].flicker);
                AddRatio(p95, f.p95, was[i].p95);
            }
            std::printf("| %g | %.3f | %.3f | %.3f | %.3f | %.3f |\n", w, Median(e), Median(b8), Median(b2),
                        Median(fl), Median(p95));
        }
        return 0;
    }
    if (!tolerances.empty()) {
        std::printf("| tolerance | error | mean flicker | p95 flicker |\n|---|---|---|---|\n");
        for (float t : tolerances) {
            std::vector<double> e, fl, p95;
            for (const Job& job : jobs) {
                Picture p = Convert(job, kPlain, flicker);
                const double e0 = PictureError(job.screen, p).meanSquared;
                const FlickerStats f0 = PictureFlicker(p);
                DeflickerOptions o;
                o.tolerance = t;
                Deflicker(p, {0, 0, kPictureWidth, kPictureHeight}, o);
                const FlickerStats f1 = PictureFlicker(p);
                AddRatio(e, PictureError(job.screen, p).meanSquared, e0);
                AddRatio(fl, f1.mean, f0.mean);
                AddRatio(p95, f1.p95, f0.p95);
            }
            std::printf("| %g | %.3f | %.3f | %.3f |\n", t, Median(e), Median(fl), Median(p95));
        }
        return 0;
    }

    std::printf(
        "| image | error, no dither | blurred error, FS 8x8 | blurred error, FS 8x2 | mean flicker | p95 "
        "flicker |\n|---|---|---|---|---|---|\n");
    std::vector<double> e, b8, b2, fl, p95;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Figures& b = was[i];
        const Figures a = Measure(jobs[i], "", flicker, dir.path());
        std::printf("| %s | %.5f → %.5f | %.5f → %.5f | %.5f → %.5f | %.3f → %.3f | %.3f → %.3f |\n",
                    jobs[i].name.c_str(), b.error, a.error, b.blur8, a.blur8, b.blur2, a.blur2, b.flicker,
                    a.flicker, b.p95, a.p95);
        AddRatio(e, a.error, b.error);
        AddRatio(b8, a.blur8, b.blur8);
        AddRatio(b2, a.blur2, b.blur2);
        AddRatio(fl, a.flicker, b.flicker);
        AddRatio(p95, a.p95, b.p95);
    }
    std::printf("| **median of after / before** | **%.3f** | **%.3f** | **%.3f** | **%.3f** | **%.3f** |\n",
                Median(e), Median(b8), Median(b2), Median(fl), Median(p95));
    return 0;
}

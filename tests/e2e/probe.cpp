// Reads a screenshot for the end-to-end tests: where the editing canvas is, and what
// colour a pixel has.
//
//   probe canvas SHOT             prints "X Y W H" of the canvas (inside its frame)
//   probe pixel SHOT X Y          prints the pixel as RRGGBB
//   probe expect SHOT X Y RRGGBB  exit 0 when the pixel has that colour
//   probe find SHOT W H RRGGBB    prints "X Y" of the first W x H block of that colour
//   probe above SHOT X Y RRGGBB   exit 0 when a pixel of column X above row Y has it
//   probe top SHOT X RRGGBB       prints the topmost row of column X that has it
//   probe count SHOT X Y DX DY N RRGGBB
//                                 prints how many of the N pixels from (X, Y) in steps
//                                 of (DX, DY) have that colour
//   probe region SHOT X Y W H RRGGBB
//                                 exit 0 when every pixel of the rectangle has it
//   probe image SHOT X Y PNG N    exit 0 when the screenshot at (X, Y) shows the image
//                                 PNG enlarged N times, pixel for pixel
#include <QCoreApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

namespace {

// The canvas panel's one-pixel frame.
constexpr QRgb kFrame = 0xFF696969u;

int Fail(const char* what) {
    std::fprintf(stderr, "probe: %s\n", what);
    return 2;
}

QString Hex(QRgb c) {
    return QString::asprintf("%06X", c & 0xFFFFFFu);
}

// The longest horizontal run of frame pixels is the frame's top edge; its left end
// and the column going down from there give the rectangle.
bool FindCanvas(const QImage& img, QRect& out) {
    int bestLen = 0, bestX = 0, bestY = 0;
    for (int y = 0; y < img.height(); ++y) {
        int run = 0;
        for (int x = 0; x <= img.width(); ++x) {
            if (x < img.width() && img.pixel(x, y) == kFrame) {
                ++run;
                continue;
            }
            if (run > bestLen) {
                bestLen = run;
                bestX = x - run;
                bestY = y;
            }
            run = 0;
        }
    }
    if (bestLen < 100) return false;
    int h = 0;
    while (bestY + h < img.height() && img.pixel(bestX, bestY + h) == kFrame) ++h;
    if (h < 100) return false;
    out = QRect(bestX + 1, bestY + 1, bestLen - 2, h - 2);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) return Fail("usage: probe canvas|pixel|expect|find|above|top|count|region SHOT ...");
    const QImage img = QImage(a[2]).convertToFormat(QImage::Format_RGB32);
    if (img.isNull()) return Fail("cannot read the screenshot");
    const QString cmd = a[1];
    if (cmd == "canvas") {
        QRect r;
        if (!FindCanvas(img, r)) return Fail("no canvas frame in the screenshot");
        std::printf("%d %d %d %d\n", r.x(), r.y(), r.width(), r.height());
        return 0;
    }
    if (cmd == "pixel" && a.size() == 5) {
        std::printf("%s\n", qPrintable(Hex(img.pixel(a[3].toInt(), a[4].toInt()))));
        return 0;
    }
    if (cmd == "expect" && a.size() == 6) {
        const QString got = Hex(img.pixel(a[3].toInt(), a[4].toInt()));
        if (got.compare(a[5], Qt::CaseInsensitive) == 0) return 0;
        std::fprintf(stderr, "probe: pixel (%s, %s) is %s, expected %s\n", qPrintable(a[3]), qPrintable(a[4]),
                     qPrintable(got), qPrintable(a[5]));
        return 1;
    }
    if (cmd == "find" && a.size() == 6) {
        const int w = a[3].toInt(), h = a[4].toInt();
        const QRgb want = 0xFF000000u | a[5].toUInt(nullptr, 16);
        auto block = [&](int x0, int y0) {
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    if (img.pixel(x, y) != want) return false;
            return true;
        };
        for (int y = 0; y + h <= img.height(); ++y)
            for (int x = 0; x + w <= img.width(); ++x)
                if (img.pixel(x, y) == want && block(x, y)) {
                    std::printf("%d %d\n", x, y);
                    return 0;
                }
        return Fail("no such block in the screenshot");
    }
    if (cmd == "above" && a.size() == 6) {
        const int x = a[3].toInt();
        for (int y = a[4].toInt() - 1; y >= 0; --y)
            if (Hex(img.pixel(x, y)).compare(a[5], Qt::CaseInsensitive) == 0) return 0;
        std::fprintf(stderr, "probe: no %s above (%d, %s)\n", qPrintable(a[5]), x, qPrintable(a[4]));
        return 1;
    }
    if (cmd == "top" && a.size() == 5) {
        const int x = a[3].toInt();
        for (int y = 0; y < img.height(); ++y)
            if (Hex(img.pixel(x, y)).compare(a[4], Qt::CaseInsensitive) == 0) {
                std::printf("%d\n", y);
                return 0;
            }
        std::fprintf(stderr, "probe: no %s in column %d\n", qPrintable(a[4]), x);
        return 1;
    }
    if (cmd == "count" && a.size() == 9) {
        const int x = a[3].toInt(), y = a[4].toInt(), dx = a[5].toInt(), dy = a[6].toInt();
        int n = 0;
        for (int i = 0; i < a[7].toInt(); ++i)
            if (Hex(img.pixel(x + i * dx, y + i * dy)).compare(a[8], Qt::CaseInsensitive) == 0) ++n;
        std::printf("%d\n", n);
        return 0;
    }
    if (cmd == "region" && a.size() == 8) {
        const QRect r(a[3].toInt(), a[4].toInt(), a[5].toInt(), a[6].toInt());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QString got = Hex(img.pixel(x, y));
                if (got.compare(a[7], Qt::CaseInsensitive) != 0) {
                    std::fprintf(stderr, "probe: pixel (%d, %d) is %s, expected %s\n", x, y, qPrintable(got),
                                 qPrintable(a[7]));
                    return 1;
                }
            }
        return 0;
    }
    if (cmd == "image" && a.size() == 7) {
        const QImage want = QImage(a[5]).convertToFormat(QImage::Format_RGB32);
        if (want.isNull()) return Fail("cannot read the expected image");
        const int x0 = a[3].toInt(), y0 = a[4].toInt(), n = a[6].toInt();
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < want.height() * n; ++y)
            for (int x = 0; x < want.width() * n; ++x)
                if (img.pixel(x0 + x, y0 + y) != want.pixel(x / n, y / n) && wrong++ == 0) first = QPoint(x, y);
        if (wrong == 0) return 0;
        std::fprintf(stderr, "probe: %d pixels differ, the first at (%d, %d) of the image\n", wrong, first.x(),
                     first.y());
        return 1;
    }
    return Fail("unknown command");
}

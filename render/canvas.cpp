#include "render/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/picture.h"

namespace glimmer {

namespace {

constexpr int kBlocksX = kPictureWidth;
constexpr int kBlocksY = kPictureHeight;
// Past this many kept overlays, draw everything and forget them.
constexpr std::size_t kMaxPendingOverlays = 256;

void FillRun(Rgb* out, int n, Rgb colour) { std::fill_n(out, n, colour); }

// Alternating dots by absolute coordinate: `even` at even positions, grey at odd.
void DotRun(Rgb* out, int x0, int x1, Rgb even) {
    for (int x = x0; x < x1; ++x) out[x - x0] = (x & 1) ? kGrey : even;
}

// The pixel grid on canvas row y between x0 and x1: a dotted line along the top of
// every picture pixel row, and one down the left of every picture pixel column.
// Dots alternate black and grey by absolute canvas coordinate.
void DrawPixelGrid(const CanvasSource& s, int y, int x0, int x1, Rgb* out) {
    if (!s.pixelGrid) return;
    if (y % s.scale == 0) DotRun(out, x0, x1, kBlack);
    const Rgb v = (y & 1) ? kGrey : kBlack;
    for (int x = (x0 + s.scale - 1) / s.scale * s.scale; x < x1; x += s.scale) out[x - x0] = v;
}

// The char grid, over the pixel grid: a white-and-grey dotted line along the top of
// every cell and down every byte-column edge. In 8x1 pictures the outer columns keep
// 8x8 cells, so their lines run every eighth line only.
void DrawCharGrid(const CanvasSource& s, int y, int x0, int x1, Rgb* out) {
    if (!s.charGrid) return;
    const int scale = s.scale;
    if (y % scale == 0) {
        const int line = y / scale;
        if (s.charHeight == 1) {
            const int colWidth = 8 * scale;
            for (int x = x0; x < x1;) {
                const int c = x / colWidth;
                const int end = std::min(x1, (c + 1) * colWidth);
                if (!IsOuterColumn(c) || line % 8 == 0) DotRun(out + (x - x0), x, end, kWhite);
                x = end;
            }
        } else if (line % s.charHeight == 0) {
            DotRun(out, x0, x1, kWhite);
        }
    }
    const Rgb v = (y & 1) ? kGrey : kWhite;
    const int step = 8 * scale;
    for (int x = (x0 + step - 1) / step * step; x < x1; x += step) out[x - x0] = v;
}

// The part of row `y` that a round pen of radius r covers, on the line from a to b.
// Pixel centres lie at +0.5; the line runs through the points themselves.
bool LineSpan(Point a, Point b, double r, int y, int& xa, int& xb) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double py = y + 0.5 - a.y;
    const double r2 = r * r;
    double lo = 1e18, hi = -1e18;
    auto take = [&](double l, double h) {
        if (l > h) return;
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    };
    if (py * py <= r2) {
        const double w = std::sqrt(r2 - py * py);
        take(-w, w);
    }
    if ((py - dy) * (py - dy) <= r2) {
        const double w = std::sqrt(r2 - (py - dy) * (py - dy));
        take(dx - w, dx + w);
    }
    const double len2 = dx * dx + dy * dy;
    if (len2 > 0) {
        const double len = std::sqrt(len2);
        double bl = -1e18, bh = 1e18;
        // Within r of the infinite line.
        if (dy != 0) {
            double l = (py * dx - r * len) / dy, h = (py * dx + r * len) / dy;
            if (l > h) std::swap(l, h);
            bl = std::max(bl, l);
            bh = std::min(bh, h);
        } else if (std::abs(py * dx) > r * len) {
            bl = 1, bh = 0;
        }
        // Between the two ends.
        if (dx != 0) {
            double l = (-py * dy) / dx, h = (len2 - py * dy) / dx;
            if (l > h) std::swap(l, h);
            bl = std::max(bl, l);
            bh = std::min(bh, h);
        } else if (py * dy < 0 || py * dy > len2) {
            bl = 1, bh = 0;
        }
        take(bl, bh);
    }
    if (lo > hi) return false;
    xa = static_cast<int>(std::ceil(lo + a.x - 0.5));
    xb = static_cast<int>(std::floor(hi + a.x - 0.5)) + 1;  // one past
    return xa < xb;
}

}  // namespace

Canvas::Canvas()
    : pixels_(std::make_unique_for_overwrite<Rgb[]>(static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight)),
      fresh_(static_cast<std::size_t>(kBlocksX * kBlocksY), 0),
      scratch_(kSurfaceWidth) {}

int Canvas::width() const { return kPictureWidth * source_.scale; }
int Canvas::height() const { return kPictureHeight * source_.scale; }

void Canvas::refresh(const CanvasSource& source) {
    source_ = source;
    source_.scale = std::clamp(source_.scale, 1, 16);
    std::fill(fresh_.begin(), fresh_.end(), 0);
    pending_.clear();
    markDirty(area());
}

Rect Canvas::blocksOf(const Rect& canvasRect) const {
    const Rect c = canvasRect.intersected(area());
    if (c.empty()) return {};
    const int s = source_.scale;
    const int x0 = c.x / s, y0 = c.y / s;
    const int x1 = (c.right() + s - 1) / s, y1 = (c.bottom() + s - 1) / s;
    return {x0, y0, x1 - x0, y1 - y0};
}

void Canvas::renderRun(int px0, int px1, int py) {
    const int s = source_.scale;
    const int x0 = px0 * s, x1 = px1 * s;
    const int n = x1 - x0;
    const Rgb* src = source_.mixed ? source_.mixed->row(py) : nullptr;
    for (int px = px0; px < px1; ++px) FillRun(scratch_.data() + (px - px0) * s, s, src ? src[px] : kBlack);
    for (int y = py * s; y < (py + 1) * s; ++y) {
        Rgb* out = row(y) + x0;
        std::memcpy(out, scratch_.data(), static_cast<std::size_t>(n) * sizeof(Rgb));
        DrawPixelGrid(source_, y, x0, x1, out);
        DrawCharGrid(source_, y, x0, x1, out);
    }
    std::fill_n(fresh_.begin() + py * kBlocksX + px0, px1 - px0, 1);
}

void Canvas::materialize(const Rect& canvasRect) {
    const Rect b = blocksOf(canvasRect);
    const int s = source_.scale;
    for (int py = b.y; py < b.bottom(); ++py) {
        int px = b.x;
        while (px < b.right()) {
            if (fresh(px, py)) {
                ++px;
                continue;
            }
            const int start = px;
            while (px < b.right() && !fresh(px, py)) ++px;
            renderRun(start, px, py);
            const Rect run{start * s, py * s, (px - start) * s, s};
            for (const Overlay& o : pending_) drawOverlay(o, run, false);
        }
    }
}

Rgb Canvas::pixel(int x, int y) {
    if (!area().contains(x, y)) return kInvalidColour;
    materialize({x, y, 1, 1});
    return row(y)[x];
}

void Canvas::redrawPicturePixels(const Rect& pictureRect) {
    const Rect p = pictureRect.intersected({0, 0, kPictureWidth, kPictureHeight});
    if (p.empty()) return;
    for (int py = p.y; py < p.bottom(); ++py) renderRun(p.x, p.right(), py);
    const int s = source_.scale;
    markDirty({p.x * s, p.y * s, p.w * s, p.h * s});
}

void Canvas::drawOverlay(const Overlay& o, const Rect& clipRect, bool onlyFreshBlocks) {
    const Rect clip = clipRect.intersected(area());
    if (clip.empty()) return;
    const int s = source_.scale;
    // Write `colour(x)` over [xa, xb) of row y, block by block.
    auto writeRun = [&](int y, int xa, int xb, auto colourAt) {
        xa = std::max(xa, clip.x);
        xb = std::min(xb, clip.right());
        if (y < clip.y || y >= clip.bottom() || xa >= xb) return;
        Rgb* out = row(y);
        const int py = y / s;
        for (int x = xa; x < xb;) {
            const int px = x / s;
            const int end = std::min(xb, (px + 1) * s);
            if (!onlyFreshBlocks || fresh(px, py))
                for (int i = x; i < end; ++i) out[i] = colourAt(i);
            x = end;
        }
    };
    switch (o.kind) {
        case Overlay::Kind::Row: {
            const int sx = o.sx, dx = o.a.x, y = o.a.y;
            const Image& src = *o.src;
            if (o.sy < 0 || o.sy >= src.height()) return;
            const Rgb* in = src.row(o.sy);
            // Only the part of the strip that has a source.
            const int xa = std::max(dx, dx - sx), xb = std::min(dx + o.length, dx + src.width() - sx);
            writeRun(y, xa, xb, [&](int x) { return in[x - dx + sx]; });
            break;
        }
        case Overlay::Kind::Column: {
            const int x = o.a.x;
            const Image& src = *o.src;
            if (o.sx < 0 || o.sx >= src.width()) return;
            const int ya = std::max({o.a.y, o.a.y - o.sy, clip.y});
            const int yb = std::min({o.a.y + o.length, o.a.y + src.height() - o.sy, clip.bottom()});
            for (int y = ya; y < yb; ++y) {
                const Rgb c = src.row(y - o.a.y + o.sy)[o.sx];
                writeRun(y, x, x + 1, [c](int) { return c; });
            }
            break;
        }
        case Overlay::Kind::Line: {
            const double r = o.penWidth / 2.0;
            const int ya = std::max(clip.y, std::min(o.a.y, o.b.y) - o.penWidth);
            const int yb = std::min(clip.bottom(), std::max(o.a.y, o.b.y) + o.penWidth + 1);
            const Rgb c = o.colour;
            for (int y = ya; y < yb; ++y) {
                int xa = 0, xb = 0;
                if (LineSpan(o.a, o.b, r, y, xa, xb)) writeRun(y, xa, xb, [c](int) { return c; });
            }
            break;
        }
    }
}

void Canvas::addOverlay(const Overlay& o, const Rect& extent) {
    if (pending_.size() >= kMaxPendingOverlays) {
        materializeAll();
        pending_.clear();
    }
    drawOverlay(o, extent, true);
    pending_.push_back(o);
    markDirty(extent);
}

void Canvas::copyRow(const Image& src, int sx, int sy, int length, int dx, int dy) {
    Overlay o;
    o.kind = Overlay::Kind::Row;
    o.src = &src;
    o.sx = sx;
    o.sy = sy;
    o.length = length;
    o.a = {dx, dy};
    addOverlay(o, {dx, dy, length, 1});
}

void Canvas::copyColumn(const Image& src, int sx, int sy, int length, int dx, int dy) {
    Overlay o;
    o.kind = Overlay::Kind::Column;
    o.src = &src;
    o.sx = sx;
    o.sy = sy;
    o.length = length;
    o.a = {dx, dy};
    addOverlay(o, {dx, dy, 1, length});
}

void Canvas::drawLine(Point from, Point to, int penWidth, Rgb colour) {
    Overlay o;
    o.kind = Overlay::Kind::Line;
    o.a = from;
    o.b = to;
    o.penWidth = std::max(penWidth, 1);
    o.colour = colour;
    const int m = o.penWidth + 1;
    const Rect extent{std::min(from.x, to.x) - m, std::min(from.y, to.y) - m, std::abs(to.x - from.x) + 2 * m + 1,
                      std::abs(to.y - from.y) + 2 * m + 1};
    addOverlay(o, extent);
}

Rect Canvas::takeDirty() {
    const Rect d = dirty_;
    dirty_ = {};
    return d;
}

int Canvas::freshBlockCount() const {
    return static_cast<int>(std::count(fresh_.begin(), fresh_.end(), std::uint8_t{1}));
}

}  // namespace glimmer

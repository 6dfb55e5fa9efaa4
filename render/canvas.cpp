#include "render/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "model/picture.h"

namespace glimmer {

namespace {

constexpr int kBlocksX = kPictureWidth;
constexpr int kBlocksY = kPictureHeight;
// Past this many kept overlays, draw everything and forget them.
constexpr std::size_t kMaxPendingOverlays = 256;

// Each picture pixel of row `src` from px0 to px1 as `scale` copies of its colour; with
// kEdge, the first copy is `edge` instead: the dot of a vertical pixel-grid line.
template <int kScale, bool kEdge>
void FillBlocks(Rgb* out, const Rgb* src, int px0, int px1, Rgb edge) {
    for (int px = px0; px < px1; ++px, out += kScale) {
        const Rgb c = src[px];
        for (int i = 0; i < kScale; ++i) out[i] = c;
        if constexpr (kEdge) out[0] = edge;
    }
}

template <bool kEdge>
void FillBlocks(Rgb* out, const Rgb* src, int px0, int px1, int scale, Rgb edge) {
    switch (scale) {
        case 4:
            return FillBlocks<4, kEdge>(out, src, px0, px1, edge);
        case 8:
            return FillBlocks<8, kEdge>(out, src, px0, px1, edge);
        case 12:
            return FillBlocks<12, kEdge>(out, src, px0, px1, edge);
        case 16:
            return FillBlocks<16, kEdge>(out, src, px0, px1, edge);
        default:
            for (int px = px0; px < px1; ++px, out += scale) {
                std::fill_n(out, scale, src[px]);
                if constexpr (kEdge) out[0] = edge;
            }
    }
}

// Vertical grid lines cross every canvas row: one dot at each multiple of `step`
// between x0 and x1, its colour by the row's parity.
void VerticalDots(Rgb* out, int x0, int x1, int step, Rgb colour) {
    for (int x = (x0 + step - 1) / step * step; x < x1; x += step) out[x - x0] = colour;
}

// A straight line drawn with a round pen of radius r: the caps at both ends and the
// band between them. Pixel centres lie at +0.5; the line runs through the points
// themselves. What does not change from row to row is worked out once.
class PenLine {
  public:
    PenLine(Point a, Point b, double r) : a_(a), r2_(r * r), dx_(b.x - a.x), dy_(b.y - a.y) {
        len2_ = dx_ * dx_ + dy_ * dy_;
        const double len = std::sqrt(len2_);
        rLen_ = r * len;
        if (dy_ != 0) {
            slope_ = dx_ / dy_;
            halfWidth_ = std::abs(rLen_ / dy_);
        }
        if (dx_ != 0) {
            along_ = -dy_ / dx_;
            alongEnd_ = len2_ / dx_;
        }
    }

    // The part of row y that the pen covers: [xa, xb).
    bool span(int y, int& xa, int& xb) const {
        const double py = y + 0.5 - a_.y;
        double lo = 1e18, hi = -1e18;
        auto take = [&](double l, double h) {
            if (l > h) return;
            lo = std::min(lo, l);
            hi = std::max(hi, h);
        };
        if (py * py <= r2_) {
            const double w = std::sqrt(r2_ - py * py);
            take(-w, w);
        }
        const double pe = py - dy_;
        if (pe * pe <= r2_) {
            const double w = std::sqrt(r2_ - pe * pe);
            take(dx_ - w, dx_ + w);
        }
        if (len2_ > 0) {
            double bl = -1e18, bh = 1e18;
            // Within r of the infinite line.
            if (dy_ != 0) {
                const double mid = py * slope_;
                bl = mid - halfWidth_;
                bh = mid + halfWidth_;
            } else if (std::abs(py * dx_) > rLen_) {
                bl = 1, bh = 0;
            }
            // Between the two ends.
            if (dx_ != 0) {
                double l = py * along_, h = l + alongEnd_;
                if (l > h) std::swap(l, h);
                bl = std::max(bl, l);
                bh = std::min(bh, h);
            } else if (py * dy_ < 0 || py * dy_ > len2_) {
                bl = 1, bh = 0;
            }
            take(bl, bh);
        }
        if (lo > hi) return false;
        xa = static_cast<int>(std::ceil(lo + a_.x - 0.5));
        xb = static_cast<int>(std::floor(hi + a_.x - 0.5)) + 1;  // one past
        return xa < xb;
    }

  private:
    Point a_;
    double r2_, dx_, dy_;
    double len2_ = 0, rLen_ = 0;
    double slope_ = 0, halfWidth_ = 0;
    double along_ = 0, alongEnd_ = 0;
};

}  // namespace

void Canvas::FreeSurface::operator()(Rgb* p) const {
    std::free(p);
}

std::unique_ptr<Rgb[], Canvas::FreeSurface> Canvas::AllocateSurface() {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    constexpr std::size_t kBytes = static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight * sizeof(Rgb);
    static_assert(kBytes % kHugePage == 0);
    void* p = std::aligned_alloc(kHugePage, kBytes);
    if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, kBytes, MADV_HUGEPAGE);  // only advice: without huge pages it still works
#endif
    return std::unique_ptr<Rgb[], FreeSurface>(static_cast<Rgb*>(p));
}

Canvas::Canvas()
    : pixels_(AllocateSurface()),
      fresh_(static_cast<std::size_t>(kBlocksX * kBlocksY), 0),
      dotBlack_(kSurfaceWidth),
      dotWhite_(kSurfaceWidth) {
    // Grid dots alternate by absolute canvas coordinate: grey on odd positions.
    for (int x = 0; x < kSurfaceWidth; ++x) {
        dotBlack_[static_cast<std::size_t>(x)] = (x & 1) ? kGrey : kBlack;
        dotWhite_[static_cast<std::size_t>(x)] = (x & 1) ? kGrey : kWhite;
    }
}

int Canvas::width() const {
    return kPictureWidth * source_.scale;
}
int Canvas::height() const {
    return kPictureHeight * source_.scale;
}

void Canvas::refresh(const CanvasSource& source) {
    CanvasSource next = source;
    next.scale = std::clamp(next.scale, 1, 16);
    pending_.clear();
    if (next == source_) {
        // The same picture drawn the same way: only what overlays covered goes back.
        wipeOverlays();
        return;
    }
    source_ = next;
    if (source_.mixed) shown_.blit(*source_.mixed, shown_.bounds(), 0, 0);
    std::fill(fresh_.begin(), fresh_.end(), kStale);
    freshBounds_ = {};
    overlaidBlocks_ = {};
    markDirty(area());
}

void Canvas::refreshPicturePixels(const CanvasSource& source, const Rect& pictureRect) {
    CanvasSource next = source;
    next.scale = std::clamp(next.scale, 1, 16);
    if (!(next == source_)) {
        refresh(source);
        return;
    }
    pending_.clear();
    wipeOverlays();
    const Rect p = pictureRect.intersected({0, 0, kPictureWidth, kPictureHeight});
    if (p.empty()) return;
    if (source_.mixed) shown_.blit(*source_.mixed, p, p.x, p.y);
    for (int py = p.y; py < p.bottom(); ++py) std::fill_n(fresh_.begin() + py * kBlocksX + p.x, p.w, kStale);
    const int s = source_.scale;
    markDirty({p.x * s, p.y * s, p.w * s, p.h * s});
}

void Canvas::wipeOverlays() {
    const Rect b = overlaidBlocks_;
    for (int py = b.y; py < b.bottom(); ++py) {
        std::uint8_t* f = fresh_.data() + py * kBlocksX;
        for (int px = b.x; px < b.right(); ++px)
            if (f[px] == kOverlaid) f[px] = kStale;
    }
    const int s = source_.scale;
    markDirty({b.x * s, b.y * s, b.w * s, b.h * s});
    overlaidBlocks_ = {};
}

Rect Canvas::blocksOf(const Rect& canvasRect) const {
    const Rect c = canvasRect.intersected(area());
    if (c.empty()) return {};
    const int s = source_.scale;
    const int x0 = c.x / s, y0 = c.y / s;
    const int x1 = (c.right() + s - 1) / s, y1 = (c.bottom() + s - 1) / s;
    return {x0, y0, x1 - x0, y1 - y0};
}

// A block row is one row of colours repeated, which differs between rows only where a
// vertical grid line alternates its dots, plus the head row where the horizontal grid
// lines run. So one row of each parity is drawn and copied down, and the head row is
// laid from the precomputed dot patterns.
void Canvas::renderRun(int px0, int px1, int py) {
    const CanvasSource& src = source_;
    const int s = src.scale;
    const int x0 = px0 * s, x1 = px1 * s;
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(Rgb);
    const int y0 = py * s;
    const int charStep = 8 * s;

    // A row of parity `odd` without horizontal lines: the picture's colours with the
    // pixel grid's vertical dots, then the char grid's over them.
    auto templateRow = [&](Rgb* out, bool odd) {
        if (!src.mixed) {
            std::fill_n(out, x1 - x0, kBlack);
            if (src.pixelGrid) VerticalDots(out, x0, x1, s, odd ? kGrey : kBlack);
        } else if (src.pixelGrid) {
            FillBlocks<true>(out, shown_.row(py), px0, px1, s, odd ? kGrey : kBlack);
        } else {
            FillBlocks<false>(out, shown_.row(py), px0, px1, s, 0);
        }
        if (src.charGrid) VerticalDots(out, x0, x1, charStep, odd ? kGrey : kWhite);
    };

    // The two row templates, drawn in place: rows y0 + 1 and y0 + 2 have both parities.
    Rgb* same = nullptr;  // a row with the head row's parity, other than the head
    const bool headOdd = (y0 & 1) != 0;
    if (s >= 2) {
        Rgb* other = row(y0 + 1) + x0;
        templateRow(other, !headOdd);
        for (int y = y0 + 3; y < y0 + s; y += 2) std::memcpy(row(y) + x0, other, bytes);
    }
    if (s >= 3) {
        same = row(y0 + 2) + x0;
        templateRow(same, headOdd);
        for (int y = y0 + 4; y < y0 + s; y += 2) std::memcpy(row(y) + x0, same, bytes);
    }

    // The head row: the horizontal lines in the order a full refresh draws them, each
    // grid's vertical dots over its own horizontal line.
    Rgb* head = row(y0) + x0;
    const int line = py;  // the picture line whose top edge this row is
    if (src.pixelGrid) {
        std::memcpy(head, dotBlack_.data() + x0, bytes);
        // On an even row at an even scale the vertical dots fall on black dots already.
        if (headOdd || s % 2 != 0) VerticalDots(head, x0, x1, s, headOdd ? kGrey : kBlack);
    } else if (same) {
        std::memcpy(head, same, bytes);
    } else {
        templateRow(head, headOdd);
    }
    if (src.charGrid) {
        if (src.charHeight == 1) {
            // Outer columns keep 8x8 cells: their line runs every eighth line only.
            for (int x = x0; x < x1;) {
                const int c = x / charStep;
                const int end = std::min(x1, (c + 1) * charStep);
                if (!IsOuterColumn(c) || line % 8 == 0)
                    std::memcpy(head + (x - x0), dotWhite_.data() + x,
                                static_cast<std::size_t>(end - x) * sizeof(Rgb));
                x = end;
            }
        } else if (line % src.charHeight == 0) {
            std::memcpy(head, dotWhite_.data() + x0, bytes);
        }
        VerticalDots(head, x0, x1, charStep, headOdd ? kGrey : kWhite);
    }
    std::fill_n(fresh_.begin() + py * kBlocksX + px0, px1 - px0, kFresh);
    freshBounds_ = freshBounds_.united({x0, y0, x1 - x0, s});
}

void Canvas::materialize(const Rect& canvasRect) {
    const Rect b = blocksOf(canvasRect);
    const int s = source_.scale;
    for (int py = b.y; py < b.bottom(); ++py) {
        const std::uint8_t* row = fresh_.data() + py * kBlocksX;
        int px = b.x;
        while (px < b.right()) {
            // Most blocks of a shown canvas are drawn already: find the next that is not.
            const void* next = std::memchr(row + px, kStale, static_cast<std::size_t>(b.right() - px));
            if (!next) break;
            px = static_cast<int>(static_cast<const std::uint8_t*>(next) - row);
            const int start = px;
            while (px < b.right() && row[px] == kStale) ++px;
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
    if (source_.mixed) shown_.blit(*source_.mixed, p, p.x, p.y);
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
        std::uint8_t* f = fresh_.data() + py * kBlocksX;
        if (!onlyFreshBlocks) {
            for (int i = xa; i < xb; ++i) out[i] = colourAt(i);
            for (int px = xa / s; px <= (xb - 1) / s; ++px) f[px] = kOverlaid;
            overlaidBlocks_ = overlaidBlocks_.united({xa / s, py, (xb - 1) / s - xa / s + 1, 1});
            return;
        }
        for (int x = xa; x < xb;) {
            const int px = x / s;
            const int end = std::min(xb, (px + 1) * s);
            if (f[px] != kStale) {
                for (int i = x; i < end; ++i) out[i] = colourAt(i);
                f[px] = kOverlaid;
                overlaidBlocks_ = overlaidBlocks_.united({px, py, 1, 1});
            }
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
            const PenLine pen(o.a, o.b, o.penWidth / 2.0);
            const int ya = std::max(clip.y, std::min(o.a.y, o.b.y) - o.penWidth);
            const int yb = std::min(clip.bottom(), std::max(o.a.y, o.b.y) + o.penWidth + 1);
            const Rgb c = o.colour;
            for (int y = ya; y < yb; ++y) {
                int xa = 0, xb = 0;
                if (pen.span(y, xa, xb)) writeRun(y, xa, xb, [c](int) { return c; });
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
    // Right after a refresh nothing is drawn yet: the overlay waits for its blocks.
    const Rect now = extent.intersected(freshBounds_);
    if (!now.empty()) drawOverlay(o, now, true);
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
    const Rect extent{std::min(from.x, to.x) - m, std::min(from.y, to.y) - m,
                      std::abs(to.x - from.x) + 2 * m + 1, std::abs(to.y - from.y) + 2 * m + 1};
    addOverlay(o, extent);
}

Rect Canvas::takeDirty() {
    const Rect d = dirty_;
    dirty_ = {};
    return d;
}

int Canvas::freshBlockCount() const {
    return static_cast<int>(fresh_.size()) -
           static_cast<int>(std::count(fresh_.begin(), fresh_.end(), kStale));
}

}  // namespace glimmer

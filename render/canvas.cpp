#include "render/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "model/picture.h"

namespace glimmer {

namespace {

constexpr int kBlocksX = kPictureWidth;
constexpr int kBlocksY = kPictureHeight;
// Past this many dirty rectangles, the shell gets their union.
constexpr std::size_t kMaxDirtyRects = 2048;
// A rectangle inside one of the last few told already is not told again (a frame's
// next phase lies exactly where the last one did).
constexpr std::size_t kDirtyLookBack = 8;
constexpr int kTilesX = Canvas::kSurfaceWidth / Canvas::kTileWidth;
constexpr int kTilesY = Canvas::kSurfaceHeight / Canvas::kTileHeight;
constexpr std::size_t kSurfaceBytes =
    static_cast<std::size_t>(Canvas::kSurfaceWidth) * Canvas::kSurfaceHeight * sizeof(Rgb);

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

}  // namespace

void Canvas::FreeSurface::operator()(Rgb* p) const {
#if defined(__linux__)
    munmap(p, kSurfaceBytes);
#else
    std::free(p);
#endif
}

std::unique_ptr<Rgb[], Canvas::FreeSurface> Canvas::AllocateSurface() {
#if defined(__linux__)
    // Anonymous pages: each comes (zeroed) at its first write and can be given back.
    void* p = mmap(nullptr, kSurfaceBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
#if defined(MADV_NOHUGEPAGE)
    madvise(p, kSurfaceBytes, MADV_NOHUGEPAGE);  // a 4 KB page is one tile row
#endif
#else
    void* p = std::calloc(kSurfaceBytes, 1);
    if (!p) throw std::bad_alloc();
#endif
    return std::unique_ptr<Rgb[], FreeSurface>(static_cast<Rgb*>(p));
}

Canvas::Canvas()
    : pixels_(AllocateSurface()),
      fresh_(static_cast<std::size_t>(kBlocksX * kBlocksY), 0),
      dotBlack_(kSurfaceWidth),
      dotWhite_(kSurfaceWidth),
      tileUse_(static_cast<std::size_t>(kTilesX * kTilesY), 0) {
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
    // The same picture drawn the same way keeps every block; the overlays go either way.
    clearOverlays();
    if (next == source_) return;
    source_ = next;
    scaleReciprocal_ = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(std::max(source_.scale, 1)) + 1;
    if (source_.mixed) shown_.blit(*source_.mixed, shown_.bounds(), 0, 0);
    std::fill(fresh_.begin(), fresh_.end(), kStale);
    freshBounds_ = {};
    markDirty(area());
}

void Canvas::refreshPicturePixels(const CanvasSource& source, const Rect& pictureRect) {
    CanvasSource next = source;
    next.scale = std::clamp(next.scale, 1, 16);
    if (!(next == source_)) {
        refresh(source);
        return;
    }
    clearOverlays();
    const Rect p = pictureRect.intersected({0, 0, kPictureWidth, kPictureHeight});
    if (p.empty()) return;
    if (source_.mixed) shown_.blit(*source_.mixed, p, p.x, p.y);
    for (int py = p.y; py < p.bottom(); ++py) std::fill_n(fresh_.begin() + py * kBlocksX + p.x, p.w, kStale);
    const int s = source_.scale;
    markDirty({p.x * s, p.y * s, p.w * s, p.h * s});
}

void Canvas::clearOverlays() {
    // What was told when each came serves again, unless blocks were drawn since.
    const Rect clip = freshBounds_.intersected(area());
    for (CanvasOverlay& o : overlays_)
        for (const Rect& r : o.outlineIn(clip)) markDirty(r);
    for (CanvasOverlay& o : overlays_) spare_.push_back(std::move(o));
    overlays_.clear();
    cuts_.clear();
}

CanvasOverlay& Canvas::addOverlay() {
    if (spare_.empty()) return overlays_.emplace_back();
    overlays_.push_back(std::move(spare_.back()));
    spare_.pop_back();
    return overlays_.back();
}

void Canvas::showOverlay() {
    CanvasOverlay& o = overlays_.back();
    if (o.extent.empty()) {
        spare_.push_back(std::move(o));
        overlays_.pop_back();
        return;
    }
    for (const Rect& r : o.outlineIn(freshBounds_.intersected(area()))) markDirty(r);
}

bool Canvas::overlaysMeet(const Rect& r) const {
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [&r](const CanvasOverlay& o) { return o.meets(r); });
}

Rect Canvas::blocksOf(const Rect& canvasRect) const {
    const Rect c = canvasRect.intersected(area());
    if (c.empty()) return {};
    const int s = source_.scale;
    const int x0 = c.x / s, y0 = c.y / s;
    const int x1 = (c.right() + s - 1) / s, y1 = (c.bottom() + s - 1) / s;
    return {x0, y0, x1 - x0, y1 - y0};
}

// A row of parity `odd` without horizontal lines: the picture's colours with the pixel
// grid's vertical dots, then the char grid's over them.
void Canvas::templateRow(Rgb* out, int px0, int px1, int py, bool odd) const {
    const CanvasSource& src = source_;
    const int s = src.scale;
    const int x0 = px0 * s, x1 = px1 * s;
    if (!src.mixed) {
        std::fill_n(out, x1 - x0, kBlack);
        if (src.pixelGrid) VerticalDots(out, x0, x1, s, odd ? kGrey : kBlack);
    } else if (src.pixelGrid) {
        FillBlocks<true>(out, shown_.row(py), px0, px1, s, odd ? kGrey : kBlack);
    } else {
        FillBlocks<false>(out, shown_.row(py), px0, px1, s, 0);
    }
    if (src.charGrid) VerticalDots(out, x0, x1, 8 * s, odd ? kGrey : kWhite);
}

// The head row: the horizontal lines in the order a full refresh draws them, each
// grid's vertical dots over its own horizontal line. `same`, when given, is a row of
// these blocks with the head row's parity, drawn already.
void Canvas::headRow(Rgb* head, int px0, int px1, int py, const Rgb* same) const {
    const CanvasSource& src = source_;
    const int s = src.scale;
    const int x0 = px0 * s, x1 = px1 * s;
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(Rgb);
    const int charStep = 8 * s;
    const bool headOdd = ((py * s) & 1) != 0;
    const int line = py;  // the picture line whose top edge this row is
    if (src.pixelGrid) {
        std::memcpy(head, dotBlack_.data() + x0, bytes);
        // On an even row at an even scale the vertical dots fall on black dots already.
        if (headOdd || s % 2 != 0) VerticalDots(head, x0, x1, s, headOdd ? kGrey : kBlack);
    } else if (same) {
        std::memcpy(head, same, bytes);
    } else {
        templateRow(head, px0, px1, py, headOdd);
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
}

// A block row is one row of colours repeated, which differs between rows only where a
// vertical grid line alternates its dots, plus the head row where the horizontal grid
// lines run. So one row of each parity is drawn and copied down, and the head row is
// laid from the precomputed dot patterns.
void Canvas::renderRun(int px0, int px1, int py) {
    const int s = source_.scale;
    const int x0 = px0 * s, x1 = px1 * s;
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(Rgb);
    const int y0 = py * s;

    // The two row templates, drawn in place: rows y0 + 1 and y0 + 2 have both parities.
    Rgb* same = nullptr;  // a row with the head row's parity, other than the head
    const bool headOdd = (y0 & 1) != 0;
    if (s >= 2) {
        Rgb* other = row(y0 + 1) + x0;
        templateRow(other, px0, px1, py, !headOdd);
        for (int y = y0 + 3; y < y0 + s; y += 2) std::memcpy(row(y) + x0, other, bytes);
    }
    if (s >= 3) {
        same = row(y0 + 2) + x0;
        // Without grids both parities are the same row.
        if (source_.pixelGrid || source_.charGrid) {
            templateRow(same, px0, px1, py, headOdd);
        } else {
            std::memcpy(same, row(y0 + 1) + x0, bytes);
        }
        for (int y = y0 + 4; y < y0 + s; y += 2) std::memcpy(row(y) + x0, same, bytes);
    }
    headRow(row(y0) + x0, px0, px1, py, same);
    std::fill_n(fresh_.begin() + py * kBlocksX + px0, px1 - px0, kFresh);
    freshBounds_ = freshBounds_.united({x0, y0, x1 - x0, s});
}

void Canvas::touchTiles(const Rect& canvasRect) {
    const Rect c = canvasRect.intersected({0, 0, kSurfaceWidth, kSurfaceHeight});
    if (c.empty()) return;
    ++useClock_;
    for (int ty = c.y / kTileHeight; ty <= (c.bottom() - 1) / kTileHeight; ++ty)
        for (int tx = c.x / kTileWidth; tx <= (c.right() - 1) / kTileWidth; ++tx) {
            std::uint32_t& use = tileUse_[static_cast<std::size_t>(ty * kTilesX + tx)];
            if (use == 0) ++residentTiles_;
            use = useClock_;
        }
}

// The tiles shown longest ago give their memory back; their blocks are drawn again
// if they are shown again.
void Canvas::dropFarTiles() {
    if (residentTiles_ <= kMaxResidentTiles) return;
    while (residentTiles_ > kMaxResidentTiles) {
        std::size_t oldest = tileUse_.size();
        for (std::size_t t = 0; t < tileUse_.size(); ++t)
            if (tileUse_[t] != 0 && (oldest == tileUse_.size() || tileUse_[t] < tileUse_[oldest])) oldest = t;
        // Never what the last look showed.
        if (oldest == tileUse_.size() || tileUse_[oldest] == useClock_) return;
        tileUse_[oldest] = 0;
        --residentTiles_;
        const int x0 = static_cast<int>(oldest % kTilesX) * kTileWidth;
        const int y0 = static_cast<int>(oldest / kTilesX) * kTileHeight;
        // Its blocks, whole, go stale first: a block across the edge is drawn anew in full.
        const Rect b = blocksOf({x0, y0, kTileWidth, kTileHeight});
        for (int py = b.y; py < b.bottom(); ++py)
            std::fill_n(fresh_.begin() + py * kBlocksX + b.x, b.w, kStale);
#if defined(__linux__)
        for (int y = y0; y < y0 + kTileHeight; ++y)
            madvise(row(y) + x0, static_cast<std::size_t>(kTileWidth) * sizeof(Rgb), MADV_DONTNEED);
#endif
    }
}

void Canvas::materialize(const Rect& canvasRect) {
    const Rect b = blocksOf(canvasRect);
    if (b.empty()) return;
    const int s = source_.scale;
    touchTiles({b.x * s, b.y * s, b.w * s, b.h * s});
    for (int py = b.y; py < b.bottom(); ++py) {
        const std::uint8_t* row = fresh_.data() + py * kBlocksX;
        int px = b.x;
        while (px < b.right()) {
            // Most blocks of a shown canvas are drawn already: find the next that is not.
            const void* next = std::memchr(row + px, kStale, static_cast<std::size_t>(b.right() - px));
            if (!next) break;
            px = static_cast<int>(static_cast<const std::uint8_t*>(next) - row);
            const int start = px;
            const void* drawn = std::memchr(row + px, kFresh, static_cast<std::size_t>(b.right() - px));
            px = drawn ? static_cast<int>(static_cast<const std::uint8_t*>(drawn) - row) : b.right();
            renderRun(start, px, py);
        }
    }
    dropFarTiles();
}

Rgb Canvas::pixel(int x, int y) {
    if (!area().contains(x, y)) return kInvalidColour;
    materialize({x, y, 1, 1});
    Rgb c = row(y)[x];
    if (overlaysMeet({x, y, 1, 1})) ComposeOverlays(overlays_, cuts_, {x, y, 1, 1}, &c, 1, &c, 1);
    return c;
}

void Canvas::compose(const Rect& r, Rgb* out, std::ptrdiff_t stride) {
    const Rect c = r.intersected(area());
    if (c.empty()) return;
    materialize(c);
    ComposeOverlays(overlays_, cuts_, c, row(c.y) + c.x, kSurfaceWidth,
                    out + (c.y - r.y) * stride + (c.x - r.x), stride);
}

void Canvas::redrawPicturePixels(const Rect& pictureRect) {
    const Rect p = pictureRect.intersected({0, 0, kPictureWidth, kPictureHeight});
    if (p.empty()) return;
    if (source_.mixed) shown_.blit(*source_.mixed, p, p.x, p.y);
    const int s = source_.scale;
    touchTiles({p.x * s, p.y * s, p.w * s, p.h * s});
    for (int py = p.y; py < p.bottom(); ++py) renderRun(p.x, p.right(), py);
    const Rect c{p.x * s, p.y * s, p.w * s, p.h * s};
    // The picture now lies over the overlays there.
    if (!overlays_.empty() && overlaysMeet(c)) cuts_.push_back({c, overlays_.size()});
    markDirty(c);
}

void Canvas::copyStrip(Strip along, const Image& src, Point from, int length, Point to) {
    addOverlay().setStrip(along == Strip::Row, src, from, length, to, area());
    showOverlay();
}

void Canvas::drawLine(Point from, Point to, int penWidth, Rgb colour) {
    addOverlay().setLine(from, to, penWidth, colour, area());
    showOverlay();
}

void Canvas::markDirty(const Rect& r) {
    const Rect c = r.intersected(area());
    if (c.empty()) return;
    dirty_ = dirty_.united(c);
    const std::size_t n = dirtyRects_.size();
    for (std::size_t i = n > kDirtyLookBack ? n - kDirtyLookBack : 0; i < n; ++i) {
        const Rect& d = dirtyRects_[i];
        if (d.x <= c.x && d.y <= c.y && d.right() >= c.right() && d.bottom() >= c.bottom()) return;
    }
    if (dirtyRects_.size() >= kMaxDirtyRects) {
        dirtyRects_.assign(1, dirty_);
        return;
    }
    dirtyRects_.push_back(c);
}

Rect Canvas::takeDirty() {
    const Rect d = dirty_;
    dirty_ = {};
    dirtyRects_.clear();
    return d;
}

std::vector<Rect> Canvas::takeDirtyRects() {
    std::vector<Rect> d = std::move(dirtyRects_);
    dirtyRects_.clear();
    // Room for as many again: a band that moves tells about as many at every move.
    dirtyRects_.reserve(d.size());
    dirty_ = {};
    return d;
}

int Canvas::freshBlockCount() const {
    return static_cast<int>(fresh_.size()) -
           static_cast<int>(std::count(fresh_.begin(), fresh_.end(), kStale));
}

}  // namespace glimmer

#include "render/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <type_traits>
#include <utility>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "geometry/pen_line.h"
#include "model/picture.h"

namespace glimmer {

namespace {

constexpr int kBlocksX = kPictureWidth;
constexpr int kBlocksY = kPictureHeight;
// Past this many kept overlays, draw everything and forget them.
constexpr std::size_t kMaxPendingOverlays = 256;
// Past this many dirty rectangles, the shell gets their union.
constexpr std::size_t kMaxDirtyRects = 256;
// What an overlay changed is told in bands of this many rows.
constexpr int kDirtyBand = 32;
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

// n pixels of one colour. Overlays write short runs on many rows, where a library call
// per run costs more than the stores: those are written here, four pixels at a time.
// Long runs go to the C library's wide fill, the vectorised one.
inline void FillPixels(Rgb* out, std::size_t n, Rgb colour) {
#if defined(__SSE2__)
    if (n <= 64) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(colour));
        if (n < 4) {
            for (std::size_t i = 0; i < n; ++i) out[i] = colour;
            return;
        }
        // The last four pixels at once, over what the loop wrote already.
        for (std::size_t i = 0; i + 4 < n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 4), v);
        return;
    }
#endif
    if constexpr (sizeof(wchar_t) == sizeof(Rgb)) {
        std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(colour), n);
    } else {
        std::fill_n(out, n, colour);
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
      scratch_(kSurfaceWidth + 32),
      templates_{std::vector<Rgb>(kSurfaceWidth + 32), std::vector<Rgb>(kSurfaceWidth + 32)},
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
    if (next == source_) {
        // The same picture drawn the same way: only what overlays covered goes back.
        retireOverlays();
        return;
    }
    pending_.clear();
    wiping_.clear();
    keepTiles_ = forgotOverlays_ = false;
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
    retireOverlays();
    const Rect p = pictureRect.intersected({0, 0, kPictureWidth, kPictureHeight});
    if (p.empty()) return;
    if (source_.mixed) shown_.blit(*source_.mixed, p, p.x, p.y);
    for (int py = p.y; py < p.bottom(); ++py) std::fill_n(fresh_.begin() + py * kBlocksX + p.x, p.w, kStale);
    const int s = source_.scale;
    markDirty({p.x * s, p.y * s, p.w * s, p.h * s});
}

void Canvas::retireOverlays() {
    keepTiles_ = false;
    if (forgotOverlays_) {
        // Overlays no longer known lie anywhere: every block is drawn again.
        forgotOverlays_ = false;
        std::fill(fresh_.begin(), fresh_.end(), kStale);
        markDirty(freshBounds_);
        freshBounds_ = {};
    }
    if (pending_.empty()) return;
    // The shell repaints where they were shown; the pixels go back lazily, so that
    // an overlay drawn again at the same place (a frame's next phase) just overwrites.
    for (const Overlay& o : pending_)
        for (const Rect& r : o.shown) markDirty(r);
    for (Overlay& o : pending_) wiping_.push_back(std::move(o));
    pending_.clear();
    if (wiping_.size() > kMaxPendingOverlays) flushWipes();
}

void Canvas::flushWipes() {
    if (wiping_.empty()) return;
    std::vector<Overlay> gone = std::move(wiping_);
    wiping_.clear();
    for (Overlay& w : gone) drawOverlay(w, freshBounds_, Pass::Restore);
    // What they covered of overlays drawn since goes back over the picture.
    for (Overlay& o : pending_)
        for (const Overlay& w : gone) {
            const Rect both = o.extent.intersected(w.extent).intersected(freshBounds_);
            if (!both.empty()) drawOverlay(o, both, Pass::DrawOnFresh);
        }
}

bool Canvas::SameCover(const Overlay& a, const Overlay& b) {
    if (a.kind != b.kind || !(a.extent == b.extent)) return false;
    if (a.kind == Overlay::Kind::Line) return a.a == b.a && a.b == b.b && a.penWidth == b.penWidth;
    if (a.along != b.along || !(a.a == b.a) || a.length != b.length || a.src->width() != b.src->width() ||
        a.src->height() != b.src->height())
        return false;
    // The same source line, and the same part of the strip that has a source.
    const bool row = a.along == Strip::Row;
    if (row ? a.sy != b.sy : a.sx != b.sx) return false;
    const int startA = row ? a.sx : a.sy, startB = row ? b.sx : b.sy;
    const int size = row ? a.src->width() : a.src->height();
    return std::max(0, -startA) == std::max(0, -startB) &&
           std::min(a.length, size - startA) == std::min(b.length, size - startB);
}

bool Canvas::AllDrawn(const Rect& canvasRect) const {
    const Rect b = blocksOf(canvasRect);
    for (int py = b.y; py < b.bottom(); ++py)
        if (std::memchr(fresh_.data() + py * kBlocksX + b.x, kStale, static_cast<std::size_t>(b.w)))
            return false;
    return true;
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

// The base picture and grids back over [xa, xb) of canvas row y.
void Canvas::restoreRun(int y, int xa, int xb) {
    const int s = source_.scale;
    const int py = blockOf(y);
    const int px0 = blockOf(xa), px1 = blockOf(xb - 1) + 1;
    Rgb* out = row(y);
    if (y != py * s && source_.mixed) {
        // Inside the blocks: each block's colour, then the vertical grid dots. (A line's
        // many rows go through restoreRows, which draws each parity's row once.)
        const Rgb* colours = shown_.row(py);
        for (int x = xa, px = px0; x < xb; ++px) {
            const int end = std::min(xb, (px + 1) * s);
            FillPixels(out + x, static_cast<std::size_t>(end - x), colours[px]);
            x = end;
        }
        const bool odd = (y & 1) != 0;
        if (source_.pixelGrid) VerticalDots(out + xa, xa, xb, s, odd ? kGrey : kBlack);
        if (source_.charGrid) VerticalDots(out + xa, xa, xb, 8 * s, odd ? kGrey : kWhite);
        return;
    }
    Rgb* tmp = scratch_.data();
    if (y == py * s) {
        headRow(tmp, px0, px1, py, nullptr);
    } else {
        templateRow(tmp, px0, px1, py, (y & 1) != 0);
    }
    std::memcpy(out + xa, tmp + (xa - px0 * s), static_cast<std::size_t>(xb - xa) * sizeof(Rgb));
}

void Canvas::restoreRows(const std::vector<std::array<int, 3>>& rows) {
    const int s = source_.scale;
    if (!source_.mixed || s < 2) {
        for (const std::array<int, 3>& r : rows) restoreRun(r[0], r[1], r[2]);
        return;
    }
    // A line's rows come a block row at a time, and inside a block row every row of one
    // parity is the same: each parity's row is drawn once over what the block row's
    // runs cover, and the runs are copied from it. Head rows are drawn as they are.
    for (std::size_t i = 0; i < rows.size();) {
        const int py = blockOf(rows[i][0]);
        std::size_t j = i;
        int x0 = rows[i][1], x1 = rows[i][2];
        for (; j < rows.size() && blockOf(rows[j][0]) == py; ++j) {
            x0 = std::min(x0, rows[j][1]);
            x1 = std::max(x1, rows[j][2]);
        }
        const int px0 = blockOf(x0), px1 = blockOf(x1 - 1) + 1;
        bool drawn[2] = {false, false};
        for (std::size_t k = i; k < j; ++k) {
            const int y = rows[k][0], xa = rows[k][1], xb = rows[k][2];
            if (y == py * s) {
                restoreRun(y, xa, xb);
                continue;
            }
            const int odd = y & 1;
            Rgb* parity = templates_[static_cast<std::size_t>(odd)].data();
            if (!drawn[odd]) {
                templateRow(parity, px0, px1, py, odd != 0);
                drawn[odd] = true;
            }
            std::memcpy(row(y) + xa, parity + (xa - px0 * s),
                        static_cast<std::size_t>(xb - xa) * sizeof(Rgb));
        }
        i = j;
    }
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
    if (residentTiles_ <= kMaxResidentTiles || keepTiles_) return;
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
    flushWipes();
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
            const Rect run{start * s, py * s, (px - start) * s, s};
            for (Overlay& o : pending_) drawOverlay(o, run, Pass::Draw);
        }
    }
    dropFarTiles();
}

Rgb Canvas::pixel(int x, int y) {
    if (!area().contains(x, y)) return kInvalidColour;
    materialize({x, y, 1, 1});
    return row(y)[x];
}

void Canvas::redrawPicturePixels(const Rect& pictureRect) {
    const Rect p = pictureRect.intersected({0, 0, kPictureWidth, kPictureHeight});
    if (p.empty()) return;
    flushWipes();
    if (!pending_.empty()) keepTiles_ = true;
    if (source_.mixed) shown_.blit(*source_.mixed, p, p.x, p.y);
    const int s = source_.scale;
    touchTiles({p.x * s, p.y * s, p.w * s, p.h * s});
    for (int py = p.y; py < p.bottom(); ++py) renderRun(p.x, p.right(), py);
    markDirty({p.x * s, p.y * s, p.w * s, p.h * s});
}

void Canvas::drawOverlay(Overlay& o, const Rect& clipRect, Pass pass) {
    const Rect clip = clipRect.intersected(o.extent);
    if (clip.empty()) return;
    const int s = source_.scale;
    // What was drawn on blocks already drawn, in bands of rows: where the shell must
    // repaint now, and again when the overlay goes.
    int bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;  // the band so far; empty while by1 == by0
    auto endBand = [&] {
        if (by1 == by0) return;
        const Rect band{bx0, by0, bx1 - bx0, by1 - by0};
        o.shown.push_back(band);
        if (pass == Pass::DrawOnFresh) markDirty(band);
        by1 = by0;
    };
    // Rows [ya, yb) from xa to xb were drawn.
    auto note = [&](int ya, int yb, int xa, int xb) {
        if (pass == Pass::Restore) return;
        if (by1 != by0 && ya / kDirtyBand != by0 / kDirtyBand) endBand();
        if (by1 == by0) {
            bx0 = xa, bx1 = xb, by0 = ya, by1 = yb;
            return;
        }
        bx0 = std::min(bx0, xa), bx1 = std::max(bx1, xb);
        by0 = std::min(by0, ya), by1 = std::max(by1, yb);
    };
    // Most often every block under the clip is drawn (the window shows it all).
    // (A column strip looks at its blocks one by one anyway.)
    const bool column = o.kind == Overlay::Kind::Strip && o.along == Strip::Column;
    const bool allDrawn = pass != Pass::Draw && !column && AllDrawn(clip);
    // The parts of [xa, xb) of row y, within the clip, that this pass writes: all of it
    // when drawing over blocks just drawn, else only the parts over blocks drawn already.
    auto forWrittenParts = [&](int y, int xa, int xb, const auto& part) {
        xa = std::max(xa, clip.x);
        xb = std::min(xb, clip.right());
        if (y < clip.y || y >= clip.bottom() || xa >= xb) return;
        if (pass == Pass::Draw || allDrawn) {
            part(xa, xb);
            return;
        }
        const std::uint8_t* f = fresh_.data() + blockOf(y) * kBlocksX;
        // Runs of drawn blocks at once; most often every block under the run is drawn.
        const int last = blockOf(xb - 1);
        for (int px = blockOf(xa); px <= last;) {
            if (f[px] == kStale) {
                ++px;
                continue;
            }
            int q = px;
            while (q < last && f[q + 1] != kStale) ++q;
            part(std::max(xa, px * s), std::min(xb, (q + 1) * s));
            px = q + 1;
        }
    };
    switch (o.kind) {
        case Overlay::Kind::Strip: {
            const Image& src = *o.src;
            const bool row = o.along == Strip::Row;
            // The source line the strip reads must exist, and only the part of the strip
            // that has a source is drawn.
            if (row ? (o.sy < 0 || o.sy >= src.height()) : (o.sx < 0 || o.sx >= src.width())) break;
            const int start = row ? o.sx : o.sy, to = row ? o.a.x : o.a.y;
            const int first = std::max(to, to - start);
            const int last = std::min(to + o.length, to + (row ? src.width() : src.height()) - start);
            if (row) {
                const Rgb* in = src.row(o.sy) - to + start;
                Rgb* out = this->row(o.a.y);
                forWrittenParts(o.a.y, first, last, [&](int from, int end) {
                    if (pass == Pass::Restore) {
                        restoreRun(o.a.y, from, end);
                        return;
                    }
                    std::copy(in + from, in + end, out + from);
                    note(o.a.y, o.a.y + 1, from, end);
                });
                break;
            }
            // A column, block by block.
            const int x = o.a.x;
            if (x < clip.x || x >= clip.right()) break;
            const std::uint8_t* f = fresh_.data() + x / s;
            const int yEnd = std::min(last, clip.bottom());
            for (int y = std::max(first, clip.y); y < yEnd;) {
                const int py = y / s;
                const int blockEnd = std::min(yEnd, (py + 1) * s);
                if (pass == Pass::Draw || f[py * kBlocksX] != kStale) {
                    if (pass == Pass::Restore) {
                        for (int r = y; r < blockEnd; ++r) restoreRun(r, x, x + 1);
                    } else {
                        for (int r = y; r < blockEnd; ++r) this->row(r)[x] = src.row(r - to + start)[o.sx];
                        note(y, blockEnd, x, x + 1);
                    }
                }
                y = blockEnd;
            }
            break;
        }
        case Overlay::Kind::Line: {
            // First where to write, then the writes: the pixel stores go on row after row
            // without loads between them that would wait for them. Over blocks all drawn,
            // where to write is the line's rows themselves.
            std::vector<std::array<int, 3>>& parts = lineParts_;
            parts.clear();
            auto collect = [&](int y, int xa, int xb) {
                forWrittenParts(y, xa, xb, [&](int from, int to) { parts.push_back({y, from, to}); });
            };
            if (pass == Pass::Restore) {
                // Only where it was drawn: the rows kept when it was.
                if (allDrawn) {
                    parts.reserve(o.spans.size());
                    for (const std::array<int, 3>& r : o.spans) {
                        if (r[0] < clip.y || r[0] >= clip.bottom()) continue;
                        const int xa = std::max(r[1], clip.x), xb = std::min(r[2], clip.right());
                        if (xa < xb) parts.push_back({r[0], xa, xb});
                    }
                    restoreRows(parts);
                    break;
                }
                for (const std::array<int, 3>& r : o.spans) collect(r[0], r[1], r[2]);
                restoreRows(parts);
                break;
            }
            // An odd pen runs through the pixels' centres: as many rows across as it is wide.
            const PenLine pen(o.a, o.b, o.penWidth / 2.0, o.penWidth % 2 != 0);
            const int ya = std::max(clip.y, std::min(o.a.y, o.b.y) - o.penWidth);
            const int yb = std::min(clip.bottom(), std::max(o.a.y, o.b.y) + o.penWidth + 1);
            // Room for every row at once, growing as a vector grows: a line drawn in many
            // small parts (blocks drawn late) must not copy its rows each time.
            const std::size_t need = o.spans.size() + static_cast<std::size_t>(std::max(yb - ya, 0));
            if (need > o.spans.capacity()) o.spans.reserve(std::max(need, 2 * o.spans.capacity()));
            const std::size_t firstSpan = o.spans.size();
            for (int y = ya; y < yb; ++y) {
                int xa = 0, xb = 0;
                if (!pen.span(y, xa, xb)) continue;
                xa = std::max(xa, clip.x);
                xb = std::min(xb, clip.right());
                if (xa >= xb) continue;
                o.spans.push_back({y, xa, xb});
            }
            const bool whole = pass == Pass::Draw || allDrawn;
            if (!whole)
                for (std::size_t i = firstSpan; i < o.spans.size(); ++i)
                    collect(o.spans[i][0], o.spans[i][1], o.spans[i][2]);
            const std::array<int, 3>* r = whole ? o.spans.data() + firstSpan : parts.data();
            const std::array<int, 3>* end =
                whole ? o.spans.data() + o.spans.size() : parts.data() + parts.size();
            for (const std::array<int, 3>* p = r; p != end; ++p)
                FillPixels(row((*p)[0]) + (*p)[1], static_cast<std::size_t>((*p)[2] - (*p)[1]), o.colour);
            for (const std::array<int, 3>* p = r; p != end; ++p) note((*p)[0], (*p)[0] + 1, (*p)[1], (*p)[2]);
            break;
        }
    }
    endBand();
}

void Canvas::addOverlay(Overlay o) {
    o.extent = o.extent.intersected(area());
    if (pending_.size() >= kMaxPendingOverlays) {
        // Drawn everywhere and forgotten: no tile may be drawn again without them.
        keepTiles_ = true;
        materializeAll();
        pending_.clear();
        forgotOverlays_ = true;
    }
    // One from before the refresh with exactly these pixels needs no wiping: this one
    // writes every one of them. Any other goes first.
    bool replaces = false;
    for (std::size_t i = 0; i < wiping_.size(); ++i)
        if (SameCover(wiping_[i], o)) {
            wiping_.erase(wiping_.begin() + static_cast<std::ptrdiff_t>(i));
            replaces = true;
            break;
        }
    if (!replaces) flushWipes();
    // Right after a refresh nothing is drawn yet: the overlay waits for its blocks.
    if (!o.extent.empty()) drawOverlay(o, freshBounds_, Pass::DrawOnFresh);
    pending_.push_back(std::move(o));
}

void Canvas::copyStrip(Strip along, const Image& src, Point from, int length, Point to) {
    Overlay o;
    o.kind = Overlay::Kind::Strip;
    o.along = along;
    o.src = &src;
    o.sx = from.x;
    o.sy = from.y;
    o.length = length;
    o.a = to;
    o.extent = along == Strip::Row ? Rect{to.x, to.y, length, 1} : Rect{to.x, to.y, 1, length};
    addOverlay(std::move(o));
}

void Canvas::drawLine(Point from, Point to, int penWidth, Rgb colour) {
    Overlay o;
    o.kind = Overlay::Kind::Line;
    o.a = from;
    o.b = to;
    o.penWidth = std::max(penWidth, 1);
    o.colour = colour;
    const int m = o.penWidth + 1;
    o.extent = {std::min(from.x, to.x) - m, std::min(from.y, to.y) - m, std::abs(to.x - from.x) + 2 * m + 1,
                std::abs(to.y - from.y) + 2 * m + 1};
    addOverlay(std::move(o));
}

void Canvas::markDirty(const Rect& r) {
    const Rect c = r.intersected(area());
    if (c.empty()) return;
    dirty_ = dirty_.united(c);
    if (!dirtyRects_.empty()) {
        const Rect& last = dirtyRects_.back();
        if (last.united(c) == last) return;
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
    dirty_ = {};
    return d;
}

int Canvas::freshBlockCount() const {
    return static_cast<int>(fresh_.size()) -
           static_cast<int>(std::count(fresh_.begin(), fresh_.end(), kStale));
}

}  // namespace glimmer

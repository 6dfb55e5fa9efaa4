#include "render/canvas_overlays.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glimmer {

namespace {

// A band of a line's rows told as one rectangle grows while it stays this much wider
// than the widest row in it, and up to this many rows.
constexpr int kBandSlackPercent = 200;
constexpr int kMaxBandRows = 64;

// n pixels of one colour. A band's rows are short runs on many rows, where a library
// call per run costs more than the stores: those are written here, four at a time.
inline void FillPixels(Rgb* out, std::size_t n, Rgb colour) {
#if defined(__SSE2__)
    if (n <= 64) {
        if (n < 4) {
            for (std::size_t i = 0; i < n; ++i) out[i] = colour;
            return;
        }
        const __m128i v = _mm_set1_epi32(static_cast<int>(colour));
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

// n pixels copied; short runs without a library call.
inline void CopyPixels(Rgb* to, const Rgb* from, std::size_t n) {
#if defined(__SSE2__)
    if (n >= 4 && n <= 32) {
        for (std::size_t i = 0; i + 4 < n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 4),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 4)));
        return;
    }
#endif
    if (n < 4) {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
        return;
    }
    std::memcpy(to, from, n * sizeof(Rgb));
}

inline void CopyRun(Rgb* to, const Rgb* from, int n) {
    if (n > 0 && to != from) CopyPixels(to, from, static_cast<std::size_t>(n));
}

// The parts of [xa, xb) of row y that none of the cuts covers.
template <typename Part>
void VisibleParts(const std::vector<const CanvasCut*>& cuts, int y, int xa, int xb, const Part& part) {
    std::vector<std::pair<int, int>> gaps;
    for (const CanvasCut* c : cuts) {
        const Rect& a = c->area;
        if (y < a.y || y >= a.bottom() || a.right() <= xa || a.x >= xb) continue;
        gaps.emplace_back(std::max(a.x, xa), std::min(a.right(), xb));
    }
    std::sort(gaps.begin(), gaps.end());
    int x = xa;
    for (const auto& [from, to] : gaps) {
        if (from > x) part(x, from);
        x = std::max(x, to);
    }
    if (x < xb) part(x, xb);
}

}  // namespace

void CanvasOverlay::setStrip(bool alongRow, const Image& src, Point from, int length, Point to,
                             const Rect& shown) {
    kind = alongRow ? Kind::RowStrip : Kind::ColumnStrip;
    pattern = &src;
    outline.clear();
    outlineClip = {-1, -1, 0, 0};
    extent = {};
    // The source line must exist, and only the part of the strip with a source shows.
    line = alongRow ? from.y : from.x;
    if (line < 0 || line >= (alongRow ? src.height() : src.width())) return;
    const int start = alongRow ? from.x : from.y, at = alongRow ? to.x : to.y;
    shift = start - at;
    const int first = std::max(at, at - start);
    const int last = std::min(at + length, at + (alongRow ? src.width() : src.height()) - start);
    if (last <= first) return;
    extent = (alongRow ? Rect{first, to.y, last - first, 1} : Rect{to.x, first, 1, last - first})
                 .intersected(shown);
}

void CanvasOverlay::setLine(Point from, Point to, int penWidth, Rgb c, const Rect& shown) {
    kind = Kind::Line;
    pattern = nullptr;
    outline.clear();
    outlineClip = {-1, -1, 0, 0};
    rows.clear();
    rowsFrom = 0;
    penWidth = std::max(penWidth, 1);
    // An odd pen runs through the pixels' centres: as many rows across as it is wide.
    pen = PenLine(from, to, penWidth / 2.0, penWidth % 2 != 0);
    colour = c;
    const int m = penWidth + 1;
    extent = Rect{std::min(from.x, to.x) - m, std::min(from.y, to.y) - m, std::abs(to.x - from.x) + 2 * m + 1,
                  std::abs(to.y - from.y) + 2 * m + 1}
                 .intersected(shown);
}

bool CanvasOverlay::rowSpan(int y, int& xa, int& xb) const {
    if (y < extent.y || y >= extent.bottom()) return false;
    switch (kind) {
        case Kind::RowStrip:
        case Kind::ColumnStrip:
            xa = extent.x;
            xb = extent.right();
            return true;
        case Kind::Line: {
            const std::size_t k = static_cast<std::size_t>(y - rowsFrom);
            if (y >= rowsFrom && k < rows.size()) {
                xa = rows[k].xa;
                xb = rows[k].xb;
                return xa < xb;
            }
            if (!pen.span(y, xa, xb)) return false;
            xa = std::max(xa, extent.x);
            xb = std::min(xb, extent.right());
            return xa < xb;
        }
    }
    return false;
}

bool CanvasOverlay::meets(const Rect& r) const {
    const Rect c = r.intersected(extent);
    if (c.empty()) return false;
    if (kind != Kind::Line) return true;
    for (int y = c.y; y < c.bottom(); ++y) {
        int xa = 0, xb = 0;
        if (rowSpan(y, xa, xb) && xa < c.right() && xb > c.x) return true;
    }
    return false;
}

const std::vector<Rect>& CanvasOverlay::outlineIn(const Rect& clipRect) {
    const Rect c = clipRect.intersected(extent);
    if (c == outlineClip) return outline;
    outlineClip = c;
    outline.clear();
    if (c.empty()) return outline;
    if (kind != Kind::Line) {
        outline.push_back(c);
        return outline;
    }
    // The rows worked out once, for the outline and for the draws that follow it.
    rows.resize(static_cast<std::size_t>(c.h));
    for (int y = c.y; y < c.bottom(); ++y) {
        int xa = 0, xb = 0;
        if (!pen.span(y, xa, xb)) xa = xb = 0;
        xa = std::max(xa, extent.x);
        xb = std::min(xb, extent.right());
        if (xa >= xb) xa = xb = 0;
        rows[static_cast<std::size_t>(y - c.y)] = {xa, xb};
    }
    rowsFrom = c.y;
    // Bands of rows: a band grows while its box stays close around its rows.
    int bx0 = 0, bx1 = 0, by0 = 0, by1 = 0, widest = 0;  // empty while by1 == by0
    auto endBand = [&] {
        if (by1 == by0) return;
        // The rows are the clip's already; their ends may lie past its sides.
        const int x0 = std::max(bx0, c.x), x1 = std::min(bx1, c.right());
        if (x0 < x1) outline.push_back(Rect{x0, by0, x1 - x0, by1 - by0});
        by1 = by0;
    };
    for (int y = c.y; y < c.bottom(); ++y) {
        const Span& s = rows[static_cast<std::size_t>(y - c.y)];
        if (s.xa >= s.xb) {
            endBand();
            continue;
        }
        if (by1 != by0) {
            const int w = std::max(widest, s.xb - s.xa);
            const int x0 = std::min(bx0, s.xa), x1 = std::max(bx1, s.xb);
            if (by1 - by0 < kMaxBandRows && (x1 - x0) * 100 <= w * (100 + kBandSlackPercent)) {
                bx0 = x0, bx1 = x1, by1 = y + 1, widest = w;
                continue;
            }
            endBand();
        }
        bx0 = s.xa, bx1 = s.xb, by0 = y, by1 = y + 1, widest = s.xb - s.xa;
    }
    endBand();
    return outline;
}

void CanvasOverlay::lay(int y, int xa, int xb, Rgb* out) const {
    switch (kind) {
        case Kind::Line:
            FillPixels(out, static_cast<std::size_t>(xb - xa), colour);
            return;
        case Kind::RowStrip:
            CopyPixels(out, pattern->row(line) + xa + shift, static_cast<std::size_t>(xb - xa));
            return;
        case Kind::ColumnStrip:
            *out = pattern->row(y + shift)[line];
            return;
    }
}

void ComposeOverlays(const std::vector<CanvasOverlay>& overlays, const std::vector<CanvasCut>& cuts,
                     const Rect& r, const Rgb* base, std::ptrdiff_t baseStride, Rgb* out,
                     std::ptrdiff_t stride) {
    // The first overlay over the rectangle, and whether the picture was drawn over any
    // overlay there.
    std::size_t first = overlays.size();
    for (std::size_t i = 0; i < overlays.size(); ++i)
        if (overlays[i].meets(r)) {
            first = i;
            break;
        }
    bool cutHere = false;
    for (const CanvasCut& c : cuts)
        if (c.hides > first && !c.area.intersected(r).empty()) cutHere = true;
    std::size_t next = first;
    if (first < overlays.size() && overlays[first].kind == CanvasOverlay::Kind::Line && !cutHere) {
        // A band over the picture: the picture's pixels only around the band's row.
        const CanvasOverlay& o = overlays[first];
        const Rgb* in = base;
        Rgb* to = out;
        const int known0 = std::max(r.y, o.rowsFrom);
        const int known1 = std::min(r.bottom(), o.rowsFrom + static_cast<int>(o.rows.size()));
        const CanvasOverlay::Span* known = o.rows.data();
        for (int y = r.y; y < r.bottom(); ++y, in += baseStride, to += stride) {
            int xa = 0, xb = 0;
            if (y >= known0 && y < known1) {
                xa = known[y - o.rowsFrom].xa;
                xb = known[y - o.rowsFrom].xb;
            } else if (!o.rowSpan(y, xa, xb)) {
                xa = xb = 0;
            }
            xa = std::max(xa, r.x) - r.x;
            xb = std::min(xb, r.right()) - r.x;
            if (xa >= xb) {
                CopyRun(to, in, r.w);
                continue;
            }
            CopyRun(to, in, xa);
            FillPixels(to + xa, static_cast<std::size_t>(xb - xa), o.colour);
            CopyRun(to + xb, in + xb, r.w - xb);
        }
        ++next;
    } else if (base != out) {
        const Rgb* in = base;
        Rgb* to = out;
        for (int y = r.y; y < r.bottom(); ++y, in += baseStride, to += stride) CopyRun(to, in, r.w);
    }
    std::vector<const CanvasCut*> hiding;
    for (std::size_t i = next; i < overlays.size(); ++i) {
        const CanvasOverlay& o = overlays[i];
        const Rect c = o.extent.intersected(r);
        if (c.empty() || !o.meets(c)) continue;
        hiding.clear();
        for (const CanvasCut& cut : cuts)
            if (cut.hides > i && !cut.area.intersected(c).empty()) hiding.push_back(&cut);
        Rgb* row = out + (c.y - r.y) * stride - r.x;
        for (int y = c.y; y < c.bottom(); ++y, row += stride) {
            int xa = 0, xb = 0;
            if (!o.rowSpan(y, xa, xb)) continue;
            xa = std::max(xa, c.x);
            xb = std::min(xb, c.right());
            if (xa >= xb) continue;
            if (hiding.empty()) {
                o.lay(y, xa, xb, row + xa);
                continue;
            }
            VisibleParts(hiding, y, xa, xb, [&](int from, int to) { o.lay(y, from, to, row + from); });
        }
    }
}

}  // namespace glimmer

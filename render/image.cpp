/*
 * Pixels lie row after row in one vector, and the drawing methods clip their rectangle before they
 * touch it. What survives the clip is added to a single dirty rectangle, which grows until
 * takeDirty hands it over and starts afresh. Code that writes through row() directly has to call
 * markDirty itself.
 */
#include "render/image.h"

#include <algorithm>
#include <cstring>

namespace glimmer {

// The pixel count is taken from the clamped members, so width_ and height_ must stay declared
// before pixels_. A negative size gives an image without pixels.
Image::Image(int width, int height, Rgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      // Zero-filled memory comes cleared from the allocator, far faster than a fill loop.
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    if (fill != 0) std::fill(pixels_.begin(), pixels_.end(), fill);
}

Rgb Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColour;
    return row(y)[x];
}

void Image::setPixel(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = colour;
    markDirty({x, y, 1, 1});
}

void Image::fill(Rgb colour) {
    fill(bounds(), colour);
}

void Image::fill(const Rect& r, Rgb colour) {
    const Rect c = r.intersected(bounds());
    if (c.empty()) return;
    for (int y = c.y; y < c.bottom(); ++y) std::fill_n(row(y) + c.x, c.w, colour);
    markDirty(c);
}

void Image::blit(const Image& src, const Rect& from, int dx, int dy) {
    // Clip the source rectangle to the source, then the shifted result to us.
    Rect s = from.intersected(src.bounds());
    if (s.empty()) return;
    // What the clip cut from the source's left or top moves the target by as much: from.x = -2
    // with dx = 10 starts at source column 0 and target column 12. The second clip below moves the
    // source in the same way.
    dx += s.x - from.x;
    dy += s.y - from.y;
    Rect d = Rect{dx, dy, s.w, s.h}.intersected(bounds());
    if (d.empty()) return;
    s.x += d.x - dx;
    s.y += d.y - dy;
    for (int j = 0; j < d.h; ++j) {
        std::memmove(row(d.y + j) + d.x, src.row(s.y + j) + s.x, static_cast<std::size_t>(d.w) * sizeof(Rgb));
    }
    markDirty(d);
}

void Image::stretch(const Image& src, const Rect& from, const Rect& to) {
    if (from.empty() || to.empty()) return;
    const Rect d = to.intersected(bounds());
    if (d.empty()) return;
    std::vector<int> sx(static_cast<std::size_t>(d.w));
    for (int i = 0; i < d.w; ++i) {
        // Measured from the unclipped target, so clipping doesn't shift the scaling. At 8 to 32
        // pixels, offsets 0 to 3 give source column 0 and offset 4 gives 1. The product is 64-bit
        // so that it can't overflow an int.
        const long long off = static_cast<long long>(d.x + i - to.x) * from.w / to.w;
        sx[static_cast<std::size_t>(i)] = from.x + static_cast<int>(off);
    }
    for (int j = 0; j < d.h; ++j) {
        const int sy = from.y + static_cast<int>(static_cast<long long>(d.y + j - to.y) * from.h / to.h);
        Rgb* out = row(d.y + j) + d.x;
        if (sy < 0 || sy >= src.height()) continue;  // no source: leave the pixels alone
        const Rgb* in = src.row(sy);
        for (int i = 0; i < d.w; ++i) {
            const int x = sx[static_cast<std::size_t>(i)];
            if (x >= 0 && x < src.width()) out[i] = in[x];
        }
    }
    // The whole clipped target counts as changed, even pixels that had no source and kept their
    // colour.
    markDirty(d);
}

void Image::outline(const Rect& r, Rgb colour) {
    if (r.empty()) return;
    fill({r.x, r.y, r.w, 1}, colour);
    fill({r.x, r.bottom() - 1, r.w, 1}, colour);
    fill({r.x, r.y, 1, r.h}, colour);
    fill({r.right() - 1, r.y, 1, r.h}, colour);
}

void Image::hatch(const Rect& r, Rgb colour) {
    const Rect c = r.intersected(bounds());
    if (c.empty()) return;
    // Both diagonals, every 8 pixels, aligned to the image's own origin as a brush is.
    for (int y = c.y; y < c.bottom(); ++y) {
        Rgb* p = row(y);
        for (int x = c.x; x < c.right(); ++x) {
            // The mask also works for a negative x - y: at x = 1, y = 9 the difference -8 gives 0,
            // so the pixel is coloured.
            if (((x + y) & 7) == 0 || ((x - y) & 7) == 0) p[x] = colour;
        }
    }
    markDirty(c);
}

void Image::drawMarker(int x, int y) {
    fill({x, y, 8, 8}, kWhite);
    outline({x, y, 8, 8}, kBlack);
}

void Image::markDirty(const Rect& r) {
    dirty_ = dirty_.united(r.intersected(bounds()));
}

Rect Image::takeDirty() {
    const Rect d = dirty_;
    dirty_ = {};
    return d;
}

}  // namespace glimmer

// An off-screen RGB image and the few blits the editor draws with. Every primitive
// clips to both images, so no caller can write out of bounds.
#pragma once

#include <cstdint>
#include <vector>

#include "model/zx_colors.h"

namespace glimmer {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr int right() const { return x + w; }   // one past the last column
    constexpr int bottom() const { return y + h; }  // one past the last row
    constexpr bool contains(int px, int py) const {
        return px >= x && py >= y && px < right() && py < bottom();
    }
    Rect intersected(const Rect& o) const;
    Rect united(const Rect& o) const;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

class Image {
  public:
    Image() = default;
    // A new image is white in every pixel.
    Image(int width, int height, Rgb fill = kWhite);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    int stride() const { return width_; }  // in pixels
    Rgb* row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const Rgb* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const Rgb* data() const { return pixels_.data(); }

    // Outside the image: the invalid colour.
    Rgb pixel(int x, int y) const;
    void setPixel(int x, int y, Rgb colour);
    void fill(Rgb colour);
    void fill(const Rect& r, Rgb colour);
    // 1:1 copy of src's rectangle to (dx, dy).
    void blit(const Image& src, const Rect& from, int dx, int dy);
    // Nearest-neighbour copy of src's rectangle onto the destination rectangle.
    void stretch(const Image& src, const Rect& from, const Rect& to);
    // One-pixel outline of r.
    void outline(const Rect& r, Rgb colour);
    // Diagonal cross-hatch inside r (both diagonals every 8 pixels), as a hatch brush lays it.
    void hatch(const Rect& r, Rgb colour);
    // The colour marker: an 8x8 square with a black outline and a white inside.
    void drawMarker(int x, int y);

    // The rectangle changed since the shell last looked.
    const Rect& dirty() const { return dirty_; }
    void markDirty(const Rect& r);
    void markAllDirty() { markDirty(bounds()); }
    Rect takeDirty();

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
    Rect dirty_;
};

// The colour marker over palette cell (c, r): 8x8 at (16c + 4, 16r + 4).
inline void DrawCellMarker(Image& image, int column, int row) {
    image.drawMarker(16 * column + 4, 16 * row + 4);
}

}  // namespace glimmer

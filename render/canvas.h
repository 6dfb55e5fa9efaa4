// The editing canvas: a 4096 x 3072 surface of which the top-left 256 s x 192 s is
// the picture at pixel scale s.
//
// What it shows is the 1:1 mixed picture enlarged by s with the grids over it, plus
// whatever overlays (rubber band, selection frame) were drawn since the last refresh.
// Drawing all of that at zoom 4 would write 12.5 million pixels per refresh, far more
// than any screen shows. So the canvas keeps, for the s x s block of every picture
// pixel, whether the block is up to date, and draws blocks only when somebody looks at
// them (the widget's paint, a pixel read). Overlays that fall on blocks not yet drawn
// are kept and laid over those blocks when they are drawn, so every pixel read is the
// pixel a full redraw followed by the same overlays would give.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/image.h"

namespace glimmer {

// What the canvas's base picture is made from, captured at each refresh.
struct CanvasSource {
    const Image* mixed = nullptr;  // MixedBuffer: picture pixel (x, y) at (x, y)
    int scale = 4;
    bool pixelGrid = false;
    bool charGrid = false;
    int charHeight = 1;
    // Which full render of `mixed` this is: between renders only painting changes it,
    // and painting redraws its cells on the canvas itself.
    std::uint64_t generation = 0;
    friend bool operator==(const CanvasSource&, const CanvasSource&) = default;
};

class Canvas {
  public:
    static constexpr int kSurfaceWidth = 4096;
    static constexpr int kSurfaceHeight = 3072;

    Canvas();

    // Show `source` afresh: every overlay gone. The same source as before puts back only
    // the blocks overlays were drawn on; another one makes every block out of date.
    void refresh(const CanvasSource& source);
    // The same, when only these picture pixels changed since the last refresh: a
    // refresh without them would find every other block as it is.
    void refreshPicturePixels(const CanvasSource& source, const Rect& pictureRect);

    int scale() const { return source_.scale; }
    int width() const;   // 256 * scale: the shown part
    int height() const;  // 192 * scale
    Rect area() const { return {0, 0, width(), height()}; }

    // Bring the blocks under a canvas rectangle up to date.
    void materialize(const Rect& canvasRect);
    void materializeAll() { materialize(area()); }
    // A canvas pixel as shown; outside the shown part, the invalid colour.
    Rgb pixel(int x, int y);

    // Draw the base picture and grids over these picture pixels now, over any overlay.
    void redrawPicturePixels(const Rect& pictureRect);

    // Overlays, clipped to the shown part.
    // A row strip: `length` pixels of src's row sy from sx, to canvas (dx, dy) rightwards.
    void copyRow(const Image& src, int sx, int sy, int length, int dx, int dy);
    // A column strip: `length` pixels of src's column sx from sy, to (dx, dy) downwards.
    void copyColumn(const Image& src, int sx, int sy, int length, int dx, int dy);
    // A straight line drawn with a round pen of the given width.
    void drawLine(Point from, Point to, int penWidth, Rgb colour);

    // The surface, row-major with a stride of kSurfaceWidth pixels. Only blocks that
    // have been materialized hold meaningful pixels.
    const Rgb* data() const { return pixels_.get(); }
    Rgb* row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * kSurfaceWidth; }

    Rect takeDirty();
    const Rect& dirty() const { return dirty_; }
    void markDirty(const Rect& r) { dirty_ = dirty_.united(r.intersected(area())); }

    // How many blocks are up to date (for tests of the lazy drawing).
    int freshBlockCount() const;

  private:
    struct Overlay {
        enum class Kind { Row, Column, Line } kind = Kind::Row;
        const Image* src = nullptr;
        int sx = 0, sy = 0, length = 0;
        Point a, b;
        int penWidth = 0;
        Rgb colour = 0;
    };

    // A block's state: not drawn since the refresh, drawn, or drawn and overlaid since.
    static constexpr std::uint8_t kStale = 0, kFresh = 1, kOverlaid = 2;
    void wipeOverlays();
    bool fresh(int px, int py) const { return fresh_[static_cast<std::size_t>(py * 256 + px)] != kStale; }
    void renderRun(int px0, int px1, int py);
    void drawOverlay(const Overlay& o, const Rect& clip, bool onlyFreshBlocks);
    void addOverlay(const Overlay& o, const Rect& extent);
    Rect blocksOf(const Rect& canvasRect) const;

    struct FreeSurface {
        void operator()(Rgb* p) const;
    };
    // 48 MB read row by row at a 16 KB stride: kept on huge pages where the system has
    // them, so that a cell's 128 rows do not each miss the address cache.
    static std::unique_ptr<Rgb[], FreeSurface> AllocateSurface();
    std::unique_ptr<Rgb[], FreeSurface> pixels_;
    std::vector<std::uint8_t> fresh_;  // 256 x 192, one per picture pixel
    Rect freshBounds_;                 // canvas pixels of every block drawn since the refresh
    Rect overlaidBlocks_;              // blocks (picture pixels) overlays were drawn on
    std::vector<Rgb> dotBlack_;        // a horizontal pixel-grid line: black on even x, grey on odd
    std::vector<Rgb> dotWhite_;        // a horizontal char-grid line: white on even x, grey on odd
    CanvasSource source_;
    // The picture as it stood at the last refresh, and as painting has changed it
    // since: blocks drawn late show this, not a render made in between without a
    // refresh (the corrector renders without one), just as a canvas drawn in full
    // at the refresh would.
    Image shown_{256, 192};
    std::vector<Overlay> pending_;
    Rect dirty_;
};

}  // namespace glimmer

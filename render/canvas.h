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

#include <array>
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
    // A strip: `length` pixels of src from `from` along a row (rightwards) or a column
    // (downwards), to the canvas point `to` in the same direction.
    enum class Strip : std::uint8_t { Row, Column };
    void copyStrip(Strip along, const Image& src, Point from, int length, Point to);
    // A straight line drawn with a round pen of the given width.
    void drawLine(Point from, Point to, int penWidth, Rgb colour);

    // The surface, row-major with a stride of kSurfaceWidth pixels. Only blocks that
    // have been materialized (since the last materialize or pixel read) hold meaningful
    // pixels.
    const Rgb* data() const { return pixels_.get(); }
    Rgb* row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * kSurfaceWidth; }

    // What changed since the shell last looked: the union, and a list of small
    // rectangles inside it (a frame's dashes, a band's rows) for the shell to repaint.
    Rect takeDirty();
    std::vector<Rect> takeDirtyRects();
    const Rect& dirty() const { return dirty_; }
    void markDirty(const Rect& r);

    // How many blocks are up to date (for tests of the lazy drawing).
    int freshBlockCount() const;
    // How many tiles of the surface hold memory: only what the window shows or showed
    // lately does.
    static constexpr int kTileWidth = 1024;  // one memory page of a row
    static constexpr int kTileHeight = 64;
    static constexpr int kMaxResidentTiles = 64;
    int residentTileCount() const { return residentTiles_; }

  private:
    struct Overlay {
        enum class Kind { Strip, Line } kind = Kind::Strip;
        Strip along = Strip::Row;
        const Image* src = nullptr;
        int sx = 0, sy = 0, length = 0;
        Point a, b;
        int penWidth = 0;
        Rgb colour = 0;
        Rect extent;                            // canvas pixels it may cover, clipped to the shown part
        std::vector<Rect> shown;                // where it was drawn on blocks already drawn
        std::vector<std::array<int, 3>> spans;  // a line's rows where drawn: y, from x, to x
    };
    // Draw an overlay over every block of the clip (blocks just drawn), or only over
    // blocks drawn already, or put back the base picture where it lay on those.
    enum class Pass : std::uint8_t { Draw, DrawOnFresh, Restore };

    static constexpr std::uint8_t kStale = 0, kFresh = 1;
    // The block of a canvas coordinate (0 <= v < 65536) without a division: rows are
    // walked one by one, and a division per row costs more than the row's pixels.
    int blockOf(int v) const {
        return static_cast<int>((static_cast<std::uint64_t>(v) * scaleReciprocal_) >> 32);
    }
    bool fresh(int px, int py) const { return fresh_[static_cast<std::size_t>(py * 256 + px)] != kStale; }
    void renderRun(int px0, int px1, int py);
    // One canvas row of the base picture and grids over blocks px0 to px1 of block row
    // py: a row inside the blocks (of parity `odd`), or their head row.
    void templateRow(Rgb* out, int px0, int px1, int py, bool odd) const;
    void headRow(Rgb* out, int px0, int px1, int py, const Rgb* same) const;
    void restoreRun(int y, int xa, int xb);
    // The same over runs {y, from x, to x}.
    void restoreRows(const std::vector<std::array<int, 3>>& rows);
    void drawOverlay(Overlay& o, const Rect& clip, Pass pass);
    void addOverlay(Overlay o);
    // Overlays shown before the last refresh leave now, unless one just drawn covered
    // exactly their pixels.
    void retireOverlays();
    void flushWipes();
    static bool SameCover(const Overlay& a, const Overlay& b);
    Rect blocksOf(const Rect& canvasRect) const;
    bool AllDrawn(const Rect& canvasRect) const;  // every block under it up to date
    void touchTiles(const Rect& canvasRect);
    void dropFarTiles();

    struct FreeSurface {
        void operator()(Rgb* p) const;
    };
    // 48 MB of address space; memory pages come only where the canvas is drawn, and
    // tiles far from what is shown give theirs back.
    static std::unique_ptr<Rgb[], FreeSurface> AllocateSurface();
    std::unique_ptr<Rgb[], FreeSurface> pixels_;
    std::vector<std::uint8_t> fresh_;  // 256 x 192, one per picture pixel
    Rect freshBounds_;                 // canvas pixels of every block drawn since the refresh
    std::vector<Rgb> dotBlack_;        // a horizontal pixel-grid line: black on even x, grey on odd
    std::vector<Rgb> dotWhite_;        // a horizontal char-grid line: white on even x, grey on odd
    std::vector<Rgb> scratch_;         // one row of whole blocks
    std::vector<Rgb> templates_[2];    // a block row's inner rows of each parity
    CanvasSource source_;
    std::uint64_t scaleReciprocal_ = (std::uint64_t{1} << 32) / 4 + 1;  // of source_.scale
    // The picture as it stood at the last refresh, and as painting has changed it
    // since: blocks drawn late show this, not a render made in between without a
    // refresh (the corrector renders without one), just as a canvas drawn in full
    // at the refresh would.
    Image shown_{256, 192};
    std::vector<Overlay> pending_;               // drawn or to lay over blocks drawn late, since the refresh
    std::vector<Overlay> wiping_;                // from before the refresh, still on the surface
    std::vector<std::array<int, 3>> lineParts_;  // a line's parts to write: y, from x, to x
    // No tile is dropped until the next refresh: painting drew the picture over an
    // overlay kept in pending_ (a tile drawn again would get it back), or overlays were
    // drawn everywhere and forgotten.
    bool keepTiles_ = false;
    bool forgotOverlays_ = false;         // overlays were drawn everywhere and forgotten
    std::vector<std::uint32_t> tileUse_;  // 0: no memory; else when last shown
    std::uint32_t useClock_ = 0;
    int residentTiles_ = 0;
    Rect dirty_;
    std::vector<Rect> dirtyRects_;
};

}  // namespace glimmer

// The editing canvas: a 4096 x 3072 surface of which the top-left 256 s x 192 s is
// the picture at pixel scale s.
//
// What it shows is the 1:1 mixed picture enlarged by s with the grids over it, and over
// that the overlays (rubber band, selection frame) laid since the last refresh.
// Drawing all of the picture at zoom 4 would write 12.5 million pixels per refresh,
// far more than any screen shows. So the canvas keeps, for the s x s block of every
// picture pixel, whether the block is up to date, and draws blocks only when somebody
// looks at them (the widget's paint, a pixel read). The surface holds the picture and
// grids alone: the overlays are a short list laid over its pixels wherever they are
// read, so one that goes needs nothing put back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/canvas_overlays.h"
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

    // Show `source` afresh: every overlay gone. The same source as before keeps every
    // block drawn; another one makes every block out of date.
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
    // A canvas pixel as shown, overlays included; outside the shown part, the invalid
    // colour.
    Rgb pixel(int x, int y);
    // The pixels of a rectangle of the shown part as shown, overlays included: pixel
    // (r.x, r.y) at out[0], rows `stride` pixels apart.
    void compose(const Rect& r, Rgb* out, std::ptrdiff_t stride);
    // Whether an overlay may cover a pixel of the rectangle (else the surface shows it
    // as it is).
    bool overlaysMeet(const Rect& r) const;
    const std::vector<CanvasOverlay>& overlays() const { return overlays_; }

    // Draw the base picture and grids over these picture pixels now; overlays laid
    // before no longer show there.
    void redrawPicturePixels(const Rect& pictureRect);

    // Overlays until the next refresh, clipped to the shown part, each over those laid
    // before it.
    // A strip: `length` pixels of src from `from` along a row (rightwards) or a column
    // (downwards), to the canvas point `to` in the same direction.
    enum class Strip : std::uint8_t { Row, Column };
    void copyStrip(Strip along, const Image& src, Point from, int length, Point to);
    // A straight line drawn with a round pen of the given width.
    void drawLine(Point from, Point to, int penWidth, Rgb colour);

    // The surface without overlays, row-major with a stride of kSurfaceWidth pixels.
    // Only blocks that have been materialized (since the last materialize or pixel
    // read) hold meaningful pixels.
    const Rgb* data() const { return pixels_.get(); }

    // What changed of what the shell may show since it last looked: the union, and a
    // list of small rectangles inside it (a frame's dashes, a band's rows) for the
    // shell to repaint. Blocks not drawn since the refresh were never shown, and an
    // overlay there is not told.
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
    Rgb* row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * kSurfaceWidth; }
    // A new overlay at the end of the list, its room taken from one gone.
    CanvasOverlay& addOverlay();
    // One just set up: the shell repaints where it lies, or it is dropped if empty.
    void showOverlay();
    // The overlays leave; the shell repaints where they were shown.
    void clearOverlays();
    Rect blocksOf(const Rect& canvasRect) const;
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
    CanvasSource source_;
    std::uint64_t scaleReciprocal_ = (std::uint64_t{1} << 32) / 4 + 1;  // of source_.scale
    // The picture as it stood at the last refresh, and as painting has changed it
    // since: blocks drawn late show this, not a render made in between without a
    // refresh (the corrector renders without one), just as a canvas drawn in full
    // at the refresh would.
    Image shown_{256, 192};
    std::vector<CanvasOverlay> overlays_;  // laid since the refresh, the last on top
    std::vector<CanvasOverlay> spare_;     // gone, their room kept for the next ones
    std::vector<CanvasCut> cuts_;          // where the picture was drawn over them since
    std::vector<std::uint32_t> tileUse_;   // 0: no memory; else when last shown
    std::uint32_t useClock_ = 0;
    int residentTiles_ = 0;
    Rect dirty_;
    std::vector<Rect> dirtyRects_;
};

}  // namespace glimmer

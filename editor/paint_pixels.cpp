/*
 * Paints sets of pixels into the picture in one of two ways. Without MIX, each pixel directly
 * changes its cell's colour pairs, its own bits or both. With MIX, pixels are recorded in
 * e.mixStroke, and each touched cell is solved again from the planes saved at the stroke's first
 * paint and everything held in it. BeginMixStroke comes before a stroke's paints and EndMixStroke
 * after them; a paint outside a stroke opens and closes its own. Either way the change is told
 * once, as one rectangle.
 */
#include "editor/paint_pixels.h"

#include <algorithm>

#include "edit/painting.h"

namespace glimmer {

namespace {

bool OnPicture(Point p) {
    return p.x >= 0 && p.y >= 0 && p.x < kPictureWidth && p.y < kPictureHeight;
}

Rect CellRect(int column, int top, int charHeight) {
    return {8 * column, top, 8, CellRows(column, charHeight)};
}

// The mixes the cell's pixels showed in `planes`, line by line, leftmost first.
int CellMixes(const Planes& planes, int column, int top, int charHeight, Oklab* out) {
    const Screen& s0 = planes.screen[0];
    const Screen& s1 = planes.screen[1];
    const unsigned colour0[2] = {s0.paper(column, top), s0.ink(column, top)};
    const unsigned colour1[2] = {s1.paper(column, top), s1.ink(column, top)};
    const int rows = CellRows(column, charHeight);
    for (int l = 0; l < rows; ++l) {
        const int b0 = s0.pixel(column, top + l), b1 = s1.pixel(column, top + l);
        for (int b = 0; b < 8; ++b) {
            const int mask = 0x80 >> b;
            // The highest bit is the leftmost pixel; a set bit selects the ink, a clear one the
            // paper.
            out[8 * l + b] = MixOklab(colour0[(b0 & mask) ? 1 : 0], colour1[(b1 & mask) ? 1 : 0]);
        }
    }
    return 8 * rows;
}

// Choose the cell anew from what it showed before the stroke and what the stroke holds
// in it; false when some held pixel could not keep its colour.
bool SolveCell(Editor& e, int column, int top, const std::vector<HeldMix>& held) {
    const int h = e.picture.CharHeight;
    Oklab before[kMaxCellPixels];
    // The target is the cell before the stroke, not as it is now: otherwise each paint would build
    // on the compromises of the last and the unpainted pixels would drift.
    const int count = CellMixes(*e.mixStroke.before, column, top, h, before);
    const MixCellResult r = SolveMixCell(before, count, held, *e.mixStroke.scratch);
    Screen& s0 = e.picture.screen(0);
    Screen& s1 = e.picture.screen(1);
    s0.setPair(column, top, r.attrs.screen[0].paper, r.attrs.screen[0].ink);
    s1.setPair(column, top, r.attrs.screen[1].paper, r.attrs.screen[1].ink);
    for (int l = 0; l < count / 8; ++l) {
        std::uint8_t byte0 = 0, byte1 = 0;
        for (int b = 0; b < 8; ++b) {
            const std::uint8_t k = r.shown[static_cast<std::size_t>(8 * l + b)];
            const auto mask = static_cast<std::uint8_t>(0x80 >> b);
            // For example, k = 2 gives paper on Screen 0 and ink on Screen 1.
            if (k & 1) byte0 |= mask;
            if (k & 2) byte1 |= mask;
        }
        s0.pixel(column, top + l) = byte0;
        s1.pixel(column, top + l) = byte1;
    }
    return r.allHeld;
}

void PaintMixPixels(Editor& e, std::span<const Point> pixels) {
    MixStroke& s = e.mixStroke;
    // The copy must be taken before the stroke's first write, and later paints must not replace
    // it.
    if (!s.hasBefore) {
        *s.before = e.picture.planes;
        s.hasBefore = true;
    }
    const int h = e.picture.CharHeight;
    const Rgb mix = CurrentMix(e);
    std::vector<int> cells;
    // Cells seen: looked up in `cells` for a brush, marked for a fill or a shape.
    const bool many = pixels.size() > 64;
    // The largest brush stamp has 8 x 8 = 64 pixels, so brushes do without this table.
    std::vector<bool> touched(many ? kPixelPlaneSize : 0);
    for (const Point p : pixels) {
        if (!OnPicture(p)) continue;
        const int column = p.x / 8, top = CellTop(column, p.y, h);
        const int key = PlaneIndex(column, top);
        // With a cell top of 8, pixel (19, 13) lies in column 2 at index 8 * 5 + 3 = 43.
        const int index = 8 * (p.y - top) + p.x % 8;
        std::vector<HeldMix>& held = s.held[key];
        const auto same =
            std::find_if(held.begin(), held.end(), [index](const HeldMix& m) { return m.pixel == index; });
        // SolveMixCell wants each pixel at most once, so painting it again replaces its mix and
        // makes it the newest.
        if (same != held.end()) {
            *same = {index, mix, ++s.clock};
        } else {
            held.push_back({index, mix, ++s.clock});
        }
        if (many ? !touched[static_cast<std::size_t>(key)]
                 : std::find(cells.begin(), cells.end(), key) == cells.end()) {
            if (many) touched[static_cast<std::size_t>(key)] = true;
            cells.push_back(key);
        }
    }
    Rect area;
    bool allHeld = true;
    for (const int key : cells) {
        // This undoes PlaneIndex and must stay in step with it: with 192 lines, key 392 is column
        // 2, top 8.
        const int column = key / kPictureHeight, top = key % kPictureHeight;
        // SolveCell stands before the && so that it still runs after an earlier cell has failed;
        // the other way round, later cells would stay unpainted.
        allHeld = SolveCell(e, column, top, s.held[key]) && allHeld;
        area = area.united(CellRect(column, top, h));
    }
    if (!allHeld) e.status.mixNotice = kMixNewestWin;
    e.tell(CellsChanged(area));
}

}  // namespace

Rgb CurrentMix(const Editor& e) {
    return CharPaletteColour(e.colours, e.colours.CurrentColorIndex);
}

void BeginMixStroke(Editor& e) {
    // Pixels left from a stroke that was not ended must not be held in this one. The notice is
    // cleared here and not in EndMixStroke, so it outlasts its stroke.
    EndMixStroke(e);
    e.mixStroke.open = true;
    e.status.mixNotice.clear();
}

void EndMixStroke(Editor& e) {
    MixStroke& s = e.mixStroke;
    s.open = false;
    // The planes stay allocated; this flag alone makes the next mixed paint copy them afresh.
    s.hasBefore = false;
    s.held.clear();
    s.clock = 0;
}

void PaintPixels(Editor& e, std::span<const Point> pixels) {
    if (e.mode.mix) {
        // Outside a stroke a paint holds only its own pixels.
        const bool open = e.mixStroke.open;
        if (!open) BeginMixStroke(e);
        PaintMixPixels(e, pixels);
        if (!open) EndMixStroke(e);
        return;
    }
    const int h = e.picture.CharHeight;
    const ColourState& c = e.colours;
    Rect area;
    for (const Point p : pixels) {
        if (!OnPicture(p)) continue;
        const int column = p.x / 8, top = CellTop(column, p.y, h);
        if (e.mode.rgb) {
            PaintCellPairs(e.picture, column, top, c);
            area = area.united(CellRect(column, top, h));
        }
        if (e.mode.pix) {
            PaintPixelBits(e.picture, column, p.x % 8, p.y, c.CurrentColorIndex);
            area = area.united({p.x, p.y, 1, 1});
        }
    }
    // New pairs can change the look of the whole cell, so RGB reports cells even when PIX is on as
    // well.
    e.tell(e.mode.rgb ? CellsChanged(area) : PixelsChanged(area));
}

std::vector<Point> BrushPixels(const Editor& e, int x, int y) {
    const int n = std::clamp(e.brush.size, 1, 8);
    std::vector<Point> out;
    // The centre of the stamp's squares, and a radius just inside its edge, so that a
    // round brush of 3 is a plus and larger ones lose their corners.
    const double c = (n - 1) / 2.0;
    // For n = 3, c is 1 and r2 is 2.25 - 0.375 = 1.875: corners at squared distance 2 drop out,
    // while edge middles at 1 stay.
    const double r2 = n * n / 4.0 - n / 8.0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            if (e.brush.round && (i - c) * (i - c) + (j - c) * (j - c) > r2) continue;
            // An even stamp has no middle pixel and reaches one further right and down: size 4
            // covers x - 1 to x + 2.
            const Point p{x - (n - 1) / 2 + i, y - (n - 1) / 2 + j};
            if (OnPicture(p)) out.push_back(p);
        }
    return out;
}

}  // namespace glimmer

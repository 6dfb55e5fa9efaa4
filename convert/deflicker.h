// Steadier colours for a picture already made: each cell's colours are solved again for
// the least flicker, every pixel held to mixes close to the one it shows now.
#pragma once

#include "geometry/geometry.h"
#include "model/mix_model.h"
#include "model/picture.h"

namespace glimmer {

// The distance (OKLab) a pixel's mix may move by default. Neighbouring mixes are mostly
// farther apart than 0.06, so below that little changes; at 0.08 photographs converted
// without the flicker term lose about a quarter of their flicker (docs/conversion-figures.md).
constexpr float kDefaultDeflickerTolerance = 0.08f;
// The largest tolerance the command takes: beyond it any mix is allowed anyway.
constexpr float kMaxDeflickerTolerance = 1.0f;

struct DeflickerOptions {
    float tolerance = kDefaultDeflickerTolerance;  // 0..kMaxDeflickerTolerance
    MixModel mix = MixModel::Table;                // the mixes the distances are measured in
};

struct DeflickerReport {
    // Mean OKLab lightness difference of the two screen colours over the area's cells.
    double flickerBefore = 0;
    double flickerAfter = 0;
    int cellsChanged = 0;
    Rect cells;  // around every cell the area touches, in picture pixels
};

// Every cell that `area` (picture pixels) touches is solved again by the exact cell
// search: per pixel the cost of a mix is its squared distance to the pixel's mix now plus
// the flicker term, and a mix farther away than the tolerance may not be shown. A cell
// changes only when its flicker falls. Throws std::invalid_argument, changing nothing,
// for a tolerance out of range or an area outside the picture.
DeflickerReport Deflicker(Picture& picture, const Rect& area, const DeflickerOptions& options);

}  // namespace glimmer

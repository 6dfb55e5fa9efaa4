// What the mixed-colour brush remembers through one stroke: the planes as they were
// before it, against which every other pixel of a touched cell is kept, and the pixels
// it has painted, which every later paint of the stroke holds.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "editor/mix_cell.h"
#include "model/picture.h"

namespace glimmer {

struct MixStroke {
    // A stroke is under way (its undo step is open): its pixels are held.
    bool open = false;
    // `before` holds the planes of before the stroke's first mixed paint.
    bool hasBefore = false;
    std::unique_ptr<Planes> before = std::make_unique<Planes>();
    // The painted pixels by cell: the key is PlaneIndex(column, cell top).
    std::unordered_map<int, std::vector<HeldMix>> held;
    std::uint32_t clock = 0;
    // Where the cells are solved.
    std::unique_ptr<CellCosts> scratch = std::make_unique<CellCosts>();
};

}  // namespace glimmer

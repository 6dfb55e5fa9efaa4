// The 27 border colour pairs a picture can have, and the picture's chosen one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/zx_colors.h"

namespace glimmer {

constexpr int kBorderColumns = 9;
constexpr int kBorderRows = 3;

// Two ZX colour codes 0..7: the border of Screen 0 and of Screen 1.
struct BorderCodes {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    friend constexpr bool operator==(const BorderCodes&, const BorderCodes&) = default;
};

// Stored column by column: index = column * 3 + row.
constexpr std::array<BorderCodes, kBorderColumns * kBorderRows> BorderTable = {{
    {0, 0}, {0, 7}, {7, 7},  // column 0
    {0, 1}, {1, 1}, {1, 7},  // column 1
    {0, 2}, {2, 2}, {2, 7},  // column 2
    {0, 3}, {3, 3}, {3, 7},  // column 3
    {0, 4}, {4, 4}, {4, 7},  // column 4
    {0, 5}, {5, 5}, {5, 7},  // column 5
    {0, 6}, {6, 6}, {6, 7},  // column 6
    {3, 1}, {3, 2}, {5, 4},  // column 7
    {5, 1}, {6, 2}, {6, 4},  // column 8
}};

constexpr BorderCodes BorderTableAt(int column, int row) {
    return BorderTable[static_cast<std::size_t>(column * kBorderRows + row)];
}

// The shown colour of a border cell: the mix of the two codes' normal colours.
constexpr Rgb BorderCellColour(int column, int row) {
    const BorderCodes p = BorderTableAt(column, row);
    return MixTable[NormalOfCode(p.first)][NormalOfCode(p.second)];
}

// The cell holding exactly this pair (first with first, second with second), looked
// for column by column and row by row within a column.
struct BorderCell {
    int column = 0;
    int row = 0;
};
constexpr std::optional<BorderCell> FindBorderCell(BorderCodes codes) {
    for (int c = 0; c < kBorderColumns; ++c)
        for (int r = 0; r < kBorderRows; ++r)
            if (BorderTableAt(c, r) == codes) return BorderCell{c, r};
    return std::nullopt;
}

// The picture's border: the selected BorderTable cell and its display colour.
struct BorderPair {
    int BorderColumn = 0;
    int BorderRow = 0;
    Rgb BorderPreviewColour = kBlack;
    // The preview's border panel keeps the toolkit's face colour until a border is
    // first chosen or loaded.
    bool previewPanelColoured = false;

    BorderCodes codes() const { return BorderTableAt(BorderColumn, BorderRow); }
};

// Choose border cell (c, r): the three values and the preview panel's colour.
inline void SelectBorderCell(BorderPair& border, int column, int row) {
    border.BorderColumn = column;
    border.BorderRow = row;
    border.BorderPreviewColour = BorderCellColour(column, row);
    border.previewPanelColoured = true;
}

}  // namespace glimmer

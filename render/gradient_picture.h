// The gradient palette's picture: every distinct mixed colour once, as small swatches
// in rows by hue, and where each swatch lies.
#pragma once

#include <array>
#include <cstdint>

#include "model/zx_colors.h"
#include "render/image.h"

namespace glimmer {

constexpr int kGradientWidth = 76;
constexpr int kGradientHeight = 229;
constexpr int kGradientSwatch = 9;  // swatches are 9 x 9 and touch their neighbours
constexpr int kGradientSwatchCount = 102;

constexpr int GradientSwatchLeft(int gridColumn) {
    return 2 + kGradientSwatch * gridColumn;
}
constexpr int GradientSwatchTop(int gridRow) {
    return 2 + kGradientSwatch * gridRow;
}

// One swatch: its grid place (column 0..7, row 0..24) and the pair whose mix it shows.
struct GradientSwatch {
    int column;
    int row;
    ZxColor a;  // Screen-0 colour
    ZxColor b;  // Screen-1 colour
};

// Row by row, by hue: each row runs from the darkest mixes to the brightest.
// clang-format off
inline constexpr std::array<GradientSwatch, kGradientSwatchCount> GradientLayout = {{
    {3, 0, 5, 14}, {4, 0, 6, 14},
    {3, 1, 1, 14}, {4, 1, 2, 14},
    {3, 2, 9, 14}, {4, 2, 10, 14},
    {3, 3, 7, 14}, {4, 3, 8, 14},
    {3, 4, 11, 14}, {4, 4, 12, 14},
    {3, 5, 3, 14}, {4, 5, 4, 14},
    {0, 6, 0, 13}, {1, 6, 0, 14}, {2, 6, 13, 13}, {3, 6, 13, 14}, {4, 6, 14, 14}, {5, 6, 0, 0},
    {1, 7, 1, 4}, {2, 7, 3, 5}, {3, 7, 4, 5},
    {3, 8, 3, 6}, {4, 8, 4, 6}, {5, 8, 6, 11},
    {0, 9, 0, 5}, {1, 9, 0, 6}, {2, 9, 5, 5}, {3, 9, 5, 6}, {4, 9, 6, 6}, {5, 9, 6, 13}, {6, 9, 5, 13}, {7, 9, 6, 7},
    {3, 10, 1, 6}, {4, 10, 2, 6}, {5, 10, 6, 9},
    {1, 11, 2, 3}, {2, 11, 1, 5}, {3, 11, 2, 5},
    {0, 12, 0, 1}, {1, 12, 0, 2}, {2, 12, 1, 1}, {3, 12, 1, 2}, {4, 12, 2, 2}, {5, 12, 2, 13}, {6, 12, 1, 13}, {7, 12, 2, 11},
    {1, 13, 2, 7}, {2, 13, 1, 9}, {3, 13, 2, 9},
    {3, 14, 1, 10}, {4, 14, 2, 10}, {5, 14, 5, 10},
    {0, 15, 0, 9}, {1, 15, 0, 10}, {2, 15, 9, 9}, {3, 15, 9, 10}, {4, 15, 10, 10}, {5, 15, 10, 13}, {6, 15, 9, 13}, {7, 15, 3, 10},
    {3, 16, 7, 10}, {4, 16, 8, 10}, {5, 16, 10, 11},
    {1, 17, 1, 8}, {2, 17, 7, 9}, {3, 17, 8, 9},
    {0, 18, 0, 7}, {1, 18, 0, 8}, {2, 18, 7, 7}, {3, 18, 7, 8}, {4, 18, 8, 8}, {5, 18, 8, 13}, {6, 18, 7, 13}, {7, 18, 5, 8},
    {1, 19, 3, 8}, {2, 19, 7, 11}, {3, 19, 8, 11},
    {3, 20, 7, 12}, {4, 20, 8, 12}, {5, 20, 9, 12},
    {0, 21, 0, 11}, {1, 21, 0, 12}, {2, 21, 11, 11}, {3, 21, 11, 12}, {4, 21, 12, 12}, {5, 21, 12, 13}, {6, 21, 11, 13}, {7, 21, 1, 12},
    {3, 22, 3, 12}, {4, 22, 4, 12}, {5, 22, 5, 12},
    {1, 23, 4, 7}, {2, 23, 3, 11}, {3, 23, 4, 11},
    {0, 24, 0, 3}, {1, 24, 0, 4}, {2, 24, 3, 3}, {3, 24, 3, 4}, {4, 24, 4, 4}, {5, 24, 4, 13}, {6, 24, 3, 13}, {7, 24, 4, 9},
}};
// clang-format on

namespace detail {
// For each full palette cell (column c, row r) at 15c + r: the left x or top y of the
// swatch of the same mixed colour; 0xFF where none would exist.
constexpr std::array<std::uint8_t, kZxColourCount * kZxColourCount> BuildGradientSwatchTable(bool wantX) {
    std::array<std::uint8_t, kZxColourCount * kZxColourCount> t{};
    for (int c = 0; c < kZxColourCount; ++c) {
        for (int r = 0; r < kZxColourCount; ++r) {
            std::uint8_t v = 0xFF;
            for (const GradientSwatch& s : GradientLayout) {
                if (MixTable[s.a][s.b] ==
                    MixTable[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]) {
                    v = static_cast<std::uint8_t>(wantX ? GradientSwatchLeft(s.column)
                                                        : GradientSwatchTop(s.row));
                    break;
                }
            }
            t[static_cast<std::size_t>(15 * c + r)] = v;
        }
    }
    return t;
}
}  // namespace detail

inline constexpr std::array<std::uint8_t, 225> GradientSwatchX = detail::BuildGradientSwatchTable(true);
inline constexpr std::array<std::uint8_t, 225> GradientSwatchY = detail::BuildGradientSwatchTable(false);

// The picture's own channel levels, a shade off the mix table's; black swatches are
// (1, 2, 3), since pure black is the picture's transparent colour.
constexpr Rgb kGradientOutline = MakeRgb(1, 2, 3);
constexpr int GradientLevel(int level) {
    switch (level) {
        case 0x73:
            return 0x75;
        case 0x9D:
            return 0x9E;
        case 0xCA:
            return 0xCC;
        case 0xE6:
            return 0xE8;
        default:
            return level;
    }
}
constexpr Rgb GradientSwatchColour(Rgb mix) {
    if ((mix & 0xFFFFFFu) == 0) return kGradientOutline;
    return MakeRgb(GradientLevel(RedOf(mix)), GradientLevel(GreenOf(mix)), GradientLevel(BlueOf(mix)));
}

// The 76 x 229 picture: swatches, a one-pixel outline round all of them, black elsewhere.
Image MakeGradientPalette();

}  // namespace glimmer

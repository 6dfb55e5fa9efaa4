// Which colour a pixel shows for its two screen colours: the mix table every file and
// palette is made with, or the average of the two colours in linear light, what a CRT
// showing the screens on alternate frames gives the eye. Only the shown colour differs;
// the planes stay as they are.
#pragma once

#include "model/zx_colors.h"

namespace glimmer {

enum class MixModel {
    Table,  // MixTable, the default
    Light,  // the two colours averaged in linear light
};

// One channel of two alternating levels averaged in linear light and encoded as sRGB
// again. The levels are 0, 0xCA and 0xFE only, so the six results are kept as numbers:
// with black a channel is lighter than the table's (0x94 against 0x73, 0xBB against 0x9D).
constexpr int LightMixChannel(int a, int b) {
    const int lo = a < b ? a : b;
    const int hi = a < b ? b : a;
    if (hi == 0) return 0x00;
    if (lo == 0) return hi == kNormalLevel ? 0x94 : 0xBB;
    if (lo == kNormalLevel) return hi == kNormalLevel ? 0xCA : 0xE6;
    return 0xFE;
}

constexpr MixTableType BuildLightMixTable() {
    return BuildMixTableOf([](int a, int b) { return LightMixChannel(a, b); });
}

inline constexpr MixTableType LightMixTable = BuildLightMixTable();

constexpr const MixTableType& MixTableOf(MixModel model) {
    return model == MixModel::Light ? LightMixTable : MixTable;
}

// The shown colour of Screen-0 colour a with Screen-1 colour b; any byte value, as
// MixTable.At takes it.
constexpr Rgb MixedColour(MixModel model, unsigned a, unsigned b) {
    return MixTableOf(model).At(a, b);
}

// The names the settings and the converter's --mix use.
constexpr const char* MixModelName(MixModel model) {
    return model == MixModel::Light ? "light" : "table";
}

}  // namespace glimmer

// The fifteen ZX colours, their display values, the gigascreen mix of two of them,
// the BRIGHT rule and the ZX attribute-byte encoding.
#pragma once

#include <array>
#include <cstdint>

namespace glimmer {

// 0..14: black, then blue, red, magenta, green, cyan, yellow, white, each normal (odd)
// and BRIGHT (even). Black has a single number.
using ZxColor = std::uint8_t;

// A display colour, laid out as 0xFFRRGGBB (the layout of a 32-bit RGB image).
using Rgb = std::uint32_t;

constexpr int kZxColourCount = 15;
// The value of colours that do not exist (mix table row and column 15, pixels read
// outside an image). With all bits set it shows as opaque white.
constexpr Rgb kInvalidColour = 0xFFFFFFFFu;
constexpr Rgb kBlack = 0xFF000000u;
constexpr Rgb kWhite = 0xFFFFFFFFu;
constexpr Rgb kGrey = 0xFF808080u;

constexpr Rgb MakeRgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<Rgb>(r & 0xFF) << 16) | (static_cast<Rgb>(g & 0xFF) << 8) |
           static_cast<Rgb>(b & 0xFF);
}
constexpr int RedOf(Rgb c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int GreenOf(Rgb c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Rgb c) {
    return static_cast<int>(c & 0xFF);
}

// Channel levels: 0, 0xCA for normal colours, 0xFE for BRIGHT ones.
constexpr int kNormalLevel = 0xCA;
constexpr int kBrightLevel = 0xFE;

// The ZX colour code (0..7) of a ZxColor: bit 0 blue, bit 1 red, bit 2 green.
constexpr int ZxCodeOf(ZxColor c) {
    return c == 0 ? 0 : (c + 1) / 2;
}
// The normal ZxColor of ZX colour code k.
constexpr ZxColor NormalOfCode(int k) {
    return k == 0 ? 0 : static_cast<ZxColor>(2 * k - 1);
}
constexpr bool IsBright(ZxColor c) {
    return c != 0 && c % 2 == 0;
}

namespace detail {
constexpr Rgb ZxRgbOf(int c) {
    if (c == 0) return kBlack;
    const int code = (c + 1) / 2;
    const int level = (c % 2 == 0) ? kBrightLevel : kNormalLevel;
    return MakeRgb((code & 2) ? level : 0, (code & 4) ? level : 0, (code & 1) ? level : 0);
}
template <typename F>
constexpr auto Table15(F f) {
    std::array<decltype(f(0)), kZxColourCount> t{};
    for (int i = 0; i < kZxColourCount; ++i) t[static_cast<std::size_t>(i)] = f(i);
    return t;
}
}  // namespace detail

constexpr std::array<Rgb, kZxColourCount> ZxRgb = detail::Table15([](int c) { return detail::ZxRgbOf(c); });
constexpr std::array<ZxColor, kZxColourCount> PlainOf =
    detail::Table15([](int c) { return static_cast<ZxColor>(c == 0 ? 0 : (c % 2 == 0 ? c - 1 : c)); });
constexpr std::array<ZxColor, kZxColourCount> BrightOf =
    detail::Table15([](int c) { return static_cast<ZxColor>(c == 0 ? 0 : (c % 2 == 0 ? c : c + 1)); });
constexpr std::array<std::uint8_t, kZxColourCount> PaperBits = detail::Table15([](int c) {
    return static_cast<std::uint8_t>((ZxCodeOf(static_cast<ZxColor>(c)) << 3) |
                                     (IsBright(static_cast<ZxColor>(c)) ? 0x40 : 0));
});
constexpr std::array<std::uint8_t, kZxColourCount> InkBits = detail::Table15([](int c) {
    return static_cast<std::uint8_t>(ZxCodeOf(static_cast<ZxColor>(c)) |
                                     (IsBright(static_cast<ZxColor>(c)) ? 0x40 : 0));
});
constexpr std::array<std::uint8_t, 8> BitMask = {128, 64, 32, 16, 8, 4, 2, 1};

// What the eye sees of two alternating channel levels.
constexpr int MixChannel(int a, int b) {
    const int lo = a < b ? a : b;
    const int hi = a < b ? b : a;
    if (hi == 0) return 0x00;
    if (lo == 0) return hi == kNormalLevel ? 0x73 : 0x9D;
    if (lo == kNormalLevel) return hi == kNormalLevel ? 0xCA : 0xE6;
    return 0xFE;
}

// MixTable[a][b]: the colour shown for Screen-0 colour a and Screen-1 colour b.
// Row and column 15 exist but hold the invalid colour.
struct MixTableType {
    std::array<std::array<Rgb, 16>, 16> entry{};
    constexpr const std::array<Rgb, 16>& operator[](std::size_t a) const { return entry[a]; }
    // Any byte value: everything past 14 reads as the invalid colour.
    constexpr Rgb At(unsigned a, unsigned b) const { return entry[a > 15 ? 15 : a][b > 15 ? 15 : b]; }
};

// The table of every pair whose channels mix as channel(level a, level b) gives.
template <typename Channel>
constexpr MixTableType BuildMixTableOf(Channel channel) {
    MixTableType t{};
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            if (a >= kZxColourCount || b >= kZxColourCount) {
                t.entry[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = kInvalidColour;
                continue;
            }
            const Rgb x = ZxRgb[static_cast<std::size_t>(a)];
            const Rgb y = ZxRgb[static_cast<std::size_t>(b)];
            t.entry[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = MakeRgb(
                channel(RedOf(x), RedOf(y)), channel(GreenOf(x), GreenOf(y)), channel(BlueOf(x), BlueOf(y)));
        }
    }
    return t;
}

constexpr MixTableType BuildMixTable() {
    return BuildMixTableOf([](int a, int b) { return MixChannel(a, b); });
}

inline constexpr MixTableType MixTable = BuildMixTable();

// ZxRgb for any byte value; colours that do not exist read as the invalid colour.
constexpr Rgb ZxRgbAt(unsigned c) {
    return c < kZxColourCount ? ZxRgb[c] : kInvalidColour;
}

// The BRIGHT rule: one screen's paper and ink share one BRIGHT bit, so after `source`
// was chosen its partner `target` takes the same brightness. Black binds nothing.
constexpr void MatchBrightness(ZxColor& target, ZxColor source) {
    if (target == 0 || source == 0 || target >= kZxColourCount || source >= kZxColourCount) return;
    target = IsBright(source) ? BrightOf[target] : PlainOf[target];
}

// The ZX attribute byte of a cell with paper p and ink i. A pair that disagrees in
// brightness gets BRIGHT set.
constexpr std::uint8_t AttrByte(ZxColor paper, ZxColor ink) {
    return static_cast<std::uint8_t>(PaperBits[paper < kZxColourCount ? paper : 0] |
                                     InkBits[ink < kZxColourCount ? ink : 0]);
}

}  // namespace glimmer

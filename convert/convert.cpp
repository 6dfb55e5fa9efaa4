#include "convert/convert.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "convert/cell_search.h"
#include "convert/dither.h"

namespace glimmer {

namespace {

struct Cell {
    int column;  // byte column
    int top;     // first line
    int rows;
};

std::vector<Cell> CellsOf(int charHeight) {
    std::vector<Cell> cells;
    for (int c = 0; c < kByteColumns; ++c) {
        const int rows = CellRows(c, charHeight);
        for (int top = 0; top < kPictureHeight; top += rows) cells.push_back({c, top, rows});
    }
    return cells;
}

std::size_t PixelIndex(int x, int y) {
    return static_cast<std::size_t>(y * kPictureWidth + x);
}

using CellSearch = CellChoice (*)(const CellCosts&);

// What the cells' search and the pixels' choice leave for the picture.
struct Result {
    std::vector<CellAttrs> attrs;
    std::vector<std::uint8_t> mix;  // per pixel, row by row: which of the cell's four mixes
};

float Threshold(const ConvertOptions& o, int x, int y) {
    const int size = o.dither == Dither::Bayer4 ? 4 : 8;
    return 0.5f + o.ditherStrength * (BayerThreshold(size, x, y) - 0.5f);
}

bool Ordered(Dither d) {
    return d == Dither::Bayer4 || d == Dither::Bayer8;
}
bool Diffused(Dither d) {
    return d == Dither::FloydSteinberg || d == Dither::Atkinson;
}
bool DiffusesAtAll(const ConvertOptions& o) {
    return Diffused(o.dither) && o.ditherStrength > 0;
}

CellCostOptions CostOptionsOf(const ConvertOptions& o) {
    CellCostOptions c;
    c.flickerWeight = o.flickerWeight;
    c.hueWeight = o.hueWeight;
    c.mix = o.mix;
    return c;
}

// Swapping the two screens (with their pixels) or a screen's paper and ink (with its
// bits inverted) leaves every mixed colour as it was. Each cell is turned so that Screen
// 0 shows the lighter colour of each pixel where it can, every pixel that has two equal
// choices takes the lighter Screen-0 one, and a screen's paper is its more used colour.
void PlaceCell(const Cell& cell, CellAttrs attrs, const std::vector<std::uint8_t>& mix, MixModel model,
               Picture& picture) {
    const ShownColours& shown = Shown();
    const MixTableType& table = MixTableOf(model);
    const int x0 = 8 * cell.column;
    const int n = 8 * cell.rows;
    std::array<ZxColor, kMaxCellPixels> s0{};
    std::array<ZxColor, kMaxCellPixels> s1{};
    {
        int j = 0;
        for (int y = cell.top; y < cell.top + cell.rows; ++y)
            for (int x = x0; x < x0 + 8; ++x, ++j) {
                const int k = mix[PixelIndex(x, y)];
                s0[static_cast<std::size_t>(j)] = Screen0Colour(attrs, k);
                s1[static_cast<std::size_t>(j)] = Screen1Colour(attrs, k);
            }
    }
    const auto L = [&](ZxColor c) { return shown.lightness[c]; };
    // The pixel's colours under attrs (or attrs with the screens swapped), moved to the
    // choice of the same look and flicker with the lighter Screen-0 colour.
    const auto settle = [&](const CellAttrs& a, ZxColor& c0, ZxColor& c1) {
        const Rgb look = table[c0][c1];
        const float swing = std::abs(L(c0) - L(c1));
        for (int k = 0; k < 4; ++k) {
            const ZxColor t0 = Screen0Colour(a, k);
            const ZxColor t1 = Screen1Colour(a, k);
            if (table[t0][t1] == look && std::abs(L(t0) - L(t1)) == swing && L(t0) - L(t1) > L(c0) - L(c1)) {
                c0 = t0;
                c1 = t1;
            }
        }
    };
    const CellAttrs swapped{{attrs.screen[1], attrs.screen[0]}};
    float lead = 0;
    float swappedLead = 0;
    for (int j = 0; j < n; ++j) {
        ZxColor a0 = s0[static_cast<std::size_t>(j)], a1 = s1[static_cast<std::size_t>(j)];
        settle(attrs, a0, a1);
        lead += L(a0) - L(a1);
        ZxColor b0 = s1[static_cast<std::size_t>(j)], b1 = s0[static_cast<std::size_t>(j)];
        settle(swapped, b0, b1);
        swappedLead += L(b0) - L(b1);
    }
    const auto pairLight = [&](const ScreenPair& p) { return L(p.paper) + L(p.ink); };
    if (swappedLead > lead ||
        (swappedLead == lead && pairLight(attrs.screen[1]) > pairLight(attrs.screen[0]))) {
        attrs = swapped;
        std::swap(s0, s1);
    }
    for (int j = 0; j < n; ++j)
        settle(attrs, s0[static_cast<std::size_t>(j)], s1[static_cast<std::size_t>(j)]);

    for (int k = 0; k < 2; ++k) {
        const std::array<ZxColor, kMaxCellPixels>& shows = k == 0 ? s0 : s1;
        ScreenPair& pair = attrs.screen[static_cast<std::size_t>(k)];
        int inks = 0;
        for (int j = 0; j < n; ++j)
            inks += shows[static_cast<std::size_t>(j)] == pair.ink && pair.ink != pair.paper;
        if (2 * inks > n || (2 * inks == n && pair.ink < pair.paper)) std::swap(pair.paper, pair.ink);
        if (inks == 0 || inks == n) pair.ink = pair.paper;
        Screen& screen = picture.screen(k);
        int j = 0;
        for (int y = cell.top; y < cell.top + cell.rows; ++y) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit, ++j)
                if (shows[static_cast<std::size_t>(j)] != pair.paper)
                    byte |= BitMask[static_cast<std::size_t>(bit)];
            screen.pixel(cell.column, y) = byte;
            screen.setPair(cell.column, y, pair.paper, pair.ink);
        }
    }
}

// The cells begin..end: their colours, and unless error diffusion places the pixels
// later, their pixels too, placed in the picture.
void ConvertCells(const std::vector<Cell>& cells, int begin, int end, const ScreenImage& source,
                  const std::vector<Oklab>& goal, const ConvertOptions& o, CellSearch search,
                  CellCosts& costs, Result& result, Picture& out) {
    const CellCostOptions costOptions = CostOptionsOf(o);
    Oklab pixels[kMaxCellPixels];
    for (int i = begin; i < end; ++i) {
        const Cell& cell = cells[static_cast<std::size_t>(i)];
        const int x0 = 8 * cell.column;
        int n = 0;
        for (int y = cell.top; y < cell.top + cell.rows; ++y)
            for (int x = x0; x < x0 + 8; ++x) pixels[n++] = goal[PixelIndex(x, y)];
        BuildCellCosts(pixels, n, costOptions, costs);
        const CellAttrs attrs = search(costs).attrs;
        result.attrs[static_cast<std::size_t>(i)] = attrs;
        if (DiffusesAtAll(o)) continue;
        int j = 0;
        for (int y = cell.top; y < cell.top + cell.rows; ++y)
            for (int x = x0; x < x0 + 8; ++x, ++j) {
                const int k = Ordered(o.dither) && o.ditherStrength > 0
                                  ? OrderedMix(source.at(x, y), attrs, Threshold(o, x, y), o.mix)
                                  : BestMix(costs, j, attrs);
                result.mix[PixelIndex(x, y)] = static_cast<std::uint8_t>(k);
            }
        PlaceCell(cell, attrs, result.mix, o.mix, out);
    }
}

struct Share {
    int dx, dy;
    float weight;
};
constexpr Share kFloydSteinberg[] = {
    {1, 0, 7 / 16.0f}, {-1, 1, 3 / 16.0f}, {0, 1, 5 / 16.0f}, {1, 1, 1 / 16.0f}};
constexpr Share kAtkinson[] = {{1, 0, 0.125f}, {2, 0, 0.125f}, {-1, 1, 0.125f},
                               {0, 1, 0.125f}, {1, 1, 0.125f}, {0, 2, 0.125f}};

// Runs the options' error diffusion over the screen, line by line: `pick` gets the pixel
// index and the pixel with the error carried to it (in linear light) and returns the
// colour shown there.
template <typename Pick>
void DiffuseWith(const ScreenImage& source, const ConvertOptions& o, Pick pick) {
    const Share* shares = o.dither == Dither::Atkinson ? kAtkinson : kFloydSteinberg;
    const int shareCount = o.dither == Dither::Atkinson ? 6 : 4;
    std::vector<LinearRgb> error(static_cast<std::size_t>(kScreenPixels));
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const std::size_t at = PixelIndex(x, y);
            const LinearRgb& s = source.pixels[at];
            // The pixel with its carried error; `pick` may clamp it, and what is left of
            // it after the colour shown is carried on.
            LinearRgb v{s.r + error[at].r, s.g + error[at].g, s.b + error[at].b};
            const LinearRgb q = pick(at, v);
            const LinearRgb e{(v.r - q.r) * o.ditherStrength, (v.g - q.g) * o.ditherStrength,
                              (v.b - q.b) * o.ditherStrength};
            for (int i = 0; i < shareCount; ++i) {
                const int tx = x + shares[i].dx;
                const int ty = y + shares[i].dy;
                if (tx < 0 || tx >= kPictureWidth || ty >= kPictureHeight) continue;
                LinearRgb& t = error[PixelIndex(tx, ty)];
                t.r += shares[i].weight * e.r;
                t.g += shares[i].weight * e.g;
                t.b += shares[i].weight * e.b;
            }
        }
    }
}

// The source diffused over every mixed colour: each pixel what it would show if its cell
// could show any mix.
std::vector<Oklab> FreelyDiffused(const ScreenImage& source, const ConvertOptions& o) {
    const ShownColours& shown = Shown(o.mix);
    // The look alone: the flicker term works where the cells' colours are chosen and where
    // the pixels are dithered within them (measured: with the term here too the blurred
    // error of Floyd-Steinberg rises by a tenth, for a tenth less flicker).
    CellCostOptions costOptions = CostOptionsOf(o);
    costOptions.flickerWeight = 0;
    std::vector<Oklab> goal(static_cast<std::size_t>(kScreenPixels));
    DiffuseWith(source, o, [&](std::size_t at, LinearRgb& v) {
        v = {std::clamp(v.r, 0.0f, 1.0f), std::clamp(v.g, 0.0f, 1.0f), std::clamp(v.b, 0.0f, 1.0f)};
        const auto i = static_cast<std::size_t>(NearestFreeMix(OklabOf(v), costOptions));
        goal[at] = shown.distinct[i];
        return shown.distinctLinear[i];
    });
    return goal;
}

// The source ordered-dithered over every mixed colour: each pixel moved by its threshold
// (in linear light, by up to half a step between mixed levels) to the nearest mix.
// Measured on photographs: the cells chosen for this show the Bayer dither a sixth
// closer to the source through a 1-pixel blur than cells chosen for the source itself.
std::vector<Oklab> OrderedFreely(const ScreenImage& source, const ConvertOptions& o) {
    constexpr float kSpread = 0.2f;
    const float spread = kSpread * o.ditherStrength;
    const ShownColours& shown = Shown(o.mix);
    CellCostOptions costOptions = CostOptionsOf(o);
    costOptions.flickerWeight = 0;
    std::vector<Oklab> goal(static_cast<std::size_t>(kScreenPixels));
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const std::size_t at = PixelIndex(x, y);
            const int size = o.dither == Dither::Bayer4 ? 4 : 8;
            const float d = (BayerThreshold(size, x, y) - 0.5f) * spread;
            const LinearRgb& s = source.pixels[at];
            const LinearRgb v{std::clamp(s.r + d, 0.0f, 1.0f), std::clamp(s.g + d, 0.0f, 1.0f),
                              std::clamp(s.b + d, 0.0f, 1.0f)};
            goal[at] = shown.distinct[static_cast<std::size_t>(NearestFreeMix(OklabOf(v), costOptions))];
        }
    return goal;
}

std::vector<Oklab> Goal(const ScreenImage& source, const ConvertOptions& o) {
    if (DiffusesAtAll(o)) return FreelyDiffused(source, o);
    if (Ordered(o.dither) && o.ditherStrength > 0) return OrderedFreely(source, o);
    std::vector<Oklab> goal(source.pixels.size());
    for (std::size_t i = 0; i < goal.size(); ++i) goal[i] = OklabOf(source.pixels[i]);
    return goal;
}

// Error diffusion over the whole picture, line by line, each pixel held to its cell's
// four colours. The error is carried in linear light.
void Diffuse(const std::vector<Cell>& cells, const ScreenImage& source, const ConvertOptions& o,
             Result& result) {
    std::vector<int> cellAt(static_cast<std::size_t>(kScreenPixels));
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (int y = cells[i].top; y < cells[i].top + cells[i].rows; ++y)
            for (int x = 8 * cells[i].column; x < 8 * cells[i].column + 8; ++x)
                cellAt[PixelIndex(x, y)] = static_cast<int>(i);

    const ShownColours& shown = Shown(o.mix);
    const CellCostOptions costOptions = CostOptionsOf(o);
    DiffuseWith(source, o, [&](std::size_t at, LinearRgb& v) {
        const CellAttrs& attrs = result.attrs[static_cast<std::size_t>(cellAt[at])];
        // Held to the box of the cell's colours: an error the cell cannot show by
        // blending its colours is dropped rather than carried into the next cells.
        LinearRgb lo{1, 1, 1}, hi{0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const LinearRgb& q = shown.linear(Screen0Colour(attrs, k), Screen1Colour(attrs, k));
            lo = {std::min(lo.r, q.r), std::min(lo.g, q.g), std::min(lo.b, q.b)};
            hi = {std::max(hi.r, q.r), std::max(hi.g, q.g), std::max(hi.b, q.b)};
        }
        v = {std::clamp(v.r, lo.r, hi.r), std::clamp(v.g, lo.g, hi.g), std::clamp(v.b, lo.b, hi.b)};
        const int k = NearestMix(OklabOf(v), attrs, costOptions);
        result.mix[at] = static_cast<std::uint8_t>(k);
        return shown.linear(Screen0Colour(attrs, k), Screen1Colour(attrs, k));
    });
}

int ThreadCount(int wanted) {
    if (wanted > 0) return wanted;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

bool Cancelled(const ConvertControl& control) {
    return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed);
}

void CheckRange(const char* name, float value, float low, float high) {
    if (!(value >= low && value <= high))
        throw std::invalid_argument(std::string(name) + " " + std::to_string(value) + " is outside " +
                                    std::to_string(low) + " .. " + std::to_string(high));
}

void CheckOptions(const ConvertOptions& o) {
    if (!IsValidCharHeight(o.charHeight))
        throw std::invalid_argument("char height " + std::to_string(o.charHeight) + " is not 8, 4, 2 or 1");
    CheckRange("dither strength", o.ditherStrength, 0.0f, 1.0f);
    CheckRange("flicker weight", o.flickerWeight, 0.0f, 1000.0f);
    CheckRange("hue weight", o.hueWeight, 0.0f, 100.0f);
    CheckRange("brightness", o.adjustments.brightness, -1.0f, 1.0f);
    CheckRange("contrast", o.adjustments.contrast, 0.0f, 100.0f);
    CheckRange("saturation", o.adjustments.saturation, 0.0f, 100.0f);
    CheckRange("gamma", o.adjustments.gamma, 0.01f, 100.0f);
}

// The fitted image with the options' adjustments, a copy only when there are any.
const ScreenImage& Adjusted(const ScreenImage& fitted, const ConvertOptions& o,
                            std::optional<ScreenImage>& copy) {
    if (o.adjustments.isIdentity()) return fitted;
    copy = fitted;
    Adjust(*copy, o.adjustments);
    return *copy;
}

bool Run(const ScreenImage& fitted, const ConvertOptions& o, Picture& picture, const ConvertControl& control,
         CellSearch search, int threads) {
    CheckOptions(o);
    std::optional<ScreenImage> adjusted;
    const ScreenImage* source = &Adjusted(fitted, o, adjusted);
    const std::vector<Oklab> goal = Goal(*source, o);

    const std::vector<Cell> cells = CellsOf(o.charHeight);
    const int total = static_cast<int>(cells.size());
    Result result{std::vector<CellAttrs>(cells.size()), std::vector<std::uint8_t>(source->pixels.size())};

    // Each worker places whole cells: no two write the same byte.
    Picture out;
    out.CharHeight = static_cast<std::uint8_t>(o.charHeight);

    // Workers take small runs of cells from a shared counter; the calling thread works too
    // and reports progress between its runs.
    constexpr int kRun = 8;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    const int workers = std::max(1, std::min(threads, (total + kRun - 1) / kRun));
    // Scratch for each worker, made here so that no worker thread allocates.
    std::vector<std::unique_ptr<CellCosts>> scratch;
    for (int t = 0; t < workers; ++t) scratch.push_back(std::make_unique<CellCosts>());
    const auto work = [&](int worker) {
        const bool reports = worker == 0;
        CellCosts& costs = *scratch[static_cast<std::size_t>(worker)];
        for (;;) {
            if (Cancelled(control)) return;
            const int begin = next.fetch_add(kRun, std::memory_order_relaxed);
            if (begin >= total) return;
            const int end = std::min(total, begin + kRun);
            ConvertCells(cells, begin, end, *source, goal, o, search, costs, result, out);
            const int now = done.fetch_add(end - begin, std::memory_order_relaxed) + (end - begin);
            if (reports && control.progress) control.progress(now, total);
        }
    };
    {
        std::vector<std::jthread> pool;
        for (int t = 1; t < workers; ++t) pool.emplace_back(work, t);
        work(0);
    }
    if (Cancelled(control)) return false;
    if (DiffusesAtAll(o)) {
        Diffuse(cells, *source, o, result);
        for (int i = 0; i < total; ++i)
            PlaceCell(cells[static_cast<std::size_t>(i)], result.attrs[static_cast<std::size_t>(i)],
                      result.mix, o.mix, out);
    }
    if (control.progress) control.progress(total, total);
    picture.planes = out.planes;
    picture.CharHeight = out.CharHeight;
    return true;
}

}  // namespace

std::vector<Oklab> ConversionGoal(const ScreenImage& source, const ConvertOptions& options) {
    CheckOptions(options);
    std::optional<ScreenImage> adjusted;
    return Goal(Adjusted(source, options, adjusted), options);
}

int CellCount(int charHeight) {
    return static_cast<int>(CellsOf(charHeight).size());
}

bool ConvertImage(const RgbImage& image, const ConvertOptions& options, Picture& picture,
                  const ConvertControl& control) {
    return ConvertScreenImage(FitToScreen(image, options.fit), options, picture, control);
}

bool ConvertScreenImage(const ScreenImage& source, const ConvertOptions& options, Picture& picture,
                        const ConvertControl& control) {
    return Run(
        source, options, picture, control, [](const CellCosts& c) { return SearchCell(c); },
        ThreadCount(options.threads));
}

void ConvertScreenImageExhaustive(const ScreenImage& source, const ConvertOptions& options,
                                  Picture& picture) {
    Run(source, options, picture, {}, SearchCellExhaustive, 1);
}

}  // namespace glimmer

#include "editor/undo_history.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace glimmer {

namespace {

constexpr std::size_t kPlaneBytes = sizeof(Planes);
static_assert(kPlaneBytes == 2 * (kPixelPlaneSize + kAttrPlaneSize), "the planes are one run of bytes");
static_assert(std::is_trivially_copyable_v<Planes>);
static_assert(kPlaneBytes <= 0xFFFF, "offsets and lengths fit 16 bits");

// Unchanged stretches that join two runs: shorter than a run's header and then some.
constexpr std::size_t kJoinGap = 8;
// The picture in blocks compared at the full width of the processor's vectors, then
// in words.
constexpr std::size_t kBlock = 256;
static_assert(kPlaneBytes % kBlock == 0 && kBlock % 8 == 0);

std::uint8_t* BytesOf(Planes& p) {
    return reinterpret_cast<std::uint8_t*>(&p);
}
const std::uint8_t* BytesOf(const Planes& p) {
    return reinterpret_cast<const std::uint8_t*>(&p);
}

std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, 8);
    return v;
}

// The first block from block `p` on (a multiple of kBlock) where the two pictures
// differ, or the end. Only whether a block differs is asked, so the differences of a
// block are gathered and tested once: the loads go on without a branch between them.
// A snapshot compares the whole picture at every step: this is most of its cost, and
// it is bound by reading both copies.
using V32 = std::uint8_t __attribute__((vector_size(32)));
#pragma GCC diagnostic ignored "-Wpsabi"  // the vectors never cross a call
inline __attribute__((always_inline)) std::size_t FirstDifferentBlockIn(const std::uint8_t* a,
                                                                        const std::uint8_t* b,
                                                                        std::size_t p) {
    for (; p < kPlaneBytes; p += kBlock) {
        V32 any0{}, any1{};
#pragma GCC unroll 4
        for (std::size_t k = 0; k < kBlock; k += 64) {
            V32 a0, b0, a1, b1;
            std::memcpy(&a0, a + p + k, 32);
            std::memcpy(&b0, b + p + k, 32);
            std::memcpy(&a1, a + p + k + 32, 32);
            std::memcpy(&b1, b + p + k + 32, 32);
            any0 |= a0 ^ b0;
            any1 |= a1 ^ b1;
        }
        any0 |= any1;
        std::uint64_t lanes[4];
        std::memcpy(lanes, &any0, sizeof lanes);
        if ((lanes[0] | lanes[1] | lanes[2] | lanes[3]) != 0) return p;
    }
    return kPlaneBytes;
}

std::size_t FirstDifferentBlockPlain(const std::uint8_t* a, const std::uint8_t* b, std::size_t p) {
    return FirstDifferentBlockIn(a, b, p);
}
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) std::size_t FirstDifferentBlockAvx2(const std::uint8_t* a,
                                                                    const std::uint8_t* b, std::size_t p) {
    return FirstDifferentBlockIn(a, b, p);
}
#endif

std::size_t FirstDifferentBlock(const std::uint8_t* a, const std::uint8_t* b, std::size_t p) {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return FirstDifferentBlockAvx2(a, b, p);
#endif
    return FirstDifferentBlockPlain(a, b, p);
}

// The first position from `p` on where the two pictures differ, or the end: bytes up
// to a word, words up to a block, then whole blocks, and words again inside the block
// that differs.
std::size_t NextDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t p) {
    for (; p < kPlaneBytes && p % 8 != 0; ++p)
        if (a[p] != b[p]) return p;
    for (;;) {
        for (; p < kPlaneBytes && p % kBlock != 0; p += 8) {
            const std::uint64_t x = Load8(a + p) ^ Load8(b + p);
            if (x != 0) return p + static_cast<std::size_t>(std::countr_zero(x)) / 8;
        }
        if (p >= kPlaneBytes) return kPlaneBytes;
        p = FirstDifferentBlock(a, b, p);
        if (p >= kPlaneBytes) return kPlaneBytes;
        // The block differs: its words, one of which does.
        for (const std::size_t end = p + kBlock; p < end; p += 8) {
            const std::uint64_t x = Load8(a + p) ^ Load8(b + p);
            if (x != 0) return p + static_cast<std::size_t>(std::countr_zero(x)) / 8;
        }
    }
}

// One past the last difference of the run that starts at the difference `start`: the
// run goes on over unchanged stretches of at most kJoinGap bytes. Eight bytes at a
// time; a stretch within one word is shorter than kJoinGap.
std::size_t RunEnd(const std::uint8_t* a, const std::uint8_t* b, std::size_t start) {
    static_assert(kJoinGap >= 7 && std::endian::native == std::endian::little);
    std::size_t end = start + 1, k = end, same = 0;  // same: unchanged bytes since end
    for (; k + 8 <= kPlaneBytes; k += 8) {
        const std::uint64_t x = Load8(a + k) ^ Load8(b + k);
        if (x == 0) {
            same += 8;
            if (same > kJoinGap) return end;
            continue;
        }
        const std::size_t first = static_cast<std::size_t>(std::countr_zero(x)) / 8;
        const std::size_t last = 7 - static_cast<std::size_t>(std::countl_zero(x)) / 8;
        if (same + first > kJoinGap) return end;
        end = k + last + 1;
        same = 7 - last;
    }
    for (; k < kPlaneBytes; ++k) {
        if (a[k] != b[k]) {
            if (same > kJoinGap) return end;
            end = k + 1;
            same = 0;
        } else if (++same > kJoinGap) {
            return end;
        }
    }
    return end;
}

// to = x ^ y over n bytes (to may be x).
void XorOf(std::uint8_t* to, const std::uint8_t* x, const std::uint8_t* y, std::size_t n) {
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        const std::uint64_t v = Load8(x + k) ^ Load8(y + k);
        std::memcpy(to + k, &v, 8);
    }
    for (; k < n; ++k) to[k] = x[k] ^ y[k];
}

void Put16(std::vector<std::uint8_t>& out, std::size_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
std::size_t Get16(const std::uint8_t* p) {
    return static_cast<std::size_t>(p[0]) | (static_cast<std::size_t>(p[1]) << 8);
}

// The bounds of the picture pixels whose planes some runs of bytes hold, gathered run
// by run.
struct AreaBounds {
    int x0 = kPictureWidth, y0 = kPictureHeight, x1 = 0, y1 = 0;  // empty while x0 >= x1

    // The run [start, end) of the planes.
    void add(std::size_t start, std::size_t end) {
        // Each plane in turn: its first byte, and the bytes per (column, line).
        struct Plane {
            std::size_t first;
            std::size_t size;
            std::size_t perIndex;
        };
        constexpr std::size_t P = kPixelPlaneSize, A = kAttrPlaneSize;
        constexpr Plane kPlanes[] = {{0, P, 1}, {P, A, 2}, {P + A, P, 1}, {2 * P + A, A, 2}};
        for (const Plane& pl : kPlanes) {
            const std::size_t s = std::max(start, pl.first), e = std::min(end, pl.first + pl.size);
            if (s >= e) continue;
            const int k0 = static_cast<int>((s - pl.first) / pl.perIndex);
            const int k1 = static_cast<int>((e - 1 - pl.first) / pl.perIndex);
            const int c0 = k0 / kPictureHeight, c1 = k1 / kPictureHeight;
            x0 = std::min(x0, 8 * c0);
            x1 = std::max(x1, 8 * (c1 + 1));
            // Within one column the run's lines; across columns every line.
            y0 = std::min(y0, c0 == c1 ? k0 % kPictureHeight : 0);
            y1 = std::max(y1, c0 == c1 ? k1 % kPictureHeight + 1 : kPictureHeight);
        }
    }
    Rect rect() const { return x0 < x1 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{}; }
};

}  // namespace

UndoHistory::UndoHistory(Limits limits) : limits_(limits), base_(std::make_unique<Base>()) {
    scratch_.reserve(kPlaneBytes + 64);
}

void UndoHistory::clear(const Picture& picture, UndoBorder border) {
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
    open_ = false;
    saved_ = 0;
    base_->planes = picture.planes;
    baseHeight_ = picture.CharHeight;
    baseBorder_ = border;
}

void UndoHistory::markSaved(const Picture& picture, UndoBorder border) {
    settle(picture, border);
    saved_ = done_;
}

bool UndoHistory::isModified(const Picture& picture, UndoBorder border) const {
    if (saved_ != done_) return true;
    return picture.CharHeight != baseHeight_ || border != baseBorder_ ||
           std::memcmp(&picture.planes, &base_->planes, kPlaneBytes) != 0;
}

void UndoHistory::begin(const Picture& picture, UndoBorder border) {
    settle(picture, border);
    open_ = true;
}

void UndoHistory::settle(const Picture& picture, UndoBorder border) {
    open_ = false;
    const std::uint8_t* now = BytesOf(picture.planes);
    std::uint8_t* base = BytesOf(base_->planes);
    Step step;
    scratch_.clear();
    AreaBounds area;
    std::size_t i = NextDifference(now, base, 0);
    while (i < kPlaneBytes) {
        const std::size_t start = i;
        const std::size_t end = RunEnd(now, base, start);
        Put16(scratch_, start);
        Put16(scratch_, end - start);
        const std::size_t at = scratch_.size();
        scratch_.resize(at + (end - start));
        XorOf(scratch_.data() + at, now + start, base + start, end - start);
        std::memcpy(base + start, now + start, end - start);
        area.add(start, end);
        i = NextDifference(now, base, end);
    }
    step.area = area.rect();
    step.heightBefore = baseHeight_;
    step.heightAfter = picture.CharHeight;
    step.borderBefore = baseBorder_;
    step.borderAfter = border;
    if (scratch_.empty() && step.heightBefore == step.heightAfter && step.borderBefore == step.borderAfter)
        return;
    step.runs.assign(scratch_.begin(), scratch_.end());
    baseHeight_ = picture.CharHeight;
    baseBorder_ = border;
    push(std::move(step));
}

void UndoHistory::push(Step&& step) {
    // A new change drops the steps ahead, and the saved place with them.
    if (saved_ && *saved_ > done_) saved_.reset();
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().cost();
        steps_.pop_back();
    }
    bytes_ += step.cost();
    steps_.push_back(std::move(step));
    ++done_;
    // Past the limits the oldest steps go; the newest always stays.
    while (steps_.size() > 1 && (steps_.size() > limits_.maxSteps || bytes_ > limits_.maxBytes)) {
        bytes_ -= steps_.front().cost();
        steps_.pop_front();
        --done_;
        // The place before the oldest step is out of reach now.
        if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional<std::size_t>(*saved_ - 1);
    }
}

std::optional<UndoEffect> UndoHistory::undo(Picture& picture, UndoBorder border) {
    settle(picture, border);
    if (done_ == 0) return std::nullopt;
    --done_;
    return apply(steps_[done_], picture, false);
}

std::optional<UndoEffect> UndoHistory::redo(Picture& picture, UndoBorder border) {
    settle(picture, border);
    if (done_ == steps_.size()) return std::nullopt;
    ++done_;
    return apply(steps_[done_ - 1], picture, true);
}

UndoEffect UndoHistory::apply(const Step& step, Picture& picture, bool forward) {
    std::uint8_t* now = BytesOf(picture.planes);
    std::uint8_t* base = BytesOf(base_->planes);
    const std::uint8_t* p = step.runs.data();
    const std::uint8_t* const end = p + step.runs.size();
    while (p < end) {
        const std::size_t offset = Get16(p), length = Get16(p + 2);
        p += 4;
        XorOf(now + offset, now + offset, p, length);
        std::memcpy(base + offset, now + offset, length);
        p += length;
    }
    UndoEffect effect;
    effect.area = step.area;
    const std::uint8_t height = forward ? step.heightAfter : step.heightBefore;
    effect.charHeightChanged = height != picture.CharHeight;
    picture.CharHeight = height;
    baseHeight_ = height;
    effect.border = forward ? step.borderAfter : step.borderBefore;
    effect.borderChanged = step.borderBefore != step.borderAfter;
    baseBorder_ = effect.border;
    return effect;
}

std::size_t UndoHistory::lastStepBytes() const {
    return done_ > 0 ? steps_[done_ - 1].cost() : 0;
}

}  // namespace glimmer

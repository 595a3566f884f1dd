#include "ffeditor/model/outlinemask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvane::ffeditor {

namespace {

// The pixels whose centres lie in [from, to] (continuous coordinates), cut to [0, width).
std::pair<int, int> pixelsBetween(double from, double to, int width) {
    const double left = std::ceil(from - 0.5);
    const double right = std::floor(to - 0.5) + 1;
    const int l = left < 0 ? 0 : (left > width ? width : static_cast<int>(left));
    const int r = right < 0 ? 0 : (right > width ? width : static_cast<int>(right));
    return {l, r};
}

// How far a quarter ellipse of radii rx, ry leaves the straight edge at distance d (0 .. ry) from
// the ellipse's end.
double cornerInset(double rx, double ry, double d) {
    const double t = (ry - d) / ry;
    return rx - rx * std::sqrt(std::max(0.0, 1.0 - t * t));
}

constexpr std::uint64_t kAll = ~std::uint64_t{0};

} // namespace

std::pair<int, int> shapeSpan(const Shape& s, int y, int width) {
    const int left = std::min(s.x1, s.x2), right = std::max(s.x1, s.x2);
    const int top = std::min(s.y1, s.y2), bottom = std::max(s.y1, s.y2);
    if (left == right || y < top || y >= bottom || width <= 0) return {0, 0};
    const double centre = y + 0.5; // of the row's pixels
    switch (s.kind) {
    case ShapeKind::Rect: return pixelsBetween(left + 0.5, right - 0.5, width);
    case ShapeKind::Ellipse: {
        const double a = (right - left) / 2.0, b = (bottom - top) / 2.0;
        const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
        const double dy = (centre - cy) / b;
        if (std::abs(dy) > 1) return {0, 0};
        const double half = a * std::sqrt(1 - dy * dy);
        return pixelsBetween(cx - half, cx + half, width);
    }
    case ShapeKind::RoundRect: {
        const double rx = std::min(std::abs(s.ew) / 2.0, (right - left) / 2.0);
        const double ry = std::min(std::abs(s.eh) / 2.0, (bottom - top) / 2.0);
        double inset = 0;
        if (rx > 0 && ry > 0) {
            if (centre < top + ry) inset = cornerInset(rx, ry, centre - top);
            else if (centre > bottom - ry) inset = cornerInset(rx, ry, bottom - centre);
        }
        return pixelsBetween(left + inset, right - inset, width);
    }
    case ShapeKind::Invalid: break;
    }
    return {0, 0};
}

OutlineMask::OutlineMask(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), words_((static_cast<std::size_t>(width_) + 63) / 64),
      bits_(words_ * static_cast<std::size_t>(height_), 0) {}

bool OutlineMask::contains(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (row(y)[static_cast<std::size_t>(x) / 64] >> (x % 64)) & 1;
}

bool OutlineMask::empty() const {
    return std::all_of(bits_.begin(), bits_.end(), [](std::uint64_t w) { return w == 0; });
}

void OutlineMask::fill(bool set) {
    std::fill(bits_.begin(), bits_.end(), set ? kAll : 0);
    if (!set) return;
    // No bit beyond the window's width.
    const std::uint64_t tail = kAll >> (63 - (width_ - 1) % 64);
    for (int y = 0; y < height_; ++y) row(y)[words_ - 1] = tail;
}

void OutlineMask::setShape(const Shape& shape) {
    fill(false);
    combine(shape, CombineMode::Or);
}

void OutlineMask::combine(const Shape& shape, CombineMode mode) {
    if (mode == CombineMode::Copy || mode == CombineMode::Invalid) return;
    // Only the shape's rows inside the window are looked at, except that And clears the others.
    const int top = std::max(std::min(shape.y1, shape.y2), 0);
    const int bottom = std::min(std::max(shape.y1, shape.y2), height_);
    const bool keepsOnlyTheShape = mode == CombineMode::And;
    for (int y = keepsOnlyTheShape ? 0 : top; y < (keepsOnlyTheShape ? height_ : bottom); ++y) {
        std::uint64_t* bits = row(y);
        const auto [from, to] = y >= top && y < bottom ? shapeSpan(shape, y, width_) : std::pair<int, int>{0, 0};
        if (from >= to) {
            if (keepsOnlyTheShape) std::fill(bits, bits + words_, 0);
            continue;
        }
        // The words [first, last] hold the span; their outer bits are cut off by two masks.
        const std::size_t first = static_cast<std::size_t>(from) / 64, last = static_cast<std::size_t>(to - 1) / 64;
        const std::uint64_t head = kAll << (from % 64), tail = kAll >> (63 - (to - 1) % 64);
        if (keepsOnlyTheShape) {
            std::fill(bits, bits + first, 0);
            std::fill(bits + last + 1, bits + words_, 0);
        }
        for (std::size_t w = first; w <= last; ++w) {
            const std::uint64_t span = (w == first ? head : kAll) & (w == last ? tail : kAll);
            switch (mode) {
            case CombineMode::And: bits[w] &= span; break;
            case CombineMode::Or: bits[w] |= span; break;
            case CombineMode::Xor: bits[w] ^= span; break;
            case CombineMode::Diff: bits[w] &= ~span; break;
            case CombineMode::Copy:
            case CombineMode::Invalid: break;
            }
        }
    }
}

std::vector<std::pair<int, int>> OutlineMask::runs(int y) const {
    std::vector<std::pair<int, int>> out;
    const std::uint64_t* bits = row(y);
    int x = 0;
    while (x < width_) {
        // The next set pixel, then the next clear one, a word at a time where the word is all one.
        while (x < width_) {
            const std::uint64_t w = bits[static_cast<std::size_t>(x) / 64] >> (x % 64);
            if (w == 0) {
                x = (x / 64 + 1) * 64;
                continue;
            }
            x += __builtin_ctzll(w);
            break;
        }
        if (x >= width_) break;
        const int start = x;
        while (x < width_) {
            const std::uint64_t w = ~bits[static_cast<std::size_t>(x) / 64] >> (x % 64);
            if (w == 0) {
                x = (x / 64 + 1) * 64;
                continue;
            }
            x += __builtin_ctzll(w);
            break;
        }
        x = std::min(x, width_);
        out.emplace_back(start, x);
    }
    return out;
}

bool OutlineMask::sameRows(int y, int other) const { return std::equal(row(y), row(y) + words_, row(other)); }

OutlineMask outlineMask(const SkinDescription& skin, int width, int height) {
    OutlineMask mask(width, height);
    mask.setShape(skin.first);
    for (const OutlineStep& step : skin.steps) {
        if (step.wholeWindow) mask.fill(true);
        else mask.combine(step.shape, step.mode);
    }
    return mask;
}

} // namespace quorvane::ffeditor

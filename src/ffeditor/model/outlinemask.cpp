#include "ffeditor/model/outlinemask.h"

#include <algorithm>

namespace quorvane::ffeditor {

namespace {

constexpr std::uint64_t kAll = ~std::uint64_t{0};

// One edge that is not level, from its upper end (x, y) down dy > 0 rows and across dx columns.
struct Edge {
    long long x, y, dx, dy;
    int top, bottom; // the rows it crosses, [top, bottom), cut to the window
};

// Where the edge crosses row y: the first pixel at or right of it, the smallest x with
// x * dy >= edge.x * dy + (y - edge.y) * dx.
long long crossing(const Edge& e, int y) {
    const long long n = e.x * e.dy + (y - e.y) * e.dx;
    return n >= 0 ? (n + e.dy - 1) / e.dy : -((-n) / e.dy);
}

// The polygon's edges that cross rows [0, height).
std::vector<Edge> edgesOf(const OutlinePolygon& polygon, int height) {
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        OutlinePoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        const int top = std::max(a.y, 0), bottom = std::min(b.y, height);
        if (top >= bottom) continue;
        edges.push_back({a.x, a.y, static_cast<long long>(b.x) - a.x, static_cast<long long>(b.y) - a.y, top, bottom});
    }
    return edges;
}

// Crossings, sorted, in pairs: the runs between them, cut to [0, width).
void runsBetween(std::vector<long long>& crossings, int width, std::vector<std::pair<int, int>>& out) {
    out.clear();
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const long long left = std::max<long long>(crossings[i], 0), right = std::min<long long>(crossings[i + 1], width);
        if (left < right) out.emplace_back(static_cast<int>(left), static_cast<int>(right));
    }
}

} // namespace

OutlinePolygon boxPolygon(int x1, int y1, int x2, int y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}; }

std::vector<std::pair<int, int>> polygonRuns(const OutlinePolygon& polygon, int y, int width) {
    std::vector<long long> crossings;
    for (const Edge& e : edgesOf(polygon, y + 1))
        if (y >= e.top && y < e.bottom) crossings.push_back(crossing(e, y));
    std::vector<std::pair<int, int>> out;
    runsBetween(crossings, std::max(width, 0), out);
    return out;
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

void OutlineMask::setPolygon(const OutlinePolygon& polygon) {
    fill(false);
    combine(polygon, CombineMode::Or);
}

void OutlineMask::combine(const OutlinePolygon& polygon, CombineMode mode) {
    if (mode == CombineMode::Copy || mode == CombineMode::Invalid) return;
    // The edges by their first row, taken up as the rows reach them and dropped after their last.
    std::vector<Edge> edges = edgesOf(polygon, height_);
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
    int first = height_, last = 0;
    for (const Edge& e : edges) {
        first = std::min(first, e.top);
        last = std::max(last, e.bottom);
    }
    // And also clears the rows the polygon leaves out.
    if (mode == CombineMode::And) {
        first = 0;
        last = height_;
    }
    std::vector<const Edge*> active;
    std::vector<long long> crossings;
    std::vector<std::pair<int, int>> spans;
    std::vector<std::uint64_t> shape(words_);
    std::size_t next = 0;
    for (int y = first; y < last; ++y) {
        while (next < edges.size() && edges[next].top <= y) active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->bottom <= y; }), active.end());
        crossings.clear();
        for (const Edge* e : active) crossings.push_back(crossing(*e, y));
        runsBetween(crossings, width_, spans);
        if (spans.empty() && mode != CombineMode::And) continue;
        std::fill(shape.begin(), shape.end(), 0);
        for (const auto& [from, to] : spans) {
            // The words [firstWord, lastWord] hold the span; their outer bits are cut off by two masks.
            const std::size_t firstWord = static_cast<std::size_t>(from) / 64, lastWord = static_cast<std::size_t>(to - 1) / 64;
            for (std::size_t w = firstWord; w <= lastWord; ++w)
                shape[w] |= (w == firstWord ? kAll << (from % 64) : kAll) & (w == lastWord ? kAll >> (63 - (to - 1) % 64) : kAll);
        }
        std::uint64_t* bits = row(y);
        for (std::size_t w = 0; w < words_; ++w) {
            switch (mode) {
            case CombineMode::And: bits[w] &= shape[w]; break;
            case CombineMode::Or: bits[w] |= shape[w]; break;
            case CombineMode::Xor: bits[w] ^= shape[w]; break;
            case CombineMode::Diff: bits[w] &= ~shape[w]; break;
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

OutlineMask outlineMask(const SkinDescription& skin, int width, int height, ShapePolygonFn polygonOf) {
    OutlineMask mask(width, height);
    mask.setPolygon(polygonOf(skin.first));
    for (const OutlineStep& step : skin.steps) {
        if (step.wholeWindow) mask.fill(true);
        else mask.combine(polygonOf(step.shape), step.mode);
    }
    return mask;
}

} // namespace quorvane::ffeditor

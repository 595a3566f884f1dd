#pragma once
// The editor window's outline as a mask of the window's size: every shape record of a skin is cut
// to the window and combined with the outline row by row, so a skin costs time and memory in
// proportion to the window whatever the coordinates its records give (up to 65,535 pixels across
// for a window of at most 2,184).
//
// A shape comes here as a polygon of whole-pixel corners (a rectangle's four, a curve's points
// after it was flattened). Pixel (x, y) is the point (x, y): it is in the polygon when that point
// lies inside it by the even-odd rule, or on an edge with the inside to its right or below. So a
// rectangle from (x1, y1) to (x2, y2) covers columns x1 .. x2 - 1 and rows y1 .. y2 - 1.
#include "ffeditor/model/desfile.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace quorvane::ffeditor {

struct OutlinePoint {
    int x = 0, y = 0;
};
using OutlinePolygon = std::vector<OutlinePoint>;

// The rectangle from (x1, y1) to (x2, y2), either corner first.
OutlinePolygon boxPolygon(int x1, int y1, int x2, int y2);

// The pixels of row y the polygon covers, as runs [left, right) left to right, cut to [0, width).
// Asks every edge: for one row, or to check the mask.
std::vector<std::pair<int, int>> polygonRuns(const OutlinePolygon& polygon, int y, int width);

class OutlineMask {
public:
    // An empty mask; sides below 1 count as 1.
    OutlineMask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const;
    bool empty() const;

    // Every pixel set (or cleared).
    void fill(bool set);
    // The mask becomes the polygon.
    void setPolygon(const OutlinePolygon& polygon);
    // Combines the mask with the polygon: And keeps what both cover, Or takes both, Xor what one of
    // them covers, Diff what the mask covers and the polygon does not; Copy and Invalid leave the
    // mask as it is. Only the polygon's edges that cross the window's rows are followed.
    void combine(const OutlinePolygon& polygon, CombineMode mode);

    // The set pixels of row y as runs [left, right), left to right.
    std::vector<std::pair<int, int>> runs(int y) const;
    // True when rows y and y + 1 hold the same pixels.
    bool sameRows(int y, int other) const;

private:
    std::uint64_t* row(int y) { return bits_.data() + static_cast<std::size_t>(y) * words_; }
    const std::uint64_t* row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * words_; }

    int width_;
    int height_;
    std::size_t words_; // per row
    std::vector<std::uint64_t> bits_;
};

// The polygon of one shape record; the window library flattens the curves (shapePolygon).
using ShapePolygonFn = OutlinePolygon (*)(const Shape&);

// The outline of a skin in a window of width x height pixels: the first record's shape, then each
// step combined in turn; a step that cannot be made starts again from the whole window.
OutlineMask outlineMask(const SkinDescription& skin, int width, int height, ShapePolygonFn polygonOf);

} // namespace quorvane::ffeditor

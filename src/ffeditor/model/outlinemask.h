#pragma once
// The editor window's outline as a mask of the window's size: every shape record of a skin is cut
// to the window and combined with the outline row by row, so a skin costs time and memory in
// proportion to the window whatever the coordinates its records give (up to 65,535 pixels across
// for a window of at most 2,184).
#include "ffeditor/model/desfile.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace quorvane::ffeditor {

// The pixels of one row a shape covers, [left, right), cut to [0, width); empty when left >= right.
// A shape covers the pixels whose centres lie inside it: a rectangle from (x1, y1) to (x2, y2)
// without its right and bottom edge (either corner first), the ellipse inside that rectangle, or
// that rectangle with its corners rounded by quarters of an ellipse ew by eh pixels.
std::pair<int, int> shapeSpan(const Shape& shape, int y, int width);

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
    // The mask becomes the shape.
    void setShape(const Shape& shape);
    // Combines the mask with the shape: And keeps what both cover, Or takes both, Xor what one of
    // them covers, Diff what the mask covers and the shape does not; Copy and Invalid leave the
    // mask as it is.
    void combine(const Shape& shape, CombineMode mode);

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

// The outline of a skin in a window of width x height pixels: the first record's shape, then each
// step combined in turn; a step that cannot be made starts again from the whole window.
OutlineMask outlineMask(const SkinDescription& skin, int width, int height);

} // namespace quorvane::ffeditor

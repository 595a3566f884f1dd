#pragma once
// The memory spots and the random slider values, without the window: the spot panel's squares,
// the presets of a spot, and which sliders a randomising may change.
#include "ffformats/filter_record.h"

#include <array>

namespace quorvane::ffeditor {

inline constexpr int kSpots = 10;

// The spot under a press at (x, y) on a panel of width w and height h: five squares a row, spots
// 0 to 4 above 5 to 9. A press on the panel's very edge counts for the square beside it.
int spotAt(double x, double y, double w, double h);

// Spot n holds the value of slider k in Presets(n + 10 k).
void storeSpot(ff::FilterRecord& rec, int spot, const std::array<int, 8>& values);
// The values a recall shows: a preset read from a filter text may lie outside 0..255.
std::array<int, 8> recallSpot(const ff::FilterRecord& rec, int spot);
// "Clear all Memory Spots": every preset 0.
void clearSpots(ff::FilterRecord& rec);

// A slider takes random values when it shows (named, or its map on) and its name is not struck
// through (locked).
inline bool randomizable(bool nameEmpty, bool mapOn, bool locked) { return (!nameEmpty || mapOn) && !locked; }
// A random value 0..255 from a uniform number in [0, 1), halves to the even neighbour.
int randomSliderValue(double uniform);

} // namespace quorvane::ffeditor

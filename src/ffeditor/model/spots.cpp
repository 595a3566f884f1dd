/*
 * Maps panel positions to memory spots and moves eight slider values between a spot and the
 * record's presets. Values are clamped both on storing and on recall, and a spot number out of
 * range changes nothing or gives zeros.
 */
#include "ffeditor/model/spots.h"

#include "core/vb.h"
#include "ffeditor/model/values.h"

#include <algorithm>
#include <cmath>

namespace quorvane::ffeditor {

int spotAt(double x, double y, double w, double h) {
    // Written as negated comparisons so that a NaN size is refused too, before the divisions.
    if (!(w > 0) || !(h > 0)) return 0;
    // With w = 100 a press at x = 100 gives 100 / 20 = 5, which the clamp brings back to column 4.
    const int column = std::clamp(static_cast<int>(std::floor(x / (w / 5))), 0, 4);
    const int row = std::clamp(static_cast<int>(std::floor(y / (h / 2))), 0, 1);
    return 5 * row + column;
}

void storeSpot(ff::FilterRecord& rec, int spot, const std::array<int, 8>& values) {
    if (spot < 0 || spot >= kSpots) return;
    for (int k = 0; k < 8; ++k)
        rec.Presets[ff::FilterRecord::presetIndex(spot, k)] = static_cast<std::int16_t>(clampSliderValue(values[k]));
}

std::array<int, 8> recallSpot(const ff::FilterRecord& rec, int spot) {
    std::array<int, 8> v{};
    if (spot < 0 || spot >= kSpots) return v;
    for (int k = 0; k < 8; ++k) v[k] = clampSliderValue(rec.Presets[ff::FilterRecord::presetIndex(spot, k)]);
    return v;
}

void clearSpots(ff::FilterRecord& rec) {
    for (int n = 0; n < kSpots; ++n)
        for (int k = 0; k < 8; ++k) rec.Presets[ff::FilterRecord::presetIndex(n, k)] = 0;
}

// 0.5 gives 127.5, which rounds to 128.
int randomSliderValue(double uniform) { return clampSliderValue(static_cast<long long>(vb::roundHalfEven(255.0 * uniform))); }

} // namespace quorvane::ffeditor

/*
 * Converts between caption text and slider numbers, refusing what cannot be brought into range.
 */
#include "ffeditor/model/values.h"

#include "core/vb.h"

#include <cmath>

namespace quorvane::ffeditor {

std::optional<int> sliderValueOfCaption(std::string_view caption) {
    const double v = vb::roundHalfEven(vb::val(caption));
    // The range is tested after rounding: "255.5" becomes 256 and is refused, "254.5" becomes 254.
    if (!(v >= 0.0 && v <= 255.0)) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<std::string> typedValueCaption(std::string_view typed) {
    std::string caption(typed);
    double v = vb::val(caption);
    // The sign goes first, so "-300" becomes 300 and then 300 % 256 = 44.
    if (v < 0) {
        v = -v;
        caption = vb::str(v);
    }
    if (v > 255) {
        const std::optional<int32_t> whole = vb::clng(v);
        if (!whole) return std::nullopt;
        caption = vb::str(static_cast<long long>(*whole % 256));
    }
    return caption;
}

int clampSliderValue(long long value) { return value < 0 ? 0 : (value > 255 ? 255 : static_cast<int>(value)); }

} // namespace quorvane::ffeditor

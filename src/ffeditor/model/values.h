#pragma once
// A slider's value lives in the caption of its value label; these read and tidy that caption.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::ffeditor {

// The value a caption gives the record: the leading decimal number (blanks ignored, 0 when there
// is none) rounded half to even; none when that is outside 0..255 (the record keeps its value).
std::optional<int> sliderValueOfCaption(std::string_view caption);

// A value typed into a value label brought into 0..255: a negative number by its absolute value,
// then one above 255 modulo 256, each written with a leading blank ("-5" -> " 5", "300" -> " 44");
// a caption already in range stays as typed. None for a number beyond 32 bits: the typed value is
// refused and the slider keeps its value.
std::optional<std::string> typedValueCaption(std::string_view typed);

// The value a recalled or restored number shows: clamped into 0..255.
int clampSliderValue(long long value);

// A slider and its value label are shown when the slider has a name or its map is on.
inline bool sliderShown(bool nameEmpty, bool mapOn) { return !nameEmpty || mapOn; }

} // namespace quorvane::ffeditor

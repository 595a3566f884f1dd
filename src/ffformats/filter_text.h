#pragma once
// The filter text: the readable form of a filter, written as a .txt file and, without presets,
// as the clipboard form of a filter. The reader also takes hand-written texts (other key names,
// "=" for ":", comments, expressions over several lines) and the layout that begins with
// "Filter Factory Plugin Information:". ReadTXT (readers.h) is the file reader; these work on
// text in memory, so the clipboard needs no temporary file.
#include "ffformats/filter_record.h"
#include "ffformats/write8bf.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::ff {

// Which of the editor's ten memory spots hold a preset.
using PresetSpots = std::array<bool, 10>;

inline constexpr std::string_view kInfoLayoutHeading = "Filter Factory Plugin Information:";

// What a read tells beyond the record.
struct TextReadInfo {
    PresetSpots presets{};  // the spots a "set" line filled (only when presets were read)
    // For a failure the user is told about: the classic error number (62 input past end of file,
    // 6 overflow, 13 type mismatch) and whether it is the information layout's "Format Violation".
    int errorNumber = 0;
    bool formatViolation = false;
};

// Reads a filter text (Windows-1252 bytes, any line ends). `companionAfs` is the content of the
// .afs named after the text's file, which holds the slider values of the information layout.
// Silent failures (no expression) are NotRecognised; failures to report are Unreadable, with
// `info` saying how.
ReadResult readFilterText(std::string_view text, bool preset, FilterRecord& rec, const ReaderOptions& options,
                          TextReadInfo& info, const std::optional<std::string>& companionAfs = std::nullopt);

// ReadTXT with what the editor needs besides the record: the preset spots.
ReadResult ReadTXTFile(const std::string& diry, const std::string& fname, bool preset, FilterRecord& rec,
                       const ReaderOptions& options, TextReadInfo& info);

// The filter text of a record, CR LF lines. With `presets`, a "set" line for every spot marked.
// The expressions are written as they stand (the caller rewrites Premiere syntax first).
std::string filterText(const FilterRecord& rec, const PresetSpots* presets = nullptr);

// Writes the record as a .txt file into `diry`, atomically; `presets` as above. On success the
// record keeps ".txt" after a FileName without ending and Premiere expressions rewritten with
// pFlag set.
WriteResult WriteTXT(FilterRecord& rec, const std::string& diry, const PresetSpots* presets = nullptr);
// The text file WriteTXT would write, made but not written.
PreparedWrite prepareTXT(const FilterRecord& rec, const std::string& diry, const PresetSpots* presets = nullptr,
                         TargetCheck check = TargetCheck::Now);

} // namespace quorvane::ff

#pragma once
// The category change of a Filter Factory text source (.txt): only the category line changes,
// every other byte (comments, presets, line ends) stays as it was, and the file is written back
// under its own name, never under the name its "Filename:" line gives.
#include "scan/category_patch.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::scan {

// The text with its category line set to `category` (Windows-1252): in the information layout
// the line after "CATEGORY:", in the free layout the first "Category:" line (letter case
// ignored), or a new first line when there is none. Nothing when the information layout has no
// category line.
std::optional<std::string> patchTextCategory(std::string_view text, std::string_view category);

// Reads the source at `path`, patches it and writes it back atomically.
CategoryPatchStatus changeTextCategory(const std::string& path, std::string_view categoryUtf8, std::string& error);

} // namespace quorvane::scan

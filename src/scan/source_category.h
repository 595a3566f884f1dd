#pragma once
// The category change of a Filter Factory text source (.txt, .afs): only the category changes,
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

// The .afs text with the category paragraph of its title block (the paragraph after the header
// line, the eight value lines and the four expression paragraphs) replaced by `category`.
// Nothing when the file has no title block or is laid out in a way this cannot follow safely.
std::optional<std::string> patchAfsCategory(std::string_view text, std::string_view category);

// Whether Change Category writes a category into the source at `path` (.txt or .afs by its
// ending), and how long it may be: the one rule that "Plugin Information" states and the change
// keeps to. Ok with `maxChars`: a category of one line and up to that many characters, what a
// plug-in made from the source holds. Otherwise the refusal, for every category alike: the file
// is gone, cannot be read, holds binary data or is too big for a source, or has no category line
// that can be changed safely. `text` receives the file's bytes.
CategoryRoom sourceCategoryRoom(const std::string& path, std::string& text);

// Reads the source at `path` (.txt or .afs by its ending), patches it and writes it back
// atomically under the same name, within sourceCategoryRoom. On any other result than Ok, `error`
// says why in the user's words.
CategoryPatchStatus changeTextCategory(const std::string& path, std::string_view categoryUtf8, std::string& error);

} // namespace quorvane::scan

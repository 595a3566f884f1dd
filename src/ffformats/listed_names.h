#pragma once
// The title and category a filter is listed by: in the Plugin View, in "Plugin Information", in
// the editor and in an image editor's Filter menu. One rule for the readers and the writers, so
// that every file the program writes is listed under the title and category it was given, and
// reads back with them.
#include "ffformats/filter_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::ff {

// Where Filter Factory-made plug-ins with a category of fewer than two characters are listed.
inline constexpr std::string_view kShortCategoryListing = "Photoshop";

// The category a Filter Factory-made plug-in is listed under: the stored text, or "Photoshop"
// when the text has fewer than two characters besides the blanks at its ends (an empty one
// too). The plug-in reader, the catalogue's rows and "Plugin Information" all list it so.
std::string listedPluginCategory(std::string_view stored);

// Why `rec` cannot be written so that it is listed by its own title and category; nothing when
// it can. Every format needs a title and a category with more than blanks in them: the catalogue
// lists no source without a title, and a row with an empty category is one it took out. A
// plug-in (`plugin`) also needs a category that listedPluginCategory keeps as it is. The texts
// are those the writer stores (after its own changes, such as the Macintosh title's).
std::optional<std::string> unlistedNamesReason(const FilterRecord& rec, bool plugin);

} // namespace quorvane::ff

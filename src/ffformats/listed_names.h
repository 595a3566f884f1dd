#pragma once
// The title and category a filter is listed by: in the Plugin View, in "Plugin Information", in
// the editor and in an image editor's Filter menu. One rule for the readers and the writers, so
// that every file the program writes is listed under the title and category it was given, and
// reads back with them.
#include "ffformats/ff_layout.h"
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

// What the category field of a Filter Factory-made plug-in of a Windows layout holds, as it is
// listed: the text from the field's first text byte up to its 0 (a line break in it read as
// nothing, at most the layout's 90 characters), as the Filter Factory reader has always read it,
// under the rule above. The length byte before the text is not read: a damaged file's may count
// none of the text (0), stop inside it, or run past its 0 or past the field, and the 0 is where
// every reader ends the text. This is the one reading of the field that the plug-in reader (and
// so the editor), the catalogue's rows, "Plugin Information" and Change Category share, so that
// no damaged field is listed as one text and changed as another. A layout without a Windows
// category field (the Macintosh form, the layout signed " FilterFactory") gives "".
std::string listedFieldCategory(std::string_view file, const FFLayout& layout);

// Why `rec` cannot be written so that it is listed by its own title and category; nothing when
// it can. Every format needs a title and a category with more than blanks in them: the catalogue
// lists no source without a title, and a row with an empty category is one it took out. A
// plug-in (`plugin`) also needs a category that listedPluginCategory keeps as it is. The texts
// are those the writer stores (after its own changes, such as the Macintosh title's).
std::optional<std::string> unlistedNamesReason(const FilterRecord& rec, bool plugin);

} // namespace quorvane::ff

#include "ffformats/listed_names.h"

#include "ffformats/byte_io.h"
#include "ffformats/source_text.h"

namespace quorvane::ff {

std::string listedPluginCategory(std::string_view stored) {
    if (trimBlanks(stored).size() < 2) return std::string(kShortCategoryListing);
    return std::string(stored);
}

std::string listedFieldCategory(std::string_view file, const FFLayout& layout) {
    if (layout.mac() || layout.categoryLenPos == 0) return {};
    return listedPluginCategory(bytes2string2(ByteView(file), layout.categoryTextPos(), kCategoryRoom));
}

std::optional<std::string> unlistedNamesReason(const FilterRecord& rec, bool plugin) {
    // A line break is no more of a name than a blank: the line-based formats store it as one.
    if (trimBlanks(oneLine(rec.Title)).empty())
        return std::string("The filter has no title, so the Plugin View would not list it by its name. Type a title "
                           "for it in the FF Editor and save it.");
    if (trimBlanks(oneLine(rec.Category)).empty())
        return std::string("The filter has no category, so the Plugin View would not list it under one. Type a "
                           "category for it in the FF Editor and save it.");
    if (plugin && listedPluginCategory(rec.Category) != rec.Category)
        return "The category \"" + rec.Category + "\" is too short for a plug-in: a Filter Factory plug-in whose "
               "category has fewer than two characters is listed under \"" + std::string(kShortCategoryListing) +
               "\". Type a category of two characters or more.";
    return std::nullopt;
}

} // namespace quorvane::ff

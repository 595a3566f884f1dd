#pragma once
// The lines of a pane's plug-in list for the categories the user selected: a mark ("+ " enabled,
// "- " disabled or of no known kind, none for a Filter Factory source) and the plug-in's name,
// with its catalogue row; in Photoshop mode the names of the filters built into Photoshop join
// them and only Photoshop filters (".8bf") stay. A pure table, so that the windows only show it.
#include "plugins/usertypes.h"
#include "scan/catalogue_row.h"

#include <span>
#include <string>
#include <vector>

namespace quorvane::scan {

struct PluginLine {
    std::string text; // Windows-1252, like the names
    int row = 0;      // catalogue row from 1; 0 for a built-in filter name
    bool operator==(const PluginLine&) const = default;
};

struct PluginListRequest {
    std::span<const CatalogueRow> rows;           // row n is rows[n - 1]
    std::span<const std::string> selected;        // selected categories, in list order
    std::span<const std::string> categories;      // every line of the category list
    bool photoshopMode = false;
    std::span<const plugins::UserPluginType> types; // the Preferences' type list (empty: none defined)
};

// The lines in the order they are made (the list sorts them).
std::vector<PluginLine> pluginLines(const PluginListRequest& request);

// The line of one row outside the built-in names: "" when the row is not listed.
std::string pluginLine(const CatalogueRow& row, bool photoshopMode, std::span<const plugins::UserPluginType> types);

// The built-in filter names of a category (empty for any other category).
std::span<const char* const> builtInFilters(std::string_view category);

} // namespace quorvane::scan

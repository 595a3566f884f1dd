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
    // Where the plug-in holds no name of its own and is listed by its file's name: that name as
    // its folder holds it, which Windows-1252 may not spell (the text then ends with its nearest
    // spelling). "" for any other line.
    std::string fileName;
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

// True for a row of a plug-in that holds no name of its own, listed by its file's name.
bool listedByFileName(const CatalogueRow& row);

// The built-in filter names of a category (empty for any other category).
std::span<const char* const> builtInFilters(std::string_view category);

} // namespace quorvane::scan

#pragma once
// The "Plugin Information" text of one file: its kind by ending, size and reader, its filters'
// categories and names, the room Change Category writes the category within (or why it changes
// none here) and the position of the category text, and whether the Filter Factory editor can
// load it. The window only measures the separator and shows the text.
#include "scan/scan_dispatch.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvane::scan {

struct PluginInfo {
    std::string typeLabel;             // "" when the file is of no known kind or its reader failed
    std::vector<std::string> lines;    // "category: name", Windows-1252
    std::string positionLabel = "Category";
    std::int64_t position = 0;         // 1-based; 0 none
    // What Change Category does with the file (categoryRoom): the most letters it writes, or
    // why it writes none (UTF-8, in the user's words).
    std::size_t categoryLetters = 0;
    std::string categoryRefusal;
    bool filterFactoryMade = false;    // the editor loads it though its label does not say so
};

// What a file is. `folder` ends with "/"; `types` is the Preferences' type list (empty: none).
PluginInfo pluginInfo(const std::string& folder, const std::string& name, std::uint64_t size,
                      std::span<const plugins::UserPluginType> types, const ScanReaders& readers);

// The box's text (UTF-8). `width` measures a text in the window's font; the separator is the
// shortest run of "-" (at least one) at least as wide as the widest information line.
std::string pluginInfoText(const PluginInfo& info, const std::function<int(const std::string&)>& width);

} // namespace quorvane::scan

#pragma once
// Enabled and disabled plug-in names: an image editor loads a plug-in only when its file has the
// ending of its kind, so a plug-in is switched off by giving it an ending the editor ignores and
// switched on by giving the proper one back. Only the ending changes; the rest of the name keeps
// its own letter case (file names on Linux differ by case).
#include "plugins/usertypes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvane::scan {

struct EnableRename {
    std::string newName; // the file name after the switch
    bool enabled = false; // true when the new name is the enabled form
    bool operator==(const EnableRename&) const = default;
};

// The new name of a plug-in file name (no folder part), or nothing when no rule applies. `types`
// is the Preferences' plug-in type list in list order (unchecked types have an empty ending).
std::optional<EnableRename> enableDisableName(std::string_view fileName,
                                              std::span<const plugins::UserPluginType> types);

// The same for a full path: the folder part is kept as it is.
std::optional<EnableRename> enableDisablePath(std::string_view path,
                                              std::span<const plugins::UserPluginType> types);

} // namespace quorvane::scan

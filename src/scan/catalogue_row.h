#pragma once
// One line of a pane's plug-in catalogue: one filter of one file. A file with several filters
// gives several rows with the same path.
#include <cstdint>
#include <string>

namespace quorvane::scan {

struct CatalogueRow {
    // The file's own path (file-system text), letter case as on disk: every command opens it.
    std::string PluginPath;
    // Windows-1252 text as read from the file, or a bracketed category of our own; "" marks a
    // row a file command took out of the catalogue.
    std::string PluginCategory;
    std::string PluginName;
    // 1-based position of the category text in the file; 0 unknown; -1 a user-defined type.
    std::int32_t CategoryOffset = 0;
    std::uint8_t CategoryRoom = 0;

    bool operator==(const CatalogueRow&) const = default;
};

// The categories given to plug-ins whose file holds no usable category of its own.
inline constexpr char kUnknownCategory[] = "[Unknown]";
inline constexpr char kPremiereFFCategory[] = "[Premiere FF]";
inline constexpr char kPremiereTFCategory[] = "[Premiere TF]";

} // namespace quorvane::scan

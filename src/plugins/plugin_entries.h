#pragma once
// What the plug-in readers give the catalogue: the category and name of each filter in a file,
// where the category text lies in the file and how much room it has there.
//
// Texts are single bytes (Windows-1252), as they stand in the files; core/cp1252.h converts them
// where they meet the user.
#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::plugins {

struct PluginEntry {
    std::string EntryCategory; // "" when none was found
    std::string EntryName;     // the menu name; "" when none was found
    // 1-based file position of the category text's first byte (for Premiere video, audio and
    // transition plug-ins: of the name); 0 when not known.
    std::int64_t EntryCategoryPos = 0;
    // Bytes available at that position for a category, its closing 0 included: the rest of the
    // property's data where the property list says how long it is, else the text and the zero
    // bytes after it; 0 when not known.
    std::int32_t EntryCategoryRoom = 0;

    bool complete() const { return !EntryCategory.empty() && !EntryName.empty(); }
    bool operator==(const PluginEntry&) const = default;
};

// One entry per filter of a plug-in file; entry 1 of the catalogue's wording is entries[0].
struct PluginEntryList {
    std::vector<PluginEntry> entries;

    bool firstComplete() const { return !entries.empty() && entries.front().complete(); }
    bool operator==(const PluginEntryList&) const = default;
};

enum class PluginReadStatus {
    Ok,          // the file gave a category and a name (for several filters: the first one did)
    Missing,     // no such file, or not an ordinary file
    Unreadable,  // the file could not be read
    NotPlugin,   // none of the structures the reader looks for is in the file
    Incomplete,  // read, but without a category or without a name
    Malformed,   // the file's structure points outside the file or its section, or into itself
};

// ReadCom8bf: every filter of a file.
struct PluginEntriesResult {
    PluginReadStatus status = PluginReadStatus::NotPlugin;
    PluginEntryList list;
    bool ok() const { return status == PluginReadStatus::Ok; }
};

// ReadComprm and ReadOther8b: one category and name per file.
struct PluginEntryResult {
    PluginReadStatus status = PluginReadStatus::NotPlugin;
    PluginEntry entry;
    bool ok() const { return status == PluginReadStatus::Ok; }
};

} // namespace quorvane::plugins

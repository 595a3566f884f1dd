#pragma once
// Plug-ins of the types the user defines in the Preferences: their category is the type's label
// in brackets, their name a text of the file's version resource or the file's own name.
#include "plugins/byte_source.h"
#include "plugins/chunked_window.h"
#include "plugins/plugin_entries.h"

#include <span>
#include <string>

namespace quorvane::plugins {

// One type as the Preferences publish it (PlugTypes): a row with an empty ending is a type that is
// not checked and is passed over.
struct UserPluginType {
    std::string label;  // Windows-1252 text; the category is "[" label "]"
    std::string ending; // without the dot, as file-system text; letter case does not matter
    int nameSource = 3; // NameSource: a VersionText, or 3 (or anything else) for the file's name
};

// The version texts a name can come from (`Which`, the name-source digit).
enum class VersionText { FileDescription = 0, InternalName = 1, ProductName = 2 };

// A version text joined from all its places in the file is cut here.
inline constexpr std::size_t kMaxVersionText = 1024;
// How far a match looks ahead of the key's first byte.
inline constexpr std::size_t kVersionReach = 301;

struct VersionTextResult {
    PluginReadStatus status = PluginReadStatus::NotPlugin; // Ok when a text was found
    std::string text;
    bool ok() const { return status == PluginReadStatus::Ok; }
};

// ReadVersionRessource: the text of one entry of the version resource, found by a plain search
// of the file for the entry's key in 16-bit characters (every place adds its text, in file
// order). `chunkSize` only sets how much is read at a time.
VersionTextResult ReadVersionRessource(ByteSource& src, VersionText which, std::size_t chunkSize = kDefaultChunkSize);
VersionTextResult ReadVersionRessource(const std::string& path, VersionText which,
                                       std::size_t chunkSize = kDefaultChunkSize);

// The type of a file name: the first checked type whose ending ends the name, with "." (enabled)
// or "_" (disabled) in front of it; nullptr when none.
const UserPluginType* matchUserType(std::string_view fileName, std::span<const UserPluginType> types);

// ReadOther8b: category and name of a file of a user-defined type ("[Other Plugins]" when no type
// matches). The name falls back to the file name before its first "." (or "_"), with a capital
// first letter. Ok when both are there; a path that is no ordinary file gives Missing.
PluginEntryResult ReadOther8b(const std::string& path, std::span<const UserPluginType> types,
                              std::size_t chunkSize = kDefaultChunkSize);

} // namespace quorvane::plugins

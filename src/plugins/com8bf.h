#pragma once
// ReadCom8bf: the category and menu name of every filter in a Photoshop or After Effects plug-in
// (and of many Premiere plug-ins), read from the library's resources without loading it: the
// plug-in property list "PIPL", or in older plug-ins "PIMI" (the category) with "_8BFM" (the name).
#include "plugins/byte_source.h"
#include "plugins/plugin_entries.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace quorvane::plugins {

// A file with more filters than this is read up to here.
inline constexpr std::size_t kMaxPluginEntries = 1024;
// Resource types looked at in the root directory.
inline constexpr std::size_t kMaxResourceTypes = 256;
// Bytes read of one resource; property lists are far smaller.
inline constexpr std::size_t kMaxResourceBytes = 64 * 1024;
// Resource bytes one file may have read and searched, per byte of the file. Blocks that lie apart
// never take more than the file holds; only entries naming overlapping blocks (a hostile file)
// reach the budget, and the reader ends its entries there.
inline constexpr std::uint64_t kResourceBytesPerFileByte = 2;
// A category or name put together from several properties stops growing here.
inline constexpr std::size_t kMaxEntryText = 1024;
// Macintosh Filter Factory plug-ins (MacBinary) of this size are no Windows libraries.
inline constexpr std::uint64_t kMacFilterFactorySize = 99712;

// The category and title of a Filter Factory-made plug-in, as the Filter Factory reader gives them.
struct FilterFactoryNames {
    std::string category;
    std::string title;
};
// Reads a Filter Factory-made plug-in at a path; nullopt when it cannot. The Filter Factory reader
// lives above this library, so the caller passes it in (tests pass their own).
using FilterFactoryReader = std::function<std::optional<FilterFactoryNames>(const std::string& path)>;

// The file at `path`. A name ending in ".bin" (any case) or a file of kMacFilterFactorySize bytes
// is a Macintosh Filter Factory plug-in and goes to `readFilterFactory` (an empty one reads
// nothing): its one entry has position 0 and the category's length as room. Any other file is read
// as a Windows library. Ok when entry 1 has a category and a name; the list holds whatever was
// read, also on failure.
PluginEntriesResult ReadCom8bf(const std::string& path, const FilterFactoryReader& readFilterFactory);
// The resources of a Windows library in a byte source.
PluginEntriesResult ReadCom8bf(ByteSource& src);

} // namespace quorvane::plugins

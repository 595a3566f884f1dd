#pragma once
// The resources of a Macintosh file kept in MacBinary form: the 128-byte MacBinary header gives
// the lengths of the data fork and the resource fork, the resource fork follows the data fork
// (padded to a multiple of 128), and the fork holds its resources as Apple's Resource Manager
// lays them out: a header with the places of the resource data and the resource map, the map's
// type list, and per type a reference list whose entries point at each resource's data (a
// 32-bit length, then the bytes). Every number is big-endian. Every place taken from the file is
// checked against the fork and the file before it is used.
#include "plugins/byte_source.h"
#include "plugins/pe_resources.h"

#include <string_view>
#include <vector>

namespace quorvane::plugins {

enum class MacForkStatus {
    Ok,
    NoFork,  // no MacBinary header, or a resource fork of 0 bytes
    Damaged, // the fork, its map or a resource lies outside the file or the fork
    Unreadable,
};

// Types, and resources of one type, looked at; a fork with more is no plug-in we know.
inline constexpr std::size_t kMaxMacTypes = 256;
inline constexpr std::size_t kMaxMacResources = 1024;

// The data of every resource of the four-character `type` (for example "PiPL"), in the order of
// the fork's reference list; `out` is empty when the fork has none of that type.
MacForkStatus findMacResources(ByteSource& src, std::string_view type, std::vector<ResourceData>& out);

} // namespace quorvane::plugins

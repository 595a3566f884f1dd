#pragma once
// Adobe's plug-in property lists ("PiPL") read by the book, for the places that write into them:
// a list is a small header with the number of properties, then the properties one after the
// other, each a 16-byte header (vendor, key, number, the data's length) and its data padded with
// zeros to a multiple of four. A Windows library keeps each list as a "PIPL" resource, its header
// a 16-bit reserved word, the version and the count, its numbers and four-character codes stored
// least significant byte first; a Macintosh plug-in keeps it as a 'PiPL' resource in its
// resource fork, its header the version and the count, everything big-endian.
//
// A property's length is trusted only inside a whole list: every header where the previous
// property's padded data ends, every property inside its resource, as many as the count says.
#include "plugins/byte_source.h"
#include "plugins/pe_resources.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::plugins {

enum class PropertyOrder {
    Windows,   // a "PIPL" resource of a Windows library, little-endian
    Macintosh, // a 'PiPL' resource of a MacBinary file's resource fork, big-endian
};

struct Property {
    std::uint64_t header = 0; // file offset of the property's 16-byte header; its data follows it
    std::string vendor;       // as the Macintosh writes them ("8BIM", "name", "catg"), whatever the
    std::string key;          // order they are stored in
    std::uint32_t length = 0; // the data's length, without the padding

    std::uint64_t data() const { return header + 16; }
};

// The lists of a file, most lists in a plug-in of several filters; longer lists are no plug-in's.
inline constexpr std::size_t kMaxPropertyLists = 1024;
inline constexpr std::uint32_t kMaxProperties = 4096;

enum class PropertyListStatus {
    Whole,
    Damaged, // a property's header or data does not lie where the list says, or outside the resource
    Unreadable,
};

// The properties of the list that is the resource `list`, in stored order.
PropertyListStatus readPropertyList(ByteSource& src, const ResourceData& list, PropertyOrder order,
                                    std::vector<Property>& out);

enum class PropertyListsStatus {
    Found,   // the file's lists are in `lists` (possibly none: a library without properties)
    None,    // no resources of the kind the order reads: no Windows library, no MacBinary fork
    Damaged, // the resources that should hold the lists cannot be followed
    Unreadable,
};

// Where the property lists of a file lie: the "PIPL" resources of a Windows library, or the
// 'PiPL' resources of a MacBinary file's resource fork.
PropertyListsStatus findPropertyLists(ByteSource& src, PropertyOrder order, std::vector<ResourceData>& lists);

} // namespace quorvane::plugins

#pragma once
// A small reader of the resources of Windows libraries (PE32 and PE32+), as far as the catalogue
// needs them: the resource section found through the headers, and a walk of the resource
// directory (type, name, language, data) that reads the headers, the directory tables and the
// resource data it is asked for, and nothing else. Every place taken from the file must lie inside
// the file and inside the resource section; no directory is read twice, so a directory that points
// back into itself ends the walk instead of going round.
#include "plugins/byte_source.h"

#include <cstdint>
#include <string>
#include <set>
#include <vector>

namespace quorvane::plugins {

// Where the resources of a library lie in its file.
struct ResourceSection {
    std::uint64_t rawOffset = 0;      // the section's first byte in the file
    std::uint64_t end = 0;            // the end of the section's bytes that are in the file
    std::uint32_t virtualAddress = 0; // the section's address once loaded; data entries count from it
    std::uint64_t root = 0;           // the root resource directory in the file

    // True when `count` bytes from the file offset `at` lie inside the section.
    bool holds(std::uint64_t at, std::uint64_t count) const {
        return at >= rawOffset && at <= end && count <= end - at;
    }
};

enum class PeStatus {
    Ok,
    NotPe,       // no "MZ" and "PE" headers, or the headers are cut short
    NoResources, // a library without a resource directory
    Outside,     // the resource directory lies outside its section or outside the file
    Unreadable,
};

// Section headers looked at; a library with more sections than this is no plug-in we know.
inline constexpr std::size_t kMaxSections = 96;

PeStatus findResourceSection(ByteSource& src, ResourceSection& out);

// One entry of a resource directory, as stored.
struct DirectoryEntry {
    static constexpr std::uint32_t kHighBit = 0x80000000u;
    std::uint32_t nameField = 0;   // a number, or with the high bit the offset of a name
    std::uint32_t targetField = 0; // with the high bit a directory's offset, else a data entry's

    bool named() const { return nameField & kHighBit; }
    std::uint32_t nameOffset() const { return nameField & ~kHighBit; }
    // Offsets count from the root directory. The flag is not trusted: the level of the walk says
    // what is expected there, and the place is checked either way.
    std::uint32_t targetOffset() const { return targetField & ~kHighBit; }
};

// A resource's data in the file.
struct ResourceData {
    std::uint64_t fileOffset = 0;
    std::uint32_t size = 0;
};

// A resource name: its length in characters and the low bytes of its first characters.
struct ResourceName {
    std::uint16_t length = 0;
    std::string lowBytes;
};

enum class WalkStatus {
    Ok,
    Outside, // a directory, name, data entry or data lies outside the section
    Loop,    // a directory that was read before: the directory points back into itself
    Unreadable,
};

class ResourceWalker {
public:
    ResourceWalker(ByteSource& src, const ResourceSection& section) : src_(src), section_(section) {}

    // The entries of the directory at `offset` from the root, named ones first, then numbered
    // ones, as stored; at most `cap` of them are read.
    WalkStatus directory(std::uint32_t offset, std::size_t cap, std::vector<DirectoryEntry>& out);
    // The name of a named entry; at most `maxChars` characters are read.
    WalkStatus name(const DirectoryEntry& entry, std::size_t maxChars, ResourceName& out);
    // The data of one resource of a type: the entry of the type's directory leads to the
    // language directory, whose first entry is the data entry.
    WalkStatus data(const DirectoryEntry& typeDirEntry, ResourceData& out);
    // At most `cap` bytes of the data, from its first byte.
    WalkStatus read(const ResourceData& data, std::size_t cap, ByteBlock& out);

private:
    bool place(std::uint32_t offset, std::uint64_t count, std::uint64_t& fileOffset) const;
    WalkStatus readBlock(std::uint64_t fileOffset, std::size_t count, ByteBlock& out);

    ByteSource& src_;
    ResourceSection section_;
    std::set<std::uint32_t> visited_;
};

} // namespace quorvane::plugins

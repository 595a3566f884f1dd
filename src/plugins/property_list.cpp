/*
 * Locates the resources that hold a plug-in's property lists and splits one list into its
 * properties, in either byte order. findPropertyLists gives the places, and readPropertyList then
 * takes one of them with the same order. Both turn the results of the resource and source readers
 * into their own statuses, which keep a failed read apart from a broken structure.
 */
#include "plugins/property_list.h"

#include "plugins/mac_resources.h"

#include <algorithm>

namespace quorvane::plugins {

namespace {

constexpr std::uint64_t kPropertyHeader = 16;
// Root directory entries looked at for the "PIPL" type.
constexpr std::size_t kMaxTypes = 256;

// Does no bounds check: the caller must have made sure that four bytes exist at `at`. The most
// significant byte is taken first, so a Windows list's bytes 10 00 00 00 (hex) are read from the
// last to the first and give 16.
std::uint32_t number(std::span<const std::uint8_t> b, std::size_t at, PropertyOrder order) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t byte = at + static_cast<std::size_t>(order == PropertyOrder::Macintosh ? i : 3 - i);
        v = (v << 8) | b[byte];
    }
    return v;
}

// A four-character code as the Macintosh writes it.
std::string code(std::span<const std::uint8_t> b, std::size_t at, PropertyOrder order) {
    std::string c(reinterpret_cast<const char*>(b.data() + at), 4);
    // A Windows list stores "8BIM" as "MIB8"; reversing it lets callers compare one spelling for
    // both orders.
    if (order == PropertyOrder::Windows) std::reverse(c.begin(), c.end());
    return c;
}

// Only for a walk that failed: Ok passed in here would come out as Damaged.
PropertyListsStatus fromWalk(WalkStatus s) {
    return s == WalkStatus::Unreadable ? PropertyListsStatus::Unreadable : PropertyListsStatus::Damaged;
}

// A failure part way leaves the lists gathered so far in `lists`, so they are complete only with
// Found.
PropertyListsStatus libraryLists(ByteSource& src, std::vector<ResourceData>& lists) {
    ResourceSection section;
    switch (findResourceSection(src, section)) {
    case PeStatus::Ok: break;
    case PeStatus::NotPe: return PropertyListsStatus::None;
    case PeStatus::NoResources: return PropertyListsStatus::Found;
    case PeStatus::Outside: return PropertyListsStatus::Damaged;
    case PeStatus::Unreadable: return PropertyListsStatus::Unreadable;
    }
    ResourceWalker walker(src, section);
    std::vector<DirectoryEntry> types;
    if (WalkStatus s = walker.directory(0, kMaxTypes, types); s != WalkStatus::Ok) return fromWalk(s);
    for (const DirectoryEntry& t : types) {
        if (!t.named()) continue;
        ResourceName name;
        if (WalkStatus s = walker.name(t, 5, name); s != WalkStatus::Ok) return fromWalk(s);
        if (name.length != 4 || name.lowBytes != "PIPL") continue;
        std::vector<DirectoryEntry> items;
        if (WalkStatus s = walker.directory(t.targetOffset(), kMaxPropertyLists, items); s != WalkStatus::Ok)
            return fromWalk(s);
        for (const DirectoryEntry& item : items) {
            ResourceData data;
            if (WalkStatus s = walker.data(item, data); s != WalkStatus::Ok) return fromWalk(s);
            lists.push_back(data);
        }
        break; // the first type of that name, as the catalogue's reader takes it
    }
    return PropertyListsStatus::Found;
}

} // namespace

// `out` is filled during the walk: after Damaged it can still hold the properties before the bad
// one, and only Whole means that all are there.
PropertyListStatus readPropertyList(ByteSource& src, const ResourceData& list, PropertyOrder order,
                                    std::vector<Property>& out) {
    out.clear();
    ByteBlock block;
    switch (src.readBlock(list.fileOffset, list.size, block)) {
    case SourceRead::Ok: break;
    case SourceRead::PastEnd: return PropertyListStatus::Damaged;
    case SourceRead::Failed: return PropertyListStatus::Unreadable;
    }
    const auto b = block.bytes();
    // Windows: a reserved 16-bit word, the version, the count. Macintosh: the version, the count.
    const std::size_t countAt = order == PropertyOrder::Windows ? 6 : 4;
    const std::size_t first = countAt + 4;
    // The first property header starts at byte 10 in a Windows list and at byte 8 in a Macintosh
    // one; a shorter block has no full count to read.
    if (b.size() < first) return PropertyListStatus::Damaged;
    const std::uint32_t count = number(b, countAt, order);
    if (count > kMaxProperties) return PropertyListStatus::Damaged;
    std::size_t at = first;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The header where the previous property's padded data ended, the data inside the
        // resource (the last property's padding may be left out).
        if (at > b.size() || b.size() - at < kPropertyHeader) return PropertyListStatus::Damaged;
        const std::uint32_t length = number(b, at + 12, order);
        // Subtracting cannot go below zero after the check above, while adding a huge stored
        // length to `at` could wrap where std::size_t has 32 bits.
        if (length > b.size() - at - kPropertyHeader) return PropertyListStatus::Damaged;
        out.push_back({list.fileOffset + at, code(b, at, order), code(b, at + 4, order), length});
        // Rounds the data up to a multiple of four: length 5 takes 8 bytes, so the next header is
        // 24 bytes on, and length 8 stays 8. This can pass the block's end after the last
        // property, which does no harm because the loop has ended.
        at += kPropertyHeader + (std::size_t{length} + 3) / 4 * 4;
    }
    return PropertyListStatus::Whole;
}

PropertyListsStatus findPropertyLists(ByteSource& src, PropertyOrder order, std::vector<ResourceData>& lists) {
    lists.clear();
    if (order == PropertyOrder::Windows) return libraryLists(src, lists);
    switch (findMacResources(src, "PiPL", lists)) {
    case MacForkStatus::Ok: return PropertyListsStatus::Found;
    case MacForkStatus::NoFork: return PropertyListsStatus::None;
    case MacForkStatus::Damaged: return PropertyListsStatus::Damaged;
    case MacForkStatus::Unreadable: return PropertyListsStatus::Unreadable;
    }
    return PropertyListsStatus::Damaged;
}

} // namespace quorvane::plugins

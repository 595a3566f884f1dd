#include "plugins/mac_resources.h"

#include <algorithm>

namespace quorvane::plugins {

namespace {

constexpr std::uint64_t kMacBinaryHeader = 128;
constexpr std::uint64_t kDataForkLength = 83;     // in the MacBinary header
constexpr std::uint64_t kResourceForkLength = 87;
constexpr std::uint64_t kForkHeader = 16;         // data offset, map offset, data length, map length
constexpr std::uint64_t kMapTypeListOffset = 24;  // in the map: where its type list starts
constexpr std::uint64_t kTypeEntry = 8;           // type, count - 1, reference list offset
constexpr std::uint64_t kReferenceEntry = 12;     // id, name offset, attributes, data offset (24 bits), handle

std::uint32_t be(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

MacForkStatus fromRead(SourceRead r) { return r == SourceRead::Failed ? MacForkStatus::Unreadable : MacForkStatus::Damaged; }

// True when [at, at + count) lies inside [from, from + length).
bool inside(std::uint64_t at, std::uint64_t count, std::uint64_t from, std::uint64_t length) {
    return at >= from && at - from <= length && count <= length - (at - from);
}

} // namespace

MacForkStatus findMacResources(ByteSource& src, std::string_view type, std::vector<ResourceData>& out) {
    out.clear();
    ByteBlock header;
    if (src.size() < kMacBinaryHeader) return MacForkStatus::NoFork;
    if (SourceRead r = src.readBlock(0, kMacBinaryHeader, header); r != SourceRead::Ok) return fromRead(r);
    const auto h = header.bytes();
    // MacBinary: the old version byte and two filler bytes are 0.
    if (h[0] != 0 || h[74] != 0 || h[82] != 0) return MacForkStatus::NoFork;
    const std::uint64_t dataFork = be(h, kDataForkLength, 4);
    const std::uint64_t forkLength = be(h, kResourceForkLength, 4);
    if (forkLength == 0) return MacForkStatus::NoFork;
    const std::uint64_t fork = kMacBinaryHeader + (dataFork + 127) / 128 * 128;
    if (!inside(fork, forkLength, 0, src.size()) || forkLength < kForkHeader) return MacForkStatus::Damaged;

    ByteBlock forkHeader;
    if (SourceRead r = src.readBlock(fork, kForkHeader, forkHeader); r != SourceRead::Ok) return fromRead(r);
    const auto fh = forkHeader.bytes();
    const std::uint64_t dataOffset = be(fh, 0, 4), mapOffset = be(fh, 4, 4);
    const std::uint64_t dataLength = be(fh, 8, 4), mapLength = be(fh, 12, 4);
    if (!inside(dataOffset, dataLength, 0, forkLength) || !inside(mapOffset, mapLength, 0, forkLength) ||
        mapLength < kMapTypeListOffset + 4)
        return MacForkStatus::Damaged;

    // The map is small (a few entries per resource): read it whole, once.
    ByteBlock mapBlock;
    if (SourceRead r = src.readBlock(fork + mapOffset, static_cast<std::size_t>(mapLength), mapBlock); r != SourceRead::Ok)
        return fromRead(r);
    const auto map = mapBlock.bytes();
    const std::uint64_t typeList = be(map, kMapTypeListOffset, 2);
    if (!inside(typeList, 2, 0, mapLength)) return MacForkStatus::Damaged;
    // The list stores the number of types less one; 0xFFFF is an empty list.
    const std::uint64_t types = (be(map, typeList, 2) + 1) & 0xFFFF;
    if (types > kMaxMacTypes || !inside(typeList + 2, types * kTypeEntry, 0, mapLength)) return MacForkStatus::Damaged;
    for (std::uint64_t t = 0; t < types; ++t) {
        const std::size_t entry = static_cast<std::size_t>(typeList + 2 + t * kTypeEntry);
        if (std::string_view(reinterpret_cast<const char*>(map.data() + entry), 4) != type) continue;
        const std::uint64_t count = be(map, entry + 4, 2) + 1;
        const std::uint64_t references = typeList + be(map, entry + 6, 2);
        if (count > kMaxMacResources || !inside(references, count * kReferenceEntry, 0, mapLength))
            return MacForkStatus::Damaged;
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::size_t ref = static_cast<std::size_t>(references + i * kReferenceEntry);
            // Each resource's data: a 32-bit length, then the bytes, inside the fork's data.
            const std::uint64_t at = dataOffset + be(map, ref + 5, 3);
            if (!inside(at, 4, dataOffset, dataLength)) return MacForkStatus::Damaged;
            ByteBlock length;
            if (SourceRead r = src.readBlock(fork + at, 4, length); r != SourceRead::Ok) return fromRead(r);
            const std::uint32_t size = be(length.bytes(), 0, 4);
            if (!inside(at + 4, size, dataOffset, dataLength)) return MacForkStatus::Damaged;
            out.push_back({fork + at + 4, size});
        }
    }
    return MacForkStatus::Ok;
}

} // namespace quorvane::plugins

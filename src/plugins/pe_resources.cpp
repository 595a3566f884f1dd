/*
 * Finds the resource section through a library's headers, then walks the directory tree inside it
 * down to a resource's bytes. findResourceSection fills a ResourceSection, which a ResourceWalker
 * copies and measures its offsets against. A walk lists entries with directory, may read their
 * names, and passes the ResourceData filled by data on to read. Directory and name offsets count
 * from the root, but a data entry holds a loaded address and is converted through the section's
 * own address. The walker remembers visited directories for its whole lifetime, so a second walk
 * needs a new walker.
 */
#include "plugins/pe_resources.h"

#include <algorithm>

namespace quorvane::plugins {

namespace {

// DOS header: "MZ" at 0, the PE header's offset at 0x3C.
constexpr std::uint64_t kPeOffsetField = 0x3C;
// After "PE\0\0": the file header (20 bytes), then the optional header.
constexpr std::uint64_t kFileHeaderSize = 20;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;

// Headers that run past the end of the file mean NotPe; Unreadable is kept for a source that
// failed.
PeStatus fromRead(SourceRead r) { return r == SourceRead::Failed ? PeStatus::Unreadable : PeStatus::NotPe; }

} // namespace

PeStatus findResourceSection(ByteSource& src, ResourceSection& out) {
    ByteBlock dos;
    if (SourceRead r = src.readBlock(0, 0x40, dos); r != SourceRead::Ok) return fromRead(r);
    if (dos.bytes()[0] != 'M' || dos.bytes()[1] != 'Z') return PeStatus::NotPe;
    const std::uint64_t pe = *dos.u32(kPeOffsetField);

    // Signature and file header.
    ByteBlock head;
    if (SourceRead r = src.readBlock(pe, 4 + kFileHeaderSize, head); r != SourceRead::Ok) return fromRead(r);
    const auto sig = head.bytes();
    if (sig[0] != 'P' || sig[1] != 'E' || sig[2] != 0 || sig[3] != 0) return PeStatus::NotPe;
    const std::uint16_t sectionCount = *head.u16(4 + 2);
    const std::uint16_t optionalSize = *head.u16(4 + 16);
    const std::uint64_t optional = pe + 4 + kFileHeaderSize;

    // The optional header up to the resource entry of its data directory.
    ByteBlock opt;
    if (SourceRead r = src.readBlock(optional, optionalSize, opt); r != SourceRead::Ok) return fromRead(r);
    const auto magic = opt.u16(0);
    if (!magic) return PeStatus::NotPe;
    std::uint64_t countField = 0;
    // The fields before the directory count take 16 bytes more in PE32+, so the resource entry
    // lies at 92 + 4 + 16 = 112 or at 108 + 4 + 16 = 128.
    if (*magic == kMagicPe32) countField = 92;
    else if (*magic == kMagicPe32Plus) countField = 108;
    else return PeStatus::NotPe;
    const auto dirCount = opt.u32(countField);
    if (!dirCount) return PeStatus::NotPe;
    if (*dirCount <= kResourceDirectoryIndex) return PeStatus::NoResources;
    const std::uint64_t entry = countField + 4 + 8 * kResourceDirectoryIndex;
    const auto rva = opt.u32(entry);
    const auto size = opt.u32(entry + 4);
    if (!rva || !size) return PeStatus::NotPe;
    if (*rva == 0 || *size == 0) return PeStatus::NoResources;

    // The section that holds that address.
    // A count beyond the headers the file holds is taken as far as they go.
    const std::uint64_t tableStart = optional + optionalSize;
    // With a table at 400 in a file of 1000 bytes, 600 / 40 = 15 whole headers are present, so a
    // stored count of 60 is cut to 15.
    const std::uint64_t present = tableStart < src.size() ? (src.size() - tableStart) / kSectionHeaderSize : 0;
    const std::size_t sections = static_cast<std::size_t>(std::min<std::uint64_t>({sectionCount, kMaxSections, present}));
    ByteBlock table;
    if (SourceRead r = src.readBlock(tableStart, sections * kSectionHeaderSize, table); r != SourceRead::Ok)
        return fromRead(r);
    for (std::size_t i = 0; i < sections; ++i) {
        const std::uint64_t h = i * kSectionHeaderSize;
        const std::uint32_t virtualSize = *table.u32(h + 8);
        const std::uint32_t va = *table.u32(h + 12);
        const std::uint32_t rawSize = *table.u32(h + 16);
        const std::uint32_t rawPointer = *table.u32(h + 20);
        const std::uint64_t extent = std::max(virtualSize, rawSize);
        // Testing for a lower address first keeps the unsigned subtraction from wrapping, and
        // comparing the difference avoids a sum that could overflow 32 bits.
        if (*rva < va || *rva - va >= extent) continue;
        out.rawOffset = rawPointer;
        out.end = std::min<std::uint64_t>(std::uint64_t{rawPointer} + rawSize, src.size());
        // A raw pointer past the end of the file gives an empty section here, so holds never sees
        // an end below the start.
        if (out.end < out.rawOffset) out.end = out.rawOffset;
        out.virtualAddress = va;
        // With va 0x5000, raw pointer 0x3000 and rva 0x5200, the root lies at 0x3200.
        out.root = out.rawOffset + (*rva - va);
        // `out` is filled for Outside too: ReadComprm still takes rawOffset from it.
        return out.holds(out.root, 16) ? PeStatus::Ok : PeStatus::Outside;
    }
    return PeStatus::NoResources;
}

// The sum is made in 64 bits, so a large offset cannot wrap back into the section.
bool ResourceWalker::place(std::uint32_t offset, std::uint64_t count, std::uint64_t& fileOffset) const {
    fileOffset = section_.root + offset;
    return section_.holds(fileOffset, count);
}

WalkStatus ResourceWalker::readBlock(std::uint64_t fileOffset, std::size_t count, ByteBlock& out) {
    switch (src_.readBlock(fileOffset, count, out)) {
    case SourceRead::Ok: return WalkStatus::Ok;
    case SourceRead::PastEnd: return WalkStatus::Outside;
    case SourceRead::Failed: break;
    }
    return WalkStatus::Unreadable;
}

WalkStatus ResourceWalker::directory(std::uint32_t offset, std::size_t cap, std::vector<DirectoryEntry>& out) {
    out.clear();
    // The offset is recorded before the bounds check and the read, so asking again after a failure
    // also gives Loop.
    if (!visited_.insert(offset).second) return WalkStatus::Loop;
    std::uint64_t at = 0;
    if (!place(offset, 16, at)) return WalkStatus::Outside;
    ByteBlock header;
    if (WalkStatus s = readBlock(at, 16, header); s != WalkStatus::Ok) return s;
    // Named and numbered entries share one table: 3 named and 5 numbered with a cap of 4 give the
    // 3 named ones and the first numbered one.
    const std::size_t count = std::min<std::size_t>(std::size_t{*header.u16(12)} + *header.u16(14), cap);
    if (count == 0) return WalkStatus::Ok;
    if (!section_.holds(at + 16, count * 8)) return WalkStatus::Outside;
    ByteBlock table;
    if (WalkStatus s = readBlock(at + 16, count * 8, table); s != WalkStatus::Ok) return s;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back({*table.u32(8 * i), *table.u32(8 * i + 4)});
    return WalkStatus::Ok;
}

WalkStatus ResourceWalker::name(const DirectoryEntry& entry, std::size_t maxChars, ResourceName& out) {
    out = {};
    std::uint64_t at = 0;
    if (!place(entry.nameOffset(), 2, at)) return WalkStatus::Outside;
    ByteBlock length;
    if (WalkStatus s = readBlock(at, 2, length); s != WalkStatus::Ok) return s;
    // The stored length stays whole even when the text is cut: length 10 with maxChars 4 gives 4
    // low bytes, so callers can tell a longer name from a match.
    out.length = *length.u16(0);
    const std::size_t chars = std::min<std::size_t>(out.length, maxChars);
    if (!section_.holds(at + 2, 2 * chars)) return WalkStatus::Outside;
    ByteBlock text;
    if (WalkStatus s = readBlock(at + 2, 2 * chars, text); s != WalkStatus::Ok) return s;
    for (std::size_t i = 0; i < chars; ++i) out.lowBytes.push_back(static_cast<char>(*text.u8(2 * i)));
    return WalkStatus::Ok;
}

WalkStatus ResourceWalker::data(const DirectoryEntry& typeDirEntry, ResourceData& out) {
    out = {};
    std::vector<DirectoryEntry> languages;
    // The language directory is marked as visited, so a second call for the same entry returns
    // Loop.
    if (WalkStatus s = directory(typeDirEntry.targetOffset(), 1, languages); s != WalkStatus::Ok) return s;
    if (languages.empty()) return WalkStatus::Outside;
    std::uint64_t at = 0;
    if (!place(languages.front().targetOffset(), 16, at)) return WalkStatus::Outside;
    ByteBlock entry;
    if (WalkStatus s = readBlock(at, 16, entry); s != WalkStatus::Ok) return s;
    const std::uint32_t rva = *entry.u32(0);
    const std::uint32_t size = *entry.u32(4);
    // Checked before the subtraction, which would wrap for an address below the section.
    if (rva < section_.virtualAddress) return WalkStatus::Outside;
    const std::uint64_t fileOffset = section_.rawOffset + (rva - section_.virtualAddress);
    if (!section_.holds(fileOffset, size)) return WalkStatus::Outside;
    out = {fileOffset, size};
    return WalkStatus::Ok;
}

// Relies on data having checked the range, and only shortens it: 100000 bytes with a cap of 65536
// read 65536.
WalkStatus ResourceWalker::read(const ResourceData& data, std::size_t cap, ByteBlock& out) {
    return readBlock(data.fileOffset, std::min<std::size_t>(data.size, cap), out);
}

} // namespace quorvane::plugins

#include "plugins/com8bf.h"

#include "plugins/pe_resources.h"

#include <algorithm>
#include <climits>
#include <map>
#include <span>
#include <string_view>

namespace quorvane::plugins {

namespace {

// The bytes from `from` up to the first zero byte or the end of the block, at most kMaxEntryText.
std::string textUpToZero(const ByteBlock& b, std::size_t from) {
    std::string out;
    const auto bytes = b.bytes();
    for (std::size_t i = from; i < bytes.size() && bytes[i] != 0 && out.size() < kMaxEntryText; ++i)
        out.push_back(static_cast<char>(bytes[i]));
    return out;
}

void append(std::string& to, std::string_view text) {
    if (to.size() < kMaxEntryText) to.append(text.substr(0, kMaxEntryText - to.size()));
}

void cutAtZero(std::string& s) {
    if (const auto z = s.find('\0'); z != std::string::npos) s.resize(z);
}

std::uint32_t readLE32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::int32_t room(std::uint64_t n) { return static_cast<std::int32_t>(std::min<std::uint64_t>(n, INT32_MAX)); }

// Older plug-ins: the category from the second byte of the resource.
void readPimi(const ByteBlock& b, std::uint32_t size, PluginEntry& e) {
    if (!e.EntryCategory.empty() || size < 2) return;
    e.EntryCategoryPos = static_cast<std::int64_t>(b.fileOffset()) + 2;
    e.EntryCategory = textUpToZero(b, 1);
    if (size > 19) e.EntryCategoryRoom = room(size - 19);
}

// Older plug-ins: the menu name from the second byte of the resource.
void read8bfm(const ByteBlock& b, PluginEntry& e) { append(e.EntryName, textUpToZero(b, 1)); }

// The property list: properties are stored vendor, key, number, length, data, with the keys in the
// byte order of the machine, so "name" and "catg" read "eman" and "gtac"; the data of both is a
// length byte and the text. The list is searched byte by byte for the keys, as plug-ins in the
// wild are not all laid out by the book.
void readPipl(const ByteBlock& b, PluginEntry& e) {
    const auto bytes = b.bytes();
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t k = 6; k + 4 <= all.size(); ++k) {
        const std::string_view key = all.substr(k, 4);
        const bool isName = key == "eman";
        if (!isName && key != "gtac") continue;
        // A text that would run past the resource is no property, nor is a category whose text
        // would begin where the resource ends (its position would lie outside the resource).
        if (k + 13 > all.size() || (!isName && k + 13 == all.size())) continue;
        const std::size_t length = bytes[k + 12];
        if (length > all.size() - (k + 13)) continue;
        const std::string_view text = all.substr(k + 13, length);
        if (isName) {
            if (e.EntryName.empty()) e.EntryName = std::string(text);
            if (!e.EntryCategory.empty()) return;
            continue;
        }
        e.EntryCategoryPos = static_cast<std::int64_t>(b.fileOffset() + k + 13) + 1;
        append(e.EntryCategory, text);
        // The room at the position: the property's own data after its length byte, where its
        // header gives a length that holds the text and its 0 inside the resource (bytes a
        // template left after the 0 are the property's too). Otherwise this property's text and
        // the zero bytes after it, up to the next byte in use or the end of the resource (a write
        // there would spill into what follows). A category joined from several properties has
        // more text than that place holds.
        const std::size_t declared = readLE32(bytes, k + 8); // inside: k + 13 <= all.size()
        if (declared >= length + 2 && declared <= 256 && declared <= all.size() - (k + 12)) {
            e.EntryCategoryRoom = room(declared - 1);
        } else {
            std::size_t zeros = 0;
            const std::size_t after = k + 13 + length;
            while (zeros < 257 && after + zeros < all.size() && bytes[after + zeros] == 0) ++zeros;
            if (zeros < 257) e.EntryCategoryRoom = room(length + zeros);
        }
        // A room left from an earlier category property was measured at another place: from
        // here it may reach past the resource into whatever the file holds next.
        e.EntryCategoryRoom = std::min(e.EntryCategoryRoom, room(all.size() - (k + 13)));
        if (!e.EntryName.empty()) return;
    }
}

enum class Kind { Pimi, Pipl, Bfm };

class Reader {
public:
    Reader(ByteSource& src, const ResourceSection& section)
        : walker_(src, section), budget_(kResourceBytesPerFileByte * src.size()) {}

    // Reads one resource per entry of the type's directory into the entries in order. "PIPL" and
    // "PIMI" make the entries; "_8BFM" only names those there are. Entries may share their data:
    // each distinct block (place and size) is read and searched once, and what it gave is used
    // for every entry that names it. Blocks that overlap without being the same are each read:
    // together they cost at most the file's budget, and the entries end before the block that
    // would take more (the first is always read).
    WalkStatus readType(const DirectoryEntry& type, Kind kind, PluginEntryList& list) {
        std::vector<DirectoryEntry> items;
        if (WalkStatus s = walker_.directory(type.targetOffset(), kMaxPluginEntries, items); s != WalkStatus::Ok)
            return s;
        std::size_t n = items.size();
        if (kind == Kind::Bfm) n = std::min(n, list.entries.size());
        else list.entries.assign(n, PluginEntry{});
        std::map<std::pair<std::uint64_t, std::uint32_t>, PluginEntry> read;
        for (std::size_t e = 0; e < n; ++e) {
            ResourceData data;
            if (WalkStatus s = walker_.data(items[e], data); s != WalkStatus::Ok) return s;
            const auto place = std::make_pair(data.fileOffset, data.size);
            auto known = read.find(place);
            if (known == read.end()) {
                const std::uint64_t cost = std::min<std::uint64_t>(data.size, kMaxResourceBytes);
                if (e > 0 && cost > budget_) {
                    if (kind != Kind::Bfm) list.entries.resize(e);
                    break;
                }
                budget_ -= std::min(cost, budget_);
                known = read.emplace(place, PluginEntry{}).first;
                ByteBlock blob;
                if (WalkStatus s = walker_.read(data, kMaxResourceBytes, blob); s != WalkStatus::Ok) return s;
                // What the block gives an entry that holds nothing yet.
                PluginEntry& fresh = known->second;
                switch (kind) {
                case Kind::Pimi: readPimi(blob, data.size, fresh); break;
                case Kind::Bfm: read8bfm(blob, fresh); break;
                case Kind::Pipl: readPipl(blob, fresh); break;
                }
            }
            // "PIMI" and "PIPL" fill fresh entries; "_8BFM" adds its name to what "PIMI" gave.
            PluginEntry& entry = list.entries[e];
            if (kind == Kind::Bfm) append(entry.EntryName, known->second.EntryName);
            else entry = known->second;
            cutAtZero(entry.EntryCategory);
            cutAtZero(entry.EntryName);
        }
        return WalkStatus::Ok;
    }

    ResourceWalker& walker() { return walker_; }

private:
    ResourceWalker walker_;
    std::uint64_t budget_; // resource bytes this file may still have read and searched
};

PluginReadStatus fromWalk(WalkStatus s) {
    return s == WalkStatus::Unreadable ? PluginReadStatus::Unreadable : PluginReadStatus::Malformed;
}

PluginEntriesResult finish(PluginEntriesResult r, WalkStatus walk, bool typeFound) {
    if (r.list.firstComplete()) r.status = PluginReadStatus::Ok;
    else if (walk != WalkStatus::Ok) r.status = fromWalk(walk);
    else r.status = typeFound ? PluginReadStatus::Incomplete : PluginReadStatus::NotPlugin;
    // A read error is never a success, whatever was read before it.
    if (walk == WalkStatus::Unreadable) r.status = PluginReadStatus::Unreadable;
    return r;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

PluginEntriesResult fromFilterFactory(const std::string& path, const FilterFactoryReader& read) {
    PluginEntriesResult r;
    const auto names = read ? read(path) : std::nullopt;
    if (!names) return r;
    r.status = PluginReadStatus::Ok;
    r.list.entries.push_back({names->category, names->title, 0, room(names->category.size())});
    return r;
}

} // namespace

namespace {

PluginEntriesResult readResources(ByteSource& src) {
    PluginEntriesResult r;
    r.list.entries.assign(1, PluginEntry{});
    ResourceSection section;
    switch (findResourceSection(src, section)) {
    case PeStatus::Ok: break;
    case PeStatus::NotPe:
    case PeStatus::NoResources: r.status = PluginReadStatus::NotPlugin; return r;
    case PeStatus::Outside: r.status = PluginReadStatus::Malformed; return r;
    case PeStatus::Unreadable: r.status = PluginReadStatus::Unreadable; return r;
    }

    Reader reader(src, section);
    std::vector<DirectoryEntry> types;
    WalkStatus walk = reader.walker().directory(0, kMaxResourceTypes, types);
    // The first type of each name, in stored order. Numbered types (the library's icons, version
    // and so on) have no name and are passed over.
    std::optional<DirectoryEntry> pimi, pipl, bfm;
    for (const DirectoryEntry& t : types) {
        if (walk != WalkStatus::Ok) break;
        if (!t.named()) continue;
        ResourceName name;
        walk = reader.walker().name(t, 5, name);
        if (walk != WalkStatus::Ok) break;
        if (name.length == 4 && name.lowBytes == "PIMI" && !pimi) pimi = t;
        else if (name.length == 4 && name.lowBytes == "PIPL" && !pipl) pipl = t;
        else if (name.length == 5 && name.lowBytes == "_8BFM" && !bfm) bfm = t;
    }
    if (walk == WalkStatus::Unreadable) return finish(std::move(r), walk, false);

    // A property list holds everything; without one, "PIMI" gives the filters and their
    // categories and "_8BFM" their names, entry by entry in stored order.
    const bool found = pipl || pimi || bfm;
    WalkStatus typeWalk = WalkStatus::Ok;
    if (pipl) typeWalk = reader.readType(*pipl, Kind::Pipl, r.list);
    else {
        if (pimi) typeWalk = reader.readType(*pimi, Kind::Pimi, r.list);
        if (bfm && typeWalk == WalkStatus::Ok) typeWalk = reader.readType(*bfm, Kind::Bfm, r.list);
    }
    return finish(std::move(r), typeWalk != WalkStatus::Ok ? typeWalk : walk, found);
}

} // namespace

PluginEntriesResult ReadCom8bf(ByteSource& src) {
    PluginEntriesResult r = readResources(src);
    // A resource may lie partly in a section's zero-filled tail that the file does not hold; a
    // category's room never reaches past the file's last byte, where a write could not go.
    const std::uint64_t size = src.size();
    for (PluginEntry& e : r.list.entries) {
        if (e.EntryCategoryPos <= 0 || e.EntryCategoryRoom <= 0) continue;
        const std::uint64_t first = static_cast<std::uint64_t>(e.EntryCategoryPos) - 1;
        const std::uint64_t left = first < size ? size - first : 0;
        if (static_cast<std::uint64_t>(e.EntryCategoryRoom) > left) e.EntryCategoryRoom = room(left);
    }
    return r;
}

PluginEntriesResult ReadCom8bf(const std::string& path, const FilterFactoryReader& readFilterFactory) {
    if (path.size() >= 4 && lowerAscii(std::string_view(path).substr(path.size() - 4)) == ".bin")
        return fromFilterFactory(path, readFilterFactory);
    std::optional<FileSource> src;
    switch (FileSource::open(path, src)) {
    case OpenStatus::Ok: break;
    case OpenStatus::Missing: return {PluginReadStatus::Missing, {}};
    case OpenStatus::Unreadable: return {PluginReadStatus::Unreadable, {}};
    }
    if (src->size() == kMacFilterFactorySize) {
        src.reset();
        return fromFilterFactory(path, readFilterFactory);
    }
    return ReadCom8bf(*src);
}

} // namespace quorvane::plugins

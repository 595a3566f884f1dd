#include "plugins/usertypes.h"

#include "core/cp1252.h"
#include "core/paths.h"

#include <string_view>

namespace quorvane::plugins {

namespace {

// A key as the version resource stores it: 16-bit characters, of which the characters [0, 4) and
// [second, second + 4) are compared by their low bytes; the value starts `value` bytes after the
// key's first byte (the key, its zero and the padding to four bytes).
struct VersionKey {
    std::string_view text;
    std::size_t second;
    std::size_t value;
};

const VersionKey& keyOf(VersionText which) {
    static const VersionKey keys[] = {
        {"FileDescription", 8, 34},
        {"InternalName", 8, 26},
        {"ProductName", 7, 26},
    };
    return keys[static_cast<int>(which)];
}

bool keyAt(ChunkedWindow& win, std::uint64_t i, const VersionKey& key) {
    for (std::size_t from : {std::size_t{0}, key.second}) {
        for (std::size_t c = from; c < from + 4; ++c) {
            const auto b = win.at(i + 2 * c);
            if (!b || *b != static_cast<std::uint8_t>(key.text[c])) return false;
        }
    }
    return true;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool endsWithNoCase(std::string_view s, std::string_view end) {
    if (end.size() > s.size()) return false;
    const std::string_view tail = s.substr(s.size() - end.size());
    for (std::size_t i = 0; i < end.size(); ++i)
        if (lowerAscii(tail[i]) != lowerAscii(end[i])) return false;
    return true;
}

// The file's name as catalogue text: before its first "." (or, without one, its first "_"),
// first letter in upper case.
std::string nameFromFile(const std::string& path) {
    const std::string file = paths::GetFileName(path);
    std::string name = cp1252::isValidUtf8(file) ? cp1252::fromUtf8(file) : file;
    std::size_t cut = name.find('.');
    if (cut == std::string::npos) cut = name.find('_');
    if (cut != std::string::npos) name.resize(cut);
    if (!name.empty()) name[0] = static_cast<char>(cp1252::toUpper(static_cast<unsigned char>(name[0])));
    return name;
}

} // namespace

VersionTextResult ReadVersionRessource(ByteSource& src, VersionText which, std::size_t chunkSize) {
    VersionTextResult r;
    const VersionKey& key = keyOf(which);
    ChunkedWindow win(src, 0, src.size(), kVersionReach, chunkSize);
    // Keys of the version resource start at even offsets.
    for (std::uint64_t i = 0; i < src.size() && r.text.size() < kMaxVersionText; i += 2) {
        win.moveTo(i);
        if (keyAt(win, i, key)) {
            for (std::uint64_t v = key.value; v < kVersionReach && r.text.size() < kMaxVersionText; v += 2) {
                const auto b = win.at(i + v);
                if (!b || *b == 0) break;
                r.text.push_back(static_cast<char>(*b));
            }
        }
        if (win.failed()) {
            r.status = PluginReadStatus::Unreadable;
            return r;
        }
    }
    r.status = r.text.empty() ? PluginReadStatus::NotPlugin : PluginReadStatus::Ok;
    return r;
}

VersionTextResult ReadVersionRessource(const std::string& path, VersionText which, std::size_t chunkSize) {
    std::optional<FileSource> src;
    switch (FileSource::open(path, src)) {
    case OpenStatus::Ok: break;
    case OpenStatus::Missing: return {PluginReadStatus::Missing, {}};
    case OpenStatus::Unreadable: return {PluginReadStatus::Unreadable, {}};
    }
    return ReadVersionRessource(*src, which, chunkSize);
}

const UserPluginType* matchUserType(std::string_view fileName, std::span<const UserPluginType> types) {
    for (const UserPluginType& t : types) {
        if (t.ending.empty() || fileName.size() <= t.ending.size()) continue;
        if (!endsWithNoCase(fileName, t.ending)) continue;
        const char before = fileName[fileName.size() - t.ending.size() - 1];
        if (before == '.' || before == '_') return &t;
    }
    return nullptr;
}

PluginEntryResult ReadOther8b(const std::string& path, std::span<const UserPluginType> types, std::size_t chunkSize) {
    PluginEntryResult r;
    std::optional<FileSource> src;
    switch (FileSource::open(path, src)) {
    case OpenStatus::Ok: break;
    case OpenStatus::Missing: r.status = PluginReadStatus::Missing; return r;
    case OpenStatus::Unreadable: r.status = PluginReadStatus::Unreadable; return r;
    }
    PluginEntry& e = r.entry;
    const UserPluginType* type = matchUserType(paths::GetFileName(path), types);
    e.EntryCategory = type ? "[" + type->label + "]" : "[Other Plugins]";
    // A version text that cannot be read is passed over: the file's name serves.
    if (type && type->nameSource >= 0 && type->nameSource < 3)
        e.EntryName = ReadVersionRessource(*src, static_cast<VersionText>(type->nameSource), chunkSize).text;
    if (e.EntryName.empty()) e.EntryName = nameFromFile(path);
    r.status = e.complete() ? PluginReadStatus::Ok : PluginReadStatus::Incomplete;
    return r;
}

} // namespace quorvane::plugins

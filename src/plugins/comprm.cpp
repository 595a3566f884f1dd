#include "plugins/comprm.h"

#include "plugins/com8bf.h"
#include "plugins/pe_resources.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace quorvane::plugins {

namespace {

// fileLength * percent / 100, to the nearest whole number (halves to the even one), without
// overflow for any length.
std::uint64_t percentOf(std::uint64_t fileLength, std::uint64_t percent) {
    const std::uint64_t rest = (fileLength % 100) * percent;
    std::uint64_t whole = (fileLength / 100) * percent + rest / 100;
    const std::uint64_t fraction = rest % 100;
    if (fraction > 50 || (fraction == 50 && whole % 2 == 1)) ++whole;
    return whole;
}

void trimTrailingZeros(std::string& s) {
    while (!s.empty() && s.back() == '\0') s.pop_back();
}

enum class Next { Place, Window };

// One stage's window. Places j are 1-based as b(j) is the window's byte j; the window starts at
// the 1-based file position s, so b(j) lies at s + j - 1.
class WindowSearch {
public:
    WindowSearch(ByteSource& src, std::uint64_t s, std::uint64_t length, std::size_t chunk, PluginEntry& found)
        : s_(s), win_(src, s - 1, length, kComprmReach, chunk), cy_(found.EntryCategory), fy_(found.EntryName),
          placy_(found.EntryCategoryPos), catyLen_(found.EntryCategoryRoom) {}

    // False when the file could not be read.
    bool run() {
        for (std::uint64_t j = 1; j <= win_.length(); j += 4) {
            win_.moveTo(j - 1);
            const Next next = examine(j);
            if (win_.failed()) return false;
            if (next == Next::Window) break;
        }
        return !win_.failed();
    }

private:
    std::optional<std::uint8_t> b(std::uint64_t j) { return win_.at(j - 1); }

    bool is(std::uint64_t j, std::string_view key) {
        for (std::size_t i = 0; i < key.size(); ++i) {
            const auto c = b(j + i);
            if (!c || *c != static_cast<std::uint8_t>(key[i])) return false;
        }
        return true;
    }

    using Seek = ChunkedWindow::Seek;

    // The first zero byte (`zero`) or other byte (!`zero`) of b(j) .. b(j + count - 1), as its
    // place j; the same results as looking at them one by one.
    Seek seek(std::uint64_t j, std::uint64_t count, bool zero, std::uint64_t& found) {
        std::uint64_t at = 0;
        const Seek r = win_.seek(j - 1, count, zero, at);
        if (r == Seek::Found) found = at + 1;
        return r;
    }

    // Appends b(j) .. b(j + count - 1) to `to`, as far as the text cap lets it grow. Only called
    // for bytes known to be there.
    void take(std::string& to, std::uint64_t j, std::uint64_t count) {
        if (to.size() < kMaxEntryText) win_.appendTo(j - 1, std::min<std::uint64_t>(count, kMaxEntryText - to.size()), to);
    }

    // A length byte at j and that many characters after it: the length, or none when the window
    // ends before the last of them.
    std::optional<std::uint8_t> counted(std::uint64_t j) {
        const auto n = b(j);
        if (!n || (*n > 0 && !b(j + *n))) return std::nullopt;
        return n;
    }

    // Is the key one of a video, audio or transition resource rather than part of a property?
    bool ownResource(std::uint64_t j) {
        const auto m = b(j + 4), i = b(j + 5);
        return m && i && *m != 'M' && *i != 'I';
    }

    Next examine(std::uint64_t j) {
        // Most places start with none of the keys' first bytes.
        const auto first = b(j);
        if (!first || (*first != 'M' && *first != 't' && *first != 'X')) return Next::Place;
        if (is(j, "MIB8")) {
            if (is(j + 4, "eman")) return name(j);
            if (is(j + 4, "gtac")) return category(j);
            return Next::Place;
        }
        if (is(j, "tlFV") && ownResource(j)) {
            const auto lead = b(j + 8);
            if (!lead) return Next::Place;
            return classed(j, *lead > 2 ? 8 : 16, "[Premiere Video]");
        }
        if (is(j, "tlFA") && ownResource(j)) return classed(j, 8, "[Premiere Audio]");
        if (is(j, "XFPS") && ownResource(j)) transition(j);
        return Next::Place;
    }

    Next name(std::uint64_t j) {
        const auto n = counted(j + 16);
        if (!n) return Next::Place;
        // Only the first name is kept: the text of a later one is not even read.
        if (fy_.empty()) take(fy_, j + 17, *n);
        return cy_.empty() ? Next::Place : Next::Window;
    }

    Next category(std::uint64_t j) {
        // The zero bytes after the text need looking at: a property near the window's end makes
        // the window longer (once; the search then goes on at this place).
        if (win_.length() - j < 100) win_.setLength(win_.length() + 100);
        const auto n = counted(j + 16);
        if (!n) return Next::Place;
        placy_ = static_cast<std::int64_t>(s_ + j + 16);
        take(cy_, j + 17, *n);
        // The room of this property's text, where the position points, not of all the text the
        // category has gathered: the text and the zero bytes after it (when the window shows
        // where they end).
        const std::uint64_t after = j + 17 + *n;
        std::uint64_t used = 0;
        if (seek(after, 257, false, used) == Seek::Found)
            catyLen_ = static_cast<std::int32_t>((*n + (used - after)) & 0xFF);
        return fy_.empty() ? Next::Place : Next::Window;
    }

    // Video and audio plug-ins: a zero-ended name `o` bytes after the key (256 bytes at most).
    Next classed(std::uint64_t j, std::uint64_t o, const char* kind) {
        std::uint64_t zero = 0;
        const Seek end = seek(j + o, 256, true, zero);
        if (end == Seek::Unreadable) return Next::Place;
        placy_ = static_cast<std::int64_t>(s_ + j + o - 1);
        take(fy_, j + o, end == Seek::Found ? zero - (j + o) : 256);
        cy_ = kind;
        return Next::Window;
    }

    // A transition holds two texts, padded apart; its name is the shorter of the first and the
    // next one of more than three characters. Nothing changes unless the texts are complete.
    void transition(std::uint64_t j) {
        // The first text ends with a zero within 256 bytes.
        std::uint64_t p = 0;
        if (seek(j + 8, 256, true, p) != Seek::Found) return;
        const std::uint64_t firstLength = p - (j + 8);
        // The name grows from the one found so far by the texts that follow; only their places
        // are noted until the name is known to be complete.
        struct Text {
            std::uint64_t at, length;
        };
        std::vector<Text> texts;
        std::uint64_t nameLength = fy_.size();
        for (;;) {
            // Over the zero bytes to the next text; a byte in use right after the place moves the
            // place on by five.
            for (std::uint64_t k = 0; k < 2; ++k) {
                const auto c = b(p + k);
                if (!c) return;
                if (*c != 0) p += 5;
            }
            // No further text within reach: the search for it would never end.
            if (seek(p + 2, 254, false, p) != Seek::Found) return;
            // The text; a short one is taken together with the next.
            std::uint64_t end = 0;
            const Seek zero = seek(p, 256, true, end);
            if (zero == Seek::Unreadable) return;
            const std::uint64_t length = zero == Seek::Found ? end - p : 256;
            texts.push_back({p, length});
            nameLength = std::min<std::uint64_t>(nameLength + length, kMaxEntryText);
            if (zero == Seek::None || nameLength > 3) break;
            p = end;
        }
        if (nameLength > firstLength) {
            fy_.clear();
            take(fy_, j + 8, firstLength);
        } else {
            for (const Text& t : texts) take(fy_, t.at, t.length);
        }
        placy_ = static_cast<std::int64_t>(s_ + j + 7);
        cy_ = "[Premiere Transition]";
    }

    std::uint64_t s_;
    ChunkedWindow win_;
    std::string& cy_;
    std::string& fy_;
    std::int64_t& placy_;
    std::int32_t& catyLen_;
};

} // namespace

std::optional<ComprmWindow> comprmWindow(int stage, std::uint64_t fileLength, std::uint64_t resourceStart) {
    const std::uint64_t L = fileLength;
    const bool big = L > 1000000;
    const auto pct = [L](std::uint64_t p) { return percentOf(L, p); };
    switch (stage) {
    case 0: return ComprmWindow{resourceStart, resourceStart + 7000};
    case 1: return ComprmWindow{pct(98), L};
    case 2: return big ? std::optional(ComprmWindow{1, pct(11)}) : std::nullopt;
    case 3: return ComprmWindow{pct(85), pct(98)};
    case 4: return ComprmWindow{pct(75), pct(85)};
    case 5: return ComprmWindow{pct(65), pct(75)};
    case 6: return ComprmWindow{pct(48), pct(65)};
    case 7: return big ? ComprmWindow{pct(11), pct(48)} : ComprmWindow{1, pct(48)};
    default: return std::nullopt;
    }
}

PluginEntryResult ReadComprm(ByteSource& src, std::size_t chunkSize) {
    PluginEntryResult r;
    ResourceSection section;
    const PeStatus pe = findResourceSection(src, section);
    if (pe == PeStatus::Unreadable) {
        r.status = PluginReadStatus::Unreadable;
        return r;
    }
    const std::uint64_t resourceStart = pe == PeStatus::Ok || pe == PeStatus::Outside ? section.rawOffset : 0;
    PluginEntry& e = r.entry;
    for (int stage = 0; stage < kComprmStages && e.EntryCategory.empty(); ++stage) {
        const auto w = comprmWindow(stage, src.size(), resourceStart);
        if (!w) continue;
        // Keys are looked for at the file offsets that leave 2 when divided by 4.
        const std::uint64_t s = w->start - w->start % 4 + 3;
        if (w->end <= s) continue;
        WindowSearch search(src, s, w->end - s, chunkSize, e);
        if (!search.run()) {
            r.status = PluginReadStatus::Unreadable;
            return r;
        }
    }
    trimTrailingZeros(e.EntryCategory);
    trimTrailingZeros(e.EntryName);
    if (e.complete()) r.status = PluginReadStatus::Ok;
    else if (e.EntryCategory.empty() && e.EntryName.empty()) r.status = PluginReadStatus::NotPlugin;
    else r.status = PluginReadStatus::Incomplete;
    return r;
}

PluginEntryResult ReadComprm(const std::string& path, std::size_t chunkSize) {
    std::optional<FileSource> src;
    switch (FileSource::open(path, src)) {
    case OpenStatus::Ok: break;
    case OpenStatus::Missing: return {PluginReadStatus::Missing, {}};
    case OpenStatus::Unreadable: return {PluginReadStatus::Unreadable, {}};
    }
    return ReadComprm(*src, chunkSize);
}

} // namespace quorvane::plugins

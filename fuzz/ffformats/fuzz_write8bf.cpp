// The writer's patching of texts that came from outside files, into our own templates and into
// templates the user names (plug-ins made by Filter Factory, damaged or not). Whatever the texts
// and the template hold, patching must either refuse with a reason, or change no byte outside the
// fields the writer owns: the name and category fields inside their properties (measured here
// from the template's bytes, never by the writer's own measure), the mode word, the about text,
// the MacBinary name, the parameter block's fields and, with "Encrypted", the padding, which never
// gives the file a size some reader takes for a layout. A plug-in reads back with the title and
// category written (from our own templates with the same labels too).
//
// Input: a flags byte, two bytes of the padding's size (with "Encrypted"), then the record's texts
// split at 0x1F; with flag 0x40 the texts end at the first 0x1E and the rest is the template.
// The seeds (seeds/write8bf/) hold the library Filter Factory 3.0 makes and the Macintosh plug-in
// in MacBinary as tests/support/pe_fixtures.h builds them, whole and with damaged lengths; a
// title of 50 letters into the library whose name declares 255 bytes is written only by a writer
// that trusts that length, and a name or category property of 0 bytes (a filler property after
// it keeps the list whole) would have its length byte and 0 written over the next header.
#include "ffformats/readers.h"
#include "ffformats/templates.h"
#include "ffformats/write8bf.h"
#include "plugins/property_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace quorvane::ff;

namespace {

enum Flags : std::uint8_t {
    kPremiereCode = 0x01, // pFlag false: the expressions are rewritten
    kPhoto304 = 0x02,
    kDemo = 0x04,
    kNoDialog = 0x08,
    kAllModes = 0x10,
    kEncrypt = 0x20,
    kOwnTemplate = 0x40,
    kPreview = 0x80,
};

void require(bool ok) {
    if (!ok) std::abort();
}

// A text as the readers could have produced it: no CR and no 0 (those end or vanish on reading).
bool readable(const std::string& s) { return s.find('\r') == std::string::npos && s.find('\0') == std::string::npos; }

std::uint32_t number(std::string_view b, std::size_t at, bool bigEndian) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + (bigEndian ? i : 3 - i)]);
    return v;
}

// How many bytes from a name field's length byte the writer may change, worked out here from the
// template's bytes and not by the writer's own measure, so that a writer that trusted a length
// it should not would be caught. Where the field's property header stands in one of the file's
// property lists, the list is walked from its own bytes: the header, then each property where the
// previous one's padded data ends, inside the list, as many as it counts. Only when the walk
// holds and reaches a "name" or "catg" property (as `key`) at the field may the field's bytes run
// to the end of that property's padded data (inside the list); a list that does not hold gives
// the field nothing. A field in no list (our own templates) has the layout's room. Either way
// never past the field's own size in the layout, `fieldBytes`.
std::size_t fieldBytesAllowed(std::string_view file, const FFLayout& l, FilePos lengthPos, std::string_view key,
                              std::size_t fieldBytes) {
    if (lengthPos == 0) return 0;
    const std::size_t data = lengthPos - 1;
    if (data < 16) return fieldBytes;
    const std::size_t header = data - 16;
    quorvane::plugins::MemorySource src(file);
    std::vector<quorvane::plugins::ResourceData> lists;
    const auto order = l.mac() ? quorvane::plugins::PropertyOrder::Macintosh : quorvane::plugins::PropertyOrder::Windows;
    switch (quorvane::plugins::findPropertyLists(src, order, lists)) {
    case quorvane::plugins::PropertyListsStatus::Found:
    case quorvane::plugins::PropertyListsStatus::None: break;
    default: return 0; // lists that cannot be found: the writer leaves both fields alone
    }
    for (const auto& list : lists) {
        if (header < list.fileOffset || header - list.fileOffset >= list.size) continue;
        if (list.fileOffset > file.size() || list.size > file.size() - list.fileOffset) return 0;
        const std::string_view b = file.substr(list.fileOffset, list.size);
        const std::size_t countAt = l.mac() ? 4 : 6;
        if (b.size() < countAt + 4) return 0;
        const std::uint32_t count = number(b, countAt, l.mac());
        std::size_t at = countAt + 4;
        std::optional<std::size_t> fieldBytesInList;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (at + 16 > b.size()) return 0;
            const std::uint32_t length = number(b, at + 12, l.mac());
            if (length > b.size() - at - 16) return 0;
            if (list.fileOffset + at == header) {
                std::string vendorAndKey(b.substr(at, 8));
                if (!l.mac()) {
                    std::reverse(vendorAndKey.begin(), vendorAndKey.begin() + 4);
                    std::reverse(vendorAndKey.begin() + 4, vendorAndKey.end());
                }
                if (vendorAndKey != "8BIM" + std::string(key)) return 0;
                fieldBytesInList = std::min((std::size_t{length} + 3) / 4 * 4, b.size() - at - 16);
            }
            at += 16 + (std::size_t{length} + 3) / 4 * 4;
        }
        return fieldBytesInList ? std::min(*fieldBytesInList, fieldBytes) : 0;
    }
    return fieldBytes;
}

// The byte ranges (0-based, half-open) the writer may change in a template of layout `l`.
std::vector<std::pair<std::size_t, std::size_t>> ownedRanges(std::string_view file, const FFLayout& l, bool preview) {
    std::vector<std::pair<std::size_t, std::size_t>> owned;
    const auto add = [&](FilePos pos, std::size_t n) { owned.emplace_back(pos - 1, pos - 1 + n); };
    // A length byte, the text and its 0, inside the field's property where there is one.
    if (l.nameLenPos)
        add(l.nameLenPos, fieldBytesAllowed(file, l, l.nameLenPos, "name", 1 + (l.mac() ? kMacTextRoom : kNameRoom)));
    if (l.categoryLenPos)
        add(l.categoryLenPos,
            fieldBytesAllowed(file, l, l.categoryLenPos, "catg", 1 + (l.mac() ? kMacTextRoom : kCategoryRoom)));
    if (l.modeWordPos && !preview && !l.mac()) add(l.modeWordPos, 2);
    if (l.aboutTextPos) add(l.aboutTextPos, 2 * kAboutTextMaxChars + 2);
    if (l.macNameLenPos) add(l.macNameLenPos, 1 + kMacNameRoom);
    // The parameter block but its own size and the three numbers after the show-dialog flag.
    add(l.standalonePos(), 40);
    add(l.mapFlagPos(0), 8296 - 56);
    return owned;
}

bool owned(const std::vector<std::pair<std::size_t, std::size_t>>& ranges, std::size_t at) {
    for (const auto& [from, to] : ranges)
        if (at >= from && at < to) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    static const std::string photo30 = makeTemplate(TemplateKind::Photo30);
    static const std::string photo304 = makeTemplate(TemplateKind::Photo304);
    const std::uint8_t flags = data[0];
    const unsigned padding = (data[1] | (data[2] << 8)) % 2049;
    std::vector<std::string> parts(1);
    std::size_t i = 3;
    for (; i < size; ++i) {
        if ((flags & kOwnTemplate) && data[i] == 0x1E) {
            ++i;
            break;
        }
        if (data[i] == 0x1F) parts.emplace_back();
        else parts.back().push_back(static_cast<char>(data[i]));
    }
    parts.resize(20);
    FilterRecord rec;
    rec.Title = parts[0];
    rec.Category = parts[1];
    rec.Copyright = parts[2];
    rec.Author = parts[3];
    for (int m = 0; m < 4; ++m) rec.MapLabel[m] = parts[4 + m];
    for (int k = 0; k < 8; ++k) rec.CtlLabel[k] = parts[8 + k];
    for (int c = 0; c < 4; ++c) rec.code(c) = parts[16 + c];
    rec.pFlag = !(flags & kPremiereCode);

    const bool userTemplate = flags & kOwnTemplate;
    const std::string original = userTemplate ? std::string(reinterpret_cast<const char*>(data) + i, size - i)
                                 : (flags & kPhoto304)  ? photo304
                                                        : photo30;
    const FFLayout* l = templateLayout(original);
    if (!userTemplate) require(l != nullptr);
    if (!l) return 0; // the writer refuses a template it does not know
    WriterOptions o;
    o.demoPlugin = flags & kDemo;
    o.noDialog = flags & kNoDialog;
    o.allModes = flags & kAllModes;
    o.encrypt = flags & kEncrypt;
    const PatchMode mode{.preview = bool(flags & kPreview), .ffyEditor = false};
    const auto fraction = [padding] { return padding / 2048.0; };
    std::string file = original;
    FilterRecord written = rec;
    const WriteResult w = patch8bf(file, *l, written, o, mode, fraction);
    if (!w.ok()) {
        require(!w.message.empty());
        return 0;
    }

    // Not a byte outside the writer's fields; the padding only where the file grew.
    const auto ranges = ownedRanges(original, *l, mode.preview);
    const bool padded = o.encrypt && !mode.preview && !l->mac();
    require(file.size() >= original.size());
    if (!padded) require(file.size() == original.size());
    if (file.size() != original.size()) require(!sizeRecognisedByAny(file.size()));
    const std::size_t lastKept = padded ? original.size() - 1 : original.size();
    for (std::size_t at = 0; at < lastKept; ++at)
        if (file[at] != original[at]) require(owned(ranges, at));
    for (std::size_t at = lastKept; at < file.size(); ++at) require(file[at] == '\0');

    // Read back: the name and category fields as written (a category of fewer than two letters
    // reads as "Photoshop"), and from our own templates the parameter block's texts.
    if (padded) return 0;
    FilterRecord back;
    require(bool(Read8bfBytes(file, "f.8bf", false, false, back, {})));
    const auto first = written.Category.find_first_not_of(' ');
    const bool listedCategory = first != std::string::npos && written.Category.find_last_not_of(' ') > first;
    if (!mode.preview) {
        if (readable(written.Title)) require(back.Title == written.Title);
        if (readable(written.Category) && listedCategory) require(back.Category == written.Category);
    }
    if (userTemplate) return 0;
    if (readable(written.Copyright)) require(back.Copyright == written.Copyright);
    for (int m = 0; m < 4; ++m)
        if (!written.MapLabel[m].empty() && readable(written.MapLabel[m])) require(back.MapLabel[m] == written.MapLabel[m]);
    return 0;
}

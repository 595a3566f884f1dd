#include "scan/scan_dispatch.h"

#include "core/cp1252.h"
#include "ffformats/file_io.h"
#include "ffformats/filter_record.h"
#include "ffformats/listed_names.h"
#include "ffformats/readers.h"
#include "plugins/com8bf.h"
#include "plugins/comprm.h"
#include "scan/category_patch.h"

#include <algorithm>
#include <array>

namespace quorvane::scan {

namespace {

using plugins::PluginEntry;
using plugins::PluginEntryList;

// Last four characters, ASCII letters in lower case (the endings compared are ASCII).
std::string endingOf(const std::string& name) {
    std::string e = name.size() >= 4 ? name.substr(name.size() - 4) : name;
    for (char& c : e)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return e;
}

bool oneOf(const std::string& e, std::initializer_list<std::string_view> set) {
    return std::find(set.begin(), set.end(), e) != set.end();
}

// The category positions of Filter Factory-made plug-ins of the layouts Change Category takes:
// such rows have no position of their own, so the category change treats them as Filter Factory.
bool filterFactoryPosition(std::int64_t pos) {
    for (const ff::FFLayout& l : ff::FFPluginSizes())
        if (!l.mac() && l.categoryLenPos != 0 && ff::sizeRecognised(ff::SizeUser::CategoryChange, l.fileSize) &&
            pos == l.categoryTextPos())
            return true;
    return false;
}

// Plug-ins made by Premiere's Filter Factory (50176, 50688 and 53248 bytes) and Transition Factory
// are told by where the readers find their name: the name's first byte lies at one of these
// positions. Such a row lists the plug-in under the factory that made it, without a position.
const char* premiereFactoryCategory(std::int64_t pos) {
    if (pos == 29107 || pos == 29611 || pos == 32171) return kPremiereFFCategory;
    if (pos == 29171 || pos == 29691 || pos == 39075) return kPremiereTFCategory;
    return nullptr;
}

// A Macintosh Filter Factory plug-in is this big; the second size is the one the resource reader
// does not route to the Filter Factory reader itself.
constexpr std::uint64_t kMacSizeA = 99712, kMacSizeB = 99840;

CatalogueRow rowOf(const PluginEntry& e) {
    CatalogueRow r;
    r.PluginCategory = e.EntryCategory;
    r.PluginName = e.EntryName;
    r.CategoryOffset = static_cast<std::int32_t>(std::clamp<std::int64_t>(e.EntryCategoryPos, 0, INT32_MAX));
    r.CategoryRoom = static_cast<std::uint8_t>(e.EntryCategoryRoom & 0xFF);
    return r;
}

PluginEntryList macEntry(const RecordNames& names, bool roomFromCategory) {
    PluginEntry e;
    e.EntryCategory = names.category;
    e.EntryName = names.title;
    e.EntryCategoryRoom = roomFromCategory ? static_cast<std::int32_t>(names.category.size()) : 0;
    return PluginEntryList{{e}};
}

// A plug-in of the Photoshop, After Effects and Premiere branches always gives at least one row.
void fillUnknown(std::vector<CatalogueRow>& rows, const std::string& name) {
    if (rows.empty()) rows.emplace_back();
    for (CatalogueRow& r : rows) {
        if (r.PluginName.empty() || r.PluginCategory.empty()) {
            r.PluginCategory = kUnknownCategory;
            r.PluginName = ff::pathToFileName(name);
        }
    }
}

std::vector<CatalogueRow> photoshopRows(const std::string& folder, const std::string& name, const std::string& ending,
                                        std::uint64_t size, const ScanReaders& readers) {
    std::vector<CatalogueRow> rows;
    std::optional<PluginEntryList> read;
    if (ending == ".bin" || size == kMacSizeB) {
        if (auto names = readers.filterFactory(folder, name)) read = macEntry(*names, ending != ".bin");
    } else {
        plugins::PluginEntriesResult r = readers.com8bf(folder, name);
        if (r.ok()) read = std::move(r.list);
    }
    if (read) rows = photoshopRowsOf(*read);
    fillUnknown(rows, name);
    return rows;
}

std::vector<CatalogueRow> premiereRows(const std::string& folder, const std::string& name, const ScanReaders& readers) {
    std::vector<CatalogueRow> rows;
    plugins::PluginEntriesResult r = readers.com8bf(folder, name);
    if (r.ok()) {
        for (const PluginEntry& e : r.list.entries) rows.push_back(rowOf(e));
    } else {
        rows.push_back(rowOf(readers.comprm(folder, name).entry));
    }
    // The factories' plug-ins hold no property list: the pattern search finds their name.
    for (CatalogueRow& row : rows) {
        if (const char* factory = premiereFactoryCategory(row.CategoryOffset)) {
            row.PluginCategory = factory;
            row.CategoryOffset = 0;
        }
    }
    fillUnknown(rows, name);
    return rows;
}

std::vector<CatalogueRow> sourceRows(const std::string& folder, const std::string& name, const std::string& ending,
                                     const ScanReaders& readers) {
    const std::optional<RecordNames> names = readers.source(folder, name);
    if (!names || names->title.empty()) return {};
    CatalogueRow r;
    r.PluginCategory = names->category;
    r.PluginName = names->title + " (" + ending + ")";
    return {r};
}

std::vector<CatalogueRow> userTypeRows(const std::string& folder, const std::string& name, const ScanOptions& options,
                                       const ScanReaders& readers) {
    if (!plugins::matchUserType(name, options.types)) return {};
    plugins::PluginEntryResult r = readers.other8b(folder, name, options.types);
    if (!r.ok()) return {};
    CatalogueRow row = rowOf(r.entry);
    row.CategoryOffset = -1;
    return {row};
}

std::optional<RecordNames> readFilterFactory(const std::string& folder, const std::string& name) {
    ff::FilterRecord rec;
    if (!ff::Read8bf(folder, name, true, false, rec, {})) return std::nullopt;
    return RecordNames{rec.Category, rec.Title};
}

std::optional<RecordNames> readSource(const std::string& folder, const std::string& name) {
    ff::FilterRecord rec;
    const std::string e = endingOf(name);
    ff::ReadResult r;
    if (e == ".afs") r = ff::ReadAFS(folder, name, rec, {});
    else if (e == ".pff") r = ff::ReadPFF(folder, name, rec, {});
    else if (e == ".ffx") r = ff::ReadFFX(folder, name, rec, {});
    else r = ff::ReadTXT(folder, name, true, false, rec, {});
    if (!r) return std::nullopt;
    return RecordNames{rec.Category, rec.Title};
}

plugins::FilterFactoryReader filterFactoryReader(const std::string& folder, const std::string& name) {
    return [folder, name](const std::string&) -> std::optional<plugins::FilterFactoryNames> {
        auto names = readFilterFactory(folder, name);
        if (!names) return std::nullopt;
        return plugins::FilterFactoryNames{names->category, names->title};
    };
}

// A plug-in of a Windows Filter Factory layout's size, read whole once: its resources, its
// fields and its category room all come from these bytes. A plug-in made by Filter Factory is
// listed as the Filter Factory reader reads it, so that the catalogue, "Plugin Information" and
// the editor agree: its category follows that reader's rule for a short one, and its room is the
// one Change Category writes within (categoryRoom), so that the row never promises letters the
// change refuses. A file that holds Filter Factory's layout but no resources the resource reader
// can read (a plug-in written with the program's own templates, which hold the fields and no
// library around them) is read at the layout's places.
// The entries whose category stands where Filter Factory keeps it: listed by the Filter Factory
// reader's rule, with Change Category's room; in a file whose field Change Category finds, by what
// that field holds (ff::listedFieldCategory), as the fallback below and the change read it.
// `bytes` is the whole file, or null for a file of no layout's size (not read whole), which takes
// no category.
void listFilterFactoryEntries(PluginEntryList& list, const std::string& path, const std::string* bytes) {
    std::vector<CatalogueRow> rows = photoshopRowsOf(list);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PluginEntry& e = list.entries[i];
        if (!filterFactoryPosition(e.EntryCategoryPos)) continue;
        rows[i].PluginPath = path;
        const CategoryRoom room = bytes ? categoryRoom(rows[i], rows.size(), ff::FileReadStatus::Ok, *bytes)
                                        : CategoryRoom{CategoryPatchStatus::NotFilterFactory};
        // In a file whose field Change Category would find, the category is what that field holds,
        // read as the change reads it, whatever the resource reader made of its length byte.
        e.EntryCategory = room.layout ? ff::listedFieldCategory(*bytes, *room.layout)
                                      : ff::listedPluginCategory(e.EntryCategory);
        e.EntryCategoryRoom = room.refusal == CategoryPatchStatus::Ok ? static_cast<std::int32_t>(room.maxChars + 1) : 0;
    }
}

plugins::PluginEntriesResult readLayoutSizedPlugin(const std::string& path, const std::string& bytes) {
    plugins::MemorySource source(bytes);
    plugins::PluginEntriesResult r = plugins::ReadCom8bf(source);
    if (r.ok()) {
        listFilterFactoryEntries(r.list, path, &bytes);
        return r;
    }
    const ff::FFLayout* layout = ff::identifyFFPlugin(bytes, ff::SizeUser::ScanWindowsFF);
    if (!layout || layout->mac()) return r;
    const std::optional<ff::FFListing> listing = ff::ReadFFListing(bytes, ff::SizeUser::ScanWindowsFF);
    if (!listing) return r;
    PluginEntry e;
    e.EntryCategory = listing->category;
    e.EntryName = listing->title;
    e.EntryCategoryPos = listing->categoryPos;
    e.EntryCategoryRoom = listing->categoryMaxChars ? static_cast<std::int32_t>(listing->categoryMaxChars + 1) : 0;
    const plugins::PluginReadStatus status = e.complete() ? plugins::PluginReadStatus::Ok : plugins::PluginReadStatus::Incomplete;
    return {status, PluginEntryList{{e}}};
}

// A Photoshop or After Effects plug-in: the resources of the library, as for every plug-in.
plugins::PluginEntriesResult readPhotoshopPlugin(const std::string& folder, const std::string& name) {
    const std::string path = folder + name;
    const std::optional<std::uint64_t> size = ff::regularFileSize(path);
    const ff::FFLayout* sized = size ? ff::layoutForSize(*size) : nullptr;
    if (sized && !sized->mac()) {
        std::string bytes;
        switch (ff::readWholeFile(path, *size, bytes)) {
        case ff::FileReadStatus::Ok: return readLayoutSizedPlugin(path, bytes);
        case ff::FileReadStatus::Missing: return {plugins::PluginReadStatus::Missing, {}};
        case ff::FileReadStatus::Unreadable: return {plugins::PluginReadStatus::Unreadable, {}};
        case ff::FileReadStatus::TooBig: break; // it grew since its size was taken: no layout's any more
        }
    }
    plugins::PluginEntriesResult r = plugins::ReadCom8bf(path, filterFactoryReader(folder, name));
    if (r.ok()) listFilterFactoryEntries(r.list, path, nullptr);
    return r;
}

ScanReaders makeDefaultReaders() {
    ScanReaders r;
    r.filterFactory = readFilterFactory;
    r.source = readSource;
    r.com8bf = readPhotoshopPlugin;
    r.comprm = [](const std::string& folder, const std::string& name) { return plugins::ReadComprm(folder + name); };
    r.other8b = [](const std::string& folder, const std::string& name, std::span<const plugins::UserPluginType> types) {
        return plugins::ReadOther8b(folder + name, types);
    };
    return r;
}

} // namespace

std::vector<CatalogueRow> photoshopRowsOf(const PluginEntryList& list) {
    std::vector<CatalogueRow> rows;
    rows.reserve(list.entries.size());
    for (const PluginEntry& e : list.entries) {
        rows.push_back(rowOf(e));
        if (filterFactoryPosition(rows.back().CategoryOffset)) rows.back().CategoryOffset = 0;
    }
    return rows;
}

const ScanReaders& defaultScanReaders() {
    static const ScanReaders readers = makeDefaultReaders();
    return readers;
}

bool keptByOnlyFF(std::string_view ending, std::uint64_t size) {
    static constexpr std::array<std::uint64_t, 4> premiere{50176, 50688, 51200, 53248};
    static constexpr std::array<std::uint64_t, 6> photoshop{57344, 49152, 53760, 49664, 99712, 99840};
    const std::string e(ending);
    if (oneOf(e, {".prm", "._rm", "_prm"})) return std::find(premiere.begin(), premiere.end(), size) != premiere.end();
    if (oneOf(e, {".8bf", "._bf", ".bin", "_8bf"}))
        return std::find(photoshop.begin(), photoshop.end(), size) != photoshop.end();
    return false;
}

std::vector<CatalogueRow> rowsForFile(const std::string& folder, const std::string& name, std::uint64_t size,
                                      const ScanOptions& options, const ScanReaders& readers) {
    const std::string ending = endingOf(name);
    if (options.onlyFF && !keptByOnlyFF(ending, size)) return {};
    std::vector<CatalogueRow> rows;
    if (oneOf(ending, {".8bf", "._bf", ".bin", ".aex", "._ex", "_8bf", "_aex"}))
        rows = photoshopRows(folder, name, ending, size, readers);
    else if (oneOf(ending, {".prm", "._rm", "_prm"}))
        rows = premiereRows(folder, name, readers);
    else if (oneOf(ending, {".txt", ".afs", ".pff", ".ffx"}))
        rows = options.includeSources ? sourceRows(folder, name, ending, readers) : std::vector<CatalogueRow>{};
    else if (!options.types.empty())
        rows = userTypeRows(folder, name, options, readers);
    for (CatalogueRow& r : rows) r.PluginPath = folder + name;
    return rows;
}

} // namespace quorvane::scan

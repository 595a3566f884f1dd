/*
 * Writes the filters of chosen plug-in files as sorted text lines. pluginListLines takes the paths
 * one by one, listRecordsOf picks the readers by ending and gives one record per filter, and
 * listLine formats each record. For Photoshop and Premiere endings the Filter Factory reader is
 * tried first and the resource reader takes over when it gives nothing. The readers are passed in,
 * so another set can replace the default one.
 */
#include "scan/plugin_list.h"

#include "core/cp1252.h"
#include "ffformats/filter_record.h"
#include "ffformats/readers.h"

#include <algorithm>
#include <set>

namespace quorvane::scan {
namespace {

// Strips spaces alone, not tabs or line breaks; a text of nothing but spaces becomes empty.
std::string trimBlanks(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

std::string csvField(std::string s) {
    if (s.find_first_of(";\"") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        // Each quote is written twice inside the outer pair, so a"b becomes "a""b".
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

std::string lastFourLower(const std::string& name) {
    return cp1252::lower(name.size() >= 4 ? name.substr(name.size() - 4) : name);
}

ListRecord fromRecord(const ff::FilterRecord& rec) {
    // Filled by position: the order must follow the fields of ListRecord, and a swap would still
    // compile because all are strings.
    return {rec.Category, rec.Title, rec.FileName, rec.Author, rec.Copyright};
}

// The copyright keeps its line breaks: the list shows it as it was written.
ff::ReaderOptions listOptions() {
    ff::ReaderOptions options;
    options.keepCopyrightLines = true;
    return options;
}

std::optional<ListRecord> readFF(const std::string& folder, const std::string& name, bool namesOnly) {
    ff::FilterRecord rec;
    // An empty result means that this reader does not take the file, which sends listRecordsOf on
    // to the resource reader.
    if (!ff::Read8bf(folder, name, namesOnly, false, rec, listOptions())) return std::nullopt;
    return fromRecord(rec);
}

std::optional<ListRecord> readPremiereFF(const std::string& folder, const std::string& name, bool namesOnly) {
    ff::FilterRecord rec;
    if (!ff::Readprm(folder, name, namesOnly, false, rec, listOptions())) return std::nullopt;
    return fromRecord(rec);
}

// Case-blind first, then the exact bytes: equal lines stay, and the order is total.
bool lineLess(const std::string& a, const std::string& b) {
    const std::string la = cp1252::lower(a), lb = cp1252::lower(b);
    return la != lb ? la < lb : a < b;
}

} // namespace

std::string listLine(const ListRecord& r, const ListOptions& o) {
    std::string line;
    // This layout ignores the choice of fields: title, category and author always have their
    // columns, even when empty, so that the columns line up.
    if (o.csv) {
        std::string title = r.title;
        // The dots that mark a filter with a dialog are left out of the field: "Mosaic..." is
        // written as "Mosaic".
        if (title.size() >= 3 && title.compare(title.size() - 3, 3, "...") == 0) title.resize(title.size() - 3);
        line = csvField(trimBlanks(title)) + ";" + csvField(trimBlanks(r.category)) + ";" +
               csvField(trimBlanks(r.author)) + ";;freeware;";
    } else {
        if (o.category) line += r.category + ": ";
        if (o.filterName) line += r.title;
        if (o.fileName) line += " (" + r.fileName + ")";
        if (o.author && !r.author.empty()) line += " by " + r.author;
        if (o.copyright && !r.copyright.empty()) line += ", " + r.copyright;
    }
    return line + "\r\n";
}

const ListReaders& defaultListReaders() {
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const ListReaders readers{readFF, readPremiereFF, defaultScanReaders()};
    return readers;
}

std::vector<ListRecord> listRecordsOf(const std::string& path, bool namesOnly, const ListReaders& readers) {
    const std::size_t slash = path.find_last_of('/');
    // The folder keeps its closing "/", because the readers join folder and name without adding
    // one. A path without a slash gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string e = lastFourLower(name);
    std::vector<ListRecord> out;
    // The resource readers give no file name; the file's own name is the one to list.
    auto fromEntries = [&](const plugins::PluginEntriesResult& r) {
        if (!r.ok()) return;
        for (const plugins::PluginEntry& entry : r.list.entries)
            out.push_back({entry.EntryCategory, entry.EntryName, name, {}, {}});
    };
    if (e == ".8bf" || e == "._bf" || e == "_8bf") {
        if (auto r = readers.filterFactory(folder, name, namesOnly)) out.push_back(*r);
        else fromEntries(readers.resources.com8bf(folder, name));
    } else if (e == ".prm" || e == "._rm" || e == "_prm") {
        if (auto r = readers.premiereFactory(folder, name, namesOnly)) {
            out.push_back(*r);
        } else {
            const plugins::PluginEntryResult r2 = readers.resources.comprm(folder, name);
            if (r2.ok()) out.push_back({r2.entry.EntryCategory, r2.entry.EntryName, name, {}, {}});
        }
    } else if (e == ".aex" || e == "._ex" || e == "_aex") {
        fromEntries(readers.resources.com8bf(folder, name));
    }
    return out;
}

std::vector<std::string> pluginListLines(std::span<const std::string> paths, const ListOptions& options,
                                         const ListReaders& readers) {
    // The readers may skip the two longer fields when neither is wanted.
    const bool namesOnly = !options.author && !options.copyright;
    std::set<std::string> seen;
    std::vector<std::string> lines;
    for (const std::string& path : paths) {
        // Paths are compared as text, so two spellings of one file's path count as two files.
        if (!seen.insert(path).second) continue;
        for (const ListRecord& r : listRecordsOf(path, namesOnly, readers)) lines.push_back(listLine(r, options));
    }
    // The finished lines are sorted, not the records, so the order follows whatever field is
    // printed first: the title, for instance, when the category is off.
    std::stable_sort(lines.begin(), lines.end(), lineLess);
    return lines;
}

} // namespace quorvane::scan

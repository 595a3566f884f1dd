/*
 * Works out what one plug-in file is and writes it up as the text of an information box.
 * pluginInfo picks a reader by the last three characters of the name, builds the label from the
 * ending, the size and what was read, and asks for the category room last. A reader that fails
 * ends it early, with typeLabel still empty. pluginInfoText then works from the finished
 * PluginInfo alone and turns its Windows-1252 parts into UTF-8.
 */
#include "scan/plugin_info.h"

#include "core/cp1252.h"
#include "scan/category_patch.h"
#include "scan/source_category.h"

#include <algorithm>
#include <cstdio>

namespace quorvane::scan {
namespace {

// Three characters leave out the mark before them, so "x.8bf" and "x_8bf" both give "8bf", while
// "x._bf" gives "_bf". A shorter name is returned whole.
std::string lastThree(const std::string& name) {
    return cp1252::lower(name.size() >= 3 ? name.substr(name.size() - 3) : name);
}

std::string line(const std::string& category, const std::string& name) { return category + ": " + name; }

std::string photoshopLabel(std::uint64_t size) {
    switch (size) {
    case 49152: return "Photoshop Filter Factory 3.04";
    case 49664: return "Varnell's FF Design (FF 3.04)";
    case 57344: return "Photoshop Filter Factory 3.0";
    case 99712:
    case 99840: return "Macintosh Filter Factory Plugin";
    default: return "Photoshop Filter Plugin";
    }
}

void fromEntries(PluginInfo& info, const plugins::PluginEntryList& list) {
    for (const plugins::PluginEntry& e : list.entries) info.lines.push_back(line(e.EntryCategory, e.EntryName));
    // A position is kept for a file with exactly one filter; with several, one number could not
    // stand for all the lines, so it stays 0 and the text leaves it out.
    if (list.entries.size() == 1) info.position = list.entries.front().EntryCategoryPos;
}

// Change Category's decision on the file as the catalogue would list it: a text source's, else a
// plug-in's.
void categoryChange(PluginInfo& info, const CatalogueRow& row, std::size_t filters) {
    const std::string& path = row.PluginPath;
    const std::string ending = cp1252::lower(path.size() >= 4 ? path.substr(path.size() - 4) : path);
    std::string bytes;
    // A text source is judged from its path alone, a plug-in from its row and the number of its
    // filters. The outcome fills either categoryLetters or categoryRefusal, and pluginInfoText
    // shows one of them.
    const CategoryRoom room =
        ending == ".txt" || ending == ".afs" ? sourceCategoryRoom(path, bytes) : readCategoryRoom(row, filters, bytes);
    if (room.refusal == CategoryPatchStatus::Ok) info.categoryLetters = room.maxChars;
    else info.categoryRefusal = categoryRefusal(room.refusal, 0, room.maxChars, {});
}

// The entry is taken by value because its category may be replaced by a factory's before the line
// is made.
void fromPremiere(PluginInfo& info, plugins::PluginEntry e, std::uint64_t size) {
    // Settled before the category is rewritten below: a factory-made video plug-in of 50176 bytes
    // no longer has "[Premiere Video]" afterwards, but still needs the "Plugin Name" label.
    const bool v42 = e.EntryCategory == "[Premiere Video]" || e.EntryCategory == "[Premiere Audio]" ||
                     e.EntryCategory == "[Premiere Transition]";
    if (e.EntryCategory == "[Premiere Video]") {
        info.typeLabel = "Premiere 4.2 Video Plugin";
        // The size means something only together with the category: 50688 bytes is a Filter
        // Factory for video but a Transition Factory for a transition.
        if (size == 50176 || size == 50688 || size == 53248) {
            info.typeLabel = "Premiere Filter Factory";
            e.EntryCategory = kPremiereFFCategory;
        }
    } else if (e.EntryCategory == "[Premiere Audio]") {
        info.typeLabel = "Premiere 4.2 Audio Plugin";
    } else if (e.EntryCategory == "[Premiere Transition]") {
        info.typeLabel = "Premiere 4.2 Transition Plugin";
        if (size == 50688 || size == 51200) {
            info.typeLabel = "Premiere Transition Factory";
            e.EntryCategory = kPremiereTFCategory;
        }
    } else {
        info.typeLabel = "Premiere 5.0 Plugin";
    }
    if (v42) info.positionLabel = "Plugin Name";
    info.lines.push_back(line(e.EntryCategory, e.EntryName));
    info.position = e.EntryCategoryPos;
}

} // namespace

PluginInfo pluginInfo(const std::string& folder, const std::string& name, std::uint64_t size,
                      std::span<const plugins::UserPluginType> types, const ScanReaders& readers) {
    PluginInfo info;
    const std::string t3 = lastThree(name);
    // The row Change Category would be given, and the number of the file's filters.
    CatalogueRow row;
    // One filter is assumed for kinds that give no entry list; photoshopRow replaces this with the
    // real count.
    std::size_t filters = 1;
    const auto photoshopRow = [&](const plugins::PluginEntryList& list) {
        // The rows come from the catalogue's own conversion, so the category room is judged on the
        // same offset as in a scan. The first row stands for the file.
        const std::vector<CatalogueRow> rows = photoshopRowsOf(list);
        if (!rows.empty()) row = rows.front();
        filters = rows.size();
    };
    if (t3 == "8bf" || t3 == "_bf") {
        const plugins::PluginEntriesResult r = readers.com8bf(folder, name);
        if (!r.ok()) return info;
        info.typeLabel = r.list.entries.size() >= 2 ? "Photoshop Multiple Filter Plugin" : photoshopLabel(size);
        fromEntries(info, r.list);
        photoshopRow(r.list);
        // The 49664-byte layout's label does not name Filter Factory, yet the editor loads it.
        info.filterFactoryMade = size == 49664 && r.list.entries.size() < 2;
    } else if (t3 == "aex" || t3 == "_ex") {
        const plugins::PluginEntriesResult r = readers.com8bf(folder, name);
        if (!r.ok()) return info;
        info.typeLabel = "After Effects Plugin";
        fromEntries(info, r.list);
        photoshopRow(r.list);
    } else if (t3 == "prm" || t3 == "_rm") {
        const plugins::PluginEntryResult r = readers.comprm(folder, name);
        if (!r.ok()) return info;
        fromPremiere(info, r.entry, size);
    } else if (t3 == "bin") {
        // Checked before reading, so a ".bin" file of another size is left as unknown without
        // being opened here.
        if (size != 99712 && size != 99840) return info;
        const std::optional<RecordNames> r = readers.filterFactory(folder, name);
        if (!r) return info;
        info.typeLabel = "Macintosh Filter Factory Plugin";
        info.lines.push_back(line(r->category, r->title));
    } else if (!types.empty()) {
        const plugins::PluginEntryResult r = readers.other8b(folder, name, types);
        // The label below drops the first and last character of the category, so "[Abc]" gives
        // "Abc". Under two characters, size() - 2 would wrap round to a huge count.
        if (!r.ok() || r.entry.EntryCategory.size() < 2) return info;
        const std::string& c = r.entry.EntryCategory;
        info.typeLabel = c.substr(1, c.size() - 2);
        info.lines.push_back(line(c, r.entry.EntryName));
        // The same mark that the scan puts on rows of user types.
        row.CategoryOffset = -1;
    }
    // Set after the branches, because photoshopRow replaces the whole row and would wipe a path
    // set earlier.
    row.PluginPath = folder + name;
    categoryChange(info, row, filters);
    return info;
}

std::string pluginInfoText(const PluginInfo& info, const std::function<int(const std::string&)>& width) {
    std::string text;
    int widest = 0;
    for (const std::string& l : info.lines) {
        const std::string utf8 = cp1252::toUtf8(l);
        if (!text.empty()) text += '\n';
        text += utf8;
        widest = std::max(widest, width(utf8));
    }
    std::string separator = "-";
    // Bounded: a separator never needs more dashes than the widest line has pixels.
    while (width(separator) < widest && separator.size() < static_cast<std::size_t>(widest) + 1) separator += '-';
    text += '\n' + separator + "\nType: " + cp1252::toUtf8(info.typeLabel) + '\n';
    // The letters Change Category takes, or why it takes none.
    if (info.categoryLetters > 0) text += "Max. Category Name: " + std::to_string(info.categoryLetters) + " letters\n";
    else if (!info.categoryRefusal.empty())
        text += "The category can't be changed here: " + info.categoryRefusal + ".\n";
    if (info.position != 0) {
        char hex[32];
        // The stored position counts from 1 and the text shows an offset from 0, so position 257
        // is written as "&H100".
        std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(info.position - 1));
        text += info.positionLabel + " at &H" + hex + '\n';
    }
    // The label's wording decides this, so changing a label can add or remove the note. "Premiere
    // Transition Factory" does not hold the phrase and therefore gets it.
    if (!info.filterFactoryMade && info.typeLabel.find("Filter Factory") == std::string::npos)
        text += "\nThis file isn't a Filter Factory plugin\nand therefor can't be loaded\ninto the Filter Factory Editor.";
    return text;
}

} // namespace quorvane::scan

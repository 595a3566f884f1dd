#pragma once
// What one file gives the catalogue: its ending picks the reader (Photoshop and After Effects
// plug-ins, Premiere plug-ins, Filter Factory sources, user-defined types), and the reader's
// result becomes rows. Readers never fail loudly: a plug-in they cannot read still gives a row
// "[Unknown]" under its file name; a source or user type they cannot read gives none.
#include "plugins/plugin_entries.h"
#include "plugins/usertypes.h"
#include "scan/catalogue_row.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvane::scan {

// A Filter Factory record's category and title (Windows-1252).
struct RecordNames {
    std::string category;
    std::string title;
};

// The readers the scan calls; the default set is the real one, tests put in their own. Each
// takes the folder (with its closing "/") and the file's name as on disk.
struct ScanReaders {
    std::function<plugins::PluginEntriesResult(const std::string& folder, const std::string& name)> com8bf;
    std::function<plugins::PluginEntryResult(const std::string& folder, const std::string& name)> comprm;
    std::function<plugins::PluginEntryResult(const std::string& folder, const std::string& name,
                                             std::span<const plugins::UserPluginType> types)>
        other8b;
    // A Filter Factory plug-in (a Macintosh one above all): nullopt when it cannot be read.
    std::function<std::optional<RecordNames>(const std::string& folder, const std::string& name)> filterFactory;
    // A source (.afs, .pff, .ffx, .txt): nullopt when it cannot be read.
    std::function<std::optional<RecordNames>(const std::string& folder, const std::string& name)> source;
};
const ScanReaders& defaultScanReaders();

struct ScanOptions {
    bool onlyFF = false;         // only files of the sizes Filter Factory makes
    bool includeSources = false; // .txt, .afs, .pff, .ffx
    // One row per entry of the Preferences' type list, in list order; unchecked ones have an
    // empty ending. Empty: no type defined, other endings are passed over.
    std::vector<plugins::UserPluginType> types;
};

// The rows of one file found by the walk (its size is needed only for the Filter Factory sizes).
std::vector<CatalogueRow> rowsForFile(const std::string& folder, const std::string& name, std::uint64_t size,
                                      const ScanOptions& options, const ScanReaders& readers);

// The rows of a Photoshop or After Effects plug-in's filters as its reader lists them (path not
// set): a category where Filter Factory keeps it has no position of its own (0), which is what
// Change Category goes by.
std::vector<CatalogueRow> photoshopRowsOf(const plugins::PluginEntryList& list);

// The file sizes a scan for Filter Factory files only keeps, by the file's ending.
bool keptByOnlyFF(std::string_view ending, std::uint64_t size);

} // namespace quorvane::scan

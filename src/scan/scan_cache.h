#pragma once
// The rows each file gave in earlier scans of this run, so that scanning an unchanged tree again
// (every file command makes the catalogue stale) costs one stat per file. An entry is used only
// while the file's path, size, modification and change times (ns), inode and device are all
// those it was read with, and only under the options it was read with. Rows are kept by folder
// and then by name: a folder's files are looked up together, under one lock.
#include "scan/catalogue_row.h"
#include "scan/tree_walk.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvane::scan {

class ScanCache {
public:
    // The options (sources included, user types) the rows depend on, as one text. A change
    // empties the cache.
    void useOptions(const std::string& optionsKey);

    using Rows = std::shared_ptr<const std::vector<CatalogueRow>>;
    // For each of a folder's files with no rows yet in `known`: the rows kept for that version of
    // the file, if any. Returns the number of files found.
    std::size_t find(const std::string& folder, std::span<const WalkFile> files, std::span<Rows> known) const;

    struct Read {
        std::string_view folder; // with its closing "/"
        std::string name;
        FileStamp stamp;
        std::vector<CatalogueRow> rows;
    };
    // Keeps what several files gave, under one lock.
    void store(std::vector<Read>&& reads);

    void clear();
    std::size_t size() const;

private:
    struct Entry {
        FileStamp stamp;
        Rows rows; // never changed once kept: a scan may still be copying them
    };
    using Folder = std::unordered_map<std::string, Entry>;
    // Looked up by the walk's listing threads at once; written by the reading threads.
    mutable std::shared_mutex mutex_;
    std::string optionsKey_;
    std::unordered_map<std::string, Folder> folders_;
};

} // namespace quorvane::scan

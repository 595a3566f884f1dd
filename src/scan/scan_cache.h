#pragma once
// The rows each file gave in earlier scans of this run, so that scanning an unchanged tree again
// (every file command makes the catalogue stale) costs one stat per file. An entry is used only
// while the file's path, size, modification and change times (ns), inode and device are all
// those it was read with, and only under the options it was read with.
#include "scan/catalogue_row.h"
#include "scan/tree_walk.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvane::scan {

class ScanCache {
public:
    // The options (sources included, user types) the rows depend on, as one text. A change
    // empties the cache.
    void useOptions(const std::string& optionsKey);
    using Rows = std::shared_ptr<const std::vector<CatalogueRow>>;
    // The rows kept for that version of the file; null when there are none.
    Rows find(const std::string& path, const FileStamp& stamp) const;
    void store(const std::string& path, const FileStamp& stamp, Rows rows);
    void clear();
    std::size_t size() const;

private:
    struct Entry {
        FileStamp stamp;
        Rows rows;
    };
    // Looked up by the walk's listing threads at once; written by the reading threads.
    mutable std::shared_mutex mutex_;
    std::string optionsKey_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace quorvane::scan

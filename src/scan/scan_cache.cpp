/*
 * Keeps the rows read from each file, so that a later scan can take them over while the file's
 * stamp is unchanged. Lookups share the lock and changes hold it alone. useOptions has to come
 * before find when the options change, or rows read under the old ones would be returned.
 */
#include "scan/scan_cache.h"

namespace quorvane::scan {

void ScanCache::useOptions(const std::string& optionsKey) {
    std::lock_guard lock(mutex_);
    if (optionsKey == optionsKey_) return;
    optionsKey_ = optionsKey;
    folders_.clear();
}

std::size_t ScanCache::find(const std::string& folder, std::span<const WalkFile> files, std::span<Rows> known) const {
    std::shared_lock lock(mutex_);
    const auto kept = folders_.find(folder);
    if (kept == folders_.end()) return 0;
    std::size_t found = 0;
    for (std::size_t i = 0; i < files.size() && i < known.size(); ++i) {
        if (known[i]) continue;
        const auto it = kept->second.find(files[i].name);
        if (it == kept->second.end() || !(it->second.stamp == files[i].stamp)) continue;
        // Shares the rows instead of copying them, so they outlive a later store or clear.
        known[i] = it->second.rows;
        ++found;
    }
    return found;
}

void ScanCache::store(std::vector<Read>&& reads) {
    if (reads.empty()) return;
    std::lock_guard lock(mutex_);
    Folder* folder = nullptr;
    std::string_view last;
    for (Read& r : reads) {
        // Reads of one folder in a row cost a single lookup. The pointer stays valid as folders_
        // grows, because unordered_map does not move its elements.
        if (!folder || r.folder != last) folder = &folders_[std::string(r.folder)];
        last = r.folder;
        (*folder)[std::move(r.name)] = Entry{r.stamp, std::make_shared<const std::vector<CatalogueRow>>(std::move(r.rows))};
    }
}

void ScanCache::clear() {
    std::lock_guard lock(mutex_);
    folders_.clear();
}

std::size_t ScanCache::size() const {
    std::shared_lock lock(mutex_);
    std::size_t n = 0;
    for (const auto& [path, folder] : folders_) n += folder.size();
    return n;
}

} // namespace quorvane::scan

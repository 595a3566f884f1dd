#include "scan/scan_cache.h"

namespace quorvane::scan {

void ScanCache::useOptions(const std::string& optionsKey) {
    std::lock_guard lock(mutex_);
    if (optionsKey == optionsKey_) return;
    optionsKey_ = optionsKey;
    entries_.clear();
}

ScanCache::Rows ScanCache::find(const std::string& path, const FileStamp& stamp) const {
    std::shared_lock lock(mutex_);
    const auto it = entries_.find(path);
    if (it == entries_.end() || !(it->second.stamp == stamp)) return nullptr;
    return it->second.rows;
}

void ScanCache::store(const std::string& path, const FileStamp& stamp, Rows rows) {
    std::lock_guard lock(mutex_);
    entries_[path] = Entry{stamp, std::move(rows)};
}

void ScanCache::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::size_t ScanCache::size() const {
    std::shared_lock lock(mutex_);
    return entries_.size();
}

} // namespace quorvane::scan

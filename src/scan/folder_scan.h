#pragma once
// ScanPluginRecurse without the windows: walks a pane's folder (and by setting its subfolders),
// makes each file's rows through the dispatch table (or takes them from the cache), and hands
// them on in batches, in walk order. It runs on a worker thread: the window thread reads the
// progress when it likes and sets the cancel flag (Esc, a tab change).
#include "scan/catalogue_row.h"
#include "scan/scan_cache.h"
#include "scan/scan_dispatch.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quorvane::scan {

struct ScanJob {
    std::string root;
    bool subfolders = true;
    std::string pattern; // scanPattern()
    ScanOptions options;
    // Files read at the same time. The rows come out in walk order whatever the number; the
    // readers must then be safe to call from several threads (the real ones are).
    int threads = 1;
    // A file changed less than this before the scan began is not kept in the cache: a file
    // system's clock may not tell two changes within one of its ticks apart (some have 2 s).
    std::int64_t settledNs = 2'000'000'000;
};

// Read by the window thread while the workers write it. The share is files done of files found
// so far (the second number grows while the walk goes on).
class ScanProgress {
public:
    void setShare(int done, int total) {
        done_.store(done, std::memory_order_relaxed);
        total_.store(total, std::memory_order_relaxed);
    }
    int done() const { return done_.load(std::memory_order_relaxed); }
    int total() const { return total_.load(std::memory_order_relaxed); }
    void setFolder(const std::string& folder) {
        std::lock_guard lock(mutex_);
        folder_ = folder;
    }
    std::string folder() const {
        std::lock_guard lock(mutex_);
        return folder_;
    }

private:
    std::atomic<int> done_{0}, total_{0};
    mutable std::mutex mutex_;
    std::string folder_;
};

struct ScanOutcome {
    bool cancelled = false;
    bool noRoot = false;   // the folder is gone or no folder
    std::size_t rows = 0;
    std::size_t files = 0; // files that matched the pattern
    std::size_t cached = 0;
};

using RowSink = std::function<void(std::vector<CatalogueRow>&& batch)>;

// `batchRows` rows at most per batch; a batch is also handed on after `batchMs` so that a slow
// tree shows its first rows early. `cache` may be null.
ScanOutcome scanFolder(const ScanJob& job, const ScanReaders& readers, ScanCache* cache,
                       const std::atomic<bool>& cancel, ScanProgress& progress, const RowSink& sink,
                       std::size_t batchRows = 512, int batchMs = 50);

// Files read (and folders listed) at the same time by a scan: one per core the machine has,
// within bounds, since the time goes into system calls that overlap well.
int defaultScanThreads();

// The cache key of the options the rows depend on.
std::string optionsKey(const ScanOptions& options);

} // namespace quorvane::scan

#include "scan/folder_scan.h"

#include "scan/tree_walk.h"

#include <chrono>

namespace quorvane::scan {

std::string optionsKey(const ScanOptions& options) {
    std::string key = options.includeSources ? "s1" : "s0";
    for (const plugins::UserPluginType& t : options.types) {
        // Lengths first, so that no choice of texts can make two lists give one key.
        key += '|' + std::to_string(t.label.size()) + ':' + t.label + std::to_string(t.ending.size()) + ':' + t.ending +
               ':' + std::to_string(t.nameSource);
    }
    return key;
}

ScanOutcome scanFolder(const ScanJob& job, const ScanReaders& readers, ScanCache* cache,
                       const std::atomic<bool>& cancel, ScanProgress& progress, const RowSink& sink,
                       std::size_t batchRows, int batchMs) {
    using Clock = std::chrono::steady_clock;
    ScanOutcome out;
    if (cache) cache->useOptions(optionsKey(job.options));
    const NamePattern pattern(job.pattern);
    std::vector<CatalogueRow> batch;
    Clock::time_point lastFlush = Clock::now();
    auto flush = [&] {
        if (!batch.empty()) sink(std::move(batch));
        batch.clear();
        lastFlush = Clock::now();
    };

    WalkEvents events;
    events.folder = [&](const std::string& folder) { progress.setFolder(folder); };
    events.progress = [&](int done, int total) { progress.setShare(done, total); };
    ScanOptions readOptions = job.options;
    readOptions.onlyFF = false; // applied here, before the cache, since it needs the size alone
    events.file = [&](const WalkFile& f) {
        ++out.files;
        if (job.options.onlyFF) {
            std::string ending = f.name.size() >= 4 ? f.name.substr(f.name.size() - 4) : f.name;
            for (char& c : ending)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (!keptByOnlyFF(ending, f.stamp.size)) return;
        }
        const std::string path = f.path();
        std::vector<CatalogueRow> rows;
        if (std::optional<std::vector<CatalogueRow>> hit = cache ? cache->find(path, f.stamp) : std::nullopt) {
            ++out.cached;
            rows = std::move(*hit);
        } else {
            rows = rowsForFile(f.folder, f.name, f.stamp.size, readOptions, readers);
            if (cache) cache->store(path, f.stamp, rows);
        }
        out.rows += rows.size();
        for (CatalogueRow& r : rows) batch.push_back(std::move(r));
        if (batch.size() >= batchRows || Clock::now() - lastFlush >= std::chrono::milliseconds(batchMs)) flush();
    };

    switch (walkTree(job.root, job.subfolders, pattern, cancel, events)) {
    case WalkEnd::Done: break;
    case WalkEnd::Cancelled: out.cancelled = true; break;
    case WalkEnd::NoRoot: out.noRoot = true; break;
    }
    flush();
    return out;
}

} // namespace quorvane::scan

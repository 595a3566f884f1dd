#include "scan/folder_scan.h"

#include "scan/tree_walk.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <optional>
#include <thread>

#include <time.h>

namespace quorvane::scan {

int defaultScanThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 4u, 8u));
}

std::string optionsKey(const ScanOptions& options) {
    std::string key = options.includeSources ? "s1" : "s0";
    for (const plugins::UserPluginType& t : options.types) {
        // Lengths first, so that no choice of texts can make two lists give one key.
        key += '|' + std::to_string(t.label.size()) + ':' + t.label + std::to_string(t.ending.size()) + ':' + t.ending +
               ':' + std::to_string(t.nameSource);
    }
    return key;
}

namespace {

// The files the walk found, read by several threads; the rows leave in walk order.
class Pipeline {
public:
    Pipeline(const ScanJob& job, const ScanReaders& readers, ScanCache* cache, const std::atomic<bool>& cancel,
             ScanProgress& progress, const RowSink& sink, std::size_t batchRows, int batchMs)
        : job_(job), readers_(readers), cache_(cache), cancel_(cancel), progress_(progress), sink_(sink),
          batchRows_(batchRows), batchMs_(batchMs), lastFlush_(Clock::now()) {
        readOptions_ = job.options;
        readOptions_.onlyFF = false; // applied before the cache, since it needs the size alone
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        settledBefore_ = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec - job.settledNs;
    }

    // A file the walk found. What needs no reading (dropped by size, or in the cache) is done
    // here at once; the rest waits for a worker.
    // On a listing thread: a copy of the rows the cache keeps for the file, if any, so that the
    // walk's own thread only moves them on.
    void look(WalkFile& f) const {
        if (!cache_ || !keptBySize(f)) return;
        thread_local std::string path;
        path.assign(f.folder).append(f.name);
        if (const ScanCache::Rows rows = cache_->find(path, f.stamp)) f.known = *rows;
    }

    void found(WalkFile&& f) {
        std::optional<std::vector<CatalogueRow>> done;
        if (!keptBySize(f)) done.emplace();
        else if (f.known) {
            done = std::move(f.known);
            ++cached_;
        }
        std::lock_guard lock(mutex_);
        files_.push_back(std::move(f));
        if (done) {
            results_.push_back(std::move(*done));
            ready_.push_back(true);
            taken_.resize(files_.size());
            if (emitted_ + 1 == files_.size()) handOn(false);
            return;
        }
        results_.emplace_back();
        ready_.push_back(false);
        taken_.resize(files_.size());
        ++waiting_;
        more_.notify_one();
    }
    void walkEnded() {
        std::lock_guard lock(mutex_);
        walkEnded_ = true;
        more_.notify_all();
    }

    // A worker: takes the next file until none is left, then helps hand rows on.
    void work() {
        for (;;) {
            std::size_t i;
            const WalkFile* f = nullptr;
            {
                std::unique_lock lock(mutex_);
                more_.wait(lock, [&] { return waiting_ > 0 || walkEnded_ || cancel_.load(); });
                if (cancel_.load() || waiting_ == 0) return;
                while (ready_[next_] || taken_[next_]) ++next_;
                i = next_++;
                taken_[i] = true;
                --waiting_;
                f = &files_[i]; // an element of a deque stays where it is while the walk adds more
            }
            std::vector<CatalogueRow> rows = rowsOf(*f);
            // A file whose reading ended after Esc adds nothing: the rows stop where the user
            // stopped them, however many files were being read at that moment.
            if (cancel_.load()) return;
            std::lock_guard lock(mutex_);
            results_[i] = std::move(rows);
            ready_[i] = true;
            handOn(false);
        }
    }

    // The rows still waiting (after the workers ended).
    void finish(ScanOutcome& out) {
        std::lock_guard lock(mutex_);
        handOn(true);
        out.files = files_.size();
        out.rows = rows_;
        out.cached = cached_;
    }

private:
    using Clock = std::chrono::steady_clock;

    bool keptBySize(const WalkFile& f) const {
        if (!job_.options.onlyFF) return true;
        std::string ending = f.name.size() >= 4 ? f.name.substr(f.name.size() - 4) : f.name;
        for (char& c : ending)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return keptByOnlyFF(ending, f.stamp.size);
    }

    std::vector<CatalogueRow> rowsOf(const WalkFile& f) {
        std::vector<CatalogueRow> rows = rowsForFile(f.folder, f.name, f.stamp.size, readOptions_, readers_);
        // A file changed within the last tick could change again unseen: it is read next time.
        if (cache_ && f.stamp.ctimeNs < settledBefore_ && f.stamp.mtimeNs < settledBefore_)
            cache_->store(f.path(), f.stamp, std::make_shared<const std::vector<CatalogueRow>>(rows));
        return rows;
    }

    // Under the lock: moves the rows of the files done, in walk order, into the batch.
    void handOn(bool all) {
        while (emitted_ < files_.size() && ready_[emitted_]) {
            // Each file's rows are its own (the cache keeps copies): they move on.
            std::vector<CatalogueRow> rows = std::move(results_[emitted_]);
            batch_.insert(batch_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
            rows_ += rows.size();
            ++emitted_;
        }
        progress_.setShare(static_cast<int>(emitted_), static_cast<int>(files_.size()));
        if (batch_.empty()) return;
        if (all || batch_.size() >= batchRows_ || Clock::now() - lastFlush_ >= std::chrono::milliseconds(batchMs_)) {
            sink_(std::move(batch_));
            batch_.clear();
            lastFlush_ = Clock::now();
        }
    }

    const ScanJob& job_;
    const ScanReaders& readers_;
    ScanCache* cache_;
    const std::atomic<bool>& cancel_;
    ScanProgress& progress_;
    const RowSink& sink_;
    std::size_t batchRows_;
    int batchMs_;
    ScanOptions readOptions_;
    std::int64_t settledBefore_ = 0;

    std::mutex mutex_;
    std::condition_variable more_;
    std::deque<WalkFile> files_;
    std::vector<std::vector<CatalogueRow>> results_;
    std::vector<bool> ready_, taken_;
    std::size_t next_ = 0, emitted_ = 0, rows_ = 0, waiting_ = 0;
    std::atomic<std::size_t> cached_{0};
    bool walkEnded_ = false;
    std::vector<CatalogueRow> batch_;
    Clock::time_point lastFlush_;
};

} // namespace

ScanOutcome scanFolder(const ScanJob& job, const ScanReaders& readers, ScanCache* cache,
                       const std::atomic<bool>& cancel, ScanProgress& progress, const RowSink& sink,
                       std::size_t batchRows, int batchMs) {
    ScanOutcome out;
    if (cache) cache->useOptions(optionsKey(job.options));
    const NamePattern pattern(job.pattern);
    Pipeline pipeline(job, readers, cache, cancel, progress, sink, batchRows, batchMs);

    WalkEvents events;
    events.folder = [&](const std::string& folder) { progress.setFolder(folder); };
    events.file = [&](WalkFile&& f) { pipeline.found(std::move(f)); };
    events.look = [&](WalkFile& f) { pipeline.look(f); };

    // The walk runs here and finds the files; the workers read them meanwhile.
    std::vector<std::thread> workers;
    const int n = std::max(1, job.threads);
    for (int t = 0; t < n; ++t) workers.emplace_back([&] { pipeline.work(); });
    switch (walkTree(job.root, job.subfolders, pattern, cancel, events, job.threads)) {
    case WalkEnd::Done: break;
    case WalkEnd::Cancelled: out.cancelled = true; break;
    case WalkEnd::NoRoot: out.noRoot = true; break;
    }
    pipeline.walkEnded();
    for (std::thread& w : workers) w.join();
    if (cancel.load()) out.cancelled = true;
    pipeline.finish(out);
    return out;
}

} // namespace quorvane::scan

#include "scan/folder_scan.h"

#include "scan/task_group.h"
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
          batchRows_(std::max<std::size_t>(1, batchRows)), batchMs_(batchMs), lastFlush_(Clock::now()) {
        readOptions_ = job.options;
        readOptions_.onlyFF = false; // applied before the cache, since it needs the size alone
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        settledBefore_ = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec - job.settledNs;
    }
    ~Pipeline() { workers_.wait(); }

    // On a listing thread: what needs no reading is settled here. A file the size rule drops
    // gives no rows; the cache gives the rows it keeps for a file.
    void look(WalkFolder& f) {
        static const ScanCache::Rows none = std::make_shared<const std::vector<CatalogueRow>>();
        f.known.assign(f.files.size(), nullptr);
        for (std::size_t i = 0; i < f.files.size(); ++i)
            if (!keptBySize(f.files[i])) f.known[i] = none;
        if (cache_) cached_ += cache_->find(f.path, f.files, f.known);
    }

    // A folder the walk entered, with its files in walk order.
    void found(WalkFolder&& f) {
        progress_.setFolder(f.path);
        const std::size_t count = f.files.size();
        f.known.resize(count);
        const bool allKnown = std::all_of(f.known.begin(), f.known.end(), [](const auto& rows) { return rows != nullptr; });
        bool startWorkers = false, toRead = false;
        {
            std::lock_guard lock(mutex_);
            forgetHandedOn();
            if (allKnown && files_.empty()) {
                // Nothing waits before these files: copies of their rows go straight on.
                base_ += count;
                emitted_ += count;
                next_ = std::max(next_, base_);
                addCopies(f.known);
                handOn(false);
                return;
            }
            const std::string& folder = folders_.emplace_back(std::move(f.path));
            for (std::size_t i = 0; i < count; ++i) {
                files_.push_back(Item{&folder, std::move(f.files[i])});
                taken_.push_back(false);
                if (f.known[i]) {
                    results_.push_back(*f.known[i]);
                    ready_.push_back(true);
                } else {
                    results_.emplace_back();
                    ready_.push_back(false);
                    ++waiting_;
                }
            }
            handOn(false);
            toRead = waiting_ > 0;
            startWorkers = toRead && !workers_.started();
        }
        if (startWorkers) {
            // The first file that must be read: a scan of a tree the cache knows starts none.
            const int n = std::max(1, job_.threads);
            for (int t = 0; t < n; ++t) workers_.start([this] { work(); });
        }
        if (toRead) more_.notify_all();
    }

    void walkEnded() {
        {
            std::lock_guard lock(mutex_);
            walkEnded_ = true;
        }
        more_.notify_all();
        workers_.wait();
    }

    // The rows still waiting (after the workers ended).
    void finish(ScanOutcome& out) {
        std::lock_guard lock(mutex_);
        handOn(true);
        out.files = base_ + files_.size();
        out.rows = rows_;
        out.cached = cached_;
    }

private:
    using Clock = std::chrono::steady_clock;

    struct Item {
        const std::string* folder; // with its closing "/", kept in folders_
        WalkFile file;
    };

    // A reading thread: takes the next file until none is left, then helps hand rows on.
    void work() {
        std::vector<ScanCache::Read> reads; // kept in the cache a few at a time
        const auto keep = [&] {
            if (cache_) cache_->store(std::move(reads));
            reads.clear();
        };
        for (;;) {
            std::size_t i;
            const Item* item = nullptr;
            {
                std::unique_lock lock(mutex_);
                more_.wait(lock, [&] { return waiting_ > 0 || walkEnded_ || cancel_.load(); });
                if (cancel_.load() || waiting_ == 0) break;
                while (ready_[next_ - base_] || taken_[next_ - base_]) ++next_;
                i = next_++;
                taken_[i - base_] = true;
                --waiting_;
                // An element of a deque stays where it is while the walk adds more, and the file is
                // not forgotten before it is handed on.
                item = &files_[i - base_];
            }
            std::vector<CatalogueRow> rows = rowsForFile(*item->folder, item->file.name, item->file.stamp.size,
                                                         readOptions_, readers_);
            // A file changed within the last tick could change again unseen: it is read next time.
            const FileStamp& stamp = item->file.stamp;
            if (cache_ && stamp.ctimeNs < settledBefore_ && stamp.mtimeNs < settledBefore_) {
                reads.push_back({*item->folder, item->file.name, stamp, rows});
                if (reads.size() >= 64) keep();
            }
            // A file whose reading ended after Esc adds nothing: the rows stop where the user
            // stopped them, however many files were being read at that moment.
            if (cancel_.load()) break;
            std::lock_guard lock(mutex_);
            results_[i - base_] = std::move(rows);
            ready_[i - base_] = true;
            handOn(false);
        }
        keep();
    }


    bool keptBySize(const WalkFile& f) const {
        if (!job_.options.onlyFF) return true;
        std::string ending = f.name.size() >= 4 ? f.name.substr(f.name.size() - 4) : f.name;
        for (char& c : ending)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return keptByOnlyFF(ending, f.stamp.size);
    }

    // Under the lock: once every file found so far is handed on, the queue starts afresh (no
    // reading thread holds one of its files then).
    void forgetHandedOn() {
        if (files_.empty() || emitted_ != base_ + files_.size()) return;
        base_ += files_.size();
        files_.clear();
        results_.clear();
        ready_.clear();
        taken_.clear();
        next_ = std::max(next_, base_);
    }

    // Under the lock: one row into the batch, the batch handed on when full. False once the
    // user stopped the scan.
    template <class Row>
    bool add(Row&& row) {
        if (batch_.empty()) batch_.reserve(std::min<std::size_t>(batchRows_, 1024));
        batch_.push_back(std::forward<Row>(row));
        ++rows_;
        if (batch_.size() < batchRows_) return true;
        flush();
        return !cancel_.load();
    }

    bool addAll(std::vector<CatalogueRow>&& rows) {
        for (CatalogueRow& row : rows)
            if (!add(std::move(row))) return false;
        return true;
    }

    // Under the lock: copies of kept rows into the batch, a full batch handed on at once.
    void addCopies(const std::vector<ScanCache::Rows>& known) {
        for (const ScanCache::Rows& rows : known)
            for (const CatalogueRow& row : *rows)
                if (!add(row)) return;
    }

    void flush() {
        sink_(std::move(batch_));
        batch_.clear();
        lastFlush_ = Clock::now();
    }

    // Under the lock: moves the rows of the files done, in walk order, into the batch.
    void handOn(bool all) {
        while (emitted_ < base_ + files_.size() && ready_[emitted_ - base_]) {
            // Each file's rows are its own (the cache keeps copies): they move on.
            std::vector<CatalogueRow> rows = std::move(results_[emitted_ - base_]);
            ++emitted_;
            if (!addAll(std::move(rows))) break;
        }
        progress_.setShare(static_cast<int>(emitted_), static_cast<int>(base_ + files_.size()));
        if (batch_.empty()) return;
        if (all || Clock::now() - lastFlush_ >= std::chrono::milliseconds(batchMs_)) flush();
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
    std::atomic<std::size_t> cached_{0};

    std::mutex mutex_;
    std::condition_variable more_;
    TaskGroup workers_; // started by the walk's thread, waited for once the walk ended
    // The folders of the files that went through the queue, for the whole scan (the reading
    // threads' reads for the cache name them).
    std::deque<std::string> folders_;
    // The files not yet handed on since the queue last started afresh: files_[k] is the file
    // numbered base_ + k in walk order.
    std::deque<Item> files_;
    std::vector<std::vector<CatalogueRow>> results_;
    std::vector<bool> ready_, taken_;
    std::size_t base_ = 0, next_ = 0, emitted_ = 0, rows_ = 0, waiting_ = 0;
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
    events.look = [&](WalkFolder& f) { pipeline.look(f); };
    events.folder = [&](WalkFolder&& f) { pipeline.found(std::move(f)); };

    // The walk runs here and finds the files; reading threads read them meanwhile.
    switch (walkTree(job.root, job.subfolders, pattern, cancel, events, job.threads)) {
    case WalkEnd::Done: break;
    case WalkEnd::Cancelled: out.cancelled = true; break;
    case WalkEnd::NoRoot: out.noRoot = true; break;
    }
    pipeline.walkEnded();
    if (cancel.load()) out.cancelled = true;
    pipeline.finish(out);
    return out;
}

} // namespace quorvane::scan

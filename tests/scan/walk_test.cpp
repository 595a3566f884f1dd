// The walk's order and its safety on trees a user can have on Linux, the cache and Esc.
#include "scan/name_pattern.h"
#include "scan/tree_walk.h"
#include "scan_test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <mutex>
#include <utility>
#include <thread>

namespace quorvane {
namespace {

using scantest::CountingReaders;
using scantest::TempTree;

// Leaves settledNs and threads at the job's defaults; tests that depend on either set it on the
// returned job.
scan::ScanJob jobFor(const std::string& root, bool subfolders = true) {
    scan::ScanJob job;
    job.root = root;
    job.subfolders = subfolders;
    job.pattern = scan::scanPattern("", false);
    return job;
}

// The expected order is the files of a, then a/b, then a/b/c, then a/d. Names compare without
// regard to case: by byte value B2 would come before b1, and here it comes after. The hidden file
// gives no row.
TEST(Walk, FilesOfAFolderComeBeforeItsSubfoldersDepthFirst) {
    TempTree t;
    for (const char* f : {"a/z.8bf", "a/b/b1.8bf", "a/b/c/c1.8bf", "a/d/d1.8bf", "a/b/B2.8bf", "a/A.8bf", "a/.hidden.8bf"})
        t.write(f);
    CountingReaders fake;
    const auto all = scantest::runScan(jobFor(t.root() + "/a"), fake.readers());
    EXPECT_EQ(scantest::names(all.rows),
              (std::vector<std::string>{"A.8bf", "z.8bf", "b1.8bf", "B2.8bf", "c1.8bf", "d1.8bf"}));
    const auto rootOnly = scantest::runScan(jobFor(t.root() + "/a", false), fake.readers());
    EXPECT_EQ(scantest::names(rootOnly.rows), (std::vector<std::string>{"A.8bf", "z.8bf"}));
}

TEST(Walk, ALinkLoopAndAPipeNamedLikeAPluginEndTheScanWithEachFileOnce) {
    TempTree t;
    t.write("a/one.8bf");
    t.write("a/sub/two.8bf");
    // Resolved from a/sub, this leads back to a, the folder the scan starts in; the next link goes
    // one level higher, to a folder that contains a. Following either without noticing the repeat
    // would list one.8bf again under a longer path.
    ASSERT_EQ(symlink("..", (t.root() + "/a/sub/up").c_str()), 0);
    ASSERT_EQ(symlink(t.root().c_str(), (t.root() + "/a/sub/top").c_str()), 0);
    // A link to a file is a row of its own: both linked.8bf and one.8bf are expected, though they
    // share their content.
    ASSERT_EQ(symlink("one.8bf", (t.root() + "/a/linked.8bf").c_str()), 0);
    ASSERT_EQ(mkfifo((t.root() + "/a/x.8bf").c_str(), 0600), 0);
    t.dir("a/locked");
    t.write("a/locked/hidden.8bf");
    // Locked only after hidden.8bf is written, since the file could not be created in it
    // afterwards.
    chmod((t.root() + "/a/locked").c_str(), 0);
    // The real readers: a pipe that reached them would block the test here for good.
    const auto got = scantest::runScan(jobFor(t.root() + "/a"), scan::defaultScanReaders());
    // Opened again so that the tree's destructor can list and empty the folder.
    chmod((t.root() + "/a/locked").c_str(), 0755);
    std::vector<std::string> paths;
    for (const auto& r : got.rows) paths.push_back(r.PluginPath.substr(t.root().size()));
    std::vector<std::string> expected{"/a/linked.8bf", "/a/one.8bf", "/a/sub/two.8bf"};
    // Position 2 is after the two files of a and before sub, as "locked" sorts ahead of "sub".
    if (geteuid() == 0) expected.insert(expected.begin() + 2, "/a/locked/hidden.8bf"); // root reads it anyway
    EXPECT_EQ(paths, expected);
}

// The walk with several listing threads gives the events of the walk by one thread, in the same
// order, on a tree with the things that change a walk: mixed case, links back up and across, a
// pipe, hidden and unmatched names, empty and unreadable folders, many siblings.
TEST(Walk, ListingFoldersInParallelKeepsTheOrderAndTheEventsOfOneThread) {
    // The loops make 72 files in 24 group folders, with upper and lower case alternating in folder
    // names and endings, so that an order depending on case or on listing speed would show.
    TempTree t;
    for (int s = 0; s < 6; ++s)
        for (int g = 0; g < 4; ++g)
            for (int f = 0; f < 3; ++f)
                t.write("r/Set " + std::to_string(s) + "/" + (g % 2 ? "group " : "Group ") + std::to_string(g) + "/F" +
                        std::to_string(f) + (f == 1 ? ".8BF" : ".8bf"));
    for (const char* f : {"r/top.8bf", "r/B.8bf", "r/a.prm", "r/skip.jpg", "r/.hidden/in.8bf", "r/Set 1/x.aex"})
        t.write(f);
    t.dir("r/empty");
    t.dir("r/Set 2/deep/deeper/deepest");
    t.write("r/Set 2/deep/deeper/deepest/end.8bf");
    ASSERT_EQ(symlink("..", (t.root() + "/r/Set 3/up").c_str()), 0);
    // Set 0 can now be reached by its own path and through Set 4. Which of the two gets its files
    // must not depend on the thread that lists first.
    ASSERT_EQ(symlink((t.root() + "/r/Set 0").c_str(), (t.root() + "/r/Set 4/across").c_str()), 0);
    ASSERT_EQ(symlink("top.8bf", (t.root() + "/r/linked.8bf").c_str()), 0);
    ASSERT_EQ(mkfifo((t.root() + "/r/Set 5/pipe.8bf").c_str(), 0600), 0);
    t.dir("r/locked");
    t.write("r/locked/in.8bf");
    chmod((t.root() + "/r/locked").c_str(), 0);

    const scan::NamePattern pattern(scan::scanPattern("", false));
    // Flattens one walk into a list of strings, so a single comparison covers the folders, the
    // files with size and inode, and the order of all events. The list has no lock: the callbacks
    // must come one at a time, however many threads do the listing.
    auto walk = [&](int threads) {
        std::vector<std::string> got;
        std::atomic<bool> cancel{false};
        scan::WalkEvents events;
        events.folder = [&](scan::WalkFolder&& folder) {
            got.push_back("dir " + folder.path);
            for (const scan::WalkFile& f : folder.files)
                got.push_back(folder.path + f.name + " " + std::to_string(f.stamp.size) + " " +
                              std::to_string(f.stamp.inode));
        };
        // Progress goes into the same list as the folders, so its place between them is compared
        // as well as its numbers.
        events.progress = [&](int done, int total) { got.push_back(std::to_string(done) + "/" + std::to_string(total)); };
        EXPECT_EQ(scan::walkTree(t.root() + "/r", true, pattern, cancel, events, threads), scan::WalkEnd::Done);
        return got;
    };
    const std::vector<std::string> one = walk(1);
    // Without a lower limit, walks that all stopped early would agree with each other and pass.
    ASSERT_GT(one.size(), 100u);
    for (int threads : {2, 4, 8}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(walk(threads), one);
    }
    chmod((t.root() + "/r/locked").c_str(), 0755);
}

// Folder, name and ending all mix cases. A path folded to one case would not open on a
// case-sensitive file system, so the row and the reader's arguments are both held to the spelling
// on disk.
TEST(Walk, AMixedCasePathStaysAsOnDiskAndOpens) {
    TempTree t;
    t.write("Plugins/Blur.8BF", "content");
    CountingReaders fake;
    const auto got = scantest::runScan(jobFor(t.root()), fake.readers());
    ASSERT_EQ(got.rows.size(), 1u);
    EXPECT_EQ(got.rows[0].PluginPath, t.root() + "/Plugins/Blur.8BF");
    std::ifstream in(got.rows[0].PluginPath);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(fake.calls.count(t.root() + "/Plugins/Blur.8BF"), 1u) << "the reader got another spelling";
}

// With settledNs at its default, a file written moments ago is not served from the cache: one read
// in each of the two scans gives 2. The next test sets it to 0 to get the opposite.
TEST(ScanCache, AFileChangedJustBeforeTheScanIsReadAgainNextTime) {
    TempTree t;
    t.write("fresh.8bf", "aaaa");
    scan::ScanCache cache;
    CountingReaders fake;
    scantest::runScan(jobFor(t.root()), fake.readers(), &cache);
    scantest::runScan(jobFor(t.root()), fake.readers(), &cache);
    EXPECT_EQ(fake.total(), 2) << "a rewrite within the same tick of the clock would go unseen";
}

TEST(ScanCache, AnUnchangedTreeIsNotReadAgainButEveryChangedFileIs) {
    TempTree t;
    const std::string same = t.write("same.8bf", "aaaa");
    const std::string grown = t.write("grown.8bf", "bbbb");
    const std::string rewritten = t.write("rewritten.8bf", "cccc");
    scan::ScanCache cache;
    CountingReaders fake;
    scan::ScanJob job = jobFor(t.root());
    job.settledNs = 0; // the files here were all written a moment ago
    const auto first = scantest::runScan(job, fake.readers(), &cache);
    ASSERT_EQ(fake.total(), 3);

    fake.calls.clear();
    const auto second = scantest::runScan(job, fake.readers(), &cache);
    EXPECT_EQ(fake.total(), 0);
    EXPECT_EQ(second.rows, first.rows);

    // Same size, modification time put back: only the change time tells.
    struct stat before {};
    // Read before the rewrite, which moves the modification time that is put back below.
    ASSERT_EQ(stat(rewritten.c_str(), &before), 0);
    t.write("rewritten.8bf", "dddd");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // This sets the access and modification times only; the kernel itself moves the change time to
    // now, and that is the difference the cache has to notice.
    ASSERT_EQ(utimensat(AT_FDCWD, rewritten.c_str(), times, 0), 0);
    t.write("grown.8bf", "bbbbb");
    fake.calls.clear();
    scantest::runScan(job, fake.readers(), &cache);
    // Comparing the whole map also proves that same.8bf was not read: it would appear as a third
    // entry.
    EXPECT_EQ(fake.calls, (std::map<std::string, int>{{grown, 1}, {rewritten, 1}}));

    // Other options (the sources now included) make every row new.
    fake.calls.clear();
    scan::ScanJob withSources = job;
    withSources.options.includeSources = true;
    scantest::runScan(withSources, fake.readers(), &cache);
    EXPECT_EQ(fake.total(), 3);
    (void)same;
}

// Readers safe to call from several threads: two filters a file, named after it.
class TwoFilterReaders {
public:
    scan::ScanReaders readers() {
        // Only the com8bf reader is replaced; the others stay the real ones, so the call counts
        // cover .8bf files alone.
        scan::ScanReaders r = scan::defaultScanReaders();
        r.com8bf = [this](const std::string& folder, const std::string& name) {
            {
                // Held for the count only; the result below is built from locals and needs no
                // lock.
                std::lock_guard lock(mutex_);
                ++calls_[folder + name];
            }
            plugins::PluginEntriesResult out;
            out.status = plugins::PluginReadStatus::Ok;
            out.list.entries.push_back({"Cat", name + " one", 100, 20});
            out.list.entries.push_back({"Cat", name + " two", 200, 20});
            return out;
        };
        return r;
    }
    std::map<std::string, int> takeCalls() {
        // Takes the counts and empties them under one lock, so the next scan starts from zero.
        std::lock_guard lock(mutex_);
        return std::exchange(calls_, {});
    }

private:
    std::mutex mutex_;
    std::map<std::string, int> calls_;
};

struct Batches {
    std::vector<scan::CatalogueRow> rows;
    // Kept apart because joining the batches into rows loses where each one ended.
    std::size_t largest = 0;
};

Batches scanInBatches(const scan::ScanJob& job, const scan::ScanReaders& readers, scan::ScanCache* cache,
                      std::size_t batchRows) {
    Batches got;
    std::atomic<bool> cancel{false};
    scan::ScanProgress progress;
    scan::scanFolder(job, readers, cache, cancel, progress, [&](std::vector<scan::CatalogueRow>&& batch) {
        // Updated without a lock, so batches must be handed over one at a time even when the job
        // uses several threads.
        got.largest = std::max(got.largest, batch.size());
        for (auto& r : batch) got.rows.push_back(std::move(r));
    }, batchRows);
    return got;
}

// Files changed among cached ones, in several folders: the rows are those of a scan without a
// cache, in the same order (a cached file's rows taken from the wrong place in its folder would
// show), no batch is larger than asked, and only the changed files are read.
TEST(ScanCache, ChangedFilesAmongKeptOnesGiveTheRowsOfAScanWithoutACache) {
    TempTree t;
    std::vector<std::string> files;
    for (const char* folder : {"a/", "a/b/", "c/"})
        for (int i = 0; i < 5; ++i) files.push_back(t.write(std::string(folder) + "f" + std::to_string(i) + ".8bf", "aa"));
    // Files 0 to 4 are in a/, 5 to 9 in a/b/ and 10 to 14 in c/. These three are therefore the
    // middle, first and last file of their folders, each with cached neighbours whose rows could
    // slip.
    const std::vector<std::string> changed{files[2], files[5], files[14]};
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        scan::ScanJob job = jobFor(t.root());
        job.threads = threads;
        job.settledNs = 0;
        TwoFilterReaders fake;
        scan::ScanCache cache;
        scanInBatches(job, fake.readers(), &cache, 4);
        ASSERT_EQ(fake.takeCalls().size(), files.size());

        // The substr cuts off the root and its slash, as write takes a relative path. In the
        // second pass the size stays at 8 bytes ("longer 1" becomes "longer 4"), so only the file
        // times tell the change.
        for (const std::string& f : changed) t.write(f.substr(t.root().size() + 1), "longer " + std::to_string(threads));
        const Batches second = scanInBatches(job, fake.readers(), &cache, 4);
        std::map<std::string, int> expectedCalls;
        for (const std::string& f : changed) expectedCalls[f] = 1;
        EXPECT_EQ(fake.takeCalls(), expectedCalls);
        const Batches uncached = scanInBatches(job, fake.readers(), nullptr, 4);
        // Drops the 15 reads of the scan without a cache, which would otherwise be counted against
        // the third scan.
        fake.takeCalls();
        ASSERT_EQ(uncached.rows.size(), 2 * files.size());
        EXPECT_EQ(second.rows, uncached.rows);
        EXPECT_LE(second.largest, 4u);

        // Nothing changed: nothing read, the same rows, folders of ten rows still in fours.
        const Batches third = scanInBatches(job, fake.readers(), &cache, 4);
        EXPECT_TRUE(fake.takeCalls().empty());
        EXPECT_EQ(third.rows, uncached.rows);
        EXPECT_LE(third.largest, 4u);
    }
}

TEST(ScanCancel, TheFlagStopsTheWalkAndSaysSo) {
    TempTree t;
    for (int i = 0; i < 50; ++i) t.write("f" + std::to_string(100 + i) + ".8bf");
    CountingReaders fake;
    std::atomic<bool> cancel{false};
    scan::ScanProgress progress;
    std::size_t seen = 0;
    const scan::ScanOutcome out =
        scan::scanFolder(jobFor(t.root()), fake.readers(), nullptr, cancel, progress,
                         [&](std::vector<scan::CatalogueRow>&& batch) {
                             seen += batch.size();
                             cancel = true; // Esc after the first batch
                         },
                         5);
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(seen, 5u);
    // Each file gives one row, so five reads fill the first batch of five. A total of 5 out of 50
    // files shows that nothing was read ahead or after the flag was set.
    EXPECT_EQ(fake.total(), 5);
}

TEST(ScanProgress, SharesCountRootSubfoldersOrElseRootFiles) {
    TempTree t;
    t.write("a/x.8bf");
    t.write("b/y.8bf");
    t.write("c/z.8bf");
    CountingReaders fake;
    std::atomic<bool> cancel{false};
    scan::ScanProgress progress;
    scan::scanFolder(jobFor(t.root()), fake.readers(), nullptr, cancel, progress, [](auto&&) {});
    // Three subfolders under the root count as three shares. The second scan starts in a folder
    // without subfolders, so its one file is the share, and it gets its own ScanProgress to keep
    // the numbers apart.
    EXPECT_EQ(progress.done(), 3);
    EXPECT_EQ(progress.total(), 3);
    scan::ScanProgress flat;
    scan::scanFolder(jobFor(t.root() + "/a"), fake.readers(), nullptr, cancel, flat, [](auto&&) {});
    EXPECT_EQ(flat.done(), 1);
    EXPECT_EQ(flat.total(), 1);
}

} // namespace
} // namespace quorvane

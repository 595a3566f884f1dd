// The Plugin View scan of a tree of 20,000 plug-in files, against the least a scan that looks at
// every byte could cost: reading every byte of every file of the same tree, in the same process,
// warm cache.
//
//   full read     walk the tree, read each file whole (1 MiB buffer), nothing kept
//   first scan    scanFolder with the real readers and no cache: every file read as it is read
//                 the first time
//   second scan   the same tree again with the cache of the first scan, as after a file command
//                 made the catalogue stale
//
// Then one scan through the Plugin View in the window (worker thread, batches, status updates),
// with a zero-delay timer on the window thread recording the longest gap between its turns.
#include "catalogue/plugincatalogue.h"
#include "browser/panes.h"
#include "platform/messagebox.h"
#include "program/appstate.h"
#include "scan/folder_scan.h"
#include "scan/name_pattern.h"
#include "scan/tree_walk.h"
#include "support/fastest_reporter.h"
#include "support/result.h"
#include "tree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kFiles = 20000;
// Runs of each measure; the fastest counts (on a shared machine, the one least disturbed).
constexpr int kRuns = 10;
std::unique_ptr<QTemporaryDir> gDir;
std::string gRoot;

quorvane::scan::ScanJob job() {
    quorvane::scan::ScanJob j;
    j.root = gRoot;
    j.subfolders = true;
    j.pattern = quorvane::scan::scanPattern(";*.8bi;*_8bi", true);
    j.options.includeSources = true;
    j.options.types = {{"Mine", "8bi", 3}};
    j.threads = quorvane::scan::defaultScanThreads(); // as the Plugin View scans
    return j;
}

void BM_FullRead(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::uint64_t total = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(gRoot)) {
            if (!e.is_regular_file()) continue;
            const int fd = open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            ssize_t n;
            while ((n = read(fd, buffer.data(), buffer.size())) > 0) total += std::uint64_t(n);
            close(fd);
        }
        benchmark::DoNotOptimize(total);
    }
}

using Batches = std::vector<std::vector<quorvane::scan::CatalogueRow>>;

// The receiver keeps every batch it is given, as the catalogue does (it moves them on to the
// window thread); what it kept is let go of outside the timing.
std::size_t scanOnce(quorvane::scan::ScanCache* cache, Batches& kept) {
    std::atomic<bool> cancel{false};
    quorvane::scan::ScanProgress progress;
    std::size_t rows = 0;
    quorvane::scan::scanFolder(job(), quorvane::scan::defaultScanReaders(), cache, cancel, progress,
                               [&](std::vector<quorvane::scan::CatalogueRow>&& b) {
                                   rows += b.size();
                                   kept.push_back(std::move(b));
                               });
    return rows;
}

void scanRepeatedly(benchmark::State& state, quorvane::scan::ScanCache* cache) {
    std::size_t rows = 0;
    for (auto _ : state) {
        Batches kept;
        rows = scanOnce(cache, kept);
        state.PauseTiming();
        kept = {};
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void BM_FirstScan(benchmark::State& state) { scanRepeatedly(state, nullptr); }

// The walk alone (a listing and a stat per file, folders listed by as many threads as the scan
// uses): the floor of any scan that checks every file.
void BM_WalkOnly(benchmark::State& state) {
    const quorvane::scan::NamePattern pattern(job().pattern);
    std::atomic<bool> cancel{false};
    for (auto _ : state) {
        std::size_t n = 0;
        quorvane::scan::WalkEvents events;
        events.folder = [&](quorvane::scan::WalkFolder&& f) { n += f.files.size(); };
        quorvane::scan::walkTree(gRoot, true, pattern, cancel, events, job().threads);
        benchmark::DoNotOptimize(n);
    }
}

void BM_SecondScan(benchmark::State& state) {
    quorvane::scan::ScanCache cache;
    Batches first;
    scanOnce(&cache, first);
    first = {};
    scanRepeatedly(state, &cache);
}

class SilentBox : public quorvane::IMessageBox {
public:
    using IMessageBox::show;
    int show(const quorvane::MessageRequest&) override { return quorvane::AnsOK; }
};

// The longest time between two turns of the window thread's event loop while the Plugin View
// scans the tree, in ms; also the scan's wall time.
std::pair<double, double> windowStall() {
    quorvane::AppState app;
    SilentBox box;
    QWidget parent;
    quorvane::Panes panes(app, box, &parent);
    quorvane::PluginCatalogue::Links links;
    links.panes = &panes;
    links.state = &app;
    links.messages = &box;
    links.settings = [] {
        quorvane::CatalogueSettings s;
        s.includeSourceFiles = true;
        s.types = {{"Mine", "8bi", 3}};
        s.plugTypePattern = ";*.8bi;*_8bi";
        return s;
    };
    quorvane::PluginCatalogue catalogue(links, nullptr);
    panes.links.catalogue = &catalogue;
    parent.resize(1200, 800);
    parent.show();
    panes.pane(0)->setFolder(QString::fromStdString(gRoot));

    QEventLoop loop;
    QObject::connect(&catalogue, &quorvane::PluginCatalogue::scanFinished, &loop, &QEventLoop::quit);
    QElapsedTimer clock, wall;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    wall.start();
    tick.start();
    panes.pane(0)->SSTab1->setCurrentIndex(1);
    loop.exec();
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    tick.stop();
    return {double(longest) / 1e6, wallMs};
}

} // namespace

BENCHMARK(BM_FullRead)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRuns);
BENCHMARK(BM_FirstScan)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRuns);
BENCHMARK(BM_WalkOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRuns);
BENCHMARK(BM_SecondScan)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRuns);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // "--tree FOLDER COUNT" only writes a tree of that many files (for looking at the Plugin View).
    if (argc == 4 && std::string(argv[1]) == "--tree") {
        const auto stats = quorvane::bench::makePluginTree(argv[2], std::atoi(argv[3]));
        std::printf("tree: %d files, %.1f MB\n", stats.files, double(stats.bytes) / 1e6);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    gDir = std::make_unique<QTemporaryDir>();
    gRoot = gDir->path().toStdString();
    const quorvane::bench::TreeStats stats = quorvane::bench::makePluginTree(gRoot, kFiles);
    // The tree's pages written out before anything is timed: the measures share the machine
    // with no writeback of 1.85 GB, and the files stay in the page cache.
    sync();
    std::printf("tree: %d files, %.0f MB\n", stats.files, double(stats.bytes) / 1e6);
    quorvane::bench::FastestReporter collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    const auto [stall, wallMs] = windowStall();
    const double full = collector.times["BM_FullRead"], first = collector.times["BM_FirstScan"],
                 second = collector.times["BM_SecondScan"];
    std::printf("\nPlugin View scan of %d files, fastest of %d runs:\n", kFiles, kRuns);
    std::printf("  %-16s %8.1f ms  (baseline)\n", "full read", full);
    std::printf("  %-16s %8.1f ms  ratio %.3f to the full read\n", "first scan", first, first / full);
    std::printf("  %-16s %8.1f ms  ratio %.3f to the first scan\n", "second scan", second, second / first);
    std::printf("  %-16s %8.1f ms  longest window-thread stall %.1f ms\n", "in the window", wallMs, stall);
    if (full > 0 && first > 0) {
        quorvane::bench::printResult("first_scan_vs_full_read", first / full, 0.5);
        quorvane::bench::printResult("second_scan_vs_first_scan", second / first, 0.2);
    }
    quorvane::bench::printResult("window_thread_longest_stall_ms", stall, 50);
    benchmark::Shutdown();
    return 0;
}

// How long a pane takes to list a folder of 100,000 files, against the least any listing can
// cost: one directory pass with one stat per entry, in the same process on the same folder.
//
//   plain read        opendir/readdir + fstatat per entry, nothing kept
//   snapshot          the pane's folder read (names decoded, sizes, times, pictures, name order)
//   pane refill       Pane::FillDirList: the read plus the detailed list and both classic lists,
//                     sorted by the pane's sort column (Name), as every refresh does
//   pane refill date  the same with the list sorted by Date
//   header click      sorting the listed rows by Size (no disk access), both directions
//
// The folder is made once in a temporary directory (empty files of varied lengths, made with
// ftruncate so nothing is written) and the page cache is warm for every measurement alike.
#include "support/fastest_reporter.h"
#include "support/result.h"
#include "browser/dirsnapshot.h"
#include "browser/pane.h"
#include "program/appstate.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFiles = 100000;
std::unique_ptr<QTemporaryDir> gDir;
QString gPath;

void makeFolder() {
    gDir = std::make_unique<QTemporaryDir>();
    gPath = gDir->path();
    const int dfd = open(QFile::encodeName(gPath).constData(), O_RDONLY | O_DIRECTORY);
    std::mt19937 rng(7);
    const char* endings[] = {".8bf", ".txt", ".afs", ".jpg", ".zip", "._bf", ".prm", ".dat"};
    for (int i = 0; i < kFiles; ++i) {
        char name[64];
        // Unique names in no particular order: 7919 and 100,000 have no common divisor.
        std::snprintf(name, sizeof name, "Filter %05d%s", (i * 7919) % kFiles, endings[rng() % 8]);
        const int fd = openat(dfd, name, O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) {
            if (ftruncate(fd, static_cast<off_t>(rng() % 200000)) != 0) std::perror("ftruncate");
            close(fd);
        }
    }
    for (int i = 0; i < 50; ++i) mkdirat(dfd, ("Sub folder " + std::to_string(i)).c_str(), 0755);
    close(dfd);
}

void BM_PlainRead(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(gPath);
    for (auto _ : state) {
        DIR* d = opendir(path.constData());
        long long total = 0;
        while (const dirent* e = readdir(d)) {
            struct stat st {};
            if (fstatat(dirfd(d), e->d_name, &st, 0) == 0) total += st.st_size;
        }
        closedir(d);
        benchmark::DoNotOptimize(total);
    }
}

void BM_Snapshot(benchmark::State& state) {
    for (auto _ : state) {
        auto snap = quorvane::readSnapshot(gPath);
        benchmark::DoNotOptimize(snap);
    }
}

struct PaneRig {
    quorvane::AppState app;
    quorvane::BrowserLinks links;
    QWidget parent;
    quorvane::Pane pane{0, &parent, app, links};
};

void BM_PaneRefill(benchmark::State& state) {
    PaneRig rig;
    rig.pane.setSortKey(static_cast<int>(state.range(0)));
    rig.pane.setSortAscending(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        rig.pane.FillDirList(gPath, true);
        benchmark::DoNotOptimize(rig.pane.rowCount());
    }
    state.counters["rows"] = rig.pane.rowCount();
}

void BM_HeaderClickSize(benchmark::State& state) {
    PaneRig rig;
    rig.pane.FillDirList(gPath);
    for (auto _ : state) rig.pane.ListView1_ColumnClick(1);
}

} // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);
BENCHMARK(BM_PaneRefill)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);
BENCHMARK(BM_HeaderClickSize)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeFolder();
    quorvane::bench::FastestReporter collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    const double plain = collector.times["BM_PlainRead"];
    if (plain > 0) {
        std::printf("\nFile View list, %d files, fastest of 7 runs, against a plain read with one stat per entry:\n", kFiles);
        for (const char* name : {"BM_Snapshot", "BM_PaneRefill/0", "BM_PaneRefill/2", "BM_HeaderClickSize"}) {
            const auto it = collector.times.find(name);
            if (it != collector.times.end()) std::printf("  %-20s %7.1f ms  ratio %.2f\n", name, it->second, it->second / plain);
        }
        std::printf("  %-20s %7.1f ms  (baseline)\n", "BM_PlainRead", plain);
        double refill = 0;
        for (const char* name : {"BM_PaneRefill/0", "BM_PaneRefill/2"})
            if (const auto it = collector.times.find(name); it != collector.times.end()) refill = std::max(refill, it->second / plain);
        quorvane::bench::printResult("pane_refill_vs_plain_read", refill, 1.5);
    }
    benchmark::Shutdown();
    return 0;
}

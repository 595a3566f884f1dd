// The copy and move commands' engine (fileops::transfer) against the system's cp and mv on the
// same files in the same run: 1,000 plug-in-sized files (57,344 bytes) and one 1 GB file copied
// to another folder of the same file system, and 1,000 files moved within it. Each side runs
// seven repetitions in random interleaving; the ratios of the medians are printed at the end.
#include "fileops/transfer.h"
#include "support/median_reporter.h"
#include "support/result.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quorvane;

namespace {

constexpr int kFiles = 1000;
constexpr long long kSmall = 57344;
constexpr long long kBig = 1LL << 30;

struct Folders {
    std::string root;
    std::vector<std::string> small; // the 1,000 sources
    std::string big;
    Folders() {
        const char* base = std::getenv("QUORVANE_BENCH_DIR");
        root = (base ? std::string(base) : fs::temp_directory_path().string()) + "/quorvane-bench-fileops";
        fs::remove_all(root);
        fs::create_directories(root + "/small");
        fs::create_directories(root + "/bigsrc");
        std::vector<char> block(1 << 20);
        for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 + 7);
        for (int i = 0; i < kFiles; ++i) {
            small.push_back(root + "/small/plugin" + std::to_string(i) + ".8bf");
            std::ofstream(small.back(), std::ios::binary).write(block.data() + i, kSmall);
        }
        big = root + "/bigsrc/big.bin";
        std::ofstream out(big, std::ios::binary);
        for (long long done = 0; done < kBig; done += static_cast<long long>(block.size())) out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    ~Folders() { fs::remove_all(root); }
    std::string fresh(const char* name) const {
        const std::string d = root + "/" + name;
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }
};

Folders& folders() {
    static Folders f;
    return f;
}

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

void BM_CopySmall_cp(benchmark::State& state) {
    Folders& f = folders();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string to = f.fresh("to");
        state.ResumeTiming();
        run("cp -p -- '" + f.root + "/small/'*.8bf '" + to + "/'");
    }
}

void BM_CopySmall_ours(benchmark::State& state) {
    Folders& f = folders();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string to = f.fresh("to");
        state.ResumeTiming();
        const fileops::TransferRun r = fileops::transfer(fileops::TransferKind::Copy, f.small, to, {});
        if (r.done.size() != static_cast<size_t>(kFiles)) state.SkipWithError("copy failed");
    }
}

void BM_CopyBig_cp(benchmark::State& state) {
    Folders& f = folders();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string to = f.fresh("to");
        state.ResumeTiming();
        run("cp -p -- '" + f.big + "' '" + to + "/'");
    }
}

void BM_CopyBig_ours(benchmark::State& state) {
    Folders& f = folders();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string to = f.fresh("to");
        state.ResumeTiming();
        const fileops::TransferRun r = fileops::transfer(fileops::TransferKind::Copy, {f.big}, to, {});
        if (r.done.size() != 1) state.SkipWithError("copy failed");
    }
}

// The copy command's way: the progress reported every few megabytes, as the status line shows it.
void BM_CopyBig_ours_progress(benchmark::State& state) {
    Folders& f = folders();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string to = f.fresh("to");
        state.ResumeTiming();
        long long reports = 0;
        fileops::TransferHooks hooks;
        hooks.progress = [&reports](long long, long long) { ++reports; };
        const fileops::TransferRun r = fileops::transfer(fileops::TransferKind::Copy, {f.big}, to, hooks);
        if (r.done.size() != 1 || reports < 10) state.SkipWithError("copy failed or reported no progress");
    }
}

// Moves the 1,000 files into a fresh folder and back (the way back untimed).
void BM_MoveSmall_mv(benchmark::State& state) {
    Folders& f = folders();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string to = f.fresh("to");
        state.ResumeTiming();
        run("mv -- '" + f.root + "/small/'*.8bf '" + to + "/'");
        state.PauseTiming();
        run("mv -- '" + to + "/'*.8bf '" + f.root + "/small/'");
        state.ResumeTiming();
    }
}

void BM_MoveSmall_ours(benchmark::State& state) {
    Folders& f = folders();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string to = f.fresh("to");
        state.ResumeTiming();
        const fileops::TransferRun r = fileops::transfer(fileops::TransferKind::Move, f.small, to, {});
        if (r.done.size() != static_cast<size_t>(kFiles)) state.SkipWithError("move failed");
        state.PauseTiming();
        run("mv -- '" + to + "/'*.8bf '" + f.root + "/small/'");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_CopySmall_cp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CopySmall_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CopyBig_cp)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CopyBig_ours)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CopyBig_ours_progress)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_MoveSmall_mv)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MoveSmall_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

double ratio(bench::MedianReporter& r, const char* ours, const char* base) {
    const double a = r.median[ours], b = r.median[base];
    return a > 0 && b > 0 ? a / b : 0.0;
}

} // namespace

int main(int argc, char** argv) {
    folders();
    bench::MedianReporter reporter;
    bench::runInterleaved(argc, argv, reporter);
    const double small = ratio(reporter, "BM_CopySmall_ours", "BM_CopySmall_cp");
    const double big = ratio(reporter, "BM_CopyBig_ours", "BM_CopyBig_cp");
    const double move = ratio(reporter, "BM_MoveSmall_ours", "BM_MoveSmall_mv");
    const double progress = ratio(reporter, "BM_CopyBig_ours_progress", "BM_CopyBig_cp");
    std::printf("\ncopy 1,000 files / cp: %.2f   copy 1 GB / cp: %.2f   move 1,000 files / mv: %.2f\n", small, big, move);
    bench::printResult("copy_1000_files_vs_cp", small, 1.3);
    bench::printResult("copy_1gb_vs_cp", big, 1.3);
    bench::printResult("move_1000_files_vs_mv", move, 1.5);
    bench::printResult("copy_1gb_with_progress_vs_cp", progress, 1.3);
    benchmark::Shutdown();
    return 0;
}

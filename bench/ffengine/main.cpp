// ffengine_bench: the Filter Factory engine against hand-written C++ of the same filters, on a
// one-megapixel picture, single-threaded and on every thread; then a table of the ratios.
//
//   ffengine_bench [--benchmark_... options]      run the benchmarks, print the table
//   ffengine_bench FILTER PICTURE OUT             run one filter on a picture, write OUT as PNG
//   ffengine_bench -r EXPR -g EXPR -b EXPR -a EXPR [-c N,N,...] PICTURE OUT
//
// FILTER (for now) is a small text file with lines "R: expr", "G: expr", "B: expr", "A: expr"
// (an expression may go on over the following lines) and "ctl[i]: value".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/result.h"
#include "command.h"
#include "reference_filters.h"

namespace qb = quorvane::ffengine::bench;
namespace qf = quorvane::ffengine;

namespace {

const qb::Buffer& picture() {
    static const qb::Buffer p = qb::referencePicture();
    return p;
}

int allThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void engine(benchmark::State& state, const qb::ReferenceFilter* f, int threads) {
    qb::Buffer src = picture(), dst = picture();
    qf::Filter filter(f->code, qb::referenceControls());
    qf::Image s = src.view(), d = dst.view();
    for (auto _ : state) {
        if (filter.run(s, d, qf::RunOptions{threads, false}) != qf::Status::Ok) state.SkipWithError("run failed");
        benchmark::DoNotOptimize(dst.bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * src.width * src.height);
}

void baseline(benchmark::State& state, const qb::ReferenceFilter* f) {
    qb::Buffer src = picture(), dst = picture();
    for (auto _ : state) {
        f->baseline(src, dst, qb::referenceControls());
        benchmark::DoNotOptimize(dst.bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * src.width * src.height);
}

// Parsing, compiling and specialising the four expressions for the picture (a 1 x 1 run
// builds the same plan as a big one; the pixel itself costs nothing).
void compile(benchmark::State& state, const qb::ReferenceFilter* f) {
    std::vector<std::uint8_t> px(3, 128);
    qf::Image one{px.data(), 1, 1, 3, 3};
    for (auto _ : state) {
        qf::Filter filter(f->code, qb::referenceControls());
        if (filter.run(one, one, qf::RunOptions{1, false}) != qf::Status::Ok) state.SkipWithError("compile failed");
    }
}

std::string stripSuffix(std::string n) {
    const std::string suffix = "/real_time";
    if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
        n.resize(n.size() - suffix.size());
    return n;
}

// Keeps each benchmark's time per iteration for the table.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min" && !r.error_occurred)
                times[stripSuffix(r.run_name.function_name)] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;  // nanoseconds
};

bool sameOutput(const qb::ReferenceFilter& f) {
    qb::Buffer src = picture(), a = picture(), b = picture();
    qf::Filter filter(f.code, qb::referenceControls());
    qf::Image s = src.view(), d = a.view();
    if (filter.run(s, d) != qf::Status::Ok) return false;
    f.baseline(src, b, qb::referenceControls());
    return a.bytes == b.bytes;
}

std::string name(const char* kind, const qb::ReferenceFilter& f, int threads = 0) {
    std::string n = std::string(kind) + "/" + f.name;
    if (threads > 0) n += "/threads:" + std::to_string(threads);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (qb::isCommand(argc, argv)) return qb::runCommand(argc, argv);

    // Each figure is the best of several short repetitions: on a busy machine the minimum is
    // the time the code needs, the rest is time spent waiting for a processor.
    const int threads = allThreads();
    auto setUp = [](benchmark::internal::Benchmark* b, benchmark::TimeUnit unit) {
        b->Unit(unit)->UseRealTime()->Repetitions(15)->MinTime(0.05)->ReportAggregatesOnly(true)->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    };
    for (const qb::ReferenceFilter& f : qb::referenceFilters()) {
        setUp(benchmark::RegisterBenchmark(name("baseline", f).c_str(), baseline, &f), benchmark::kMillisecond);
        setUp(benchmark::RegisterBenchmark(name("engine", f, 1).c_str(), engine, &f, 1), benchmark::kMillisecond);
        if (!f.orderDependent)
            setUp(benchmark::RegisterBenchmark(name("engine", f, threads).c_str(), engine, &f, threads), benchmark::kMillisecond);
        setUp(benchmark::RegisterBenchmark(name("compile", f).c_str(), compile, &f), benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    const qb::Buffer& p = picture();
    std::printf("\nFilter engine on a %d x %d RGB picture (%d threads available)\n\n", p.width, p.height, threads);
    std::printf("| filter | C++ 1 thread ms | engine 1 thread ms | ratio | engine %d threads ms | ratio | compile us | same pixels |\n",
                threads);
    std::printf("|---|---:|---:|---:|---:|---:|---:|---|\n");
    double worstOne = 0, worstCompileUs = 0;
    for (const qb::ReferenceFilter& f : qb::referenceFilters()) {
        auto t = [&](const std::string& n) {
            auto it = collector.times.find(n);
            return it == collector.times.end() ? -1.0 : it->second;
        };
        const double base = t(name("baseline", f)), one = t(name("engine", f, 1)), all = t(name("engine", f, threads)),
                     comp = t(name("compile", f));
        if (base < 0 || one < 0) continue;  // filtered out on the command line
        std::printf("| %s | %.2f | %.2f | %.2f |", f.name, base / 1e6, one / 1e6, one / base);
        worstOne = std::max(worstOne, one / base);
        if (comp >= 0) worstCompileUs = std::max(worstCompileUs, comp / 1e3);
        if (all >= 0) std::printf(" %.2f | %.2f |", all / 1e6, all / base);
        else if (f.orderDependent) std::printf(" one thread (order matters) | |");
        else std::printf(" | |");
        if (comp >= 0) std::printf(" %.1f |", comp / 1e3);
        else std::printf(" |");
        std::printf(" %s |\n", sameOutput(f) ? "yes" : "NO");
    }
    std::printf("\nratio = engine time / time of the hand-written C++ on one thread (lower is better)\n");
    quorvane::bench::printResult("engine_one_thread_vs_cpp", worstOne, 1.5);
    quorvane::bench::printResult("compile_four_expressions_us", worstCompileUs, 1000);
    benchmark::Shutdown();
    return 0;
}

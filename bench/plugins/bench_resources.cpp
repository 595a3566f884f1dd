// ReadCom8bf on hostile plug-ins: 1,024 entries of its "PIPL" directory all name one 64 KB
// property list whose name and category stand at its end, so a search goes through all of it;
// or each names 64 KB of that list starting 4 bytes further in than the entry before. Each
// distinct data block is read and searched once, and blocks that overlap cost together at most
// twice the file, so either file costs about what a plug-in of 1,024 filters with a small list
// each costs (the baseline: the same directories to walk); read and searched once per entry each
// cost 64 MB. The files are read from disk, as the scan reads them; the fastest of the
// repetitions counts.
#include "plugins/com8bf.h"
#include "support/fastest_reporter.h"
#include "support/pe_fixtures.h"
#include "support/result.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace fx = quorvane::fixtures;
using namespace quorvane::plugins;

namespace {

constexpr int kRuns = 15;

constexpr std::size_t kEntries = 1024;

// A property list as Windows libraries keep it, with one property of `filler` bytes first.
std::string listWithFiller(std::size_t filler) {
    std::string list;
    fx::setU16(list, 0, 1);
    fx::setU32(list, 2, 0);
    fx::setU32(list, 6, 3);
    const auto property = [&](std::string_view key, std::string_view data) {
        const std::size_t at = list.size();
        fx::setBytes(list, at, "MIB8");
        fx::setBytes(list, at + 4, key);
        fx::setU32(list, at + 8, 0);
        fx::setU32(list, at + 12, static_cast<std::uint32_t>(data.size()));
        fx::setBytes(list, at + 16, data);
        list.resize(at + 16 + (data.size() + 3) / 4 * 4, '\0');
    };
    property("dnik", std::string(filler, '\x11'));
    property("gtac", std::string("\x04" "Blur", 5));
    property("eman", std::string("\x04" "Soft", 5));
    return list;
}

enum class Lists {
    Own,         // each filter a small list of its own
    Shared,      // every entry names the first entry's list of 64 KB
    Overlapping, // entry i names 64 KB of the first entry's data from 4 * i bytes in
};

// A plug-in of kEntries filters.
std::string plugin(Lists lists) {
    std::string big = listWithFiller(kMaxResourceBytes - 128);
    const std::size_t named = big.size(); // what each entry names
    if (lists == Lists::Overlapping) big.resize(kMaxResourceBytes + 4 * kEntries, '\0');
    fx::PeRecipe recipe;
    fx::PeResourceType pipl{"PIPL", 0, {}};
    for (std::size_t i = 0; i < kEntries; ++i)
        pipl.resources.push_back(
            {static_cast<std::uint16_t>(16000 + i), "", lists == Lists::Own ? listWithFiller(4) : i == 0 ? big : "x"});
    recipe.types = {pipl};
    fx::PeFile pe = fx::makePe(recipe);
    const fx::PeLayout& l = pe.layout;
    for (std::size_t i = 1; lists != Lists::Own && i < kEntries; ++i) {
        const std::size_t shift = lists == Lists::Overlapping ? 4 * i : 0;
        const auto at = l.resourceAddress + (l.types[0].data[0] - l.resourceSection) + shift;
        fx::setU32(pe.bytes, l.types[0].dataEntry[i], static_cast<std::uint32_t>(at));
        fx::setU32(pe.bytes, l.types[0].dataEntry[i] + 4,
                   static_cast<std::uint32_t>(lists == Lists::Overlapping ? kMaxResourceBytes : named));
    }
    return pe.bytes;
}

struct Files {
    std::string folder = (fs::temp_directory_path() / "quorvane-bench-resources").string();
    std::string own = folder + "/own.8bf", shared = folder + "/shared.8bf", overlapping = folder + "/overlapping.8bf";
    std::uint64_t sharedBytes = 0, overlappingBytes = 0;
    Files() {
        fs::create_directories(folder);
        std::ofstream(own, std::ios::binary) << plugin(Lists::Own);
        const std::string bytes = plugin(Lists::Shared);
        sharedBytes = bytes.size();
        std::ofstream(shared, std::ios::binary) << bytes;
        const std::string moved = plugin(Lists::Overlapping);
        overlappingBytes = moved.size();
        std::ofstream(overlapping, std::ios::binary) << moved;
    }
    ~Files() { fs::remove_all(folder); }
};

Files& files() {
    static Files f;
    return f;
}

// `all`: every entry is read; otherwise the entries may end where the file's budget does.
void read(benchmark::State& state, const std::string& path, bool all = true) {
    for (auto _ : state) {
        const PluginEntriesResult r = ReadCom8bf(path, nullptr);
        if (!r.ok() || (all && r.list.entries.size() != kEntries) || r.list.entries.back().EntryName != "Soft")
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(r);
    }
}

void BM_OwnLists(benchmark::State& state) { read(state, files().own); }
void BM_SharedList(benchmark::State& state) { read(state, files().shared); }
void BM_OverlappingLists(benchmark::State& state) { read(state, files().overlapping, false); }

} // namespace

BENCHMARK(BM_OwnLists)->Unit(benchmark::kMicrosecond)->Repetitions(kRuns);
BENCHMARK(BM_SharedList)->Unit(benchmark::kMicrosecond)->Repetitions(kRuns);
BENCHMARK(BM_OverlappingLists)->Unit(benchmark::kMicrosecond)->Repetitions(kRuns);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    files();
    quorvane::bench::FastestReporter collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    const double own = collector.times["BM_OwnLists"], shared = collector.times["BM_SharedList"],
                 overlapping = collector.times["BM_OverlappingLists"];
    std::printf("\n1,024 filters in one plug-in, fastest of %d runs:\n", kRuns);
    std::printf("  %-42s %9.1f us  (baseline)\n", "each with a small list", own);
    std::printf("  %-42s %9.1f us  ratio %.2f (%.0f KB of file)\n", "all naming one 64 KB list", shared, shared / own,
                double(files().sharedBytes) / 1024.0);
    std::printf("  %-42s %9.1f us  ratio %.2f (%.0f KB of file)\n", "each naming 64 KB of it, 4 bytes further in",
                overlapping, overlapping / own, double(files().overlappingBytes) / 1024.0);
    if (own > 0) {
        quorvane::bench::printResult("one_64KB_list_named_by_1024_entries_vs_own_lists", shared / own, 2);
        quorvane::bench::printResult("overlapping_64KB_lists_named_by_1024_entries_vs_own_lists", overlapping / own, 2);
    }
    benchmark::Shutdown();
    return 0;
}

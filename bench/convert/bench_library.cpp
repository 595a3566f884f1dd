// Converting a library: Convertffl turns a 1,000-entry .ffl into 1,000 plug-ins (each entry read,
// named, asked about as the command asks, written from the template). The baseline is copying
// the template file 1,000 times under target names with a plain file copy. Both write into the
// same folder in the same run; the ratio of their median times is printed at the end.
#include "support/result.h"
#include "ffformats/library.h"
#include "ffformats/overwrite.h"
#include "ffformats/templates.h"
#include "support/median_reporter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace quorvane::ff;

namespace {

constexpr int kEntries = 1000;

// One entry of 29 lines, a filter of a typical size.
void appendEntry(std::string& out, int i) {
    const std::string n = std::to_string(i);
    const char* lines[] = {"", "Benchmark", "", "Someone", "\xA9 nobody", "Curve", "", "", "", "", "", "Amount", "",
                           "", "Horizontal Offset", "", "", "1", "2", "3", "4", "5", "6", "7", "8",
                           "src(x,y,0)*ctl(2)/255+rnd(0,ctl(5))", "g", "put(mix(b,r,ctl(0),255),0)", "a"};
    for (int l = 0; l < 29; ++l) {
        if (l == 0) out += "Filter" + n + ".8bf";
        else if (l == 2) out += "Soft Glow " + n;
        else out += lines[l];
        out += "\r\n";
    }
}

struct Folders {
    QTemporaryDir root;
    std::string program = root.path().toStdString() + "/program";
    std::string target = root.path().toStdString() + "/target";
    std::string library = root.path().toStdString() + "/Pack.ffl";
    Folders() {
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(target);
        std::string error;
        if (!installTemplates(program, error)) std::fprintf(stderr, "templates: %s\n", error.c_str());
        std::string ffl = "FFL1.1\r\n" + std::to_string(kEntries) + "\r\n";
        for (int i = 0; i < kEntries; ++i) appendEntry(ffl, i);
        std::ofstream(library, std::ios::binary) << ffl;
    }
};

Folders& folders() {
    static Folders f;
    return f;
}

// The user answered "Overwrite All" to the first question of the run.
class OverwriteAllPrompt : public IOverwritePrompt {
public:
    int ask(const std::string&, const std::string&) override { return OverwriteAll; }
};

void BM_CopyTemplate(benchmark::State& state) {
    Folders& f = folders();
    const std::string source = f.program + "/Photo30.dll";
    for (auto _ : state) {
        for (int i = 0; i < kEntries; ++i) {
            const std::string target = f.target + "/Filter" + std::to_string(i) + ".8bf";
            std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_ConvertLibrary(benchmark::State& state) {
    Folders& f = folders();
    LibraryConvertSettings settings;
    settings.writers.context.programFolder = f.program;
    OverwriteAllPrompt prompt;
    OverwriteChecker checker(prompt);
    LibraryConvertHooks hooks;
    hooks.overwriteCheck = [&](const std::string& l, const std::string& t) { return checker.OverwriteCheck(l, t); };
    FilterRecord rec;
    for (auto _ : state) {
        OverwriteSession session(checker);
        const LibraryConvertResult r = Convertffl(f.library, f.target, DestPlugin, rec, settings, hooks);
        if (r.written != kEntries) state.SkipWithError(("written: " + std::to_string(r.written) + " " + r.reason).c_str());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_CopyTemplate)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ConvertLibrary)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    quorvane::bench::MedianReporter reporter;
    quorvane::bench::runInterleaved(argc, argv, reporter);
    const double copy = reporter.median["BM_CopyTemplate"];
    const double convert = reporter.median["BM_ConvertLibrary"];
    if (copy > 0 && convert > 0)
        std::printf("\nConvertffl of 1,000 entries to plug-ins / 1,000 template copies, medians: %.2f  (goal: at most 1.5)\n",
                    convert / copy);
    quorvane::bench::printResult("convertffl_vs_template_copy", copy > 0 ? convert / copy : 0.0, 1.5);
    benchmark::Shutdown();
    return 0;
}

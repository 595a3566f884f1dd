// Converting to plug-ins: Write8bf builds each plug-in from a filter record (template read,
// patched in memory, saved atomically). The baseline is what the writer replaces: copying the
// template file under the target name, as a plain file copy. Both write 1,000 files into the same
// folder in the same run; the ratio of their times is printed at the end. A second baseline, run
// in the same interleaving, is the floor of any writer that keeps a file whole: the template's
// bytes written from memory to a temporary file in the target folder and renamed over the target,
// nothing else; its ratio to the copy is printed for information.
#include "support/result.h"
#include "ffformats/templates.h"
#include "ffformats/write8bf.h"
#include "support/median_reporter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace quorvane::ff;

namespace {

constexpr int kFiles = 1000;

struct Folders {
    QTemporaryDir root;
    std::string program = root.path().toStdString() + "/program";
    std::string target = root.path().toStdString() + "/target";
    Folders() {
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(target);
        std::string error;
        if (!installTemplates(program, error)) std::fprintf(stderr, "templates: %s\n", error.c_str());
    }
};

Folders& folders() {
    static Folders f;
    return f;
}

FilterRecord sampleRecord(int i) {
    FilterRecord r;
    r.FileName = "Filter" + std::to_string(i) + ".afs";
    r.Title = "Soft Glow " + std::to_string(i);
    r.Category = "Benchmark";
    r.Copyright = "(c) nobody";
    r.Author = "Someone";
    r.MapLabel[0] = "Curve";
    r.CtlLabel[2] = "Amount";
    r.CtlLabel[5] = "Horizontal Offset";
    r.CtlValue = {1, 2, 3, 4, 5, 6, 7, 8};
    r.CodeR = "src(x,y,0)*ctl(2)/255+rnd(0,ctl(5))";
    r.CodeG = "g";
    r.CodeB = "put(mix(b,r,ctl(0),255),0)";
    r.CodeA = "a";
    return r;
}

void BM_CopyTemplate(benchmark::State& state) {
    Folders& f = folders();
    const std::string source = f.program + "/Photo30.dll";
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            const std::string target = f.target + "/Copy" + std::to_string(i) + ".8bf";
            std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// The temporary file and rename with nothing around them: no template check, no patching, no
// look at the target, no permissions kept.
void BM_TempAndRename(benchmark::State& state) {
    Folders& f = folders();
    std::ifstream in(f.program + "/Photo30.dll", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) state.SkipWithError("no template to write");
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            const std::string target = f.target + "/Bare" + std::to_string(i) + ".8bf";
            const std::string temp = f.target + "/Bare" + std::to_string(i) + ".tmp";
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            bool whole = fd >= 0;
            for (std::size_t done = 0; whole && done < bytes.size();) {
                const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
                whole = n > 0;
                if (whole) done += static_cast<std::size_t>(n);
            }
            if (fd >= 0 && ::close(fd) != 0) whole = false;
            if (!whole || ::rename(temp.c_str(), target.c_str()) != 0) {
                state.SkipWithError("the temporary file could not be written and renamed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_Write8bf(benchmark::State& state) {
    Folders& f = folders();
    const WriterContext ctx{.programFolder = f.program};
    const WriterOptions options;
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            FilterRecord rec = sampleRecord(i);
            const WriteResult w = Write8bf(rec, f.target, false, options, ctx);
            if (!w.ok()) state.SkipWithError(w.message.c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(BM_CopyTemplate)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_Write8bf)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_TempAndRename)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    quorvane::bench::MedianReporter reporter;
    quorvane::bench::runInterleaved(argc, argv, reporter);
    const double copy = reporter.median["BM_CopyTemplate"];
    const double write = reporter.median["BM_Write8bf"];
    if (copy > 0 && write > 0)
        std::printf("\nWrite8bf / template copy, medians of 1,000 plug-ins each: %.2f  (goal: at most 1.5)\n",
                    write / copy);
    // No goal: the floor is the file system's, nothing of ours could move it.
    const double bare = reporter.median["BM_TempAndRename"];
    if (copy > 0 && bare > 0)
        std::printf("Bare temporary file and rename / template copy, medians of 1,000 files each: %.2f  "
                    "(information: the floor of a writer that keeps files whole; no goal)\n",
                    bare / copy);
    quorvane::bench::printResult("write8bf_vs_template_copy", copy > 0 ? write / copy : 0.0, 1.5);
    benchmark::Shutdown();
    return 0;
}

// Hostile inputs the readers once took far too long over, each built from the regression input a
// fuzz target keeps for it (fuzz/<area>/seeds/), timed through the same calls the program makes:
// - the window outline (readDes, then skinOutline at the skin's own size) of a skin of 512 huge
//   ellipses, each combined by XOR with the outline so far, and of the skin the fuzzer found that
//   makes the whole window part of the outline first; the baseline is the outline of a shipped
//   skin (three shape records);
// - the skin reader (readDes) on a skin whose first line is followed by blank lines, and then a
//   word (each field once looked through every blank line after it for more) or nothing more (the
//   end of the skin's content is found by looking back over them all, once). The reader looks at
//   the first kMaxDesBytes (256 KB) of a skin, so its rate is measured on a skin of that size and
//   given per 100 MB; a 100 MB skin is timed too, and costs what its first 256 KB cost;
// - the Premiere search (ReadComprm, in memory) on 100 MB made of a Premiere plug-in's pattern
//   repeated: a transition key at every place searched, none with a text that ends (each place
//   once read 256 bytes ahead), so no category turns up and every stage searches its slice.
// The baseline of the two readers is one look at every byte of the same bytes (a count of one
// byte value). Seven repetitions in random interleaving; medians.
#include "support/median_reporter.h"
#include "support/result.h"

#include "ffeditor/model/desfile.h"
#include "ffeditor/model/layout.h"
#include "ffeditor/skinoutline.h"
#include "plugins/byte_source.h"
#include "plugins/comprm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace quorvane;

namespace {

constexpr std::size_t kBig = 100'000'000; // "100 MB"

std::string seed(const char* relative) {
    const std::string path = std::string(QUORVANE_SEEDS_DIR) + "/" + relative;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Premiere target's input without its first byte, which only picks the fuzzer's chunk size.
std::string premiereSeed(const char* name) { return seed((std::string("plugins/seeds/comprm/") + name).c_str()).substr(1); }

// `pattern` repeated to kBig bytes (its length keeps the keys at the places searched).
std::string repeated(const std::string& pattern) {
    std::string out;
    out.reserve(kBig);
    while (out.size() < kBig) out.append(pattern, 0, std::min(pattern.size(), kBig - out.size()));
    return out;
}

struct Inputs {
    std::string shipped = seed("ffeditor/seeds/outline/shipped-skin.des");
    std::string hugeShapes = seed("ffeditor/seeds/outline/xor-huge-ellipses.des");
    std::string wholeWindowFirst = seed("ffeditor/seeds/outline/whole-window-then-xored-ellipses.des");
    std::string thenAWord, toTheEnd, big;
    std::string keysEverywhere = repeated(premiereSeed("transition-keys-everywhere.bin"));
    Inputs() {
        // The regression input's first line, then blank lines to `size`, then its last word or more
        // blank lines.
        const std::string small = seed("ffeditor/seeds/des/blank-lines.des");
        const std::string head = small.substr(0, small.find('\n'));
        const std::string word = small.substr(small.find_last_of('\n') + 1);
        const auto skin = [&](std::size_t size, bool withWord) {
            std::string s = head;
            s.resize(size - (withWord ? word.size() : 0), '\n');
            return withWord ? s + word : s;
        };
        thenAWord = skin(ffeditor::kMaxDesBytes, true);
        toTheEnd = skin(ffeditor::kMaxDesBytes, false);
        big = skin(kBig, true);
    }
};

Inputs& inputs() {
    static Inputs i;
    return i;
}

void outline(benchmark::State& state, const std::string& skinFile) {
    for (auto _ : state) {
        const ffeditor::SkinDescription skin = ffeditor::readDes(skinFile);
        const int width = skin.width > 0 ? skin.width : ffeditor::kDesignWidth;
        const int height = skin.height > 0 ? skin.height : ffeditor::kDesignHeight;
        const ffeditor::SkinOutline o = ffeditor::skinOutline(skin, width, height);
        benchmark::DoNotOptimize(o.region.rectCount());
    }
}

void BM_OutlineShippedSkin(benchmark::State& state) { outline(state, inputs().shipped); }
void BM_Outline512HugeShapes(benchmark::State& state) { outline(state, inputs().hugeShapes); }
void BM_OutlineWholeWindowFirst(benchmark::State& state) { outline(state, inputs().wholeWindowFirst); }

void lookAtEveryByte(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
}

void BM_EveryByteOfTheBlankSkin(benchmark::State& state) { lookAtEveryByte(state, inputs().thenAWord); }
void BM_EveryByteOfThePremiereFile(benchmark::State& state) { lookAtEveryByte(state, inputs().keysEverywhere); }

void skin(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) benchmark::DoNotOptimize(ffeditor::readDes(bytes).steps.size());
}

void BM_SkinBlankLinesThenAWord(benchmark::State& state) { skin(state, inputs().thenAWord); }
void BM_SkinBlankLinesToTheEnd(benchmark::State& state) { skin(state, inputs().toTheEnd); }
void BM_Skin100MBBlankLines(benchmark::State& state) { skin(state, inputs().big); }

void premiere(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        plugins::MemorySource source(bytes);
        benchmark::DoNotOptimize(plugins::ReadComprm(source).status);
    }
}

void BM_Premiere100MBKeysEverywhere(benchmark::State& state) { premiere(state, inputs().keysEverywhere); }

} // namespace

BENCHMARK(BM_OutlineShippedSkin)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Outline512HugeShapes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OutlineWholeWindowFirst)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EveryByteOfTheBlankSkin)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_SkinBlankLinesThenAWord)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_SkinBlankLinesToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_Skin100MBBlankLines)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_EveryByteOfThePremiereFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Premiere100MBKeysEverywhere)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    inputs(); // built before anything is timed
    bench::MedianReporter reporter;
    bench::runInterleaved(argc, argv, reporter);
    const auto ms = [&](const char* name) { return reporter.median[name]; };
    const double shipped = ms("BM_OutlineShippedSkin"), huge = ms("BM_Outline512HugeShapes");
    const double wholeFirst = ms("BM_OutlineWholeWindowFirst");
    const double blankBase = ms("BM_EveryByteOfTheBlankSkin");
    const double thenAWord = ms("BM_SkinBlankLinesThenAWord"), toTheEnd = ms("BM_SkinBlankLinesToTheEnd");
    const double bigSkin = ms("BM_Skin100MBBlankLines");
    const double premiereBase = ms("BM_EveryByteOfThePremiereFile"), everywhere = ms("BM_Premiere100MBKeysEverywhere");
    std::printf("\nHostile inputs, medians of 7 runs:\n");
    std::printf("  outline, shipped skin               %9.3f ms  (baseline)\n", shipped);
    std::printf("  outline, 512 huge XOR ellipses      %9.3f ms  ratio %.1f\n", huge, huge / shipped);
    std::printf("  outline, whole window, then those   %9.3f ms  ratio %.1f\n", wholeFirst, wholeFirst / shipped);
    std::printf("  every byte of 256 KB, skin          %9.3f ms  (baseline)\n", blankBase);
    std::printf("  skin, 256 KB blank lines, a word    %9.3f ms  ratio %.3f\n", thenAWord, thenAWord / blankBase);
    std::printf("  skin, 256 KB blank lines to the end %9.3f ms  ratio %.3f\n", toTheEnd, toTheEnd / blankBase);
    std::printf("  skin, 100 MB blank lines, a word    %9.3f ms\n", bigSkin);
    std::printf("  every byte of 100 MB, Premiere      %9.3f ms  (baseline)\n", premiereBase);
    std::printf("  Premiere, keys everywhere           %9.3f ms  ratio %.3f\n", everywhere, everywhere / premiereBase);
    // ms for `bytes` to s per 100 MB
    const auto perHundredMB = [](double ms, std::size_t bytes) { return ms * 1e-3 * 100e6 / double(bytes); };
    bench::printResult("outline_512_huge_shapes_ms", std::max(huge, wholeFirst), 250);
    bench::printResult("skin_blank_lines_s_per_100MB", perHundredMB(std::max(thenAWord, toTheEnd), ffeditor::kMaxDesBytes), 1);
    bench::printResult("premiere_search_s_per_100MB", perHundredMB(everywhere, kBig), 1);
    benchmark::Shutdown();
    return 0;
}

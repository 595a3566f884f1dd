// The mix: Photoshop plug-ins with property lists (one or three filters, a few with large
// image resources of 1 to 4 MB), 64-bit After Effects plug-ins, older plug-ins with PIMI and
// _8BFM, Filter Factory plug-ins of every layout, Premiere plug-ins (Filter Factory-made, with a
// property list, and found by their patterns), sources, user-type files, disabled plug-ins and
// other files.
#include "tree.h"

#include "support/ff_fixtures.h"
#include "support/ff_text_fixtures.h"
#include "support/pe_fixtures.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace quorvane::bench {

namespace {

using namespace fixtures;

std::string piplPlugin(std::mt19937& rng, int i, bool pe32plus, std::size_t imageBytes) {
    std::vector<PiplFilter> filters;
    const int n = i % 10 == 3 ? 3 : 1;
    for (int k = 0; k < n; ++k)
        filters.emplace_back("Filter " + std::to_string(i) + "-" + std::to_string(k), "Category " + std::to_string(i % 37));
    PeRecipe pe;
    pe.pe32plus = pe32plus;
    PeResourceType pipl{"PIPL", 0, {}};
    for (int k = 0; k < n; ++k) pipl.resources.push_back({std::uint16_t(16000 + k), "", makePipl(filters[size_t(k)])});
    pe.types.push_back(pipl);
    if (imageBytes) {
        PeResourceType image{"", 2, {}};
        std::string data(imageBytes, '\0');
        for (std::size_t b = 0; b < data.size(); b += 64) data[b] = char(rng());
        image.resources.push_back({1, "", std::move(data)});
        pe.types.push_back(std::move(image));
    }
    // Code and data before the resources, as a compiled plug-in has them.
    pe.resourceOffset = 0x400 + 0x200 * std::uint32_t(rng() % 200);
    PeFile f = makePe(pe);
    const std::size_t size = f.bytes.size() + 4096 * (rng() % 24);
    f.bytes.resize(size, '\0');
    return f.bytes;
}

std::string filler(std::mt19937& rng, std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t b = 0; b < s.size(); b += 16) s[b] = char(rng());
    return s;
}

std::string fileFor(std::mt19937& rng, int i, std::string& ending) {
    const int kind = i % 100;
    if (i % 200 == 7) {
        ending = ".8bf";
        return piplPlugin(rng, i, false, (1 + rng() % 4) << 20);
    }
    if (kind < 55) { ending = ".8bf"; return piplPlugin(rng, i, false, 0); }
    if (kind < 60) { ending = ".aex"; return piplPlugin(rng, i, true, 0); }
    if (kind < 65) {
        ending = ".8bf";
        return makePimiPlugin({{"Old " + std::to_string(i % 11), "Old filter " + std::to_string(i)}}).bytes;
    }
    if (kind < 75) {
        static const FFKind kinds[] = {FFKind::W57344, FFKind::W53760, FFKind::W49664, FFKind::W49152, FFKind::Mac99712};
        const FFKind k = kinds[kind % 5];
        ending = k == FFKind::Mac99712 ? ".bin" : ".8bf";
        return makeFFPlugin(k, sentinelContent(k));
    }
    if (kind < 77) { ending = ".prm"; return makePremiereFF(PrmVariant::Five, PremiereContent{}); }
    if (kind < 79) { ending = ".prm"; return piplPlugin(rng, i, false, 0); }
    if (kind < 80) {
        ending = ".prm";
        std::string f = filler(rng, 40000 + rng() % 40000);
        putVideo(f, 1002, "Video " + std::to_string(i));
        return f;
    }
    if (kind < 83) { ending = ".afs"; return afsSource(SourceContent{}); }
    if (kind < 85) { ending = ".txt"; return "Notes about filter " + std::to_string(i) + "\n"; }
    if (kind < 87) { ending = ".8bi"; return filler(rng, 20000 + rng() % 60000); }
    // Plug-ins the user switched off by renaming them.
    if (kind < 90) { ending = kind == 89 ? "_8bf" : "._bf"; return piplPlugin(rng, i, false, 0); }
    ending = kind < 95 ? ".jpg" : ".doc";
    return filler(rng, 10000 + rng() % 90000);
}

} // namespace

TreeStats makePluginTree(const std::string& root, int files, unsigned seed) {
    std::mt19937 rng(seed);
    TreeStats stats;
    const int leaves = 10 * 5 * 4 * 2;
    for (int i = 0; i < files; ++i) {
        const int leaf = i % leaves;
        const std::string folder = root + "/Set " + std::to_string(leaf % 10) + "/Group " + std::to_string(leaf / 10 % 5) +
                                   "/Vendor " + std::to_string(leaf / 50 % 4) + "/Pack " + std::to_string(leaf / 200);
        std::filesystem::create_directories(folder);
        std::string ending;
        const std::string bytes = fileFor(rng, i, ending);
        std::ofstream(folder + "/Plugin " + std::to_string(i) + ending, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
        ++stats.files;
        stats.bytes += bytes.size();
    }
    return stats;
}

} // namespace quorvane::bench

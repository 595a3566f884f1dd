// A fuzz target as a plain program: runs LLVMFuzzerTestOneInput once on the empty input (as a
// libFuzzer run starts) and once on each file of the folders (or files) named on the command
// line, folders' files in name order. A target's checks abort on a wrong result, so a crash, a
// failed check or a stall of any input ends this program as it would end a fuzzing run; each
// input is named before it runs, so the log says which one it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool readFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path named(argv[i]);
        std::error_code ec;
        if (fs::is_directory(named, ec)) {
            std::vector<fs::path> files;
            for (const fs::directory_entry& e : fs::directory_iterator(named, ec))
                if (e.is_regular_file(ec)) files.push_back(e.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (fs::is_regular_file(named, ec)) {
            inputs.push_back(named);
        } else {
            // A target with no regression inputs yet has no folder: only the empty input runs.
            std::printf("no inputs at %s\n", named.c_str());
        }
    }

    static const std::uint8_t none = 0;
    std::printf("the empty input\n");
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(&none, 0);

    std::vector<std::uint8_t> bytes;
    for (const fs::path& path : inputs) {
        if (!readFile(path, bytes)) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
    }
    std::printf("%zu inputs and the empty one ran\n", inputs.size());
    return 0;
}

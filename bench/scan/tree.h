#pragma once
// A tree of plug-in files as a user who keeps 20,000 of them has one.
#include <cstdint>
#include <string>

namespace quorvane::bench {

struct TreeStats {
    int files = 0;
    std::uint64_t bytes = 0;
};

// Writes the tree under `root` (which must exist): folders nested four deep, the files in the
// deepest ones. Deterministic for a seed.
TreeStats makePluginTree(const std::string& root, int files, unsigned seed = 11);

} // namespace quorvane::bench

#pragma once
// Copying or moving a list of files into one folder, file by file, as the copy and move commands
// (and drops) do: each path once, the same file never written onto itself, a source that is
// gone is never looked for at the target, an existing target only replaced when the caller's
// question says so, and every result counted. A stop between two files leaves each file either
// done or untouched.
#include "fileops/fileops.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvane::fileops {

enum class TransferKind { Copy, Move };

// The caller's answer for a target that exists.
enum class Existing { Replace, Skip, Cancel };

struct TransferFailure {
    std::string source;
    std::string target;
    Result result;
};

// A failure in the user's words, naming the entry it was met at and why: the target (or its
// folder) that could not be written, the source that could not be read, or the source's folder
// a move could not take the file out of.
std::string describe(const TransferFailure& failure);

struct TransferRun {
    std::vector<std::string> done;     // the sources copied or moved, in order
    std::vector<std::string> skipped;  // by the answer, or because the target is the file itself
    std::vector<std::string> sameFile; // those of skipped that are the target itself
    std::vector<TransferFailure> failed;
    bool cancelled = false; // the question's Cancel or a stop
};

struct TransferHooks {
    // Asked for each target that exists (not for the same file); missing: skip it.
    std::function<Existing(const std::string& source, const std::string& target)> existing;
    // Asked before each file with its index and the count; true stops the run there.
    std::function<bool(int index, int total)> stop;
    // Within a big file: the bytes written so far and its size.
    CopyProgress progress;
};

// Removes repeated paths, keeping the first of each (a plug-in file with several filters has
// several rows that all name it).
std::vector<std::string> uniquePaths(const std::vector<std::string>& paths);

// The target of a source in a folder (folder with or without a trailing "/").
std::string targetIn(const std::string& folder, const std::string& source);

TransferRun transfer(TransferKind kind, const std::vector<std::string>& sources, const std::string& folder,
                     const TransferHooks& hooks);

} // namespace quorvane::fileops

#pragma once
// The walk of a Plugin View scan: depth first, a folder's files before its subfolders, names in
// nameLess order. Only ordinary files are handed on (a pipe or device under a plug-in's name is
// passed over before anything opens it); a symbolic link to a folder is never followed and no
// folder is entered twice, so a link back up the tree cannot make the walk go round; a folder
// that cannot be read counts as empty. Hidden names (a leading ".") are passed over.
#include "scan/catalogue_row.h"
#include "scan/name_pattern.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

namespace quorvane::scan {

// What identifies one version of a file: a file rewritten in place changes at least one of them.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    bool operator==(const FileStamp&) const = default;
};

struct WalkFile {
    std::string name;
    FileStamp stamp;
};

// One folder and its matching files, handed on whole.
struct WalkFolder {
    std::string path; // with a closing "/"
    std::vector<WalkFile> files;
    // What WalkEvents::look found out (a scan: for each file, the rows kept for this version of
    // it, or null when it must be read).
    std::vector<std::shared_ptr<const std::vector<CatalogueRow>>> known;
};

struct WalkEvents {
    // Called for each folder on the thread that listed it, in no particular order, before it is
    // handed on: work a caller wants done on the listing threads, not the walk's.
    std::function<void(WalkFolder& folder)> look;
    // Each folder the walk enters, in walk order, with its files (perhaps none): the receiver's
    // to keep.
    std::function<void(WalkFolder&& folder)> folder;
    // The share done, in root subfolders (or, without any, the root's files once handed on).
    std::function<void(int done, int total)> progress;
};

enum class WalkEnd { Done, Cancelled, NoRoot };

// With `threads` above 1 the folders of the tree are listed by that many threads at once; the events
// still come in walk order, on the calling thread.
WalkEnd walkTree(const std::string& root, bool subfolders, const NamePattern& pattern,
                 const std::atomic<bool>& cancel, const WalkEvents& events, int threads = 1);

} // namespace quorvane::scan

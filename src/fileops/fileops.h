#pragma once
// The file operations every command goes through, built so that no file is ever lost: nothing
// replaces an existing entry unless the caller says so, a copy or move onto the file itself
// (the same device and inode, whatever the path) is refused, a copy is written under a
// temporary name and only then given the final one, a move to another file system removes the
// source only after its copy is flushed and checked, and a tree is removed without ever
// following a symbolic link. Errors come back as status values with the system's errno.
#include <functional>
#include <string>
#include <string_view>

namespace quorvane::fileops {

enum class Status {
    Ok,
    Exists,      // the target is there and the caller did not allow replacing it
    SameFile,    // source and target are one file
    NotFound,    // the source is missing
    NoSpace,     // the target's file system is full (or the file-size limit was hit)
    Denied,      // permission
    CrossDevice, // a folder or special file cannot be carried to another file system
    Failed,      // anything else; see err
};

// The entry a failure was met at, so a message can name what could not be read or written.
enum class Where {
    Unknown,
    Source,       // the source could not be found or read
    SourceFolder, // the source could not be taken out of its folder (a move)
    Target,       // the target file could not be written or given its name
    TargetFolder, // the target's folder does not take a new file
};

struct Result {
    Status status = Status::Ok;
    int err = 0; // errno of the failing call (0 when none)
    Where where = Where::Unknown;
    bool ok() const { return status == Status::Ok; }
};

// A short English text for a result, for messages.
std::string describe(const Result& r);

// True when both paths name the same file (device and inode, following links); false when
// either is missing.
bool sameFile(const std::string& a, const std::string& b);

// True for something a copy or move would replace or collide with (a dangling link counts).
bool entryExists(const std::string& path);

// The path as the file system resolves it (every link and ".." followed), byte for byte; empty
// when it cannot be resolved (a part is missing or cannot be searched).
std::string canonicalPath(const std::string& path);

// Renames without ever replacing: Exists when `to` is taken. Uses renameat2 with
// RENAME_NOREPLACE; where the file system does not support it, checks and then renames. A
// failure says where it was met: the target, the target's folder, the source or its folder.
Result renameNoReplace(const std::string& from, const std::string& to);

// Told the bytes written so far and the file's size while a file over 32 MiB is copied (about
// every 32 MiB), so a window can show how far it is.
using CopyProgress = std::function<void(long long written, long long size)>;

// Copies a regular file to `to` through a temporary file in the target folder, keeping the
// mode and modification time. The old target (when replace is true) stays whole until the copy
// has its name; a failed copy leaves no temporary file behind.
Result copyFile(const std::string& from, const std::string& to, bool replace, const CopyProgress& progress = {});

// Moves a file (or, within one file system, a folder). Within a file system it is one rename;
// across file systems a regular file is copied as copyFile does, flushed, checked for size, and
// only then is the source removed. On any failure the source is kept.
Result moveFile(const std::string& from, const std::string& to, bool replace, const CopyProgress& progress = {});

// After each entry under a folder that a removal has dealt with (removed or not): how many so far.
using TreeProgress = std::function<void(long long handled)>;

// What a removal left behind: how many entries stayed (0: all gone) and the first of them with
// its reason. A path that was not there when the removal began is one entry that stayed
// (NotFound): nothing was removed.
struct Removal {
    int left = 0;
    Result first;        // why the first entry stayed
    std::string firstAt; // that entry: the path itself or one inside it
    bool ok() const { return left == 0; }
};

// Removes `path` and everything under it without following symbolic links (a link is removed,
// never what it points to). "." and ".." are skipped by name; an entry inside that vanished
// meanwhile counts as removed.
Removal removeTree(const std::string& path, const TreeProgress& progress = {});

// A short English text for what a removal of `path` left: "<path>: it is no longer there",
// "<path> could not be removed: no permission to write in <folder>", or for a folder of which
// some entries stayed, their number and the first of them with its reason.
std::string describe(const std::string& path, const Removal& r);

// The number of entries under the folder `path` (what removeTree reports progress on), without
// following symbolic links; 0 for anything that is no folder.
long long countTree(const std::string& path);

// A name a user typed is a plain name: not empty, not "." or "..", no "/" and no NUL.
bool isPlainName(std::string_view name);

// The test seam for the copy's write path: called before each block is written with the number
// of bytes written so far; returning a nonzero errno fails the copy with it. Empty in the
// program.
using CopyFault = std::function<int(long long written)>;
void setCopyFaultForTesting(CopyFault fault);
// The test seam for a move across file systems: when set, every rename-based move behaves as if
// the target were on another file system.
void setForceCrossDeviceForTesting(bool on);

} // namespace quorvane::fileops

namespace quorvane::fileops {

// Empties a folder the program made for its own temporary files, and only such a folder: an
// absolute path that is its own canonical form (no link on the way), not "/", not the home
// folder nor one above it, and owned by this user. The folder itself stays. Returns the number of
// entries that stayed, or -1 (with why) when the folder was refused.
int emptyOwnFolder(const std::string& folder, const std::string& home, std::string* why);

} // namespace quorvane::fileops

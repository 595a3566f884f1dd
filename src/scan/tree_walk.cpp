#include "scan/tree_walk.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane::scan {

namespace {

struct DirEntries {
    std::vector<std::pair<std::string, FileStamp>> files;
    std::vector<std::string> folders;
};

FileStamp stampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec,
            static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_dev)};
}

// The folder's matching ordinary files and its real subfolders, each sorted.
DirEntries readFolder(const std::string& folder, const NamePattern& pattern) {
    DirEntries out;
    const int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return out;
    DIR* dir = fdopendir(dfd);
    if (!dir) {
        close(dfd);
        return out;
    }
    while (const dirent* e = readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name.empty() || name.front() == '.') continue; // ".", ".." and hidden names
        struct stat st {};
        if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            out.folders.emplace_back(name);
            continue;
        }
        if (!pattern.matches(name)) continue;
        // A link to a file is listed as the file it names; a link to a folder is not entered.
        if (S_ISLNK(st.st_mode) && fstatat(dfd, e->d_name, &st, 0) != 0) continue;
        if (!S_ISREG(st.st_mode)) continue;
        out.files.emplace_back(std::string(name), stampOf(st));
    }
    closedir(dir);
    std::sort(out.files.begin(), out.files.end(), [](const auto& a, const auto& b) { return nameLess(a.first, b.first); });
    std::sort(out.folders.begin(), out.folders.end(), [](const auto& a, const auto& b) { return nameLess(a, b); });
    return out;
}

class Walker {
public:
    Walker(bool subfolders, const NamePattern& pattern, const std::atomic<bool>& cancel, const WalkEvents& events)
        : subfolders_(subfolders), pattern_(pattern), cancel_(cancel), events_(events) {}

    bool visit(const std::string& folder, bool isRoot) {
        struct stat st {};
        if (stat(folder.c_str(), &st) != 0 || !visited_.insert({st.st_dev, st.st_ino}).second) return true;
        const DirEntries entries = readFolder(folder, pattern_);
        if (events_.folder) events_.folder(folder);
        const bool byFiles = isRoot && (!subfolders_ || entries.folders.empty());
        const int fileCount = static_cast<int>(entries.files.size());
        for (int i = 0; i < fileCount; ++i) {
            if (cancel_.load(std::memory_order_relaxed)) return false;
            const auto& [name, stamp] = entries.files[static_cast<std::size_t>(i)];
            if (events_.file) events_.file(WalkFile{folder, name, stamp});
            if (byFiles && events_.progress) events_.progress(i + 1, fileCount);
        }
        if (!subfolders_) return true;
        const int folderCount = static_cast<int>(entries.folders.size());
        for (int k = 0; k < folderCount; ++k) {
            if (cancel_.load(std::memory_order_relaxed)) return false;
            if (!visit(folder + entries.folders[static_cast<std::size_t>(k)] + "/", false)) return false;
            if (isRoot && events_.progress) events_.progress(k + 1, folderCount);
        }
        return true;
    }

private:
    bool subfolders_;
    const NamePattern& pattern_;
    const std::atomic<bool>& cancel_;
    const WalkEvents& events_;
    std::set<std::pair<dev_t, ino_t>> visited_;
};

} // namespace

WalkEnd walkTree(const std::string& root, bool subfolders, const NamePattern& pattern,
                 const std::atomic<bool>& cancel, const WalkEvents& events) {
    struct stat st {};
    if (root.empty() || stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return WalkEnd::NoRoot;
    const std::string folder = root.back() == '/' ? root : root + "/";
    Walker w(subfolders, pattern, cancel, events);
    return w.visit(folder, true) ? WalkEnd::Done : WalkEnd::Cancelled;
}

} // namespace quorvane::scan

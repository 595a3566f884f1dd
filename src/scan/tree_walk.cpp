#include "scan/tree_walk.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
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
        // The listing's own type spares a stat for folders, for files the pattern passes over and
        // for pipes and devices; a file system that does not give it has each name looked at.
        const unsigned char type = e->d_type;
        if (type == DT_DIR) {
            out.folders.emplace_back(name);
            continue;
        }
        const bool typeKnown = type != DT_UNKNOWN;
        if (typeKnown && type != DT_REG && type != DT_LNK) continue;
        if (typeKnown && !pattern.matches(name)) continue;
        struct stat st {};
        if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            out.folders.emplace_back(name);
            continue;
        }
        if (!typeKnown && !pattern.matches(name)) continue;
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

// One root subfolder's walk, kept until the events before it have been given.
struct Subtree {
    std::vector<std::pair<bool, WalkFile>> events; // true: a folder (its path in .folder)
    bool done = false;
};

bool walkInParallel(const std::string& folder, const NamePattern& pattern, const std::atomic<bool>& cancel,
                    const WalkEvents& events, int threads) {
    const DirEntries entries = readFolder(folder, pattern);
    if (events.folder) events.folder(folder);
    for (const auto& [name, stamp] : entries.files) {
        if (cancel.load(std::memory_order_relaxed)) return false;
        if (events.file) events.file(WalkFile{folder, name, stamp});
    }
    const std::size_t n = entries.folders.size();
    std::vector<Subtree> subtrees(n);
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t k; (k = next++) < n;) {
            Subtree local;
            WalkEvents collect;
            collect.folder = [&](const std::string& f) { local.events.push_back({true, WalkFile{f, {}, {}}}); };
            collect.file = [&](const WalkFile& f) { local.events.push_back({false, f}); };
            Walker w(true, pattern, cancel, collect);
            w.visit(folder + entries.folders[k] + "/", false);
            std::lock_guard lock(mutex);
            subtrees[k].events = std::move(local.events);
            subtrees[k].done = true;
            ready.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads && std::size_t(t) < n; ++t) pool.emplace_back(worker);
    bool whole = true;
    for (std::size_t k = 0; k < n && whole; ++k) {
        std::vector<std::pair<bool, WalkFile>> got;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return subtrees[k].done; });
            got = std::move(subtrees[k].events);
        }
        for (const auto& [isFolder, f] : got) {
            if (cancel.load(std::memory_order_relaxed)) {
                whole = false;
                break;
            }
            if (isFolder) {
                if (events.folder) events.folder(f.folder);
            } else if (events.file) {
                events.file(f);
            }
        }
        if (whole && events.progress) events.progress(int(k + 1), int(n));
    }
    for (std::thread& t : pool) t.join();
    return whole && !cancel.load();
}

} // namespace

WalkEnd walkTree(const std::string& root, bool subfolders, const NamePattern& pattern,
                 const std::atomic<bool>& cancel, const WalkEvents& events, int threads) {
    struct stat st {};
    if (root.empty() || stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return WalkEnd::NoRoot;
    const std::string folder = root.back() == '/' ? root : root + "/";
    if (subfolders && threads > 1)
        return walkInParallel(folder, pattern, cancel, events, threads) ? WalkEnd::Done : WalkEnd::Cancelled;
    Walker w(subfolders, pattern, cancel, events);
    return w.visit(folder, true) ? WalkEnd::Done : WalkEnd::Cancelled;
}

} // namespace quorvane::scan

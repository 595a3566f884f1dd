#include "scan/tree_walk.h"

#include "scan/task_group.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane::scan {

namespace {

FileStamp stampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec,
            static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_dev)};
}

using FolderId = std::pair<dev_t, ino_t>;

// A folder opened for listing, known by the descriptor it is listed through. A folder that
// cannot be opened (no read permission) still exists and lists as empty.
class OpenFolder {
public:
    explicit OpenFolder(const std::string& path) {
        struct stat st {};
        fd_ = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        exists_ = fd_ >= 0 ? fstat(fd_, &st) == 0 : stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        id_ = {st.st_dev, st.st_ino};
    }
    ~OpenFolder() {
        if (fd_ >= 0) close(fd_);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool exists() const { return exists_; }
    FolderId id() const { return id_; }

    // The folder's matching ordinary files into `out` and its real subfolders' names, each sorted.
    void list(const NamePattern& pattern, WalkFolder& out, std::vector<std::string>& folders) {
        if (fd_ < 0) return;
        DIR* dir = fdopendir(fd_);
        if (!dir) return;
        const int dfd = fd_;
        fd_ = -1; // the listing owns it now
        while (const dirent* e = readdir(dir)) {
            const std::string_view name = e->d_name;
            if (name.empty() || name.front() == '.') continue; // ".", ".." and hidden names
            // The listing's own type spares a stat for folders, for files the pattern passes over
            // and for pipes and devices; a file system that does not give it has each name looked at.
            const unsigned char type = e->d_type;
            if (type == DT_DIR) {
                folders.emplace_back(name);
                continue;
            }
            const bool typeKnown = type != DT_UNKNOWN;
            if (typeKnown && type != DT_REG && type != DT_LNK) continue;
            if (typeKnown && !pattern.matches(name)) continue;
            struct stat st {};
            if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                folders.emplace_back(name);
                continue;
            }
            if (!typeKnown && !pattern.matches(name)) continue;
            // A link to a file is listed as the file it names; a link to a folder is not entered.
            if (S_ISLNK(st.st_mode) && fstatat(dfd, e->d_name, &st, 0) != 0) continue;
            if (!S_ISREG(st.st_mode)) continue;
            out.files.push_back(WalkFile{std::string(name), stampOf(st)});
        }
        closedir(dir);
        std::sort(out.files.begin(), out.files.end(), [](const auto& a, const auto& b) { return nameLess(a.name, b.name); });
        std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return nameLess(a, b); });
    }

private:
    int fd_ = -1;
    bool exists_ = false;
    FolderId id_{};
};

// Hands a listed folder on; false when the walk is to stop.
bool handOn(WalkFolder&& folder, bool byFiles, const std::atomic<bool>& cancel, const WalkEvents& events) {
    if (cancel.load(std::memory_order_relaxed)) return false;
    const int fileCount = static_cast<int>(folder.files.size());
    if (events.folder) events.folder(std::move(folder));
    if (byFiles && fileCount > 0 && events.progress) events.progress(fileCount, fileCount);
    return true;
}

class Walker {
public:
    Walker(bool subfolders, const NamePattern& pattern, const std::atomic<bool>& cancel, const WalkEvents& events)
        : subfolders_(subfolders), pattern_(pattern), cancel_(cancel), events_(events) {}

    bool visit(const std::string& path, bool isRoot) {
        WalkFolder folder;
        std::vector<std::string> subfolders;
        {
            OpenFolder dir(path);
            if (!dir.exists() || !visited_.insert(dir.id()).second) return true;
            dir.list(pattern_, folder, subfolders);
        }
        folder.path = path;
        if (events_.look) events_.look(folder);
        if (!handOn(std::move(folder), isRoot && (!subfolders_ || subfolders.empty()), cancel_, events_)) return false;
        if (!subfolders_) return true;
        const int folderCount = static_cast<int>(subfolders.size());
        for (int k = 0; k < folderCount; ++k) {
            if (cancel_.load(std::memory_order_relaxed)) return false;
            if (!visit(path + subfolders[static_cast<std::size_t>(k)] + "/", false)) return false;
            if (isRoot && events_.progress) events_.progress(k + 1, folderCount);
        }
        return true;
    }

private:
    bool subfolders_;
    const NamePattern& pattern_;
    const std::atomic<bool>& cancel_;
    const WalkEvents& events_;
    std::set<FolderId> visited_;
};

// The walk of a whole tree with every folder listed by one of several threads, while the calling
// thread gives the events in the order a walk by one thread gives them, with the same rule that
// no folder is entered twice.
class ParallelWalk {
public:
    ParallelWalk(const NamePattern& pattern, const std::atomic<bool>& cancel, const WalkEvents& events)
        : pattern_(pattern), cancel_(cancel), events_(events) {}

    bool run(const std::string& root, int threads) {
        Node top;
        top.listing.path = root;
        stack_.push_back(&top);
        TaskGroup listing;
        for (int t = 0; t < threads; ++t) listing.start([this] { work(); });
        const bool whole = give(top, true);
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        more_.notify_all();
        listing.wait();
        return whole && !cancel_.load();
    }

private:
    struct Node {
        WalkFolder listing;
        const Node* parent = nullptr;
        bool exists = false;
        FolderId id{};
        std::vector<std::unique_ptr<Node>> children;
        bool done = false;
    };

    void work() {
        for (;;) {
            Node* n = nullptr;
            {
                std::unique_lock lock(mutex_);
                more_.wait(lock, [&] { return stop_ || !stack_.empty(); });
                if (stop_) return;
                n = stack_.back();
                stack_.pop_back();
            }
            list(*n);
        }
    }

    // Lists a folder and queues its subfolders, the first of them to be listed first.
    void list(Node& n) {
        std::vector<std::string> subfolders;
        {
            OpenFolder dir(n.listing.path);
            n.exists = dir.exists();
            n.id = dir.id();
            // A folder that is one of its own ancestors (a mount looping back up the tree) would
            // never end; the walk in order passes it over in any case.
            bool loops = false;
            for (const Node* a = n.parent; a && !loops; a = a->parent) loops = a->id == n.id;
            if (n.exists && !loops && !cancel_.load(std::memory_order_relaxed)) dir.list(pattern_, n.listing, subfolders);
        }
        if (events_.look) events_.look(n.listing);
        n.children.reserve(subfolders.size());
        for (const std::string& name : subfolders) {
            auto child = std::make_unique<Node>();
            child->listing.path = n.listing.path + name + "/";
            child->parent = &n;
            n.children.push_back(std::move(child));
        }
        bool awaited = false;
        {
            std::lock_guard lock(mutex_);
            for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) stack_.push_back(it->get());
            n.done = true;
            awaited = awaited_ == &n;
        }
        // Only as many wake-ups as there is work for, and the walk's thread only for the folder
        // it waits for: a wake-up is a system call and a thread switch.
        if (n.children.size() == 1) more_.notify_one();
        else if (!n.children.empty()) more_.notify_all();
        if (awaited) listed_.notify_one();
    }

    // The events of a folder and of everything below it, once it is listed.
    bool give(Node& n, bool isRoot) {
        {
            std::unique_lock lock(mutex_);
            awaited_ = &n;
            while (!n.done) {
                if (cancel_.load(std::memory_order_relaxed)) return false;
                listed_.wait_for(lock, std::chrono::milliseconds(10));
            }
            awaited_ = nullptr;
        }
        if (!n.exists || !visited_.insert(n.id).second) return true;
        // The listing moves on once given.
        if (!handOn(std::move(n.listing), isRoot && n.children.empty(), cancel_, events_)) return false;
        const int count = static_cast<int>(n.children.size());
        for (int k = 0; k < count; ++k) {
            if (cancel_.load(std::memory_order_relaxed)) return false;
            if (!give(*n.children[static_cast<std::size_t>(k)], false)) return false;
            if (isRoot && events_.progress) events_.progress(k + 1, count);
        }
        return true;
    }

    const NamePattern& pattern_;
    const std::atomic<bool>& cancel_;
    const WalkEvents& events_;
    std::mutex mutex_;
    std::condition_variable more_, listed_;
    std::vector<Node*> stack_;
    const Node* awaited_ = nullptr; // the folder the walk's thread waits for
    bool stop_ = false;
    std::set<FolderId> visited_;
};

} // namespace

WalkEnd walkTree(const std::string& root, bool subfolders, const NamePattern& pattern,
                 const std::atomic<bool>& cancel, const WalkEvents& events, int threads) {
    struct stat st {};
    if (root.empty() || stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return WalkEnd::NoRoot;
    const std::string folder = root.back() == '/' ? root : root + "/";
    if (subfolders && threads > 1)
        return ParallelWalk(pattern, cancel, events).run(folder, threads) ? WalkEnd::Done : WalkEnd::Cancelled;
    Walker w(subfolders, pattern, cancel, events);
    return w.visit(folder, true) ? WalkEnd::Done : WalkEnd::Cancelled;
}

} // namespace quorvane::scan

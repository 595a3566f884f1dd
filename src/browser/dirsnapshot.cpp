#include "browser/dirsnapshot.h"

#include "browser/fileicons.h"
#include "platform/fsnames.h"

#include <QCollator>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <thread>

#include <dirent.h>
#include <sched.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace quorvane {

namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

bool isDotOrDotDot(const char* n) { return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)); }

// Big folders are read and ordered by several threads: the stat calls, the name decoding and the
// collation keys of one slice of the names per thread, then the slices sorted side by side and
// merged. Small folders are done on the calling thread.
constexpr size_t kMinSlice = 4096;

// The processors this process may run on (a program limited to one gets no extra threads).
size_t usableCores() {
    static const size_t cores = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<size_t>(std::max(1, CPU_COUNT(&set)));
        return static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency()));
    }();
    return cores;
}

size_t sliceCount(size_t n) {
    const size_t cores = usableCores();
    return std::clamp<size_t>(n / kMinSlice, 1, std::min<size_t>(cores, 8));
}

// Runs body(slice, begin, end) for `slices` equal slices of [0, n), the first on this thread.
template <class Body> void forSlices(size_t n, size_t slices, Body body) {
    const size_t step = (n + slices - 1) / slices;
    std::vector<std::thread> workers;
    for (size_t s = 1; s < slices; ++s)
        workers.emplace_back([&, s] { body(s, std::min(n, s * step), std::min(n, (s + 1) * step)); });
    body(0, 0, std::min(n, step));
    for (std::thread& t : workers) t.join();
}

// Sorts order[] by less(), slices in parallel, then merges them pairwise.
template <class Less> void parallelSort(std::vector<int>& order, Less less) {
    const size_t n = order.size();
    const size_t slices = sliceCount(n);
    if (slices == 1) {
        std::sort(order.begin(), order.end(), less);
        return;
    }
    const size_t step = (n + slices - 1) / slices;
    forSlices(n, slices, [&](size_t, size_t b, size_t e) { std::sort(order.begin() + b, order.begin() + e, less); });
    for (size_t width = step; width < n; width *= 2)
        for (size_t b = 0; b + width < n; b += 2 * width)
            std::inplace_merge(order.begin() + b, order.begin() + b + width, order.begin() + std::min(n, b + 2 * width), less);
}

QCollator nameCollator() {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Orders entries by their collation keys, then by exact text.
void orderEntries(std::vector<DirEntry>& entries, const std::vector<const QCollatorSortKey*>& keys) {
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    parallelSort(order, [&](int a, int b) {
        const int c = keys[static_cast<size_t>(a)]->compare(*keys[static_cast<size_t>(b)]);
        if (c != 0) return c < 0;
        return entries[static_cast<size_t>(a)].name < entries[static_cast<size_t>(b)].name;
    });
    std::vector<DirEntry> sorted;
    sorted.reserve(entries.size());
    for (int i : order) sorted.push_back(std::move(entries[static_cast<size_t>(i)]));
    entries = std::move(sorted);
}

} // namespace

void sortByName(std::vector<DirEntry>& entries) {
    if (entries.size() < 2) return;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    const QCollator collator = nameCollator();
    for (const DirEntry& e : entries) keys.push_back(collator.sortKey(e.name));
    std::vector<const QCollatorSortKey*> refs;
    refs.reserve(keys.size());
    for (const QCollatorSortKey& k : keys) refs.push_back(&k);
    orderEntries(entries, refs);
}

std::optional<DirSnapshot> readSnapshot(const QString& path, const SnapshotOptions& options) {
    if (path.isEmpty()) return std::nullopt;
    DirSnapshot snap;
    snap.folder = QDir::cleanPath(QDir(path).absolutePath());
    const QByteArray encoded = fsEncode(snap.folder);
    std::unique_ptr<DIR, DirCloser> dir(opendir(encoded.constData()));
    if (!dir) return std::nullopt;
    const int fd = dirfd(dir.get());

    // The names first, packed in one buffer (the directory pass alone is cheap).
    std::string pool;
    std::vector<size_t> starts;
    while (const dirent* e = readdir(dir.get())) {
        const char* n = e->d_name;
        if (isDotOrDotDot(n)) continue;
        if (!options.showHidden && n[0] == '.') continue;
        starts.push_back(pool.size());
        pool.append(n).push_back('\0');
    }
    const size_t n = starts.size();

    // One stat per entry, the decoded name, the picture and the collation key.
    std::vector<DirEntry> entries(n);
    std::vector<char> isDir(n, 0);
    const size_t slices = sliceCount(n);
    std::vector<std::vector<QCollatorSortKey>> keys(slices);
    forSlices(n, slices, [&](size_t s, size_t b, size_t e) {
        const QCollator collator = nameCollator(); // one per thread
        keys[s].reserve(e - b);
        for (size_t i = b; i < e; ++i) {
            const char* raw = pool.data() + starts[i];
            DirEntry& entry = entries[i];
            entry.name = fsDecode(raw, static_cast<qsizetype>(std::strlen(raw)));
            struct stat st {};
            // Follows links: a link shows what it points at. When that fails (a broken link,
            // an entry removed meanwhile) the entry stays a file without size and time.
            if (fstatat(fd, raw, &st, 0) == 0) {
                isDir[i] = S_ISDIR(st.st_mode) ? 1 : 0;
                entry.size = isDir[i] ? -1 : static_cast<qint64>(st.st_size);
                entry.mtimeMs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
            }
            entry.icon = isDir[i] ? int(IconFolder) : iconIndexFor(entry.name);
            keys[s].push_back(collator.sortKey(entry.name));
        }
    });

    // Folders and files apart, each in name order.
    const size_t step = (n + slices - 1) / std::max<size_t>(slices, 1);
    std::vector<const QCollatorSortKey*> folderKeys, fileKeys;
    const size_t folderCount = static_cast<size_t>(std::count(isDir.begin(), isDir.end(), 1));
    snap.folders.reserve(folderCount);
    folderKeys.reserve(folderCount);
    snap.files.reserve(n - folderCount);
    fileKeys.reserve(n - folderCount);
    for (size_t i = 0; i < n; ++i) {
        const QCollatorSortKey* key = &keys[i / step][i % step];
        if (isDir[i]) {
            snap.folders.push_back(std::move(entries[i]));
            folderKeys.push_back(key);
        } else {
            snap.files.push_back(std::move(entries[i]));
            fileKeys.push_back(key);
        }
    }
    orderEntries(snap.folders, folderKeys);
    orderEntries(snap.files, fileKeys);
    return snap;
}

} // namespace quorvane

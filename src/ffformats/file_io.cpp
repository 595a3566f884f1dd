#include "ffformats/file_io.h"

#include "core/vb.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <system_error>

namespace quorvane::ff {

namespace fs = std::filesystem;

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/') out.push_back('/');
    out += name;
    return out;
}

ReadResult readInputFile(const std::string& path, std::uint64_t maxSize, std::string& bytes, const std::string& tooBig,
                         const std::string& what) {
    switch (readWholeFile(path, maxSize, bytes)) {
    case FileReadStatus::Ok: return ReadResult::success();
    case FileReadStatus::Missing: return ReadResult::failure(ReadStatus::Missing, what + " does not exist");
    case FileReadStatus::TooBig: return ReadResult::failure(ReadStatus::NotRecognised, tooBig);
    case FileReadStatus::Unreadable: break;
    }
    return ReadResult::failure(ReadStatus::Unreadable, what + " cannot be read");
}

std::optional<std::uint64_t> regularFileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

namespace {

// Opens an ordinary file for reading, non-blocking so that a pipe under the name cannot hang the
// program (it is refused as no ordinary file). On Ok, fd is open and st holds its stat; else fd
// is -1.
FileReadStatus openRegular(const std::string& path, int& fd, struct stat& st) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    FileReadStatus status = FileReadStatus::Ok;
    if (::fstat(fd, &st) != 0) status = FileReadStatus::Unreadable;
    else if (!S_ISREG(st.st_mode)) status = FileReadStatus::Missing;
    if (status != FileReadStatus::Ok) {
        ::close(fd);
        fd = -1;
    }
    return status;
}

} // namespace

FileReadStatus openForReading(const std::string& path) {
    int fd = -1;
    struct stat st {};
    const FileReadStatus status = openRegular(path, fd, st);
    if (fd >= 0) ::close(fd);
    return status;
}

FileReadStatus readWholeFile(const std::string& path, std::uint64_t maxSize, std::string& out) {
    out.clear();
    int fd = -1;
    struct stat st {};
    FileReadStatus status = openRegular(path, fd, st);
    if (fd < 0) return status;
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) status = FileReadStatus::TooBig;
    if (status == FileReadStatus::Ok) {
        // One byte more than the size, so a file that grew since its size was taken is noticed.
        const auto size = static_cast<std::size_t>(st.st_size);
        out.resize(size + 1);
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                status = FileReadStatus::Unreadable;
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got > size) status = FileReadStatus::TooBig; // it is growing under us
        out.resize(status == FileReadStatus::Ok ? got : 0);
    }
    ::close(fd);
    return status;
}

namespace {

std::int64_t nanoseconds(const struct timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// What tells a file's content unchanged, as a stat gives it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    explicit FileStamp(const struct stat& st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size), mtimeNs(nanoseconds(st.st_mtim)),
          ctimeNs(nanoseconds(st.st_ctim)) {}
    bool operator==(const FileStamp&) const = default;
};

struct KeptFile {
    FileStamp stamp;
    std::string bytes;
};

// The files readWholeFileKept keeps: a few templates. Full, it starts again.
struct KeptFiles {
    static constexpr std::size_t kMost = 8;
    std::mutex mutex;
    std::map<std::string, KeptFile> files;
};

KeptFiles& keptFiles() {
    static KeptFiles kept;
    return kept;
}

} // namespace

FileReadStatus readWholeFileKept(const std::string& path, std::uint64_t maxSize, std::string& out,
                                 std::int64_t settledNs) {
    struct stat st {};
    const bool known = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    KeptFiles& kept = keptFiles();
    if (known && static_cast<std::uint64_t>(st.st_size) <= maxSize) {
        const std::lock_guard<std::mutex> lock(kept.mutex);
        const auto it = kept.files.find(path);
        if (it != kept.files.end() && it->second.stamp == FileStamp(st)) {
            out = it->second.bytes;
            return FileReadStatus::Ok;
        }
    }
    const FileReadStatus status = readWholeFile(path, maxSize, out);
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t settledBefore = nanoseconds(now) - settledNs;
    // What was read is kept under the stamp taken before the read: a change in between gives the
    // file a new stamp, so the next read reads it again.
    if (status == FileReadStatus::Ok && known && out.size() == static_cast<std::size_t>(st.st_size) &&
        nanoseconds(st.st_ctim) < settledBefore && nanoseconds(st.st_mtim) < settledBefore) {
        const std::lock_guard<std::mutex> lock(kept.mutex);
        if (kept.files.size() >= KeptFiles::kMost && !kept.files.contains(path)) kept.files.clear();
        kept.files.insert_or_assign(path, KeptFile{FileStamp(st), out});
    }
    return status;
}

namespace {

std::string systemError(int err) { return std::error_code(err, std::generic_category()).message(); }

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file beside the target with a name no one else uses; the umask applies as to any new file.
int createTemporary(const fs::path& target, std::string& tempPath) {
    static thread_local std::mt19937 gen(std::random_device{}());
    const std::string base = (target.parent_path() / ("." + target.filename().string() + ".")).string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = base + std::to_string(gen() % 1000000000u);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The file a write to a path makes or replaces.
struct WriteTarget {
    fs::path path;
    bool replacing = false;
    struct stat existing {};
};

WriteTarget resolveTarget(const std::string& path) {
    WriteTarget t;
    t.path = path;
    t.replacing = ::lstat(t.path.c_str(), &t.existing) == 0;
    // Through a symbolic link the file it names is replaced, and the link stays.
    if (t.replacing && S_ISLNK(t.existing.st_mode)) {
        std::error_code ec;
        const fs::path resolved = fs::weakly_canonical(t.path, ec);
        if (!ec) t.path = resolved;
        t.replacing = ::stat(t.path.c_str(), &t.existing) == 0;
    }
    if (t.path.parent_path().empty()) t.path = fs::path(".") / t.path;
    return t;
}

bool refusesReplacing(const WriteTarget& t, std::string& error) {
    if (t.replacing && (!S_ISREG(t.existing.st_mode) || ::access(t.path.c_str(), W_OK) != 0)) {
        error = "the existing file cannot be replaced";
        return true;
    }
    return false;
}

} // namespace

bool canWriteFile(const std::string& path, std::string& error) {
    const WriteTarget t = resolveTarget(path);
    if (refusesReplacing(t, error)) return false;
    // The new content is written beside the target first: its folder must take a new file.
    if (::access(t.path.parent_path().c_str(), W_OK | X_OK) != 0) {
        error = systemError(errno);
        return false;
    }
    return true;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const WriteTarget t = resolveTarget(path);
    const fs::path& target = t.path;
    const bool replacing = t.replacing;
    const struct stat& existing = t.existing;
    if (refusesReplacing(t, error)) return false;
    std::string temp;
    const int fd = createTemporary(target, temp);
    if (fd < 0) {
        error = systemError(errno);
        return false;
    }
    // The replacement keeps the permissions of the file it replaces.
    bool ok = (!replacing || ::fchmod(fd, existing.st_mode & 07777) == 0) && writeAll(fd, bytes);
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // No sync here: the rename makes the new content appear whole or not at all, and a batch of a
    // thousand plug-ins must not wait for the disk a thousand times.
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = systemError(err);
    }
    return ok;
}

std::optional<std::string> findNoCase(const std::string& folder, std::string_view name) {
    std::error_code ec;
    const fs::path exact = fs::path(folder) / fs::path(std::string(name));
    if (fs::exists(exact, ec) && !ec) return exact.string();
    std::optional<std::string> found;
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (vb::equalsNoCase(entry, name)) {
            // Several spellings in one folder: take the first in name order, so the choice is stable.
            if (!found || it->path().string() < *found) found = it->path().string();
        }
    }
    return found;
}

} // namespace quorvane::ff

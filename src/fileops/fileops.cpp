#include "fileops/fileops.h"

#include "core/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane::fileops {

namespace {

CopyFault& copyFault() {
    static CopyFault fault;
    return fault;
}
bool forceCrossDevice = false;

Result fail(int err, Where where = Where::Unknown) {
    Result r;
    r.err = err;
    r.where = where;
    switch (err) {
    case EEXIST:
    case ENOTEMPTY: r.status = Status::Exists; break;
    case ENOENT: r.status = Status::NotFound; break;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: r.status = Status::NoSpace; break;
    case EACCES:
    case EPERM:
    case EROFS: r.status = Status::Denied; break;
    case EXDEV: r.status = Status::CrossDevice; break;
    default: r.status = Status::Failed; break;
    }
    return r;
}

std::string folderOf(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

// A closing file descriptor.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// A step a slow disk still writes several times a second.
constexpr long long kProgressStep = 8LL << 20;

// Writes the whole source into out; returns 0 or an errno, and in `where` the side that failed
// (the kernel's own copy fails on the side that writes: space, quota, permission).
int copyData(int in, int out, long long size, const CopyProgress& given, Where& where) {
    where = Where::Target;
    // Small files are done before anyone could read a figure.
    const CopyProgress none;
    const CopyProgress& progress = size > kProgressStep ? given : none;
    long long done = 0;
    bool kernelCopy = !copyFault();
    std::vector<char> buffer;
    while (done < size) {
        if (copyFault())
            if (const int e = copyFault()(done)) return e;
        if (kernelCopy) {
            const long long chunk = progress ? std::min(size - done, kProgressStep) : size - done;
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(chunk), 0);
            if (n > 0) {
                done += n;
                if (progress) progress(done, size);
                continue;
            }
            if (n == 0) break; // the source shrank; the size check reports it
            if (errno == EINTR) continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return errno;
            kernelCopy = false; // this pair of file systems needs the plain loop
            if (::lseek(in, done, SEEK_SET) < 0 || ::lseek(out, done, SEEK_SET) < 0) return errno;
        }
        if (buffer.empty()) buffer.resize(1 << 20);
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            where = Where::Source;
            return errno;
        }
        if (n == 0) break;
        for (ssize_t off = 0; off < n;) {
            const ssize_t w = ::write(out, buffer.data() + off, static_cast<size_t>(n - off));
            if (w < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            off += w;
        }
        if (progress && ((done + n) / kProgressStep != done / kProgressStep || done + n == size)) progress(done + n, size);
        done += n;
    }
    return 0;
}

// Copies from into a new temporary file beside `to` and gives it the final name. flush: the
// data reaches the disk before the rename (a move then removes the source).
Result copyThroughTemp(const std::string& from, const std::string& to, bool replace, bool flush,
                       const CopyProgress& progress) {
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return fail(errno, Where::Source);
    struct stat st{};
    if (::fstat(in.fd, &st) != 0) return fail(errno, Where::Source);
    if (!S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, Where::Source);

    const std::string name = paths::GetFileName(to);
    std::string temp = folderOf(to) + "/." + name.substr(0, 100) + ".quorvane-XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    Fd out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.fd < 0) return fail(errno, Where::TargetFolder);
    temp.assign(pattern.data());
    auto abandon = [&](int err, Where where = Where::Target) {
        ::unlink(temp.c_str());
        return fail(err, where);
    };

    Where side = Where::Target;
    if (const int e = copyData(in.fd, out.fd, st.st_size, progress, side)) return abandon(e, side);
    struct stat written{};
    if (::fstat(out.fd, &written) != 0) return abandon(errno);
    if (written.st_size != st.st_size) return abandon(EIO);
    if (::fchmod(out.fd, st.st_mode & 07777) != 0) return abandon(errno);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out.fd, times) != 0) return abandon(errno);
    if (flush && ::fsync(out.fd) != 0) return abandon(errno);
    if (::close(out.fd) != 0) {
        out.fd = -1;
        return abandon(errno);
    }
    out.fd = -1;

    // The last look before the name is given: the target may be the source itself (a hard link
    // appearing meanwhile), which a rename over it would leave in place while we then remove it.
    if (sameFile(from, to)) {
        ::unlink(temp.c_str());
        return {Status::SameFile, 0};
    }
    Result r = replace ? (::rename(temp.c_str(), to.c_str()) == 0 ? Result{} : fail(errno))
                       : renameNoReplace(temp, to);
    if (!r.ok()) {
        ::unlink(temp.c_str());
        r.where = Where::Target;
    }
    if (r.ok() && flush) {
        // The new name itself must be on disk before the source goes.
        Fd dir(::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.fd >= 0) ::fsync(dir.fd);
    }
    return r;
}

// Counts the entries under the open folder dirFd that could not be removed.
// The names in a folder but "." and ".."; closes dirFd. False when it cannot be read.
bool listNames(int dirFd, std::vector<std::string>& names, DIR*& dir) {
    dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return false;
    }
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    return true;
}

// What a removal met: how many entries stayed, and the first of them with its reason.
struct RemovalLog {
    Removal& out;
    void stayed(const std::string& at, int err) {
        if (out.left++ == 0) {
            out.first = fail(err);
            out.firstAt = at;
        }
    }
};

// Removes everything under the open folder dirFd, whose path is `at` (for the log only).
void removeContents(int dirFd, const std::string& at, const TreeProgress& progress, long long& handled, RemovalLog& log) {
    std::vector<std::string> names;
    DIR* dir = nullptr;
    if (!listNames(dirFd, names, dir)) {
        log.stayed(at, errno);
        return;
    }
    const int fd = ::dirfd(dir);
    for (const std::string& n : names) {
        struct stat st{};
        if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) log.stayed(at + "/" + n, errno); // gone meanwhile is gone
        } else if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(fd, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) {
                log.stayed(at + "/" + n, errno);
            } else {
                removeContents(sub, at + "/" + n, progress, handled, log);
                if (::unlinkat(fd, n.c_str(), AT_REMOVEDIR) != 0) log.stayed(at + "/" + n, errno);
            }
        } else if (::unlinkat(fd, n.c_str(), 0) != 0) {
            log.stayed(at + "/" + n, errno);
        }
        ++handled;
        if (progress) progress(handled);
    }
    ::closedir(dir);
}

long long countContents(int dirFd) {
    std::vector<std::string> names;
    DIR* dir = nullptr;
    if (!listNames(dirFd, names, dir)) return 0;
    long long count = static_cast<long long>(names.size());
    const int fd = ::dirfd(dir);
    for (const std::string& n : names) {
        struct stat st{};
        if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) continue;
        const int sub = ::openat(fd, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) count += countContents(sub);
    }
    ::closedir(dir);
    return count;
}

// Which side a failed rename of a move was refused on: a rename needs to write both folders,
// and the system's error does not say which one refused.
Where renameFailedAt(const Result& r, const std::string& from, const std::string& to) {
    switch (r.status) {
    case Status::Exists: return Where::Target;
    case Status::NotFound: return Where::Source;
    case Status::NoSpace: return Where::TargetFolder;
    case Status::Denied:
        if (::faccessat(AT_FDCWD, folderOf(to).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return Where::TargetFolder;
        if (::faccessat(AT_FDCWD, folderOf(from).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return Where::SourceFolder;
        return Where::Unknown;
    default: return Where::Unknown;
    }
}

} // namespace

std::string describe(const Result& r) {
    switch (r.status) {
    case Status::Ok: return "done";
    case Status::Exists: return "the target exists already";
    case Status::SameFile: return "source and target are the same file";
    case Status::NotFound: return "the file is missing";
    case Status::NoSpace: return "the disk is full";
    case Status::Denied: return "permission denied";
    case Status::CrossDevice: return "it cannot be moved to another file system";
    case Status::Failed: break;
    }
    return r.err ? std::strerror(r.err) : "failed";
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool entryExists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

Result renameNoReplace(const std::string& from, const std::string& to) {
    Result r;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return r;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        r = fail(errno);
    } else if (entryExists(to)) {
        // A file system without the flag: look, then rename. The window between the two is the
        // best this file system allows.
        r = fail(EEXIST);
    } else if (::rename(from.c_str(), to.c_str()) != 0) {
        r = fail(errno);
    }
    if (!r.ok()) r.where = renameFailedAt(r, from, to);
    return r;
}

Result copyFile(const std::string& from, const std::string& to, bool replace, const CopyProgress& progress) {
    struct stat st{};
    if (::stat(from.c_str(), &st) != 0) return fail(errno, Where::Source);
    if (sameFile(from, to)) return {Status::SameFile, 0};
    if (!replace && entryExists(to)) return fail(EEXIST, Where::Target);
    return copyThroughTemp(from, to, replace, false, progress);
}

Result moveFile(const std::string& from, const std::string& to, bool replace, const CopyProgress& progress) {
    struct stat st{};
    if (::lstat(from.c_str(), &st) != 0) return fail(errno, Where::Source);
    if (sameFile(from, to) || from == to) return {Status::SameFile, 0};
    if (!replace && entryExists(to)) return fail(EEXIST, Where::Target);
    if (!forceCrossDevice) {
        Result r;
        if (replace) {
            struct stat tt{};
            // A folder is never replaced, and nothing replaces a folder.
            if (::lstat(to.c_str(), &tt) == 0 && (S_ISDIR(tt.st_mode) || S_ISDIR(st.st_mode)))
                return fail(EEXIST, Where::Target);
            if (::rename(from.c_str(), to.c_str()) != 0) r = fail(errno);
        } else {
            r = renameNoReplace(from, to);
        }
        if (r.ok() || r.err != EXDEV) {
            if (!r.ok()) r.where = renameFailedAt(r, from, to);
            return r;
        }
    }
    if (!S_ISREG(st.st_mode)) return fail(EXDEV, Where::Source);
    const Result copied = copyThroughTemp(from, to, replace, true, progress);
    if (!copied.ok()) return copied;
    if (::unlink(from.c_str()) != 0) {
        // The copy is complete; the source stays as well. Say so rather than pretend it moved.
        return fail(errno, Where::SourceFolder);
    }
    return {};
}

namespace {

// "link/" would name the link's target: the tree is the entry itself.
std::string entryPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

} // namespace

Removal removeTree(const std::string& given, const TreeProgress& progress) {
    const std::string path = entryPath(given);
    Removal out;
    RemovalLog log{out};
    struct stat st{};
    // An entry that is not there was not removed by this call: it counts as one that stayed.
    if (::lstat(path.c_str(), &st) != 0) {
        log.stayed(path, errno);
        return out;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (::unlink(path.c_str()) != 0) log.stayed(path, errno);
        return out;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        log.stayed(path, errno);
        return out;
    }
    long long handled = 0;
    removeContents(fd, path, progress, handled, log);
    if (::rmdir(path.c_str()) != 0) log.stayed(path, errno);
    return out;
}

std::string describe(const std::string& path, const Removal& r) {
    if (r.ok()) return path + ": removed";
    const Result& f = r.first;
    std::string why;
    if (f.err == EROFS) why = folderOf(r.firstAt) + " is on a read-only file system";
    else if (f.status == Status::Denied) why = "no permission to write in " + folderOf(r.firstAt);
    else if (f.err == EBUSY) why = "it is in use by the system (a mount point)";
    else why = describe(f);
    if (r.firstAt == path) {
        if (f.status == Status::NotFound) return path + ": it is no longer there";
        return path + " could not be removed: " + why;
    }
    const std::string count = r.left == 1 ? "1 entry" : std::to_string(r.left) + " entries";
    return path + " could not be removed whole: " + count + " in it stayed, the first " + r.firstAt + ": " + why;
}

long long countTree(const std::string& given) {
    const std::string path = entryPath(given);
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd < 0 ? 0 : countContents(fd);
}

bool isPlainName(std::string_view name) { return paths::isPlainName(name); }

void setCopyFaultForTesting(CopyFault fault) { copyFault() = std::move(fault); }
void setForceCrossDeviceForTesting(bool on) { forceCrossDevice = on; }

} // namespace quorvane::fileops

namespace quorvane::fileops {

std::string canonicalPath(const std::string& path) {
    if (path.empty()) return {};
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return {};
    std::string out(real);
    std::free(real);
    return out;
}

int emptyOwnFolder(const std::string& folder, const std::string& home, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return -1;
    };
    if (folder.empty() || folder.front() != '/') return refuse("not an absolute path");
    const std::string canonical = canonicalPath(folder);
    if (canonical.empty()) return refuse("the folder is missing");
    std::string plain = folder;
    while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
    if (canonical != plain) return refuse("the path is not the folder's own (a link or \"..\" on the way)");
    if (canonical == "/") return refuse("the root folder");
    if (!home.empty()) {
        const std::string resolved = canonicalPath(home);
        const std::string homeReal = resolved.empty() ? home : resolved;
        if (canonical == homeReal || homeReal.rfind(canonical + "/", 0) == 0) return refuse("the home folder or one above it");
    }
    struct stat st{};
    if (::lstat(canonical.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return refuse("not a folder");
    if (st.st_uid != ::geteuid()) return refuse("owned by another user");
    const int fd = ::open(canonical.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return refuse("cannot be opened");
    long long handled = 0;
    Removal left;
    RemovalLog log{left};
    removeContents(fd, canonical, {}, handled, log);
    return left.left;
}

} // namespace quorvane::fileops

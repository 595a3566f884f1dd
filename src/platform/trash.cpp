#include "platform/trash.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane::trash {

namespace {

constexpr std::string_view kRecordEnding = ".trashinfo";
// Names tried for one entry before the trash is taken to be unusable.
constexpr int kMaxNames = 10000;

std::string folderOf(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

std::string join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

Outcome failure(Step step, int err) {
    Outcome o;
    o.failed = step;
    o.err = err;
    return o;
}

// A folder, made (mode 0700) when missing; 0 or an errno.
int folderThere(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// A folder of the user's own that is not a link, made (mode 0700) when missing; 0 or an errno.
int ownFolder(const std::string& path, uid_t uid) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    return st.st_uid == uid ? 0 : EPERM;
}

// The name the entry is kept under in the trash: its own, the n-th time with ".n" before its
// ending, cut (not inside a UTF-8 sequence) where the record's name would be too long.
std::string keptName(const std::string& name, int n) {
    const std::string number = n > 1 ? "." + std::to_string(n) : std::string();
    size_t dot = name.find_last_of('.');
    if (dot == 0 || dot == std::string::npos || name.size() - dot > 16) dot = name.size();
    std::string stem = name.substr(0, dot);
    const std::string ending = name.substr(dot);
    const size_t room = NAME_MAX - kRecordEnding.size() - number.size() - ending.size();
    if (stem.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return stem + number + ending;
}

// The deletion time as records hold it: local time, "YYYY-MM-DDThh:mm:ss".
std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Writes the whole record and flushes it to the disk; 0 or an errno.
int writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Renames without replacing anything; 0 or an errno (EEXIST when `to` is taken).
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // A file system without the flag: look, then rename. The record's name, reserved first,
    // keeps every other program that trashes by the book off this name.
    struct stat st{};
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

std::string describe(const Outcome& o) {
    const std::string why = o.err != 0 ? std::string(" (") + std::strerror(o.err) + ")" : std::string();
    switch (o.failed) {
    case Step::None: return {};
    case Step::Source: return "it could not be found" + why;
    case Step::TrashFolder: return "no trash folder on its file system could be used" + why;
    case Step::Record: return "its record in the trash could not be written" + why;
    case Step::Move: return "it could not be moved into the trash" + why;
    }
    return {};
}

std::string encodePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kKept = "-._~!*'()/";
    std::string out;
    out.reserve(path.size());
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           (c != 0 && kKept.find(ch) != std::string_view::npos);
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string topFolderOf(const std::string& realFolder) {
    struct stat st{};
    if (::stat(realFolder.c_str(), &st) != 0) return realFolder;
    std::string top = realFolder;
    while (top != "/") {
        const std::string up = folderOf(top);
        struct stat above{};
        if (::stat(up.c_str(), &above) != 0 || above.st_dev != st.st_dev) break;
        top = up;
    }
    return top;
}

std::string volumeTrash(const std::string& top, uid_t uid, int* err) {
    const std::string base = top == "/" ? std::string() : top;
    const std::string shared = base + "/.Trash";
    struct stat st{};
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
        const std::string mine = shared + "/" + std::to_string(uid);
        if (ownFolder(mine, uid) == 0) return mine;
    }
    const std::string own = base + "/.Trash-" + std::to_string(uid);
    const int e = ownFolder(own, uid);
    if (e == 0) return own;
    if (err) *err = e;
    return {};
}

Outcome moveToTrash(const std::string& path, const std::string& homeTrash) {
    // The entry by its name in its folder, the folder without links: the place the record keeps.
    std::string given = path;
    while (given.size() > 1 && given.back() == '/') given.pop_back();
    const size_t cut = given.find_last_of('/');
    const std::string name = cut == std::string::npos ? given : given.substr(cut + 1);
    if (name.empty() || name == "." || name == "..") return failure(Step::Source, EINVAL);
    struct stat entry{};
    if (::lstat(given.c_str(), &entry) != 0) return failure(Step::Source, errno);
    char* real = ::realpath(folderOf(given).c_str(), nullptr);
    if (!real) return failure(Step::Source, errno);
    const std::string folder = real;
    std::free(real);
    struct stat folderStat{};
    if (::stat(folder.c_str(), &folderStat) != 0) return failure(Step::Source, errno);
    const std::string original = join(folder, name);

    // The home trash for an entry on its device, else the trash of the entry's volume, whose
    // records are relative to the volume's top folder.
    std::string trash;
    std::string recorded = original;
    struct stat home{};
    if (::stat(homeTrash.c_str(), &home) != 0 && ::stat(folderOf(homeTrash).c_str(), &home) != 0)
        return failure(Step::TrashFolder, errno);
    if (home.st_dev == folderStat.st_dev) {
        trash = homeTrash;
        if (const int e = folderThere(trash)) return failure(Step::TrashFolder, e);
    } else {
        const std::string top = topFolderOf(folder);
        int e = 0;
        trash = volumeTrash(top, ::geteuid(), &e);
        if (trash.empty()) return failure(Step::TrashFolder, e);
        recorded = top == "/" ? original.substr(1) : original.substr(top.size() + 1);
    }
    const std::string files = trash + "/files/";
    const std::string info = trash + "/info/";
    for (const std::string& sub : {files, info})
        if (const int e = folderThere(sub)) return failure(Step::TrashFolder, e);

    const std::string text = "[Trash Info]\nPath=" + encodePath(recorded) + "\nDeletionDate=" + deletionDate() + "\n";
    for (int n = 1; n <= kMaxNames; ++n) {
        const std::string kept = keptName(name, n);
        const std::string record = info + kept + std::string(kRecordEnding);
        // The record first, under a name no other record holds: that reserves the name.
        const int fd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return failure(Step::Record, errno);
        }
        struct stat taken{};
        if (::lstat((files + kept).c_str(), &taken) == 0) {
            // An entry left in the trash without its record keeps its name.
            ::close(fd);
            ::unlink(record.c_str());
            continue;
        }
        int e = writeAll(fd, text);
        if (::close(fd) != 0 && e == 0) e = errno;
        if (e != 0) {
            ::unlink(record.c_str());
            return failure(Step::Record, e);
        }
        e = renameNoReplace(original, files + kept);
        if (e != 0) {
            ::unlink(record.c_str());
            if (e == EEXIST) continue;
            return failure(Step::Move, e);
        }
        Outcome o;
        o.trash = trash;
        o.entry = files + kept;
        o.record = record;
        return o;
    }
    return failure(Step::Record, EEXIST);
}

} // namespace quorvane::trash

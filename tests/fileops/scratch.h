#pragma once
// Real temporary folders for the file-operation tests: a scratch folder removed afterwards, a
// small tmpfs mounted when the process may (a second file system, or a full disk), and running
// a step as an unprivileged user so permissions hold even when the tests run as root.
#include <csignal>
#include <functional>
#include <string>

#include <sys/resource.h>

namespace quorvane::test {

class Scratch {
public:
    Scratch();
    ~Scratch();
    const std::string& path() const { return root_; }
    std::string operator/(const std::string& name) const { return root_ + "/" + name; }

private:
    std::string root_;
};

// Writes `size` bytes of a pattern that depends on seed.
void writeFile(const std::string& path, long long size, int seed = 1);
void writeText(const std::string& path, const std::string& text);
std::string readText(const std::string& path);
bool exists(const std::string& path);   // lstat
long long sizeOf(const std::string& path); // -1 when missing
// Names in a folder that start with "." and hold ".quorvane-" (left-over temporary files).
int tempLeftovers(const std::string& folder);

// A tmpfs of `bytes` mounted on a fresh folder; mounted() is false (with reason()) when this
// process may not mount. Unmounted and removed on destruction.
class TmpfsMount {
public:
    explicit TmpfsMount(long long bytes);
    ~TmpfsMount();
    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::string& path() const { return dir_; }

private:
    std::string dir_;
    std::string reason_;
    bool mounted_ = false;
};

// Runs fn in a child process as the unprivileged user "nobody" when we are root, or directly
// otherwise; returns fn's result (-1 when the child could not run).
int runUnprivileged(const std::function<int()>& fn);

// The process's file-size limit for its lifetime, so that writing a file fails past `bytes`
// (EFBIG), as on a full disk, with no mount needed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace quorvane::test

/*
 * Gives the tests real folders under /tmp and small helpers to fill and inspect them. Scratch and
 * TmpfsMount create their folder in the constructor and clear it away in the destructor, so paths
 * built from them are good only while the object lives. Scratch cleans up through
 * fileops::removeTree, and exists asks fileops::entryExists, so these two lean on the code under
 * test. runUnprivileged forks when run as root, so changes in memory made by its callback do not
 * reach the caller.
 */
#include "scratch.h"

#include "fileops/fileops.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <dirent.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvane::test {

Scratch::Scratch() {
    std::string pattern = "/tmp/quorvane-fileops-XXXXXX";
    // mkdtemp writes the final name into its argument, so it needs a writable buffer with a
    // terminating zero. The folder starts with mode 0700 and is then opened up for the
    // unprivileged child.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    root_ = ::mkdtemp(buf.data());
    ::chmod(root_.c_str(), 0777);
}

Scratch::~Scratch() {
    // Permissions a test took away must not keep its files behind.
    std::string cmd = "chmod -R u+rwx '" + root_ + "' 2>/dev/null";
    (void)std::system(cmd.c_str());
    fileops::removeTree(root_);
}

void writeFile(const std::string& path, long long size, int seed) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::vector<char> block(65536);
    // With seed 1 the bytes start 7, 38, 69. Another seed shifts the pattern.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 31 + static_cast<size_t>(seed) * 7) & 0xff);
    for (long long done = 0; done < size;) {
        const long long n = std::min<long long>(size - done, static_cast<long long>(block.size()));
        out.write(block.data(), n);
        done += n;
    }
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path) { return fileops::entryExists(path); }

// lstat does not follow links, so a link gives its own size.
long long sizeOf(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

int tempLeftovers(const std::string& folder) {
    int n = 0;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] == '.' && std::strstr(e->d_name, ".quorvane-")) ++n;
        ::closedir(d);
    }
    return n;
}

TmpfsMount::TmpfsMount(long long bytes) {
    std::string pattern = "/tmp/quorvane-tmpfs-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    dir_ = ::mkdtemp(buf.data());
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
        mounted_ = true;
    } else {
        reason_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    }
}

TmpfsMount::~TmpfsMount() {
    // A lazy unmount succeeds even while something still uses the mount, so the folder can then be
    // removed.
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    ::rmdir(dir_.c_str());
}

int runUnprivileged(const std::function<int()>& fn) {
    if (::geteuid() != 0) return fn();
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The group goes first, since after setuid the process may no longer change it. _exit
        // skips the exit handlers and stream buffers inherited from the parent. Only the low eight
        // bits of the result get through, and 255 also stands for a failed change of user.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
        ::_exit(fn() & 0xff);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace quorvane::test

#include "imaging/workfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorvane::imaging {
namespace {

// Each working folder <id> has its lock file <id>.lock beside it, locked with flock() by its
// program for as long as that runs. The system lets go of the lock however the program ends, so
// a lock that can be taken belongs to a program that has ended (no process numbers to compare,
// no age to guess, nothing written or flushed). The lock is per open file: a second holder in
// the same process cannot take it either.
int takeLock(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void removeAbandoned(const QDir& base) {
    const QStringList locks = base.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
    for (const QString& name : locks) {
        const int fd = takeLock(base.filePath(name));
        if (fd < 0) continue;
        QDir(base.filePath(name.chopped(5))).removeRecursively();
        QFile::remove(base.filePath(name));
        ::close(fd);
    }
}

} // namespace

WorkFolder::WorkFolder(const QString& userDir) {
    if (userDir.isEmpty()) return; // never a folder at the file system's root
    const QDir base(userDir + QStringLiteral("/work"));
    if (!QDir().mkpath(base.path())) return;
    removeAbandoned(base);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // The process number names the folder; a second library in the same process takes the next.
    for (int n = 1; n <= 100; ++n) {
        const QString id = n == 1 ? pid : pid + '-' + QString::number(n);
        const QString lockPath = base.filePath(id + QStringLiteral(".lock"));
        const int fd = takeLock(lockPath);
        if (fd < 0) continue;
        QDir dir(base.filePath(id));
        dir.removeRecursively(); // whatever an ended program of the same number left
        if (!QDir().mkpath(dir.path())) {
            QFile::remove(lockPath);
            ::close(fd);
            return;
        }
        path_ = dir.path();
        lockPath_ = lockPath;
        lockFd_ = fd;
        return;
    }
}

WorkFolder::~WorkFolder() {
    if (lockFd_ < 0) return;
    QDir(path_).removeRecursively();
    QFile::remove(lockPath_);
    ::close(lockFd_);
}

} // namespace quorvane::imaging

// The working folder of one running program: its own per process, gone when it ends, and
// folders of programs that ended without cleaning up removed by the next.
#include "imaging/workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace quorvane::imaging::test {
namespace {

TEST(WorkFolder, EachHolderHasItsOwnFolderUnderTheUsersProgramFolderUntilItEnds) {
    QTemporaryDir user;
    QString first, second;
    {
        WorkFolder a(user.path());
        WorkFolder b(user.path());
        first = a.path();
        second = b.path();
        ASSERT_FALSE(first.isEmpty());
        ASSERT_FALSE(second.isEmpty());
        EXPECT_NE(first, second);
        EXPECT_TRUE(first.startsWith(user.path() + QStringLiteral("/work/")));
        EXPECT_TRUE(QFileInfo(first).isDir());
        EXPECT_EQ(a.file(QStringLiteral("temp.dll")), first + QStringLiteral("/temp.dll"));
        QFile f(a.file(QStringLiteral("temp.dll")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST(WorkFolder, AFolderLeftByAProgramThatIsGoneIsRemovedAndALiveOnesIsKept) {
    QTemporaryDir user;
    const QString work = user.path() + QStringLiteral("/work");
    // A program that ended without cleaning up: its lock file is there, held by nobody.
    QDir().mkpath(work + QStringLiteral("/ended"));
    QFile lock(work + QStringLiteral("/ended.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("2000000000\nquorvane\n\n");
    lock.close();
    QFile(work + QStringLiteral("/ended/temp.dll")).open(QIODevice::WriteOnly);

    WorkFolder alive(user.path());
    WorkFolder next(user.path());
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/ended")));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/ended.lock")));
    EXPECT_TRUE(QFileInfo(alive.path()).isDir()); // the second start left the living one alone
}

// Another program's folder, while it runs and after it was killed without cleaning up.
TEST(WorkFolder, AnotherProcesssFolderIsKeptWhileItRunsAndRemovedOnceItIsGone) {
    QTemporaryDir user;
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Takes a folder, tells its path, waits to be told to go, and ends at once: no clean-up.
        auto* held = new WorkFolder(user.path());
        const QByteArray path = QFile::encodeName(held->path()) + '\n';
        if (::write(fromChild[1], path.constData(), static_cast<size_t>(path.size())) < 0) ::_exit(2);
        char c;
        if (::read(toChild[0], &c, 1) < 0) ::_exit(3);
        ::_exit(0);
    }
    char buffer[4096] = {};
    ssize_t got = 0;
    while (got < static_cast<ssize_t>(sizeof buffer) - 1) {
        const ssize_t n = ::read(fromChild[0], buffer + got, sizeof buffer - 1 - static_cast<size_t>(got));
        if (n <= 0) break;
        got += n;
        if (buffer[got - 1] == '\n') break;
    }
    const QString theirs = QFile::decodeName(QByteArray(buffer, got).trimmed());
    ASSERT_FALSE(theirs.isEmpty());
    {
        WorkFolder mine(user.path());
        EXPECT_TRUE(QFileInfo(theirs).isDir()); // running: left alone
        EXPECT_NE(mine.path(), theirs);
    }
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(QFileInfo(theirs).isDir()); // gone without cleaning up
    WorkFolder next(user.path());
    EXPECT_FALSE(QFileInfo::exists(theirs));
    EXPECT_FALSE(QFileInfo::exists(theirs + QStringLiteral(".lock")));
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

TEST(WorkFolder, AnUnusableProgramFolderGivesNoWorkingFolder) {
    QTemporaryDir user;
    QFile blocker(user.path() + QStringLiteral("/work"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder would go
    blocker.close();
    WorkFolder w(user.path());
    EXPECT_TRUE(w.path().isEmpty());
    WorkFolder none{QString()}; // no program folder: nothing is made at the root
    EXPECT_TRUE(none.path().isEmpty());
}

} // namespace
} // namespace quorvane::imaging::test

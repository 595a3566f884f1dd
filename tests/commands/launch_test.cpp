// Programs the commands start (the applications list, the zip program) get file names as single
// arguments, never through a shell; and the temporary-folder clean-up stays in its own folder.
#include "commands_fixture.h"

#include "commands/zipcommands.h"
#include "platform/desktop.h"
#include "settings/menucommands.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// A legal file name full of characters a shell acts on. If one ever parsed it, the name would be
// split at the space or the semicolon, or a touch would leave a file called pwned or pwned2
// behind.
const QString kOddName = QStringLiteral("a b;$(touch pwned)|`touch pwned2`'\".8bf");

class LaunchTest : public CommandsTest {
protected:
    // A program that writes its folder and its arguments, one a line, to `out`.
    QString helper() {
        const QString path = at("helper.sh");
        // The script collects its lines in a .part file and renames it at the end, so a test that
        // waits for argv.txt never reads a half-written one.
        put(path, QStringLiteral("#!/bin/sh\nout='%1'\npwd > \"$out.part\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
                                 "mv \"$out.part\" \"$out\"\n").arg(out()).toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString out() const { return at("argv.txt"); }
    QStringList written() const { return QString::fromUtf8(get(out())).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    bool nothingRan() const {
        // A touch would create its file in whatever folder the shell started in, so the root, both
        // panes' folders and the test's own working folder are searched.
        for (const QString& folder : {root.path(), src(), dst(), QDir::currentPath()})
            for (const char* n : {"pwned", "pwned2"})
                if (QFileInfo::exists(folder + "/" + n)) return false;
        return true;
    }
};

TEST_F(LaunchTest, AnApplicationGetsTheCurrentFileAsOneArgument) {
    const QString file = src() + "/" + kOddName;
    put(file, "x");
    const AppLaunch launch = appLaunchFor(helper() + " %1", file);
    // The real desktop service, not the fake, because only a process that truly starts can show
    // which arguments arrive.
    QtDesktop desktop;
    ASSERT_TRUE(desktop.launch(launch.program, launch.arguments, src()));
    // The started program is not waited for by launch, so the test polls for its output, for up to
    // ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(out()), 10000);
    EXPECT_EQ(written(), QStringList({src(), file}));
    EXPECT_TRUE(nothingRan());
}

TEST_F(LaunchTest, AddToZipPassesNamesAsArgumentsInTheActivePanesFolder) {
    put(src() + "/" + kOddName, "odd");
    put(src() + "/-n.8bf", "dash");
    select(0, {"-n.8bf", kOddName});
    commands->zipProgram = helper();
    answerInput("Enter name for zip file", "out.zip");
    commands->cmd_AddToZip();
    ASSERT_TRUE(commands->zipProcess());
    QSignalSpy finished(commands->zipProcess(), &QProcess::finished);
    ASSERT_TRUE(finished.wait(10000));
    // The first item is the working folder. The suffixes after -n are those zip stores without
    // compressing, and -- ends the options, without which the file -n.8bf would be read as one
    // more option.
    EXPECT_EQ(written(), QStringList({src(), "-n", ".zip:.tif:.gif:.jpg:.arj:.rar", dst() + "/out.zip", "--", "-n.8bf", kOddName}));
    EXPECT_TRUE(nothingRan());
    // The archive is created in the passive pane's folder, so that folder is reported as changed
    // and the source is not.
    EXPECT_EQ(links.invalidated, QStringList{dst()});
}

TEST_F(LaunchTest, TheRealZipProgramStoresTheOddNames) {
    if (QStandardPaths::findExecutable("zip").isEmpty()) GTEST_SKIP() << "Debian's zip is not installed";
    put(src() + "/" + kOddName, "odd");
    put(src() + "/-n.8bf", "dash");
    select(0, {"-n.8bf", kOddName});
    answerInput("Enter name for zip file", "out.zip");
    commands->cmd_AddToZip();
    ASSERT_TRUE(commands->zipProcess());
    QSignalSpy finished(commands->zipProcess(), &QProcess::finished);
    ASSERT_TRUE(finished.wait(10000));
    const QByteArray zip = get(dst() + "/out.zip");
    // A zip archive keeps entry names as plain bytes in its headers, even when the contents are
    // compressed, so a search of the raw file finds them.
    EXPECT_TRUE(zip.contains(kOddName.toUtf8()));
    EXPECT_TRUE(zip.contains("-n.8bf"));
    EXPECT_TRUE(nothingRan());
}

TEST_F(LaunchTest, TheCleanUpEmptiesOnlyTheProgramsOwnTemporaryFolder) {
    const QString user = fakes.folder.userDir();
    QDir(user).mkpath("temp/sub");
    put(user + "/temp/sub/x.tmp", "x");
    put(user + "/keep.txt", "keep");
    put(root.path() + "/outside.txt", "outside");
    // The link leads to the test's root. A clean-up that followed it would delete outside.txt,
    // while removing just the link leaves it alone.
    ASSERT_EQ(::symlink(root.path().toLocal8Bit().constData(), (user + "/temp/link").toLocal8Bit().constData()), 0);
    // The expected text starts after the figure, so the amount gained is not checked.
    fakes.messages.expect(AnsOK, " MB gained by cleaning the Temporary folder.");
    commands->cmd_ClearTmp();
    // The folder itself has to survive; only what is in it goes.
    EXPECT_TRUE(QFileInfo(user + "/temp").isDir());
    EXPECT_TRUE(names(user + "/temp").isEmpty());
    EXPECT_EQ(get(user + "/keep.txt"), "keep");
    EXPECT_EQ(get(root.path() + "/outside.txt"), "outside");
}

// Entries of the temporary folder that stay are counted in the right number. Busy mount points
// stay whoever runs the tests; without the right to mount, files in a folder that cannot be
// written stay for an unprivileged user.
TEST_F(LaunchTest, TheCleanUpCountsWhatStayedInTheRightNumber) {
    struct Case { int stayed; const char* said; } cases[] = {
        {1, " 1 file or folder couldn't be deleted.\rIt is probably used by running applications."},
        {2, " 2 files or folders couldn't be deleted.\rThey are probably used by running applications."},
    };
    const QString temp = fakes.folder.userDir() + "/temp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stayed);
        // Each case starts from an empty folder, so entries left by the case before cannot raise
        // the count.
        QDir(temp).removeRecursively();
        QDir().mkpath(temp);
        std::vector<QByteArray> mounted;
        for (int i = 0; i < c.stayed; ++i) {
            const QString busy = temp + QStringLiteral("/busy%1").arg(i);
            QDir().mkpath(busy);
            // A folder with a file system mounted on it cannot be removed while the mount lasts,
            // not even by root.
            if (::mount("tmpfs", QFile::encodeName(busy).constData(), "tmpfs", 0, "size=64k") == 0)
                mounted.push_back(QFile::encodeName(busy));
        }
        bool locked = false;
        // Fewer mounts than needed means this way is closed: those that worked are undone and the
        // folder is filled with plain files instead. It becomes read-only only after they are
        // written, as nothing could be created in it afterwards.
        if (int(mounted.size()) != c.stayed) {
            for (const QByteArray& m : mounted) ::umount(m.constData());
            if (::geteuid() == 0) GTEST_SKIP() << "root that may not mount: nothing here stays for it";
            QDir(temp).removeRecursively();
            QDir().mkpath(temp);
            for (int i = 0; i < c.stayed; ++i) put(temp + QStringLiteral("/x%1.tmp").arg(i), "x");
            ASSERT_EQ(::chmod(QFile::encodeName(temp).constData(), 0555), 0);
            locked = true;
        }
        fakes.messages.expect(AnsOK, QString::fromLatin1(c.said));
        fakes.messages.expect(AnsOK, " MB gained by cleaning the Temporary folder.");
        commands->cmd_ClearTmp();
        // Mounts and permissions are undone before the assertion below, which would leave the
        // function on failure and skip them.
        for (const QByteArray& m : mounted) ::umount(m.constData());
        if (locked) ::chmod(QFile::encodeName(temp).constData(), 0755);
        ASSERT_GE(fakes.messages.shown.size(), 2u);
        // The list of shown messages grows from case to case, so it is read from the end: the last
        // is the size gained, the one before it the count. With four messages that is index 2.
        EXPECT_EQ(fakes.messages.shown[fakes.messages.shown.size() - 2].text, QString::fromLatin1(c.said));
    }
}

} // namespace

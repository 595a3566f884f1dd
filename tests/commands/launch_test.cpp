// Programs the commands start (the applications list, the zip program) get file names as single
// arguments, never through a shell; and the temporary-folder clean-up stays in its own folder.
#include "commands_fixture.h"

#include "commands/zipcommands.h"
#include "platform/desktop.h"
#include "settings/menucommands.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace quorvane;
using namespace quorvane::test;

namespace {

const QString kOddName = QStringLiteral("a b;$(touch pwned)|`touch pwned2`'\".8bf");

class LaunchTest : public CommandsTest {
protected:
    // A program that writes its folder and its arguments, one a line, to `out`.
    QString helper() {
        const QString path = at("helper.sh");
        put(path, QStringLiteral("#!/bin/sh\nout='%1'\npwd > \"$out.part\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
                                 "mv \"$out.part\" \"$out\"\n").arg(out()).toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString out() const { return at("argv.txt"); }
    QStringList written() const { return QString::fromUtf8(get(out())).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    bool nothingRan() const {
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
    QtDesktop desktop;
    ASSERT_TRUE(desktop.launch(launch.program, launch.arguments, src()));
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
    EXPECT_EQ(written(), QStringList({src(), "-n", ".zip:.tif:.gif:.jpg:.arj:.rar", dst() + "/out.zip", "--", "-n.8bf", kOddName}));
    EXPECT_TRUE(nothingRan());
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
    ASSERT_EQ(::symlink(root.path().toLocal8Bit().constData(), (user + "/temp/link").toLocal8Bit().constData()), 0);
    fakes.messages.expect(AnsOK, " MB gained by cleaning the Temporary folder.");
    commands->cmd_ClearTmp();
    EXPECT_TRUE(QFileInfo(user + "/temp").isDir());
    EXPECT_TRUE(names(user + "/temp").isEmpty());
    EXPECT_EQ(get(user + "/keep.txt"), "keep");
    EXPECT_EQ(get(root.path() + "/outside.txt"), "outside");
}

} // namespace

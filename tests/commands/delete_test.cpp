// Delete to the trash, kill, and kill folders, on real folders.
#include "commands_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

TEST_F(CommandsTest, DeleteTrashesAfterAskingAndNeverDeletesForGoodUnasked) {
    put(src() + "/a.8bf", "A");
    put(src() + "/b.8bf", "B");
    select(0, {"a.8bf", "b.8bf"});
    // Answering No has to leave the selection alone too: the second round selects nothing again
    // and still expects the question to speak of 2 files.
    fakes.messages.expect(AnsNo, "Move 2 files to the trash?");
    commands->cmd_DeleteFiles();
    EXPECT_EQ(names(src()).size(), 2);

    fakes.messages.expect(AnsYes, "Move 2 files to the trash?");
    commands->cmd_DeleteFiles();
    EXPECT_EQ(fakes.desktop.trashed, std::vector<QString>({src() + "/a.8bf", src() + "/b.8bf"}));
    EXPECT_TRUE(names(src()).isEmpty());
    // One entry for two files: the folder is reported once for the whole command, and the refused
    // round adds nothing.
    EXPECT_EQ(links.invalidated, QStringList{src()});
}

TEST_F(CommandsTest, WhenTheTrashFailsTheUserDecidesAboutAPermanentDelete) {
    put(src() + "/a.8bf", "A");
    select(0, {"a.8bf"});
    // With the trash failing, Yes to the first question is not enough; a second question follows,
    // and No to that one must leave the file and the catalogue untouched.
    fakes.desktop.trashWorks = false;
    fakes.messages.expect(AnsYes, "to the trash?");
    fakes.messages.expect(AnsNo, "Delete it permanently?");
    commands->cmd_DeleteFiles();
    EXPECT_EQ(get(src() + "/a.8bf"), "A");
    EXPECT_TRUE(links.invalidated.isEmpty());

    select(0, {"a.8bf"});
    fakes.messages.expect(AnsYes, "to the trash?");
    fakes.messages.expect(AnsYes, "Delete it permanently?");
    commands->cmd_DeleteFiles();
    EXPECT_TRUE(names(src()).isEmpty());
}

TEST_F(CommandsTest, KillRemovesOnlyAfterTheWarning) {
    put(src() + "/a.8bf", "A");
    select(0, {"a.8bf"});
    fakes.messages.expect(AnsNo, "won't be put in the trash can.\rProceed anyway?");
    commands->cmd_Kill();
    EXPECT_EQ(get(src() + "/a.8bf"), "A");
    fakes.messages.expect(AnsYes, "Proceed anyway?");
    commands->cmd_Kill();
    EXPECT_TRUE(names(src()).isEmpty());
    // Shows that the kill went past the desktop's trash altogether.
    EXPECT_TRUE(fakes.desktop.trashed.empty());
}

TEST_F(CommandsTest, KillFolderStaysInsideTheTreeAndMovesPanesOutOfIt) {
    QDir(src()).mkpath("X/sub");
    put(src() + "/X/sub/f.8bf", "f");
    // A neighbour of X in the same folder, there to show that the kill does not reach beside the
    // selected folder.
    put(src() + "/!first", "outside the tree");
    QDir(root.path()).mkdir("outside");
    put(at("outside/keep.txt"), "keep");
    // Both links must be removed as links. Following the first would delete keep.txt, and
    // following the second would start on the whole file system.
    ASSERT_EQ(::symlink(at("outside").toLocal8Bit().constData(), (src() + "/X/link").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink("/", (src() + "/X/sub/root").toLocal8Bit().constData()), 0);
    // The passive pane stands inside the tree about to vanish; afterwards it must show src, the
    // nearest folder that still exists.
    show(1, src() + "/X/sub");
    select(0, {"X"});
    fakes.messages.expect(AnsYes, "Kill the selected folder(s) and the files they contain?");
    commands->cmd_KillDir();
    EXPECT_FALSE(QFileInfo::exists(src() + "/X"));
    EXPECT_EQ(get(at("outside/keep.txt")), "keep");
    EXPECT_EQ(get(src() + "/!first"), "outside the tree");
    EXPECT_EQ(QDir::cleanPath(panes->pane(1)->folder()), src());
}

// The count of six is worked out from the tree: a and b cannot leave their read-only folders, so
// X/locked, X/sub/locked and X/sub are not empty and stay as well, and X itself is the sixth.
TEST_F(CommandsTest, KillFolderReportsOneTotalOfWhatStayed) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: a read-only folder does not stop root (the file "
                                          "operations' own table counts these as an unprivileged user)";
    // The files go in before the folders lose their write permission, and the permission comes
    // back after the command, since otherwise the temporary root could not be removed when the
    // test ends.
    QDir(src()).mkpath("X/locked");
    QDir(src()).mkpath("X/sub/locked");
    put(src() + "/X/locked/a", "a");
    put(src() + "/X/sub/locked/b", "b");
    ::chmod((src() + "/X/locked").toLocal8Bit().constData(), 0555);
    ::chmod((src() + "/X/sub/locked").toLocal8Bit().constData(), 0555);
    select(0, {"X"});
    fakes.messages.expect(AnsYes, "Kill the selected folder(s)");
    // The folder that stayed, how much of it, and (the first entry met) why.
    fakes.messages.expect(AnsOK, "1 folder could not be deleted:\r\n" + src() + "/X could not be removed whole: 6 entries in it stayed");
    commands->cmd_KillDir();
    ::chmod((src() + "/X/locked").toLocal8Bit().constData(), 0755);
    ::chmod((src() + "/X/sub/locked").toLocal8Bit().constData(), 0755);
    EXPECT_EQ(get(src() + "/X/locked/a"), "a");
}

// With only a folder selected the delete command asks the kill question instead of the trash one,
// and No keeps the folder's contents.
TEST_F(CommandsTest, DeleteWithNoFileSelectedKillsTheSelectedFolderAfterItsQuestion) {
    QDir(src()).mkdir("F");
    put(src() + "/F/x", "x");
    select(0, {"F"});
    fakes.messages.expect(AnsNo, "Kill the selected folder(s)");
    commands->cmd_DeleteFiles();
    EXPECT_EQ(get(src() + "/F/x"), "x");
}

} // namespace

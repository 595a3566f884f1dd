// Rename, create folder, move folder and the properties window, on real folders.
#include "commands_fixture.h"

#include "commands/propertieswindow.h"

#include <QAbstractItemView>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class ClassicList : public CommandsTest {
protected:
    void SetUp() override {
        // The base must run first, since it creates the pane whose view mode is changed here.
        CommandsTest::SetUp();
        // The input dialog renames a single file in the classic list; the detailed list edits in place.
        panes->pane(0)->mnuFileViewMode_Click(4);
    }
};

TEST_F(CommandsTest, MultiRenameNeverReplacesAndReportsTheCollisions) {
    put(src() + "/a.8bf", "plug-in a");
    put(src() + "/a.txt", "text a");
    put(src() + "/filter.alt.8bf", "alt");
    put(src() + "/filter.prm", "existing prm");
    put(src() + "/b.8bf", "plug-in b");
    select(0, {"a.8bf", "a.txt", "b.8bf"});
    answerInput("Rename File Extension", "_bf");
    fakes.messages.expect(AnsOK, "1 file could not be renamed");
    commands->cmd_Rename();
    EXPECT_EQ(names(src()), QStringList({"a._bf", "a.txt", "b._bf", "filter.alt.8bf", "filter.prm"}));
    EXPECT_EQ(get(src() + "/a._bf"), "plug-in a");
    EXPECT_EQ(get(src() + "/a.txt"), "text a");

    select(0, {"filter.alt.8bf", "b._bf"});
    answerInput("Rename File Extension", "prm");
    fakes.messages.expect(AnsOK, "1 file could not be renamed");
    commands->cmd_Rename();
    EXPECT_EQ(get(src() + "/filter.prm"), "existing prm");
    EXPECT_EQ(get(src() + "/filter.alt.8bf"), "alt");
    EXPECT_EQ(get(src() + "/b.prm"), "plug-in b");
}

TEST_F(CommandsTest, MultiRenameRefusesAnEndingWithASlash) {
    put(src() + "/a.8bf", "a");
    put(src() + "/b.8bf", "b");
    select(0, {"a.8bf", "b.8bf"});
    // Joined to the name, this ending would give a path that climbs out of src. Both files are
    // refused, so the count is 2 and neither name changes.
    answerInput("Rename File Extension", "x/../../escape");
    fakes.messages.expect(AnsOK, "2 files could not be renamed");
    commands->cmd_Rename();
    EXPECT_EQ(names(src()), QStringList({"a.8bf", "b.8bf"}));
}

// Covers the empty name, the two dot names and names with a slash, for creating and for renaming a
// folder alike.
TEST_F(CommandsTest, TypedNamesThatAreNotPlainAreRefusedEverywhere) {
    put(src() + "/a.8bf", "a");
    QDir(src()).mkdir("F");
    for (const char* bad : {"", ".", "..", "a/b", "../x"}) {
        answerInput("Enter name for new folder", bad);
        fakes.messages.expect(AnsOK, "is not a valid name");
        commands->cmd_MakeDir();
        select(0, {"F"});
        answerInput("Rename folder", bad);
        fakes.messages.expect(AnsOK, "is not a valid name");
        commands->cmd_RenameFolder();
    }
    EXPECT_EQ(names(src()), QStringList({"F", "a.8bf"}));
    // The name ../x, taken from src, would land here in the root, so the root must still hold just
    // the two pane folders.
    EXPECT_EQ(names(root.path()), QStringList({"dst", "src"}));
}

TEST_F(ClassicList, RenameOntoAnExistingNameAsksAndCancelKeepsBoth) {
    put(src() + "/a.8bf", "A");
    put(src() + "/b.8bf", "B");
    // The files were written after the pane was first listed, so selectByName could not find them
    // without this.
    panes->pane(0)->reload(false);
    ASSERT_EQ(panes->pane(0)->selectByName("a.8bf"), QStringList{"a.8bf"});
    answerInput("Rename File", "b.8bf");
    fakes.messages.expect(AnsCancel, "Overwrite b.8bf ?");
    commands->cmd_Rename();
    EXPECT_EQ(get(src() + "/a.8bf"), "A");
    EXPECT_EQ(get(src() + "/b.8bf"), "B");

    ASSERT_EQ(panes->pane(0)->selectByName("a.8bf"), QStringList{"a.8bf"});
    answerInput("Rename File", "c.8bf");
    commands->cmd_Rename();
    EXPECT_EQ(names(src()), QStringList({"b.8bf", "c.8bf"}));
    // The cancelled rename reports nothing; the single entry comes from the rename to c.8bf, a
    // free name that needs no question.
    EXPECT_EQ(links.invalidated, QStringList{src()});
}

// The passive pane stands two levels down, in F/inner. After the rename it must show the same
// folder under its new path, G/inner, and not fall back to a parent.
TEST_F(CommandsTest, RenamingThePanesOwnFolderTakesThePaneAlong) {
    QDir(src()).mkpath("F/inner");
    show(1, src() + "/F/inner");
    select(0, {"F"});
    answerInput("Rename folder", "G");
    commands->cmd_RenameFolder();
    EXPECT_TRUE(QFileInfo(src() + "/G/inner").isDir());
    EXPECT_EQ(QDir::cleanPath(panes->pane(1)->folder()), src() + "/G/inner");
}

TEST_F(CommandsTest, MoveFolderNeverReplacesAnEmptyFolderNorEntersItself) {
    QDir(src()).mkdir("F");
    put(src() + "/F/f.8bf", "f");
    QDir(dst()).mkdir("F"); // empty: rename(2) would replace it without a word
    select(0, {"F"});
    // An empty target stands for the passive pane's folder, as the question shows. Yes does not
    // settle it: the name is taken in dst, so the move is refused and both folders stay.
    fakes.messages.expect(AnsYes, "Move  " + src() + "/F/  to  " + dst() + "/F/  ?");
    fakes.messages.expect(AnsOK, "exists already");
    commands->cmd_MoveDir(QString());
    EXPECT_EQ(get(src() + "/F/f.8bf"), "f");
    EXPECT_TRUE(QFileInfo(dst() + "/F").isDir());

    // Into a folder inside itself: refused in words before anything is asked.
    QDir(src()).mkpath("F/sub");
    // Puts the passive pane inside the folder to be moved, which makes the default target a part
    // of the source.
    show(1, src() + "/F/sub");
    select(0, {"F"});
    fakes.messages.expect(AnsOK, "cannot be moved into itself");
    commands->cmd_MoveDir(QString());
    EXPECT_EQ(get(src() + "/F/f.8bf"), "f");

    // Frees the name in dst and brings the passive pane back there, so that the same command can
    // now succeed.
    QDir(dst()).rmdir("F");
    show(1, dst());
    select(0, {"F"});
    fakes.messages.expect(AnsYes, "Move  ");
    commands->cmd_MoveDir(QString());
    EXPECT_EQ(get(dst() + "/F/f.8bf"), "f");
    EXPECT_FALSE(QFileInfo::exists(src() + "/F"));
}

// A folder dropped on a folder whose name differs only in letter case goes into that folder:
// only the folder itself as target means "the passive pane's folder".
TEST_F(CommandsTest, MoveFolderIntoAFolderDifferingOnlyInLetterCase) {
    QDir(src()).mkpath("Case");
    QDir(src()).mkpath("case");
    put(src() + "/Case/f.8bf", "f");
    select(0, {"Case"});
    // The dragged folder keeps its own name below the target, so Case ends up as case/Case.
    fakes.messages.expect(AnsYes, "Move  " + src() + "/Case/  to  " + src() + "/case/Case/  ?");
    commands->cmd_MoveDir(src() + "/case/");
    EXPECT_EQ(get(src() + "/case/Case/f.8bf"), "f");
    // If the target were compared without regard to case, it would pass for the folder itself and
    // the move would go to the passive pane's folder.
    EXPECT_FALSE(QFileInfo::exists(dst() + "/Case"));
}

TEST_F(CommandsTest, PropertiesShowNameSizeOwnerAndPermissions) {
    put(src() + "/a b.8bf", QByteArray(2048, 'x'));
    // Read and write for the owner make 4 + 2 = 6, read for the group makes 4, and others get 0:
    // hence 640. The size divides by 1024, so 2048 bytes are 2.0 kB.
    QFile::setPermissions(src() + "/a b.8bf", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    PropertiesWindow w(src() + "/a b.8bf", &window);
    EXPECT_EQ(w.value("Name"), "a b.8bf");
    EXPECT_EQ(w.value("Folder"), src());
    EXPECT_EQ(w.value("Size"), "2,048 bytes (2.0 kB)");
    EXPECT_EQ(w.value("Permissions"), "rw-r----- (640)");
    EXPECT_FALSE(w.value("Owner").isEmpty());
    EXPECT_FALSE(w.value("Modified").isEmpty());

    select(0, {"a b.8bf"});
    fakes.dialogs.expectExec([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "PropertiesWindow");
        return 0;
    });
    commands->cmd_FileInformation();
}

} // namespace

namespace {

TEST_F(CommandsTest, SelectAllTakesOnlyFilesAndToggleTwiceRestores) {
    put(src() + "/a.8bf", "a");
    put(src() + "/b.8bf", "b");
    put(src() + "/c.txt", "c");
    QDir(src()).mkdir("F");
    select(0, {"b.8bf"});
    commands->cmd_SelectAll(true);
    // True turns the selection of the files round: b.8bf was selected, so the other two are now,
    // and a second call brings b.8bf back. False selects all the files whatever was selected
    // before. The folder F is left out each time.
    EXPECT_EQ(panes->pane(0)->selectedNames(), QStringList({"a.8bf", "c.txt"}));
    commands->cmd_SelectAll(true);
    EXPECT_EQ(panes->pane(0)->selectedNames(), QStringList({"b.8bf"}));
    commands->cmd_SelectAll(false);
    EXPECT_EQ(panes->pane(0)->selectedNames(), QStringList({"a.8bf", "b.8bf", "c.txt"}));
    EXPECT_TRUE(panes->pane(0)->GetSelectedFolders().isEmpty());
    // The classic list: every entry, and toggling twice gives the start back.
    panes->pane(0)->mnuFileViewMode_Click(4);
    panes->pane(0)->selectByName("c.txt");
    commands->cmd_SelectAll(true);
    commands->cmd_SelectAll(true);
    // Here the selection comes back as full paths, where selectedNames gives bare names.
    EXPECT_EQ(panes->GetSelectedItems(0), QStringList{src() + "/c.txt"});
    commands->cmd_SelectAll(false);
    EXPECT_EQ(panes->GetSelectedItems(0).size(), 3);
}

} // namespace

namespace {

TEST_F(CommandsTest, OneFileInTheDetailedListIsRenamedInPlace) {
    put(src() + "/a.8bf", "a");
    window.resize(800, 500);
    window.show();
    select(0, {"a.8bf"});
    commands->cmd_Rename(); // no dialog: the list's own editor opens on the row
    auto* editor = panes->pane(0)->ListView1->current()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The editor opens with the complete name, ending included.
    EXPECT_EQ(editor->text(), "a.8bf");
}

} // namespace

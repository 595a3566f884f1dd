// Moving a pane between folders, the file-type filter's entries and the refreshes after a
// command changed files.
#include "browserrig.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolButton>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class NavigationTest : public BrowserTest {};

} // namespace

TEST_F(NavigationTest, FolderChangeRunsItsHandlingOnce) {
    FolderFixture dir;
    dir.folder("Sub");
    QStringList visited;
    links.folderVisited = [&](const QString& f) { visited << f; };
    QSignalSpy changed(pane(0), &Pane::folderChanged);
    ASSERT_TRUE(pane(0)->setFolder(dir.path()));
    ASSERT_TRUE(pane(0)->setFolder(dir.at("Sub")));
    pane(0)->reload(); // the same folder again is no change
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(visited, QStringList({QDir::cleanPath(dir.path()), QDir::cleanPath(dir.at("Sub"))}));
    // A folder that no longer exists changes nothing and visits nothing.
    QDir(dir.at("Sub")).removeRecursively();
    EXPECT_FALSE(pane(0)->setFolder(dir.at("Sub/..") + "/Sub"));
    EXPECT_EQ(visited.size(), 2);
}

TEST_F(NavigationTest, DriveListStartsWithTheRootAndFallsBackToIt) {
    QComboBox* drives = window->findChild<QComboBox*>("Drive1_0");
    ASSERT_TRUE(drives);
    EXPECT_EQ(drives->itemData(0).toString(), "/");
    EXPECT_TRUE(Pane::driveRoots().contains(QDir::homePath()));
    FolderFixture dir;
    pane(0)->setFolder(dir.path());
    // A file system that went away: the pane lists the first entry instead, and stops there.
    drives->addItem("/no/such/mount", "/no/such/mount");
    drives->setCurrentIndex(drives->count() - 1);
    pane(0)->Drive1_Change();
    EXPECT_EQ(pane(0)->folder(), "/");
    EXPECT_EQ(drives->currentIndex(), 0);
}

TEST_F(NavigationTest, FolderListKeysAndButtons) {
    FolderFixture dir;
    dir.folder("Sub");
    pane(0)->setFolder(dir.at("Sub"));
    QListView* dirs = window->findChild<QListView*>("Dir1_0");
    dirs->setCurrentIndex(dirs->model()->index(0, 0)); // the root entry
    QTest::keyClick(dirs, Qt::Key_Return);
    EXPECT_EQ(pane(0)->folder(), "/");
    QTest::keyClick(dirs, Qt::Key_Backspace); // the root has no parent
    EXPECT_EQ(pane(0)->folder(), "/");
    pane(0)->setFolder(dir.at("Sub"));
    QTest::keyClick(dirs, Qt::Key_Backspace);
    EXPECT_EQ(pane(0)->folder(), QDir::cleanPath(dir.path()));

    // Synchronize: the other pane lists this pane's folder.
    QTest::mouseClick(window->findChild<QToolButton*>("Image4_0"), Qt::LeftButton);
    EXPECT_EQ(pane(1)->folder(), pane(0)->folder());
    // Desktop: the desktop folder, or home without one.
    QTest::mouseClick(window->findChild<QToolButton*>("Image6_1"), Qt::LeftButton);
    EXPECT_EQ(pane(1)->folder(), QDir::cleanPath(Pane::desktopFolder()));
    // Folder box: folder rows leave the list while it is shown and come back after.
    pane(0)->setFolder(dir.path());
    QTest::mouseClick(window->findChild<QToolButton*>("Image5_0"), Qt::LeftButton);
    EXPECT_EQ(rowNames(pane(0)), QStringList({".."}));
    QTest::mouseClick(window->findChild<QToolButton*>("Image5_0"), Qt::LeftButton);
    EXPECT_EQ(rowNames(pane(0)), QStringList({"..", "Sub"}));
}

TEST_F(NavigationTest, FilterEntriesTable) {
    FolderFixture dir;
    const QStringList names = {"README", "X.8BF", "a._rm", "a.pr-", "b_8bf", "p.JPG", "s.ffl", "n.txt", "z.zip", "t.8li"};
    for (const QString& n : names) dir.file(n);
    links.plugTypePattern = [] { return QStringLiteral("*.8li;*_8li"); };
    pane(0)->setFolder(dir.path());
    const std::vector<QStringList> expected = {
        names,
        {"a._rm", "a.pr-", "b_8bf", "X.8BF"},
        {"p.JPG"},
        {"t.8li"},
        {"n.txt", "s.ffl"},
        {"z.zip"},
    };
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(pane(0)->selectFilterEntry(i));
        QStringList got = pane(0)->fileNames();
        QStringList want = expected[static_cast<size_t>(i)];
        got.sort(Qt::CaseInsensitive);
        want.sort(Qt::CaseInsensitive);
        EXPECT_EQ(got, want) << "entry " << i;
    }
    pane(0)->typePattern("*.8bf;*.txt");
    pane(0)->FillDirList(pane(0)->folder());
    QStringList got = pane(0)->fileNames();
    got.sort(Qt::CaseInsensitive);
    EXPECT_EQ(got, QStringList({"n.txt", "X.8BF"}));

    // Typed into the box, a text is taken as it stands: never completed to an entry it begins.
    showWindow();
    QLineEdit* edit = pane(0)->Combo1->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Im");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(pane(0)->filterText(), "Im");
    EXPECT_EQ(pane(0)->Combo1->currentText(), "Im");
}

TEST_F(NavigationTest, RefreshTable) {
    FolderFixture a, b;
    enum Call { One, OneC, Both };
    struct Case {
        bool same;
        Call call;
        bool activeSees, otherSees;
    };
    const std::vector<Case> cases = {
        {true, One, true, true},   {false, One, true, false},  {true, OneC, true, true},
        {false, OneC, false, true}, {true, Both, true, true},  {false, Both, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        pane(0)->setFolder(a.path());
        pane(1)->setFolder(c.same ? a.path() : b.path());
        const QString name = QStringLiteral("new%1.txt").arg(n++);
        a.file(name);
        if (!c.same) b.file(name);
        switch (c.call) {
        case One: panes()->RefreshFile1(0); break;
        case OneC: panes()->RefreshFile1C(0); break;
        case Both: panes()->RefreshBoth(0); break;
        }
        EXPECT_EQ(pane(0)->fileNames().contains(name), c.activeSees) << n;
        EXPECT_EQ(pane(1)->fileNames().contains(name), c.otherSees) << n;
    }
}

TEST_F(NavigationTest, EditRefreshByView) {
    FolderFixture a;
    pane(0)->setFolder(a.path());
    a.file("late.txt");
    window->action("mnuRefresh")->trigger();
    EXPECT_TRUE(pane(0)->fileNames().contains("late.txt"));

    std::vector<int> stale, shown;
    links.markStale = [&](int p) { stale.push_back(p); };
    links.SSTab1_Click = [&](int p, int view) { shown.push_back(p * 10 + view); };
    pane(0)->SSTab1->setCurrentIndex(1);
    shown.clear();
    window->action("mnuRefresh")->trigger();
    EXPECT_EQ(stale, std::vector<int>{0});
    EXPECT_EQ(shown, std::vector<int>{2});
    pane(0)->SSTab1->setCurrentIndex(2);
    shown.clear();
    window->action("mnuRefresh")->trigger();
    EXPECT_EQ(stale.size(), 1u);
    EXPECT_EQ(shown, std::vector<int>{3});
}

TEST(SizeTotal, RoundedAfterEachFile) {
    const std::vector<std::pair<std::vector<qint64>, qint64>> cases = {
        {{600, 600, 600}, 3}, {{512}, 0}, {{512, 512}, 0}, {{1536}, 2}, {{2560}, 2}, {{1536, 512}, 2}, {{}, 0}};
    for (const auto& [sizes, k] : cases) EXPECT_EQ(Pane::totalKilobytes(sizes), k);
}

TEST_F(NavigationTest, ClassicFileClickShowsTheSelectionsSize) {
    showWindow();
    FolderFixture dir;
    for (const char* n : {"a", "b", "c"}) dir.file(n, 600);
    pane(0)->setFolder(dir.path());
    pane(0)->mnuFileViewMode_Click(4);
    QListView* files = window->findChild<QListView*>("File1_0");
    files->selectAll();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::ControlModifier, files->visualRect(files->model()->index(2, 0)).center());
    files->selectAll();
    pane(0)->File1_Click();
    EXPECT_EQ(window->findChild<QLabel*>("Label6_0")->text(), " 3 K");
}

TEST_F(NavigationTest, PathLabelTooLongIsRightAlignedWithTheWholePathAsItsTip) {
    showWindow();
    FolderFixture dir;
    QString deep = dir.path();
    for (int i = 0; i < 8; ++i) deep += "/a_rather_long_folder_name_" + QString::number(i);
    ASSERT_TRUE(QDir().mkpath(deep));
    pane(0)->setFolder(deep);
    QLabel* label = pane(0)->Label6;
    EXPECT_EQ(label->text(), QDir::cleanPath(deep) + "/");
    EXPECT_EQ(label->toolTip(), QDir::cleanPath(deep) + "/");
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    pane(0)->setFolder("/tmp");
    EXPECT_EQ(label->text(), "/tmp/");
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(label->toolTip(), "Right click to display Folders context menu");
}

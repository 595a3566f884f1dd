// A pane's File View: listing folders, keeping the row, the view modes, the filter and sorting
// by the column headers.
#include "browserrig.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeView>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class PaneTest : public BrowserTest {
protected:
    QStringList folderRows(const Pane* pn) const {
        QStringList out;
        for (int r = 0; r < pn->model()->rowCount(); ++r)
            if (pn->model()->kind(r) == RowKind::Folder) out << pn->model()->index(r, 0).data().toString();
        return out;
    }
    void clickHeader(Pane* pn, int column) {
        QHeaderView* h = pn->ListView1->details()->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    }
};

} // namespace

TEST_F(PaneTest, RootHasNoParentRowAndFoldersStartWithABlank) {
    ASSERT_TRUE(pane(0)->setFolder("/"));
    EXPECT_NE(pane(0)->model()->kind(0), RowKind::Parent);
    EXPECT_TRUE(folderRows(pane(0)).contains(" tmp"));
    EXPECT_EQ(pane(0)->folderPath(), "/");

    FolderFixture dir;
    dir.folder("Sub");
    dir.file("a.txt");
    pane(0)->setFolder(dir.path());
    EXPECT_EQ(rowNames(pane(0)), (QStringList{"..", "Sub", "a.txt"}));
    pane(0)->setFolderBoxShown(true);
    pane(0)->FillDirList(dir.path());
    EXPECT_EQ(rowNames(pane(0)), (QStringList{"..", "a.txt"}));
}

TEST_F(PaneTest, NoFolderChangesNothing) {
    FolderFixture dir;
    dir.file("a.txt");
    const QString gone = dir.folder("gone");
    pane(0)->setFolder(dir.path());
    const QStringList before = rowNames(pane(0));
    QDir(gone).removeRecursively();
    for (const QString& path : {dir.at("a.txt"), gone, QString()}) {
        pane(0)->FillDirList(path, true);
        EXPECT_EQ(pane(0)->folder(), QDir::cleanPath(dir.path())) << path.toStdString();
        EXPECT_EQ(rowNames(pane(0)), before);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(PaneTest, ParentIsTakenFromThePanesOwnFolder) {
    FolderFixture dir;
    dir.folder("one/inner");
    dir.folder("two");
    pane(0)->setFolder(dir.at("one/inner"));
    pane(1)->setFolder(dir.at("two"));
    panes()->Switchit(1);
    pane(0)->FillDirList("..");
    EXPECT_EQ(pane(0)->folder(), QDir::cleanPath(dir.at("one")));
    pane(0)->FillDirList("inner");
    EXPECT_EQ(pane(0)->folder(), QDir::cleanPath(dir.at("one/inner")));
}

TEST_F(PaneTest, RefreshKeepsTheRowPosition) {
    FolderFixture dir;
    dir.manyFiles(20, "f%1.txt", 2);
    pane(0)->setFolder(dir.path());
    pane(0)->selectRow(12);
    pane(0)->FillDirList(dir.path(), true);
    EXPECT_EQ(pane(0)->selectedRows(), std::vector<int>{12});
    // Fewer rows than the remembered position: nothing is selected.
    for (int i = 5; i < 20; ++i) QFile::remove(dir.at(QString("f%1.txt").arg(i, 2, 10, QLatin1Char('0'))));
    pane(0)->FillDirList(dir.path(), true);
    EXPECT_EQ(pane(0)->rowCount(), 6);
    EXPECT_TRUE(pane(0)->selectedRows().empty());
    // Without keeping the row, a refill selects nothing.
    pane(0)->selectRow(2);
    pane(0)->FillDirList(dir.path(), false);
    EXPECT_TRUE(pane(0)->selectedRows().empty());
}

TEST_F(PaneTest, ClassicModeAndBack) {
    FolderFixture dir;
    dir.manyFiles(10, "f%1.txt", 2);
    pane(0)->setFolder(dir.path());
    showWindow();
    pane(0)->DrawDirLabel();
    pane(0)->selectRow(4);
    pane(0)->mnuFileViewMode_Click(4);
    EXPECT_EQ(pane(0)->DetermineFileViewMode(), 4);
    EXPECT_FALSE(pane(0)->ListView1->isVisible());
    EXPECT_FALSE(pane(0)->Image5->isVisible());
    EXPECT_TRUE(pane(0)->File1->isVisible());
    EXPECT_TRUE(pane(0)->Dir1->isVisible());
    EXPECT_TRUE(pane(0)->Label6->text().isEmpty());
    EXPECT_EQ(pane(0)->File1->model()->rowCount(), 10);

    dir.file("new.txt");
    pane(0)->mnuFileViewMode_Click(3);
    EXPECT_EQ(pane(0)->DetermineFileViewMode(), 3);
    EXPECT_TRUE(pane(0)->ListView1->isVisible());
    EXPECT_FALSE(pane(0)->File1->isVisible());
    EXPECT_FALSE(pane(0)->Dir1->isVisible());
    EXPECT_TRUE(pane(0)->Image5->isVisible());
    EXPECT_TRUE(rowNames(pane(0)).contains("new.txt")); // rebuilt
    EXPECT_EQ(pane(0)->selectedRows(), std::vector<int>{4});
    EXPECT_FALSE(pane(0)->Label6->text().isEmpty());

    for (int mode : {0, 1, 2}) {
        pane(0)->mnuFileViewMode_Click(mode);
        EXPECT_EQ(pane(0)->DetermineFileViewMode(), mode);
        EXPECT_EQ(pane(0)->ListView1->current(), pane(0)->ListView1->icons());
        EXPECT_EQ(pane(0)->selectedRows(), std::vector<int>{4}); // one selection for every way of showing
    }
    pane(0)->mnuFileViewMode_Click(9); // no such mode: the list keeps its way of showing
    EXPECT_EQ(pane(0)->DetermineFileViewMode(), 2);
}

TEST_F(PaneTest, TypedFilterListsExactlyItsEndings) {
    FolderFixture dir;
    for (const char* n : {"a.8bf", "b.TXT", "c.afs", "d.8bf.bak"}) dir.file(n);
    showWindow();
    pane(0)->setFolder(dir.path());
    QLineEdit* edit = pane(0)->Combo1->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, "*.8bf;*.txt");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(pane(0)->filterIndex(), -1);
    EXPECT_EQ(pane(0)->filterText(), "*.8bf;*.txt");
    EXPECT_EQ(rowNames(pane(0)), (QStringList{"..", "a.8bf", "b.TXT"}));
    EXPECT_EQ(pane(0)->fileNames(), (QStringList{"a.8bf", "b.TXT"}));
    pane(0)->selectFilterEntry(4); // FF Source Files
    EXPECT_EQ(rowNames(pane(0)), (QStringList{"..", "b.TXT", "c.afs"}));
}

TEST_F(PaneTest, HeaderClicksNameNameSize) {
    FolderFixture dir;
    dir.folder("Sub");
    dir.file("big.dat", 3000);
    dir.file("small.dat", 20);
    dir.file("mid.dat", 1024);
    showWindow();
    pane(0)->setSortKey(1);
    pane(0)->setSortAscending(1, true);
    pane(0)->setFolder(dir.path());
    QHeaderView* h = pane(0)->ListView1->details()->header();
    ASSERT_EQ(rowNames(pane(0)), (QStringList{"..", "Sub", "small.dat", "mid.dat", "big.dat"}));
    const struct {
        int column;
        bool ascending;
        QStringList rows;
    } steps[] = {
        {0, true, {"..", "Sub", "big.dat", "mid.dat", "small.dat"}},
        {0, false, {"small.dat", "mid.dat", "big.dat", "Sub", ".."}},
        {1, true, {"..", "Sub", "small.dat", "mid.dat", "big.dat"}},
    };
    for (const auto& s : steps) {
        clickHeader(pane(0), s.column);
        EXPECT_EQ(pane(0)->sortKey(), s.column);
        EXPECT_EQ(pane(0)->sortAscending(s.column), s.ascending);
        EXPECT_EQ(h->sortIndicatorSection(), s.column);
        EXPECT_EQ(h->sortIndicatorOrder(), s.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        EXPECT_EQ(rowNames(pane(0)), s.rows);
    }
    // A refill keeps the order.
    dir.file("huge.dat", 100000);
    pane(0)->FillDirList(dir.path(), true);
    EXPECT_EQ(rowNames(pane(0)).last(), "huge.dat");
    EXPECT_EQ(h->sortIndicatorSection(), 1);
}

TEST_F(PaneTest, EachPaneKeepsItsOwnDirections) {
    FolderFixture dir;
    dir.file("a.txt", 1);
    dir.file("b.txt", 2);
    pane(0)->setFolder(dir.path());
    pane(1)->setFolder(dir.path());
    ASSERT_EQ(rowNames(pane(0)), (QStringList{"..", "a.txt", "b.txt"}));
    pane(1)->ListView1_ColumnClick(1); // pane 1 by Size
    pane(0)->FillDirList(dir.path(), true);
    EXPECT_EQ(rowNames(pane(0)), (QStringList{"..", "a.txt", "b.txt"})); // still Name, ascending
    EXPECT_TRUE(pane(0)->sortAscending(0));
}

TEST_F(PaneTest, SelectionStaysSelectedAndInViewAfterAHeaderClick) {
    FolderFixture dir;
    for (int i = 0; i < 300; ++i) dir.file(QString("f%1.dat").arg(i, 3, 10, QLatin1Char('0')), 300 - i);
    showWindow();
    pane(0)->setFolder(dir.path());
    pane(0)->selectRow(290); // f289.dat, 11 bytes: near the end by name, near the top by size
    QTreeView* view = pane(0)->ListView1->details();
    pane(0)->ListView1_ColumnClick(1);
    const std::vector<int> rows = pane(0)->selectedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(pane(0)->model()->name(rows[0]), "f289.dat");
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(pane(0)->model()->index(rows[0], 0))));
    pane(0)->ListView1_ColumnClick(1); // descending: the row goes to the far end, still shown
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(pane(0)->model()->index(pane(0)->selectedRows()[0], 0))));
}

TEST_F(PaneTest, PathLabelShowsTheFolder) {
    showWindow();
    FolderFixture dir;
    pane(0)->setFolder(dir.path());
    EXPECT_EQ(pane(0)->Label6->text(), QDir::cleanPath(dir.path()) + "/");
    pane(0)->setFolder("/");
    EXPECT_EQ(pane(0)->Label6->text(), "/");
    EXPECT_EQ(pane(0)->Label6->toolTip(), "Right click to display Folders context menu");
}

// The views behind the front one cannot be seen, so the keyboard focus never goes there.
TEST_F(PaneTest, TabbingNeverFocusesAViewBehindTheFrontOne) {
    showWindow();
    window->activateWindow();
    pane(0)->ListView1->setFocus();
    for (int i = 0; i < 60; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        for (int p = 0; p < 2; ++p)
            for (int k : {1, 2})
                EXPECT_FALSE(pane(p)->Frame[static_cast<size_t>(k)]->isAncestorOf(focus))
                    << "pane " << p << " view " << k << ": " << focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

TEST_F(PaneTest, ViewTabsSetTheViewAndBringItsFrameToTheFront) {
    showWindow();
    QTest::mouseClick(pane(1)->SSTab1, Qt::LeftButton, {}, pane(1)->SSTab1->tabRect(1).center());
    EXPECT_EQ(state.ViewMode[1], 2);
    EXPECT_EQ(state.Switchy, 1);
    EXPECT_TRUE(pane(1)->Frame[1]->isVisible());
    // What shows in the middle of the pane's view area is the Plugin View's frame.
    QWidget* frames = pane(1)->Frame[1]->parentWidget();
    QWidget* top = frames->childAt(pane(1)->Frame[1]->geometry().center());
    EXPECT_TRUE(top == pane(1)->Frame[1] || pane(1)->Frame[1]->isAncestorOf(top));
    window->action("mnuFileview")->trigger(); // View > File View: the active pane's first tab
    EXPECT_EQ(state.ViewMode[1], 1);
    EXPECT_EQ(pane(1)->SSTab1->currentIndex(), 0);
}

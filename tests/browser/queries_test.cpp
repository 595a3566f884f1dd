// The selection queries: what each command is handed, in every view and list style.
#include "browserrig.h"

#include <QFileInfo>
#include <QListView>
#include <QStandardItemModel>
#include <QTabBar>

using namespace quorvane;
using namespace quorvane::test;

namespace {

struct Answers {
    QStringList items;
    QString single;
    std::optional<QString> folder;      // GetSingleFolder without the parent row
    std::optional<QString> folderUpper; // GetSingleFolder with it
    QStringList folders;
};

class QueriesTest : public BrowserTest {
protected:
    Answers ask(int p = 0) const {
        return {panes()->GetSelectedItems(p), panes()->GetSingleItem(p), panes()->GetSingleFolder(p, false),
                panes()->GetSingleFolder(p, true), panes()->GetSelectedFolders(p)};
    }
    void expectAnswers(const Answers& got, const Answers& want, const std::string& what) const {
        EXPECT_EQ(got.items, want.items) << what;
        EXPECT_EQ(got.single, want.single) << what;
        EXPECT_EQ(got.folder, want.folder) << what;
        EXPECT_EQ(got.folderUpper, want.folderUpper) << what;
        EXPECT_EQ(got.folders, want.folders) << what;
    }
};

} // namespace

TEST_F(QueriesTest, SelectionTableInTheRootAndInASubFolder) {
    for (const QString folder : {"/", "/data"}) {
        const QString stem = folder == "/" ? "/" : folder + "/";
        pane(0)->showSnapshot(snapshotOf(folder, {folderEntry("A"), folderEntry("b")},
                                         {fileEntry("x.8bf", 10), fileEntry("y.txt", 10)}));
        const bool root = folder == "/";
        const struct {
            QStringList selected;
            Answers want;
        } cases[] = {
            {{".."}, {{}, "", stem, QString(".."), {}}},
            {{"..", "A"}, {{}, "", stem + "A/", QString(".."), {stem + "A/"}}},
            {{"A", "b", "x.8bf", "y.txt"},
             {{stem + "x.8bf", stem + "y.txt"}, stem + "x.8bf", stem + "A/", stem + "A/", {stem + "A/", stem + "b/"}}},
            {{"y.txt", "x.8bf"}, {{stem + "x.8bf", stem + "y.txt"}, stem + "x.8bf", stem, std::nullopt, {}}},
            {{}, {{}, "", stem, std::nullopt, {}}},
        };
        for (const auto& c : cases) {
            if (root && c.selected.contains("..")) continue; // the root has no parent row
            pane(0)->ListView1->selectionModel()->clearSelection();
            selectNames(pane(0), c.selected);
            expectAnswers(ask(), c.want, (folder + ": " + c.selected.join(',')).toStdString());
        }
    }
}

TEST_F(QueriesTest, SingleItemIsTheFirstSelectedFileInListOrder) {
    pane(0)->showSnapshot(snapshotOf("/data", {}, {fileEntry("x.8bf"), fileEntry("y.txt"), fileEntry("z.afs")}));
    selectNames(pane(0), {"y.txt", "z.afs"});
    // The focus on the last one does not matter.
    pane(0)->ListView1->selectionModel()->setCurrentIndex(pane(0)->model()->index(3, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(panes()->GetSingleItem(0), "/data/y.txt");
    pane(0)->ListView1_ColumnClick(0); // Name, descending
    EXPECT_EQ(panes()->GetSingleItem(0), "/data/z.afs");
    EXPECT_EQ(panes()->GetSelectedItems(0), (QStringList{"/data/z.afs", "/data/y.txt"}));
}

TEST_F(QueriesTest, PathsOnDiskKeepTheirCase) {
    FolderFixture dir;
    dir.folder("Mixed Case");
    dir.file("Mixed Case/Blur.8BF", 5);
    pane(0)->setFolder(dir.at("Mixed Case"));
    selectNames(pane(0), {"Blur.8BF"});
    const QString got = panes()->GetSingleItem(0);
    EXPECT_EQ(got, dir.at("Mixed Case/Blur.8BF"));
    EXPECT_TRUE(QFileInfo(got).isFile());
    pane(0)->setFolder("/");
    selectNames(pane(0), {"tmp"});
    EXPECT_EQ(panes()->GetSelectedFolders(0), QStringList{"/tmp/"});
}

TEST_F(QueriesTest, FolderOfFortyThousandFiles) {
    FolderFixture dir;
    dir.manyFiles(40000, "f%1.txt");
    pane(0)->setFolder(dir.path());
    ASSERT_EQ(pane(0)->rowCount(), 40001); // and the parent row
    pane(0)->selectRow(35000);
    const QString name = pane(0)->model()->name(35000);
    EXPECT_EQ(name, "f34999.txt");
    EXPECT_EQ(panes()->GetSingleItem(0), dir.at(name));
    // A refresh keeps the row's position.
    pane(0)->FillDirList(dir.path(), true);
    EXPECT_EQ(pane(0)->selectedRows(), std::vector<int>{35000});
}

TEST_F(QueriesTest, PluginViewAnswersWithCataloguePaths) {
    links.rows[{0, 3}] = "/plugins/Sub/a.8bf";
    links.rows[{0, 7}] = "/plugins/Other/deeper/c.8bf";
    QStandardItemModel lines;
    for (int row : {7, 0, 3}) {
        auto* item = new QStandardItem(QString("line %1").arg(row));
        item->setData(row, CatalogueRowRole);
        lines.appendRow(item);
    }
    pane(0)->List3->setModel(&lines);
    pane(0)->SSTab1->setCurrentIndex(1);
    for (int r : {2, 1, 0}) pane(0)->List3->selectionModel()->select(lines.index(r, 0), QItemSelectionModel::Select);
    pane(0)->List3->selectionModel()->setCurrentIndex(lines.index(2, 0), QItemSelectionModel::NoUpdate);
    expectAnswers(ask(), {{"/plugins/Other/deeper/c.8bf", "/plugins/Sub/a.8bf"}, "/plugins/Sub/a.8bf", std::nullopt, std::nullopt, {}},
                  "plugin view");
    pane(0)->List3->setModel(nullptr);
}

TEST_F(QueriesTest, PluginViewGivesEachFileOnceWhereItsFirstSelectedLineStands) {
    // Catalogue rows 2 and 5 are two filters of one file, 4 and 6 of another; 0 is a filter
    // built into the image editor (no file).
    links.rows[{0, 1}] = "/plugins/Solo.8bf";
    links.rows[{0, 2}] = "/plugins/Two filters.8bf";
    links.rows[{0, 5}] = "/plugins/Two filters.8bf";
    links.rows[{0, 4}] = "/plugins/Sub/Pair.8bf";
    links.rows[{0, 6}] = "/plugins/Sub/Pair.8bf";
    QStandardItemModel lines;
    for (int row : {5, 4, 0, 1, 2, 6}) {
        auto* item = new QStandardItem(QString("line %1").arg(row));
        item->setData(row, CatalogueRowRole);
        lines.appendRow(item);
    }
    pane(0)->List3->setModel(&lines);
    pane(0)->SSTab1->setCurrentIndex(1);
    const struct {
        std::vector<int> selected; // list rows, in the order they are selected
        QStringList want;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5}, {"/plugins/Two filters.8bf", "/plugins/Sub/Pair.8bf", "/plugins/Solo.8bf"}},
        // The order is the list's, not the order of selecting.
        {{5, 4, 3}, {"/plugins/Solo.8bf", "/plugins/Two filters.8bf", "/plugins/Sub/Pair.8bf"}},
        {{4, 0}, {"/plugins/Two filters.8bf"}},
        {{2}, {}},
    };
    for (const auto& c : cases) {
        pane(0)->List3->selectionModel()->clearSelection();
        for (int r : c.selected) pane(0)->List3->selectionModel()->select(lines.index(r, 0), QItemSelectionModel::Select);
        EXPECT_EQ(panes()->GetSelectedItems(0), c.want) << c.selected.size() << " lines";
    }
    pane(0)->List3->setModel(nullptr);
}

TEST_F(QueriesTest, FflViewAnswersNothing) {
    pane(0)->showSnapshot(snapshotOf("/data", {folderEntry("A")}, {fileEntry("x.8bf")}));
    selectNames(pane(0), {"..", "A", "x.8bf"});
    pane(0)->SSTab1->setCurrentIndex(2);
    expectAnswers(ask(), {{}, "", std::nullopt, std::nullopt, {}}, "ffl view");
}

TEST_F(QueriesTest, ClassicListsAnswerFromTheirOwnSelection) {
    pane(0)->showSnapshot(snapshotOf("/data/sub", {folderEntry("A"), folderEntry("B")}, {fileEntry("x.8bf"), fileEntry("y.txt")}));
    pane(0)->mnuFileViewMode_Click(4);
    ASSERT_EQ(pane(0)->DetermineFileViewMode(), 4);
    // Nothing chosen: no file, no folder to act on; the pane's own folder only as "the" folder.
    expectAnswers(ask(), {{}, "", QString("/data/sub/"), QString("/data/sub/"), {}}, "classic, nothing chosen");

    QListView* files = pane(0)->File1;
    files->selectionModel()->select(files->model()->index(1, 0), QItemSelectionModel::Select);
    files->selectionModel()->select(files->model()->index(0, 0), QItemSelectionModel::Select);
    files->selectionModel()->setCurrentIndex(files->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    QListView* dirs = pane(0)->Dir1;
    // The folder list holds "/", "data", "sub", then the subfolders.
    ASSERT_EQ(dirs->model()->rowCount(), 5);
    dirs->setCurrentIndex(dirs->model()->index(4, 0));
    expectAnswers(ask(), {{"/data/sub/x.8bf", "/data/sub/y.txt"}, "/data/sub/y.txt", QString("/data/sub/B/"),
                          QString("/data/sub/B/"), {"/data/sub/B/"}},
                  "classic, chosen");
    dirs->setCurrentIndex(dirs->model()->index(0, 0));
    EXPECT_EQ(panes()->GetSelectedFolders(0), QStringList{"/"});
}

TEST_F(QueriesTest, SelectedRowCount) {
    pane(0)->showSnapshot(snapshotOf("/data", {folderEntry("A")}, {fileEntry("x.8bf"), fileEntry("y.8bf")}));
    selectNames(pane(0), {"..", "A", "y.8bf"});
    EXPECT_EQ(Listview_SelCount(pane(0)->ListView1->details()), 3);
    EXPECT_EQ(Listview_SelCount(pane(0)->ListView2), 0);
}

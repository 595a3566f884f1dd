// Moving files by dragging them between the panes.
#include "browserrig.h"

#include "browser/panedrag.h"

#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class DragTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        panes()->startDrag = [this](int source, QMimeData* data) {
            drags.push_back(source);
            lastDrag.reset(data);
        };
        links.moveFiles = [this](const QString& target) { moves << target; };
        links.extractFilters = [this] { moves << "extract"; };
        showWindow();
        a.folder(" lead");
        a.folder("plain");
        a.file("one.8bf");
        a.file("two.txt");
        b.folder("inB");
        b.file("b.txt");
        pane(0)->setFolder(a.path());
        pane(1)->setFolder(b.path());
        panes()->Switchit(0);
    }
    QTreeView* details(int p) const { return pane(p)->ListView1->details(); }
    QPoint rowPoint(int p, const QString& n) const {
        for (int r = 0; r < pane(p)->model()->rowCount(); ++r)
            if (pane(p)->model()->name(r) == n) return details(p)->visualRect(pane(p)->model()->index(r, 0)).center();
        ADD_FAILURE() << "no row " << n.toStdString();
        return {};
    }
    // Drops data on a list as the platform's drag would, then lets the queued command run.
    bool drop(QAbstractItemView* list, const QPoint& at, const QMimeData* data) {
        // The platform delivers a drop only to the list that took the drag on entering.
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent over(at, Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &over);
        QDropEvent e(at, Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &e);
        QCoreApplication::processEvents();
        return e.isAccepted();
    }
    // Presses on a row of pane p's detailed list and moves the pointer by (dx, dy).
    void pressAndMove(int p, const QString& row, int dx, int dy) {
        const QPoint at = rowPoint(p, row);
        QTest::mousePress(details(p)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseMove(details(p)->viewport(), at + QPoint(dx / 2, dy / 2));
        QTest::mouseMove(details(p)->viewport(), at + QPoint(dx, dy));
        QTest::mouseRelease(details(p)->viewport(), Qt::LeftButton, {}, at + QPoint(dx, dy));
    }

    FolderFixture a, b;
    std::vector<int> drags;
    std::unique_ptr<QMimeData> lastDrag;
    QStringList moves;
};

} // namespace

TEST(DropTable, ByViewPaneAndRow) {
    struct Case { int view; bool onActive, folderRow; DropKind kind; };
    const std::vector<Case> cases = {
        {1, false, false, DropKind::MoveToPassive}, {1, false, true, DropKind::MoveToFolder},
        {1, true, true, DropKind::MoveToFolder},    {1, true, false, DropKind::Nothing},
        {3, false, false, DropKind::Extract},       {3, true, false, DropKind::Nothing},
        {2, false, true, DropKind::Nothing},        {2, false, false, DropKind::Nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveDrop(c.view, c.onActive, c.folderRow), c.kind) << c.view << c.onActive << c.folderRow;
    // On a classic file or folder list: plug-ins from the Plugin View move into the other pane's
    // folder as files from the File View do; the FFL View extracts; the own lists take nothing.
    struct Classic { int view; bool onActive; DropKind kind; };
    const std::vector<Classic> classic = {
        {2, false, DropKind::MoveToPassive}, {2, true, DropKind::Nothing},  {1, false, DropKind::MoveToPassive},
        {1, true, DropKind::Nothing},        {3, false, DropKind::Extract}, {3, true, DropKind::Nothing},
    };
    for (const Classic& c : classic) EXPECT_EQ(resolveDrop(c.view, c.onActive, false, true), c.kind) << c.view << c.onActive;
}

TEST_F(DragTest, SidewaysMovementBeyondTenPixelsStartsADrag) {
    pressAndMove(0, "one.8bf", 9, 0);
    EXPECT_TRUE(drags.empty());
    pressAndMove(0, "one.8bf", 0, 50);
    EXPECT_TRUE(drags.empty());
    pane(0)->selectByName("one.8bf");
    pressAndMove(0, "one.8bf", 11, 0);
    ASSERT_EQ(drags, std::vector<int>{0});
    EXPECT_EQ(paneDragSource(lastDrag.get()), 0);
    // The passive pane starts nothing.
    pane(1)->selectByName("b.txt");
    panes()->Switchit(0);
    QTest::mousePress(details(1)->viewport(), Qt::LeftButton, {}, rowPoint(1, "b.txt"));
    panes()->Switchit(0); // the press made it active; give the activity back
    QTest::mouseMove(details(1)->viewport(), rowPoint(1, "b.txt") + QPoint(30, 0));
    QTest::mouseRelease(details(1)->viewport(), Qt::LeftButton, {}, rowPoint(1, "b.txt") + QPoint(30, 0));
    EXPECT_EQ(drags.size(), 1u);
}

TEST_F(DragTest, ClassicListDragsWhenThePointerLeavesSideways) {
    pane(0)->mnuFileViewMode_Click(4);
    panes()->Switchit(0);
    QListView* files = pane(0)->File1;
    files->selectAll();
    const QPoint at = files->visualRect(files->model()->index(0, 0)).center();
    QTest::mousePress(files->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(files->viewport(), QPoint(at.x(), files->viewport()->height() + 20));
    EXPECT_TRUE(drags.empty());
    QTest::mouseMove(files->viewport(), QPoint(-5, at.y()));
    EXPECT_EQ(drags, std::vector<int>{0});
    QTest::mouseRelease(files->viewport(), Qt::LeftButton, {}, QPoint(-5, at.y()));
}

TEST_F(DragTest, DropsMoveIntoThePassivePaneOrTheFolderRow) {
    pane(0)->selectByName("one.8bf");
    pressAndMove(0, "one.8bf", 20, 0);
    ASSERT_TRUE(lastDrag);
    // Elsewhere in the other pane: into its folder, which the command asks about.
    EXPECT_TRUE(drop(details(1), rowPoint(1, "b.txt"), lastDrag.get()));
    // A folder row of the other pane, or of the active pane's own list.
    EXPECT_TRUE(drop(details(1), rowPoint(1, "inB"), lastDrag.get()));
    EXPECT_EQ(pane(1)->GetSelectedFolders(), QStringList{pane(1)->folderPath() + "inB/"}); // highlighted on the way
    EXPECT_TRUE(drop(details(0), rowPoint(0, " lead"), lastDrag.get()));
    // Elsewhere in the active pane's list: nothing.
    EXPECT_TRUE(drop(details(0), rowPoint(0, "two.txt"), lastDrag.get()));
    EXPECT_EQ(moves, QStringList({"", pane(1)->folderPath() + "inB/", pane(0)->folderPath() + " lead/"}));
}

TEST_F(DragTest, DropsFromOtherProgramsAreRefused) {
    QMimeData outside;
    outside.setUrls({QUrl::fromLocalFile(b.at("b.txt"))});
    EXPECT_FALSE(drop(details(1), rowPoint(1, "inB"), &outside));
    // Our format without this run's mark is not ours either.
    QMimeData forged;
    forged.setData(kPaneDragMime, "00000000-0000-0000-0000-000000000000:0");
    EXPECT_FALSE(drop(details(1), rowPoint(1, "inB"), &forged));
    QDragEnterEvent enter(rowPoint(1, "inB"), Qt::MoveAction, &outside, Qt::LeftButton, {});
    QApplication::sendEvent(details(1)->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(moves.isEmpty());
}

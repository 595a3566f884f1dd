// Select All and Toggle Select on a pane's lists: which rows end up selected, and what stays as it
// was (the rows the command does not take, the current row).
#include "browserrig.h"

#include "browser/listselection.h"

#include <QAbstractItemView>

using namespace quorvane;
using namespace quorvane::test;

namespace quorvane {
void PrintTo(const RowRun& run, std::ostream* os) { *os << run.first << ".." << run.last; }
} // namespace quorvane

namespace {

std::vector<bool> bits(const char* pattern) {
    std::vector<bool> out;
    for (const char* c = pattern; *c; ++c) out.push_back(*c == '1');
    return out;
}

} // namespace

TEST(ListSelection, RowsSelectedAfterTheCommand) {
    struct Case {
        const char* what;
        const char* selected;
        const char* taken;
        bool toggle;
        std::vector<RowRun> after;
    };
    const std::vector<Case> cases = {
        {"nothing selected, all taken, toggled", "0000", "1111", true, {{0, 3}}},
        {"all selected, all taken, toggled", "1111", "1111", true, {}},
        {"mixed, toggled", "1100101", "1111111", true, {{2, 3}, {5, 5}}},
        {"rows not taken keep theirs", "1100101", "0011111", true, {{0, 3}, {5, 5}}},
        {"a run goes on across a row not taken", "0100", "1011", true, {{0, 3}}},
        {"select all keeps the rows not taken", "1000", "0011", false, {{0, 0}, {2, 3}}},
        {"select all of a mixed list", "0101", "1111", false, {{0, 3}}},
        {"an empty list", "", "", true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsSelectedAfter(bits(c.selected), bits(c.taken), c.toggle), c.after) << c.what;
}

namespace {

class ListSelectionTest : public BrowserTest {
protected:
    // Selects rows by number (whole rows) and makes `current` the current row, as clicks would.
    static void select(QAbstractItemView* view, const std::vector<int>& rows, int current) {
        QItemSelectionModel* sel = view->selectionModel();
        sel->clearSelection();
        for (int r : rows)
            sel->select(view->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sel->setCurrentIndex(view->model()->index(current, 0), QItemSelectionModel::NoUpdate);
    }
    static std::vector<int> selected(QAbstractItemView* view) {
        std::vector<int> rows;
        const std::vector<bool> now = selectedRowsOf(view);
        for (size_t r = 0; r < now.size(); ++r)
            if (now[r]) rows.push_back(int(r));
        return rows;
    }
    // Every cell of a selected row is selected, as a click selects a row.
    static bool wholeRows(QAbstractItemView* view) {
        const std::vector<bool> now = selectedRowsOf(view);
        for (size_t r = 0; r < now.size(); ++r)
            if (now[r] && !view->selectionModel()->isRowSelected(int(r), view->rootIndex())) return false;
        return true;
    }
};

} // namespace

// The File View's detailed list: only the file rows are taken; ".." and the folders keep theirs.
TEST_F(ListSelectionTest, DetailedListTakesTheFileRowsOnly) {
    std::vector<DirEntry> files;
    for (const char* n : {"a.8bf", "b.8bf", "c.txt", "d.txt", "e.jpg", "f.jpg"}) files.push_back(fileEntry(n, 10));
    pane(0)->showSnapshot(snapshotOf("/data", {folderEntry("A"), folderEntry("B")}, std::move(files)));
    ASSERT_EQ(rowNames(pane(0)), (QStringList{"..", "A", "B", "a.8bf", "b.8bf", "c.txt", "d.txt", "e.jpg", "f.jpg"}));
    const auto isFile = [this](int r) { return pane(0)->model()->kind(r) == RowKind::File; };

    struct Case {
        const char* what;
        std::vector<int> before;
        bool toggle;
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {"mixed, with a folder", {1, 3, 4, 6}, true, {1, 5, 7, 8}},
        {"mixed, with the parent row", {0, 5, 8}, true, {0, 3, 4, 6, 7}},
        {"nothing", {}, true, {3, 4, 5, 6, 7, 8}},
        {"select all, a folder kept", {2, 4}, false, {2, 3, 4, 5, 6, 7, 8}},
    };
    for (bool icons : {false, true}) {
        pane(0)->mnuFileViewMode_Click(icons ? 0 : 3);
        QAbstractItemView* view = pane(0)->ListView1->current();
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (icons ? " (large icons)" : " (details)");
            select(view, c.before, 5);
            selectListRows(view, c.toggle, isFile);
            EXPECT_EQ(selected(view), c.after) << what;
            EXPECT_TRUE(wholeRows(view)) << what;
            EXPECT_EQ(view->currentIndex().row(), 5) << what << ": the current row stays";
            if (!c.toggle) continue;
            selectListRows(view, true, isFile);
            EXPECT_EQ(selected(view), c.before) << what << ": toggled twice";
        }
    }
}

// The Plugin View's plug-in list: every line is taken.
TEST_F(ListSelectionTest, PluginListInvertsEveryLine) {
    QList<QPair<QString, int>> lines;
    for (int i = 1; i <= 8; ++i) lines.append({QStringLiteral("Filter %1").arg(i), i});
    pane(1)->setPluginLines(lines);
    QAbstractItemView* list = pane(1)->List3;
    select(list, {0, 1, 4, 7}, 4);
    selectListRows(list, true, [](int) { return true; });
    EXPECT_EQ(selected(list), (std::vector<int>{2, 3, 5, 6}));
    EXPECT_EQ(list->currentIndex().row(), 4);
    // The lines the commands act on are the lines now selected.
    std::vector<int> rows = pane(1)->selectedPluginRows();
    EXPECT_EQ(rows, (std::vector<int>{3, 4, 6, 7}));
    selectListRows(list, true, [](int) { return true; });
    EXPECT_EQ(selected(list), (std::vector<int>{0, 1, 4, 7}));
    selectListRows(list, false, [](int) { return true; });
    EXPECT_EQ(selected(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(list->currentIndex().row(), 4);
}

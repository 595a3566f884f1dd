// "Auto Column Width" as the list paints it: a fitted column shows each of its texts whole, with
// grid lines on and off, in the File View's details and in the FFL View list, whatever the font.
#include "browserrig.h"

#include "browser/gridlines.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// The cells of a list that paint otherwise at their fitted width than with room to spare: a text
// cut short ends in "…" there. Each cell is compared from the edge its text is aligned to, up to
// the pixel before its grid line.
std::string cutCells(QTreeView* view) {
    view->selectionModel()->clear(); // neither a selection nor a focus mark
    const QAbstractItemModel* m = view->model();
    const int rows = m->rowCount(), columns = m->columnCount();
    const auto grabCells = [&](std::vector<QRect>& rects) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) rects.push_back(view->visualRect(m->index(r, c)));
        return view->viewport()->grab().toImage();
    };
    std::vector<QRect> fittedRects, roomyRects;
    const QImage fitted = grabCells(fittedRects);
    for (int c = 0; c < columns; ++c) view->header()->resizeSection(c, view->header()->sectionSize(c) + 40);
    const QImage roomy = grabCells(roomyRects);
    std::string cut;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QModelIndex i = m->index(r, c);
            const QRect a = fittedRects[static_cast<size_t>(r * columns + c)];
            const QRect b = roomyRects[static_cast<size_t>(r * columns + c)];
            const bool right = i.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
            bool same = true;
            for (int y = 0; y < a.height() && same; ++y)
                for (int k = 0; k < a.width() - 1 && same; ++k)
                    same = right ? fitted.pixel(a.right() - 1 - k, a.top() + y) == roomy.pixel(b.right() - 1 - k, b.top() + y)
                                 : fitted.pixel(a.left() + k, a.top() + y) == roomy.pixel(b.left() + k, b.top() + y);
            if (!same) cut += i.data().toString().toStdString() + " | ";
        }
    }
    return cut;
}

// Fits the list in several fonts, with grid lines on and off, and looks for cut texts; then turns
// "Gridlines" over without fitting again, as the Preferences do while "Auto Column Width" is on.
void expectWholeTexts(QTreeView* list, QWidget* fontHolder) {
    QFont small = fontHolder->font(), large = small, bold = small;
    small.setPointSize(7);
    large.setPointSize(13);
    bold.setBold(true);
    for (bool grid : {false, true}) {
        for (const QFont& font : {fontHolder->font(), small, large, bold}) {
            setGridLines(list, grid);
            fontHolder->setFont(font);
            Pane::LV_OptimalWidth(list);
            const std::string what = (grid ? "grid lines, " : "") + font.toString().toStdString();
            EXPECT_EQ(cutCells(list), "") << what;
            Pane::LV_OptimalWidth(list);
            setGridLines(list, !grid);
            EXPECT_EQ(cutCells(list), "") << "grid lines turned " << (grid ? "off" : "on") << " after fitting, " << what;
        }
    }
}

class FittingTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        for (const char* n : {"FACTORY_FILTERS_1.afs", "FACTOR~1.AFS", "ffx_12.txt", "Green Glow.pff", "WWW.8bf"})
            dir.file(n, 1234567, 1'702'808'400);
        dir.folder("Plug-ins of 2023");
        showWindow();
        window->resize(1600, 600); // room for every column, also when widened
        pane(0)->setFolder(dir.path());
    }
    FolderFixture dir;
};

} // namespace

TEST_F(FittingTest, FittedFileViewColumnsShowEveryTextWhole) {
    expectWholeTexts(pane(0)->ListView1->details(), pane(0)->ListView1);
}

TEST_F(FittingTest, FittedFflViewColumnsShowEveryTextWhole) {
    // The FFL View list as the pane builds it, with rows of the kind it would list.
    QTreeView* list = pane(0)->ListView2;
    QStandardItemModel rows(0, 3);
    rows.appendRow({new QStandardItem("Distort"), new QStandardItem("FACTORY_FILTERS_1"), new QStandardItem("17 Dec 2023")});
    rows.appendRow({new QStandardItem("Synthetic"), new QStandardItem("Wavy Wobble"), new QStandardItem("W. W. Wright")});
    QAbstractItemModel* own = list->model();
    list->setModel(&rows);
    pane(0)->showViewFrame(2);
    expectWholeTexts(list, list);
    list->setModel(own);
}

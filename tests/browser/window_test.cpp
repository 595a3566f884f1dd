// The main window's arrangement: two equal panes, fixed buttons and bars, the design size as the
// least size, and the list columns as the window's width changes.
#include "browserrig.h"

#include "browser/fileicons.h"
#include "browser/gridlines.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

#include <random>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class WindowTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        for (const char* n : {"a rather long file name for the name column.8bf", "b.txt"}) dir.file(n, 123456);
        links.autoColumnWidth = [this] { return autoWidth; };
        for (int p = 0; p < 2; ++p) pane(p)->setFolder(dir.path());
        showWindow();
        resizeInterior(Form1::designInterior().width(), Form1::designInterior().height());
    }
    void resizeInterior(int w, int h) {
        window->resize(w, h + window->menuBar()->height());
        QCoreApplication::processEvents();
    }
    static std::vector<int> widths(QTreeView* v) {
        std::vector<int> out;
        for (int c = 0; c < v->header()->count(); ++c) out.push_back(v->header()->sectionSize(c));
        return out;
    }
    static std::vector<int> fitted(QTreeView* v) {
        std::vector<int> out;
        for (int c = 0; c < v->header()->count(); ++c)
            out.push_back(std::max(static_cast<QAbstractItemView*>(v)->sizeHintForColumn(c), v->header()->sectionSizeHint(c)));
        return out;
    }
    int topIn(QWidget* w) const { return w->mapTo(window->centralWidget(), QPoint(0, 0)).y(); }

    FolderFixture dir;
    bool autoWidth = false;
};

} // namespace

TEST_F(WindowTest, NeverSmallerThanTheDesign) {
    EXPECT_EQ(window->centralWidget()->minimumSize(), Form1::designInterior());
    EXPECT_EQ(Form1::designInterior(), QSize(550, 429));
    resizeInterior(200, 150);
    EXPECT_GE(window->centralWidget()->width(), Form1::designInterior().width());
    EXPECT_GE(window->centralWidget()->height(), Form1::designInterior().height());
}

TEST_F(WindowTest, DoublingTheWidthDoublesThePanesOnly) {
    const QSize design = Form1::designInterior();
    ASSERT_EQ(window->centralWidget()->width(), design.width());
    std::array<int, 2> before{};
    for (int p = 0; p < 2; ++p) before[static_cast<size_t>(p)] = pane(p)->box->width();
    EXPECT_NEAR(before[0], before[1], 1);
    const int tabTop = topIn(pane(0)->SSTab1), frameTop = topIn(pane(0)->Frame[0]);
    const int barHeight = window->Frame1->height();
    resizeInterior(2 * design.width(), design.height() + 100);
    for (int p = 0; p < 2; ++p) {
        EXPECT_NEAR(pane(p)->box->width(), 2 * before[static_cast<size_t>(p)], 2);
        for (QToolButton* b : {pane(p)->Image4, pane(p)->Image5, pane(p)->Image6}) EXPECT_EQ(b->width(), 30);
        EXPECT_EQ(pane(p)->Image2->width(), 37);
    }
    EXPECT_EQ(topIn(pane(0)->SSTab1), tabTop);
    EXPECT_EQ(topIn(pane(0)->Frame[0]), frameTop);
    EXPECT_EQ(window->Frame1->height(), barHeight);
    // The bar and the status line stay at the bottom.
    EXPECT_EQ(window->Label3->geometry().bottom(), window->centralWidget()->height() - 1);
    EXPECT_EQ(window->Frame1->geometry().bottom() + 1, window->Label3->y());
}

TEST_F(WindowTest, ColumnWidthsFollowTheWindow) {
    QTreeView* list0 = pane(0)->ListView1->details();
    QTreeView* list1 = pane(1)->ListView1->details();
    QTreeView* ffl0 = pane(0)->ListView2;

    // Off: every column grows with the window's width.
    const std::vector<int> start = widths(list0), fflStart = widths(ffl0);
    resizeInterior(1100, 429);
    for (size_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(widths(list0)[c], 2 * start[c], 1);
        EXPECT_NEAR(widths(ffl0)[c], 2 * fflStart[c], 1);
    }
    resizeInterior(550, 429); // and back without drifting
    EXPECT_EQ(widths(list0), start);

    // On: the details are fitted to their contents; a pane in another view keeps its columns,
    // while its FFL list is fitted all the same.
    autoWidth = true;
    pane(1)->mnuFileViewMode_Click(0);
    list1->header()->resizeSection(0, 77);
    const std::vector<int> iconsBefore = widths(list1);
    resizeInterior(700, 429);
    EXPECT_EQ(widths(list0), fitted(list0));
    EXPECT_EQ(widths(list1), iconsBefore);
    EXPECT_EQ(widths(pane(1)->ListView2), fitted(pane(1)->ListView2));
}

// Fitting measures plain names by their advance instead of a full layout: it must come to the
// view's own width for every name and kind of cell, with grid lines on and off, or a fitted name
// would show cut. Each name is fitted below one narrow row of the same kind, so that no wider row
// hides a difference.
TEST(ColumnFit, MatchesTheViewsOwnMeasureForEveryNameAndKindOfCell) {
    const QStringList names = {
        QStringLiteral(" .."), QStringLiteral("a rather long file name for the name column.8bf"),
        QStringLiteral("ends in f"), QStringLiteral("trailing blanks  "), QStringLiteral(" Folder"),
        QStringLiteral("Ünïcödé Пути.8bf"), QStringLiteral("שלום.8bf"), QStringLiteral("مرحبا f.8bf"),
        QStringLiteral("e\u0301x.8bf"), QStringLiteral("tab\there"), QStringLiteral("ctl\u0001x"),
        QStringLiteral("emoji \U0001F600.8bf"), QStringLiteral("Vf"), QStringLiteral("ÿ"),
        QString::fromLatin1("\xc3\x9c" "n" "\xc3\xaf" "c" "\xc3\xb6" "d" "\xc3\xa9 \xd0\x9f.8bf") /* UTF-8 read as Latin-1 */, QString()};
    enum Kind { Plain, Picture, Bold, Big, Check, Tree };
    for (bool grid : {false, true}) {
        for (const QString& name : names) {
            for (Kind kind : {Plain, Picture, Bold, Big, Check, Tree}) {
                QStandardItemModel model(0, 3);
                for (const QString& text : {QStringLiteral("."), name}) {
                    auto* cell = new QStandardItem(text);
                    QFont font;
                    if (kind == Picture) cell->setIcon(rowIcon(IconFolder));
                    if (kind == Bold) font.setBold(true);
                    if (kind == Big) font.setPointSize(font.pointSize() + 5);
                    if (kind == Bold || kind == Big) cell->setFont(font);
                    if (kind == Check) cell->setCheckable(true);
                    auto* number = new QStandardItem;
                    number->setData(text.size() * 123457, Qt::DisplayRole); // not a text: the view formats it
                    number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    model.appendRow({cell, number, new QStandardItem(text + QLatin1Char(' '))});
                }
                QTreeView view;
                view.setModel(&model);
                view.setRootIsDecorated(kind == Tree);
                view.header()->setStretchLastSection(false);
                setGridLines(&view, grid);
                Pane::LV_OptimalWidth(&view);
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(view.header()->sectionSize(c),
                              std::max(static_cast<QAbstractItemView&>(view).sizeHintForColumn(c),
                                       view.header()->sectionSizeHint(c)))
                        << "column " << c << ", kind " << kind << (grid ? ", grid lines: " : ": ") << name.toStdString();
            }
        }
    }
}

// Many rows of near equal width, some full of kerned pairs: only the texts that may be the widest
// are measured exactly, and the widest must be among them.
TEST(ColumnFit, FindsTheWidestAmongManyRowsOfNearlyEqualWidth) {
    const QStringList pieces = {"AV", "Ta", "Yo", "WA", "LT", "To", "ff", "fi", "ll", "mm", "W", "i", "1", "0", " "};
    std::mt19937 random(20261217);
    for (int round = 0; round < 20; ++round) {
        QStandardItemModel model(0, 2);
        for (int r = 0; r < 200; ++r) {
            QString name;
            const int count = 8 + static_cast<int>(random() % 4);
            for (int k = 0; k < count; ++k) name += pieces[static_cast<int>(random() % pieces.size())];
            auto* cell = new QStandardItem(name + QStringLiteral(".8bf"));
            if (r % 2) cell->setIcon(rowIcon(IconFile));
            model.appendRow({cell, new QStandardItem(QString::number(random() % 100000) + QStringLiteral(" KB"))});
        }
        QTreeView view;
        view.setModel(&model);
        view.header()->setStretchLastSection(false);
        Pane::LV_OptimalWidth(&view);
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(view.header()->sectionSize(c), std::max(static_cast<QAbstractItemView&>(view).sizeHintForColumn(c),
                                                              view.header()->sectionSizeHint(c)))
                << "round " << round << ", column " << c;
    }
}

// The drive and file-type boxes: as narrow as the policy that sizes a box for a few characters
// makes it, never widened by a long entry, and their drop-down lists not built before they drop.
TEST_F(WindowTest, DriveAndTypeBoxesAreSizedByTheLayout) {
    for (int p = 0; p < 2; ++p) {
        for (auto [box, chars] : {std::pair{pane(p)->Drive1, 4}, std::pair{pane(p)->Combo1, 8}}) {
            EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr) << box->objectName().toStdString();
            QComboBox reference;
            reference.setEditable(box->isEditable());
            reference.setFont(box->font());
            reference.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            reference.setMinimumContentsLength(chars);
            EXPECT_GE(box->minimumWidth(), reference.minimumSizeHint().width()) << box->objectName().toStdString();
            const int width = box->width();
            box->addItem(QString(200, QLatin1Char('W')));
            resizeInterior(Form1::designInterior().width(), Form1::designInterior().height());
            EXPECT_EQ(box->width(), width) << box->objectName().toStdString();
        }
    }
}

TEST_F(WindowTest, ColumnsWaitWhileAMouseButtonIsHeld) {
    QTreeView* list0 = pane(0)->ListView1->details();
    const std::vector<int> start = widths(list0);
    QTest::mousePress(window->Label3, Qt::LeftButton);
    resizeInterior(1100, 429);
    EXPECT_EQ(widths(list0), start);
    QTest::mouseRelease(window->Label3, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(widths(list0)[0], 2 * start[0], 2000);
}

TEST_F(WindowTest, FileViewsInTheDetailsView) {
    // The state of the main window after start: both panes listing a real folder in the Details
    // view, the active pane in the window colour, the passive one in the button face.
    panes()->Switchit(0);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(pane(p)->DetermineFileViewMode(), 3);
        EXPECT_TRUE(pane(p)->ListView1->details()->isVisible());
        EXPECT_EQ(pane(p)->rowCount(), 3);
    }
    EXPECT_NE(pane(0)->ListView1->details()->palette().color(QPalette::Base),
              pane(1)->ListView1->details()->palette().color(QPalette::Base));
    const QString shot = qEnvironmentVariable("QUORVANE_SCREENSHOT");
    if (!shot.isEmpty()) window->grab().save(shot);
}

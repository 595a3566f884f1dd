// The category and plug-in lists in the window: multi-filter plug-ins, the status line of the
// current plug-in, Photoshop mode, and clicks during a drag.
#include "catalogue_rig.h"

#include <QCheckBox>
#include <QMimeData>
#include <QMouseEvent>

#include <optional>

namespace quorvane::test {
namespace {

class ListsTest : public CatalogueTest {
protected:
    void selectPlugin(int p, const QString& line) {
        const QStringList lines = pane(p)->pluginLines();
        const int i = int(lines.indexOf(line));
        ASSERT_GE(i, 0) << line.toStdString() << " not in " << lines.join(QLatin1Char('|')).toStdString();
        pane(p)->List3->setCurrentIndex(pane(p)->List3->model()->index(i, 0));
    }
};

TEST_F(ListsTest, AMultiFilterPluginGivesARowPerFilterAndCommandsGetItsPathOnce) {
    plugin("a/multi.8bf", {{"One", "Blur"}, {"Two", "Noise"}, {"Three", "Blur"}});
    showFolder(0, folder("a"));
    chooseTab(0, 1);
    ASSERT_EQ(catalogue->rows(0).size(), 3u);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(catalogue->PluginPath(0, row), base + "/a/multi.8bf");
    EXPECT_EQ(pane(0)->categoryLines(), (QStringList{"Blur", "Noise"}));
    EXPECT_EQ(pane(0)->pluginLines(), (QStringList{"+ One", "+ Three"}));
    pane(0)->List3->selectAll();
    EXPECT_EQ(pane(0)->GetSelectedItems(), (QStringList{base + "/a/multi.8bf"}));
}

TEST_F(ListsTest, StatusLineShowsPathAndSizeOrItsShortFormAndBuiltInsOnlyWithTheFirstBox) {
    // Too short for a library: listed under "[Unknown]" by its file name.
    const QString small = folder("a") + "/small.8bf";
    QFile f(small);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1023, 'x'));
    f.close();
    const QString longName = QString(120, QLatin1Char('x')) + QStringLiteral(".8bf");
    plugin("a/" + longName, {{"Long", "Blur"}});
    showFolder(0, folder("a"));
    window->resize(1600, 900);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Photoshop mode by the second box only: built-in names listed, yet no message for them.
    pane(0)->Check1Upper->setChecked(true);
    chooseTab(0, 1);
    ASSERT_EQ(pane(0)->categoryLines(), (QStringList{"[Unknown]", "Blur"}));
    selectPlugin(0, "+ small.8bf");
    EXPECT_EQ(pane(0)->pluginStatus(), small + " (0 K)");
    pane(0)->selectCategory(1);
    const qint64 k = QFileInfo(base + "/a/" + longName).size() / 1024;
    selectPlugin(0, "+ Long");
    EXPECT_EQ(pane(0)->pluginStatus(), QStringLiteral(" ../") + longName + QStringLiteral(" (%1 K)").arg(k));
    selectPlugin(0, "Blur More");
    EXPECT_EQ(pane(0)->pluginStatus(), QStringLiteral(" ../") + longName + QStringLiteral(" (%1 K)").arg(k));
    pane(0)->Check1->setChecked(true);
    selectPlugin(0, "Blur");
    EXPECT_EQ(pane(0)->pluginStatus(), QStringLiteral(">>> This filter is built into Photoshop.exe"));
}

TEST_F(ListsTest, ACategoryClickDuringADragChangesNeitherListNorStatus) {
    plugin("a/soft.8bf", {{"Soft", "Blur"}});
    plugin("a/grain.8bf", {{"Grain", "Noise"}});
    showFolder(0, folder("a"));
    chooseTab(0, 1);
    ASSERT_EQ(pane(0)->pluginLines(), (QStringList{"+ Soft"}));
    pane(0)->setPluginStatus(QStringLiteral("kept"));
    catalogue->PluginDragActive = true;
    pane(0)->selectCategory(1);
    EXPECT_EQ(pane(0)->pluginLines(), (QStringList{"+ Soft"}));
    EXPECT_EQ(pane(0)->pluginStatus(), QStringLiteral("kept"));
    // The drag is over: the next click (the category change runs one) fills the list.
    catalogue->PluginDragActive = false;
    catalogue->List2_Click(0);
    EXPECT_EQ(pane(0)->pluginLines(), (QStringList{"+ Grain"}));
}

} // namespace
} // namespace quorvane::test

namespace quorvane::test {
namespace {

TEST_F(ListsTest, PluginLinesDraggedOntoTheirCategoryListHighlightWithoutRefillingAndDropsEndTheDrag) {
    plugin("a/soft.8bf", {{"Soft", "Blur"}});
    plugin("a/grain.8bf", {{"Grain", "Noise"}});
    showFolder(0, folder("a"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    chooseTab(0, 1);
    ASSERT_EQ(pane(0)->pluginLines(), (QStringList{"+ Soft"}));
    ASSERT_EQ(state.Switchy, 0);
    pane(0)->List3->selectAll();
    std::optional<int> dragFrom;
    std::unique_ptr<QMimeData> data;
    window->panes()->startDrag = [&](int p, QMimeData* d) {
        dragFrom = p;
        data.reset(d);
    };
    QWidget* from = pane(0)->List3->viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(-5, 5), from->mapToGlobal(QPointF(-5, 5)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(from, &move);
    ASSERT_EQ(dragFrom, 0);
    EXPECT_TRUE(catalogue->PluginDragActive);

    QWidget* onto = pane(0)->List2->viewport();
    const QPoint second = pane(0)->List2->visualRect(pane(0)->List2->model()->index(1, 0)).center();
    // The platform delivers moves and the drop only to a list that took the drag on entering.
    QDragEnterEvent enter(second, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto, &enter);
    QDragMoveEvent over(second, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto, &over);
    EXPECT_EQ(pane(0)->selectedCategories(), (QStringList{"Noise"}));
    EXPECT_EQ(pane(0)->pluginLines(), (QStringList{"+ Soft"})) << "the highlight refilled the plug-in list";

    // The drop runs the category change, which leaves a plug-in not made by Filter Factory alone.
    fakes.messages.expect(AnsOK, QStringLiteral("Changing the category didn't work for 1 plugin."));
    QDropEvent drop(second, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !catalogue->PluginDragActive; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fakes.messages.script.empty(); }, 5000));
}

} // namespace
} // namespace quorvane::test

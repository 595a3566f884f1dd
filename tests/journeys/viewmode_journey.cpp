// The File View's view-mode button: its menu changes the pane whose button opened it, chosen by
// mouse or by keys, while the other pane shows its Plugin View with the keyboard in its plug-in
// list; the other pane's File View is as it was when it comes back.
#include "journeys/journey.h"

#include "browser/filelistview.h"
#include "browser/pane.h"
#include "browser/panes.h"
#include "shell/form1.h"
#include "support/pe_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QToolButton>

#include <ostream>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

struct ModeCase {
    int buttonPane;   // the pane whose view-mode button is clicked; the other shows its Plugin View
    bool byKeys;      // Down to the entry and Enter, else a click on the entry
    const char* entry;
    int mode;         // 0 large icons .. 3 details, 4 classic
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << (c.buttonPane ? "right" : "left") << " pane's button, \"" << c.entry << "\" by " << (c.byKeys ? "keys" : "mouse");
}

class ViewModeMenu : public Journey, public ::testing::WithParamInterface<ModeCase> {
protected:
    // Each pane's folder holds two files and two plug-ins, so its Plugin View has lines.
    void writeFolder(const QString& name) {
        writeFile(name + "/a.txt", "a");
        writeFile(name + "/b.txt", "b");
        writeFile(name + "/soft.8bf", QByteArray::fromStdString(fixtures::makePiplPlugin({{"Soft", "Blur"}}).bytes));
        writeFile(name + "/grain.8bf", QByteArray::fromStdString(fixtures::makePiplPlugin({{"Grain", "Noise"}}).bytes));
    }
    QListView* list(const char* name, int p) {
        return mainWindow().findChild<QListView*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(p));
    }
    int active() { return mainWindow().panes()->state().Switchy; }
    // What the pane's File View shows: the rows of the list in front (the classic file list or the
    // detailed list), by name.
    QStringList shownFiles(int p) {
        QStringList out;
        QAbstractItemView* shown =
            pane(p).listShown() ? pane(p).ListView1->current() : static_cast<QAbstractItemView*>(list("File1", p));
        if (!shown->isVisible()) return {"<the list is not shown>"};
        for (int r = 0; r < shown->model()->rowCount(shown->rootIndex()); ++r) {
            const QString name = shown->model()->index(r, 0, shown->rootIndex()).data().toString().trimmed();
            if (name.endsWith(".txt") || name.endsWith(".8bf")) out << name;
        }
        out.sort();
        return out;
    }
};

} // namespace

TEST_P(ViewModeMenu, TheChoiceChangesThePaneWhoseButtonOpenedTheMenu) {
    const ModeCase c = GetParam();
    const int mine = c.buttonPane, other = 1 - c.buttonPane;
    writeFolder("left");
    writeFolder("right");
    startProgram(folder("left"), folder("right"));
    const QStringList files{"a.txt", "b.txt", "grain.8bf", "soft.8bf"};

    // The other pane on its Plugin View, a plug-in line clicked: the keyboard is in its list.
    showPluginView(other);
    clickRow(list("List2", other), 0);
    clickRow(list("List3", other), 0);
    ASSERT_EQ(QApplication::focusWidget(), list("List3", other));
    ASSERT_EQ(active(), other);

    auto* button = mainWindow().findChild<QToolButton*>(QStringLiteral("Image2_%1").arg(mine));
    click(button);
    QMenu* menu = mainWindow().panes()->mnuFileViewMenu;
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000)) << "the menu did not open";
    EXPECT_EQ(active(), mine) << "the button makes its pane active";
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_TRUE(entries[3]->isChecked()) << "the pane's own mode, Details, is checked";
    if (c.byKeys) {
        for (int i = 0; i <= c.mode; ++i) press(Qt::Key_Down);
        press(Qt::Key_Return);
    } else {
        choosePopupEntry(menu, c.entry);
    }
    ASSERT_TRUE(waitFor([menu] { return !menu->isVisible(); }, 2000));
    settle(50);

    EXPECT_EQ(pane(mine).DetermineFileViewMode(), c.mode) << "the pane whose button opened the menu";
    EXPECT_EQ(pane(other).DetermineFileViewMode(), 3) << "the other pane keeps its mode";
    EXPECT_EQ(active(), mine) << "and stays active";
    EXPECT_EQ(shownFiles(mine), files);
    EXPECT_EQ(pane(other).SSTab1->currentIndex(), 1) << "the other pane still shows its Plugin View";

    // The other pane's File View again: as it was, listing its files under its path.
    clickViewTab(other, 0);
    settle(50);
    EXPECT_EQ(pane(other).DetermineFileViewMode(), 3);
    EXPECT_EQ(shownFiles(other), files);
    EXPECT_EQ(pane(other).Label6->text(), pane(other).folderPath());
    EXPECT_EQ(shownFiles(mine), files);
    EXPECT_EQ(answersLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndKeys, ViewModeMenu,
                         ::testing::Values(ModeCase{1, true, "Classic", 4}, ModeCase{0, true, "Classic", 4},
                                           ModeCase{1, false, "Classic", 4}, ModeCase{0, false, "List", 2},
                                           ModeCase{1, true, "Small Icons", 1}));

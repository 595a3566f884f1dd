// Which command items are on: by the active pane's view, and by the endings of the selected files
// when the Commands menu opens; the button bar.
#include "browserrig.h"

#include "browser/commandenabling.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Turns the list into a lookup by name. If a name came twice, the later state would win. The tests
// read the map with at(), which throws for a name that isn't there, so an item dropped from the
// list fails a test instead of passing as "off".
std::map<QString, bool> asMap(const std::vector<ItemState>& items) {
    std::map<QString, bool> m;
    for (const ItemState& i : items) m[i.name] = i.enabled;
    return m;
}

// The items whose state depends on the view. The Command1_ entries are buttons of the bar, with
// the button's index after the underscore; the others are menu actions.
const QStringList kTable = {"Command1_3", "Command1_4", "mnuEnable", "mnuChangeCat", "mnuRename", "mnuFilecopy",
                            "mnuMove", "mnuKill2", "mnuFileInformation", "mnuZipit", "mnuUnzipit", "mnuUnzipInstall",
                            "mnuPlugInfo", "mnuPluginAbout", "mnuInvoke", "mnuMakeDir"};
// These must still be listed for each view, always as off, because the table test looks them up
// with at().
const QStringList kNeverOn = {"Command1_1", "Command1_2", "Command1_5", "mnuBrowser", "mnuBatchProcessing", "mnuSearch"};
// The ten items of the Commands menu's narrowing, and which of them each flag sets.
const QStringList kConvertItems = {"mnuCreateBMPs", "mnuListtoFile", "mnuAdd", "mnuCreateLibrary", "mnuConvert"};

} // namespace

// Checks the three views against two short exception lists. The File View has everything in kTable
// on except two items, and the FFL View has nothing on. The Plugin View has eleven of the sixteen
// on, which leaves renaming, the three zip items and mnuMakeDir off. A new item in kTable
// therefore counts as on in the File View and off in the Plugin View until it is added to these
// lists.
TEST(SwitchitTable, ByView) {
    const auto file = asMap(switchitItems(1));
    const auto plugin = asMap(switchitItems(2));
    const auto ffl = asMap(switchitItems(3));
    const QStringList offInFile = {"Command1_4", "mnuChangeCat"};
    const QStringList onInPlugin = {"Command1_3", "Command1_4", "mnuEnable", "mnuChangeCat", "mnuFilecopy", "mnuMove",
                                    "mnuKill2", "mnuFileInformation", "mnuPlugInfo", "mnuPluginAbout", "mnuInvoke"};
    for (const QString& item : kTable) {
        EXPECT_EQ(file.at(item), !offInFile.contains(item)) << item.toStdString();
        EXPECT_EQ(plugin.at(item), onInPlugin.contains(item)) << item.toStdString();
        EXPECT_FALSE(ffl.at(item)) << item.toStdString();
    }
    for (const auto* m : {&file, &plugin, &ffl})
        for (const QString& item : kNeverOn) EXPECT_FALSE(m->at(item)) << item.toStdString();
    // Delete and the Convert button are never switched.
    EXPECT_EQ(file.count("mnuDelete") + file.count("Command1_0"), 0u);
}

// Each case gives the whole selection at once. The first and third hold the same two files in
// opposite order and must give the same flags, so the result can't depend on which file comes
// last.
TEST(SelectionFlagsTable, ByEndings) {
    // The empty type must match nothing. "/d/notes_" covers this: an underscore followed by an
    // empty ending would otherwise count as a hit. The type "8li" matches after a dot or an
    // underscore and in either letter case, so "a.8LI" and "a_8li" count, while "a8li" has no
    // separator and doesn't.
    const QStringList types = {"", "8li"}; // the first row: an unchecked type
    // With state true the endings no longer matter: even "a.zip" sets convert, plug-in and run.
    // The category flag still depends on the view and is set only in the cases for view 2.
    const struct {
        bool state;
        int view;
        QStringList paths;
        SelectionFlags flags; // convert, plug-in, category, run
    } cases[] = {
        {false, 1, {"/d/a.8bf", "/d/b.txt"}, {true, true, false, true}},
        {false, 2, {"/d/a.8bf", "/d/b.txt"}, {true, true, true, true}},
        {false, 1, {"/d/b.txt", "/d/a.8bf"}, {true, true, false, true}},
        {false, 1, {"/d/x.afs"}, {true, false, false, false}},
        {false, 1, {"/d/x.aex"}, {false, true, false, false}},
        {false, 2, {"/d/x.aex"}, {false, true, true, false}},
        {false, 1, {"/d/a_8li"}, {false, true, false, false}},
        {false, 1, {"/d/a.8LI"}, {false, true, false, false}},
        {false, 1, {"/d/a8li"}, {false, false, false, false}},
        {false, 1, {"/d/X.8BF"}, {true, true, false, true}},
        {false, 1, {"/d/notes_"}, {false, false, false, false}},
        {false, 1, {"/d/Blur._bf"}, {true, true, false, true}},
        {false, 1, {"/d/clip.bin"}, {true, true, false, true}},
        {false, 1, {"/d/a.zip", ""}, {false, false, false, false}},
        {true, 1, {"/d/a.zip"}, {true, true, false, true}},
        {true, 2, {"/d/a.zip"}, {true, true, true, true}},
        {true, 3, {"/d/a.zip"}, {true, true, false, true}},
    };
    for (const auto& c : cases) {
        // The result is optional. No value means "leave the items as they are", which differs from
        // four false flags, which turn them off. The ASSERT below keeps an empty result from being
        // dereferenced.
        const auto got = selectionFlags(c.state, c.view, c.paths, types);
        ASSERT_TRUE(got) << c.paths.join(',').toStdString();
        EXPECT_EQ(*got, c.flags) << c.paths.join(',').toStdString() << " view " << c.view << " state " << c.state;
    }
    EXPECT_FALSE(selectionFlags(true, 1, {}, types)); // nothing selected: nothing changes
    EXPECT_FALSE(selectionFlags(false, 1, {}, types));
}

// Runs the same rules through the real window: a folder with one file for each kind of ending,
// shown in pane 0, which is the active pane when a test starts.
class EnablingTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        for (const char* n : {"a.8bf", "b.txt", "x.afs", "x.aex", "a_8li", "a8li", "X.8BF", "notes_"}) dir.file(n, 10);
        dir.folder("Sub");
        links.plugTypeEndings = [] { return QStringList{"", "8li"}; };
        pane(0)->setFolder(dir.path());
        panes()->Switchit(0);
    }
    // Reads the ten narrowed items into one map, so that a single comparison covers them all. It
    // must hold the same keys as expected(), or every comparison fails.
    std::map<QString, bool> itemStates() const {
        std::map<QString, bool> m;
        for (const QString& n : kConvertItems) m[n] = enabled(n);
        for (const char* n : {"mnuPlugInfo", "mnuEnable", "mnuPluginAbout", "mnuInvoke", "mnuChangeCat"})
            m[QString::fromLatin1(n)] = enabled(QString::fromLatin1(n));
        return m;
    }
    // Spreads the four flags over the items, in the order SelectionFlags has them. For example,
    // expected(false, true, false, false) leaves just mnuPlugInfo and mnuEnable on.
    static std::map<QString, bool> expected(bool convert, bool plugin, bool category, bool run) {
        std::map<QString, bool> m;
        for (const QString& n : kConvertItems) m[n] = convert;
        m["mnuPlugInfo"] = m["mnuEnable"] = plugin;
        m["mnuChangeCat"] = category;
        m["mnuPluginAbout"] = m["mnuInvoke"] = run;
        return m;
    }
    FolderFixture dir;
};

TEST_F(EnablingTest, CommandsMenuFollowsTheSelectionInTheFileView) {
    const struct {
        QStringList selected;
        std::map<QString, bool> items;
    } cases[] = {
        {{"a.8bf", "b.txt"}, expected(true, true, false, true)},
        {{"x.afs"}, expected(true, false, false, false)},
        {{"x.aex"}, expected(false, true, false, false)},
        {{"a_8li"}, expected(false, true, false, false)},
        {{"a8li"}, expected(false, false, false, false)},
        {{"X.8BF"}, expected(true, true, false, true)},
        {{"notes_"}, expected(false, false, false, false)},
        // Only a folder (no file): nothing changes, the last case's states stay.
        {{"Sub"}, expected(false, false, false, false)},
        {{}, expected(false, false, false, false)},
    };
    // The cases share one window, so each starts with the item states the one before it left. The
    // last two expect those states to be kept, so they have to stay behind "notes_".
    for (const auto& c : cases) {
        pane(0)->ListView1->selectionModel()->clearSelection();
        selectNames(pane(0), c.selected);
        openCommandsMenu();
        EXPECT_EQ(itemStates(), c.items) << c.selected.join(',').toStdString();
    }
}

TEST_F(EnablingTest, PluginViewAllowsChangeCategory) {
    // A catalogue of three lines: two plug-ins in subfolders and a built-in name without a file.
    links.rows[{0, 1}] = dir.path() + "/Sub/a.8bf";
    links.rows[{0, 2}] = dir.path() + "/Sub/deeper/b.txt";
    QStandardItemModel lines;
    for (int row : {1, 2, 0}) {
        auto* item = new QStandardItem(QString("line %1").arg(row));
        item->setData(row, CatalogueRowRole);
        lines.appendRow(item);
    }
    pane(0)->List3->setModel(&lines);
    pane(0)->SSTab1->setCurrentIndex(1);
    ASSERT_EQ(state.ViewMode[0], 2);
    pane(0)->List3->selectionModel()->select(lines.index(0, 0), QItemSelectionModel::Select);
    pane(0)->List3->selectionModel()->select(lines.index(1, 0), QItemSelectionModel::Select);
    openCommandsMenu();
    EXPECT_EQ(itemStates(), expected(true, true, true, true));
    pane(0)->List3->selectionModel()->clearSelection();
    pane(0)->List3->selectionModel()->select(lines.index(2, 0), QItemSelectionModel::Select);
    openCommandsMenu(); // the built-in line names no file: nothing changes
    // The menu opening before this one left all ten items on, so finding them on again shows that
    // they were kept and not worked out anew as off.
    EXPECT_EQ(itemStates(), expected(true, true, true, true));
    // The model is local to this test and the pane outlives it, so the list lets go of it first.
    pane(0)->List3->setModel(nullptr);
}

TEST_F(EnablingTest, SwitchingToAPaneInTheFflViewTurnsItsItemsOff) {
    showWindow();
    pane(1)->setFolder(dir.path());
    pane(1)->SSTab1->setCurrentIndex(2); // the tab's own handling: FFL View, no switch
    ASSERT_EQ(state.ViewMode[1], 3);
    ASSERT_EQ(state.Switchy, 0);
    ASSERT_TRUE(enabled("mnuRename"));
    // Tab 2 is already the current one, so the click changes no tab; the press alone has to make
    // pane 1 active.
    QTest::mouseClick(pane(1)->SSTab1, Qt::LeftButton, {}, pane(1)->SSTab1->tabRect(2).center());
    EXPECT_EQ(state.Switchy, 1);
    for (const QString& item : kTable + kNeverOn) {
        // "Command1_" is nine characters long, so mid(9) leaves the index: "Command1_4" gives
        // button 4.
        if (item.startsWith("Command1_"))
            EXPECT_FALSE(window->Command1[static_cast<size_t>(item.mid(9).toInt())]->isEnabled()) << item.toStdString();
        else
            EXPECT_FALSE(enabled(item)) << item.toStdString();
    }
    EXPECT_TRUE(enabled("mnuDelete"));
    EXPECT_TRUE(window->Command1[0]->isEnabled());
}

TEST_F(EnablingTest, OnlyAPaneNotActiveIsSwitched) {
    showWindow();
    pane(1)->setFolder(dir.path());
    // Created after SetUp has called Switchit(0), so it counts only the switches made in this
    // test.
    QSignalSpy switched(panes(), &Panes::switched);
    auto base = [](Pane* pn) { return pn->ListView1->details()->palette().color(QPalette::Base); };
    const QColor active = base(pane(0)), passive = base(pane(1));
    // If both colours were equal, the colour checks below would pass without any change of pane.
    ASSERT_NE(active, passive);
    // The active pane's list: no switch, no change of colour or items.
    window->action("mnuRename")->setEnabled(false);
    // mnuRename was turned off by hand as a marker. The File View's table has it on, so it would
    // come back on if this click applied the table again.
    QTest::mouseClick(pane(0)->ListView1->details()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(switched.count(), 0);
    EXPECT_FALSE(enabled("mnuRename"));
    // The passive pane's list: it becomes the active pane with the active colours.
    QTest::mouseClick(pane(1)->ListView1->details()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    ASSERT_EQ(switched.count(), 1);
    EXPECT_EQ(switched.at(0).at(0).toInt(), 1);
    EXPECT_EQ(state.Switchy, 1);
    EXPECT_EQ(base(pane(1)), active);
    EXPECT_EQ(base(pane(0)), passive);
    EXPECT_EQ(pane(0)->File1->palette().color(QPalette::Base), passive);
    EXPECT_EQ(pane(1)->List3->palette().color(QPalette::Base), active);
    EXPECT_TRUE(enabled("mnuRename"));
    // Its path label takes the mouse too.
    QTest::mouseClick(pane(0)->Label6, Qt::LeftButton);
    EXPECT_EQ(state.Switchy, 0);
}

TEST_F(EnablingTest, ConvertButtonWantsFilesOutsideTheFflView) {
    int dialogs = 0;
    links.showConvertWindow = [&] { ++dialogs; };
    // Two rows are selected, but neither is a file, so the command must ask for files and not open
    // its window.
    selectNames(pane(0), {"..", "Sub"});
    fakes.messages.expect(AnsOK, "Please select one or more files.");
    QTest::mouseClick(window->Command1[0], Qt::LeftButton);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, "Attention");
    EXPECT_EQ(fakes.messages.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(dialogs, 0);

    selectNames(pane(0), {"b.txt"});
    // QAction::trigger() does nothing on a disabled action, so mnuConvert has to be on here. This
    // test never opens the Commands menu, so the selection hasn't narrowed the items.
    window->action("mnuConvert")->trigger(); // the menu item is the same command
    EXPECT_EQ(dialogs, 1);

    // The FFL View opens the dialog without a selection.
    pane(0)->ListView1->selectionModel()->clearSelection();
    pane(0)->SSTab1->setCurrentIndex(2);
    QTest::mouseClick(window->Command1[0], Qt::LeftButton);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
}

// Calls the handler directly, so it doesn't matter which buttons are enabled. All three links
// record into one list, which shows a missing, extra or swapped command: of the five indexes just
// two run something, and none of them opens the convert window.
TEST_F(EnablingTest, ButtonBarDispatch) {
    std::vector<QString> ran;
    links.cmd_EnableDisable = [&] { ran.push_back("enable"); };
    links.cmd_ChangeCategory = [&] { ran.push_back("category"); };
    links.showConvertWindow = [&] { ran.push_back("convert"); };
    for (int i : {1, 2, 3, 4, 5}) panes()->Command1_Click(i);
    EXPECT_EQ(ran, (std::vector<QString>{"enable", "category"}));
}

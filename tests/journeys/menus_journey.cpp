// The main window's menus and keys, and the small windows the menus open: what a user presses
// and what comes up.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "program/appstate.h"
#include "shell/form1.h"
#include "support/pe_fixtures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>

#include <map>
#include <vector>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

QString plainText(QString text) {
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// An entry of a menu bar as a user meets it.
struct Entry {
    QAction* action;
    bool shown; // the entry and every menu above it
};

// Every entry of a menu bar by its path ("View>FFL View", "Help>Online>Orvanti").
void collect(QMenu* menu, const QString& path, bool shown, std::map<QString, Entry>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || plainText(a->text()).isEmpty()) continue;
        const QString here = path + QLatin1Char('>') + plainText(a->text());
        if (a->menu()) collect(a->menu(), here, shown && a->isVisible(), out);
        else out[here] = {a, shown && a->isVisible()};
    }
}

std::map<QString, Entry> entriesOf(QMenuBar* bar) {
    std::map<QString, Entry> out;
    for (QAction* top : bar->actions())
        if (top->menu()) collect(top->menu(), plainText(top->text()), top->isVisible(), out);
    return out;
}

// A window's menu design: the entries with a key, and the hidden ones (with or without a key).
struct Designed {
    const char* path;
    const char* key; // "" for none
    bool shown = true;
};

// Every entry the design names carries its key and is shown or hidden as designed (a hidden entry
// may be left out altogether); every other entry is shown and carries no key.
void checkMenuBar(QMenuBar* bar, const std::vector<Designed>& design) {
    ASSERT_TRUE(bar);
    const std::map<QString, Entry> entries = entriesOf(bar);
    std::map<QString, const Designed*> byPath;
    for (const Designed& d : design) byPath[QString::fromUtf8(d.path)] = &d;
    for (const Designed& d : design) {
        const auto it = entries.find(QString::fromUtf8(d.path));
        if (it == entries.end()) {
            EXPECT_FALSE(d.shown) << "no entry " << d.path;
            continue;
        }
        EXPECT_EQ(it->second.action->shortcut().toString(), QKeySequence(QString::fromUtf8(d.key)).toString()) << d.path;
        EXPECT_EQ(it->second.shown, d.shown) << d.path;
    }
    for (const auto& [path, entry] : entries) {
        if (byPath.count(path)) continue;
        EXPECT_EQ(entry.action->shortcut().toString(), QString()) << path.toStdString();
        EXPECT_TRUE(entry.shown) << path.toStdString();
    }
}

} // namespace

class MenusJourney : public Journey {
protected:
    QStringList selectedNames(int p) {
        QStringList names;
        for (const QString& path : pane(p).GetSelectedItems()) names << QFileInfo(path).fileName();
        names.sort();
        return names;
    }
};

// Every key the menus carry, as the program's design gives them, and no other; the entries the
// design hides are hidden, every other entry is shown. The main window, the Picture Editor (F9)
// and the download links window (F11).
TEST_F(MenusJourney, EveryMenuEntryCarriesItsKeyAndOnlyTheHiddenOnesAreHidden) {
    startProgram(folder("left"), folder("right"));
    {
        SCOPED_TRACE("main window");
        checkMenuBar(mainWindow().menuBar(), {
            {"File>Open Preview Image...", "Ctrl+O"},
            {"File>Apply Setting...", "", false},
            {"File>Save Setting...", "", false},
            {"File>Preferences...", "F12"},
            {"Edit>Refresh", "Ctrl+R"},
            {"Edit>Copy Filter to Clipboard", "", false},
            {"Edit>Select All", "Ctrl+A"},
            {"Edit>Toggle Select", "Ctrl+T"},
            {"Edit>Gain Harddisc Space", "", false},
            {"View>File View", "Ctrl+F1"},
            {"View>Plugin View", "Ctrl+F2"},
            {"View>FFL View", "Ctrl+F3"},
            {"View>Browser", "F7"},
            {"View>FF Editor", "F8"},
            {"View>Picture Editor", "F9"},
            {"View>FX Download", "F11"},
            {"Commands>Rename...", "F2"},
            {"Commands>Copy", "F5"},
            {"Commands>Move", "F6"},
            {"Commands>Delete", "Del"},
            {"Commands>Kill", "Shift+Del"},
            {"Commands>Find...", "Ctrl+F", false},
            {"Commands>Zip...", "F4", false},
            {"Commands>Unzip", "F3", false},
            {"Commands>Unzip and Run", "Shift+F3", false},
            {"Commands>Enable/Disable", "Ctrl+E"},
            {"Commands>Change Category...", "Ctrl+H"},
            {"Commands>Execute Plugin", "", false},
            {"Commands>Plugin Information", "Ctrl+I"},
            {"Commands>Create FFL...", "Ctrl+L", false},
            {"Commands>Add to FFL", "Ctrl+D", false},
            {"Commands>Thumbnail", "Ctrl+B", false},
            {"Folders>Create Folder ...", "Shift+F7"},
            {"Help>Help", "F1"},
            {"Help>Online>Add URL to Favorites", "", false},
        });
    }

    press(Qt::Key_F9);
    QWidget* picView = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "PicView" && w->isVisible()) picView = w;
        return picView != nullptr;
    })) << "F9 showed no Picture Editor";
    {
        SCOPED_TRACE("Picture Editor");
        checkMenuBar(picView->findChild<QMenuBar*>(), {
            {"File>Open...", "Ctrl+O"},
            {"File>Browse...", "F7", false},
            {"File>Save", "Ctrl+S"},
            {"File>Print Setup...", "", false},
            {"File>Print>Actual Size...", "Ctrl+P"},
            {"Edit>Undo", "Ctrl+Z"},
            {"Edit>Copy", "Ctrl+C"},
            {"Edit>Paste", "Ctrl+V"},
            {"Edit>Resize Image...", "Ctrl+R"},
            {"Filters>External Plugins ...", "Ctrl+E"},
            {"Filters>Invert", "Ctrl+I"},
            {"Filters>Contrast...", "Ctrl+K"},
            {"Filters>Brightness...", "Ctrl+B"},
            {"Filters>Despeckle", "", false},
            {"Filters>Rotate Any Angle...", "Ctrl+T"},
            {"Filters>Color Tuner", "", false},
            {"Filters>Channel Swap", "", false},
            {"Filters>Greyscale", "", false},
            {"Filters>Inverse", "", false},
            {"Filters>Random Noise", "", false},
            {"Filters>YUV Intensify", "", false},
            {"Colors>2 Colors", "Ctrl+F1"},
            {"Colors>2 Colors Ditherd", "Ctrl+F2"},
            {"Colors>16 Colors", "Ctrl+F3"},
            {"Colors>16 Colors Dithered", "Ctrl+F4"},
            {"Colors>256 Colors", "Ctrl+F5"},
            {"Colors>256 Colors Dithered", "Ctrl+F6"},
            {"Colors>Greyscale", "Ctrl+F7"},
            {"Colors>16 Million Colors", "Ctrl+F8"},
            {"Tools>Cursor", "", false},
            {"Tools>Selection", "", false},
            {"Tools>Zoom", "", false},
            {"Selections>Select None", "", false},
            {"Help>Help", "F1"},
        });
    }
    picView->close();
    settle(50);

    click(fileView(0)->viewport(), QPoint(5, 5));
    press(Qt::Key_F11);
    QWidget* links = nullptr;
    ASSERT_TRUE(waitFor([&] { return (links = window("FX Download")) != nullptr; })) << "F11 showed no download links";
    {
        SCOPED_TRACE("download links");
        checkMenuBar(links->findChild<QMenuBar*>(), {
            {"File>Connect", "Ctrl+T"},
            {"File>Save", "Ctrl+S"},
            {"Edit>Copy URL", "Ctrl+C"},
            {"Edit>Add...", "Ctrl+A"},
            {"Edit>Edit Name...", "Ctrl+N"},
            {"Edit>Edit URL...", "Ctrl+U"},
            {"Edit>Delete", "Del"},
            {"Help>Help", "F1"},
        });
    }
}

// The keys pressed in the window do what their entries do.
TEST_F(MenusJourney, KeysPressedInTheWindow) {
    writeFile("left/a.txt", "a");
    writeFile("left/b.txt", "b");
    writeFile("left/p.8bf", QByteArray::fromStdString(fixtures::makePiplPlugin({fixtures::PiplFilter("Soft", "Blur")}).bytes));
    startProgram(folder("left"), folder("right"));
    QAbstractItemView* view = fileView(0);
    ASSERT_TRUE(view);
    clickRow(view, rowOf(0, "a.txt"));

    press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(selectedNames(0), (QStringList{"b.txt", "p.8bf"})) << "Ctrl+T toggles the selection";
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedNames(0), (QStringList{"a.txt", "b.txt", "p.8bf"})) << "Ctrl+A selects all";

    press(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(pane(0).SSTab1->currentIndex(), 1) << "Ctrl+F2 shows the Plugin View";
    EXPECT_TRUE(waitFor([&] { return pane(0).List3->model() && pane(0).List3->model()->rowCount() == 1; }))
        << "the Plugin View lists the plug-in";

    press(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(pane(0).SSTab1->currentIndex(), 2) << "Ctrl+F3 shows the FFL View";
    press(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(pane(0).SSTab1->currentIndex(), 0) << "Ctrl+F1 shows the File View";

    bool preferences = false;
    whenModal("Preferences", [&](QWidget* modal) {
        preferences = modal->windowTitle() == "Preferences";
        click(button(modal, "Cancel"));
    });
    press(Qt::Key_F12);
    EXPECT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 4000));
    EXPECT_TRUE(preferences) << "F12 opens the Preferences";

    // The same entries chosen from the menu.
    chooseMenu(&mainWindow(), "View", "FFL View");
    EXPECT_EQ(pane(0).SSTab1->currentIndex(), 2);
    chooseMenu(&mainWindow(), "View", "File View");
    EXPECT_EQ(pane(0).SSTab1->currentIndex(), 0);
}

// The Preferences window and the plug-in type dialog roll up and out on a double click on their
// background and move when their background is dragged; the type dialog's label box takes the
// focus when the dialog is painted whole, and typing in the ending box keeps it there.
TEST_F(MenusJourney, PreferencesAndPluginTypeDialogRollUpAndMove) {
    startProgram(folder("left"), folder("right"));

    auto rollsAndMoves = [](QWidget* w, bool byWidth) {
        const QSize full = w->size();
        const QPoint bg = backgroundOf(w);
        doubleClick(w, bg);
        EXPECT_TRUE(waitFor([&] { return byWidth ? w->width() < full.width() / 4 : w->height() < full.height() / 4; }, 1000))
            << w->windowTitle().toStdString() << " did not roll up: " << w->width() << "x" << w->height();
        EXPECT_EQ(byWidth ? w->height() : w->width(), byWidth ? full.height() : full.width());
        doubleClick(w, bg);
        EXPECT_TRUE(waitFor([&] { return w->size() == full; }, 1000)) << w->windowTitle().toStdString() << " did not roll out";
        const QPoint before = w->pos();
        drag(w, bg, bg + QPoint(40, 30));
        EXPECT_TRUE(waitFor([&] { return w->pos() == before + QPoint(40, 30); }, 1000))
            << w->windowTitle().toStdString() << " did not follow the drag";
    };

    bool typeDialogSeen = false;
    whenModal("Preferences", [&](QWidget* prefs) {
        rollsAndMoves(prefs, true);
        press(Qt::Key_F1); // the help page of the page shown
        auto* tabs = prefs->findChild<QTabWidget*>("SSTab1");
        ASSERT_TRUE(tabs);
        click(tabs->tabBar(), tabs->tabBar()->tabRect(6).center());
        ASSERT_EQ(tabs->currentIndex(), 6);
        click(button(prefs, "Add"));
        click(button(prefs, "Cancel"));
    });
    whenModal("Add Plugin Type", [&](QWidget* dialog) {
        typeDialogSeen = dialog->windowTitle() == "Add Plugin Type";
        auto* label = dialog->findChild<QLineEdit*>("Text1_0");
        auto* ending = dialog->findChild<QLineEdit*>("Text1_1");
        ASSERT_TRUE(label && ending);
        EXPECT_EQ(QApplication::focusWidget(), label);
        click(ending);
        type("mll");
        settle(300);
        EXPECT_EQ(QApplication::focusWidget(), ending) << "typing in the ending box keeps the focus there";
        EXPECT_EQ(ending->text(), "mll");
        rollsAndMoves(dialog, false);
        EXPECT_EQ(QApplication::focusWidget(), label) << "painted whole again, the label box has the focus";
        press(Qt::Key_F1);
        click(button(dialog, "Cancel"));
    });
    chooseMenu(&mainWindow(), "File", "Preferences...");
    EXPECT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 4000));
    EXPECT_TRUE(typeDialogSeen);
    QStringList pages;
    for (const QString& path : desktop().opened) pages << QFileInfo(path).fileName();
    for (const QUrl& url : desktop().urls) pages << QFileInfo(url.path()).fileName();
    EXPECT_EQ(pages, (QStringList{"Prefs_General.htm", "Prefs_PluginTypes.htm"})) << "F1 in each window";
}

// The tooltips a user reads when resting the mouse on the preview tool bar's buttons and on the
// Preferences' "Set Associations".
TEST_F(MenusJourney, TooltipsOfThePreviewToolBarAndSetAssociations) {
    startProgram(folder("left"), folder("right"));
    QStringList tips;
    for (QAction* a : mainWindow().Toolbar1->actions()) tips << a->toolTip();
    EXPECT_EQ(tips, (QStringList{"Plugin preview on/off", "Preview overlay on /off", "Alpha Channel on/off"}));

    QString associations;
    whenModal("Preferences", [&](QWidget* prefs) {
        if (QAbstractButton* b = button(prefs, "Set Associations")) associations = b->toolTip();
        click(button(prefs, "Cancel"));
    });
    press(Qt::Key_F12);
    EXPECT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 4000));
    EXPECT_EQ(associations, "Press it to be able to run Quov by double clicking the selected file types");
}

// Each pane keeps its own sort directions: sorting the right pane by Size (a click on its
// header) leaves the left pane in Name order, ascending, when its list is read again (Ctrl+R).
TEST_F(MenusJourney, SortingOnePaneLeavesTheOthersOrder) {
    writeFile("left/a.txt", "aaaa");
    writeFile("left/b.txt", "b");
    writeFile("right/c.txt", "cccc");
    writeFile("right/d.txt", "d");
    startProgram(folder("left"), folder("right"));
    auto order = [&](int p) {
        QStringList names;
        QAbstractItemView* view = fileView(p);
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            names << view->model()->index(r, 0, view->rootIndex()).data().toString().trimmed();
        return names;
    };
    ASSERT_EQ(order(0), (QStringList{"..", "a.txt", "b.txt"}));
    auto* right = qobject_cast<QTreeView*>(fileView(1));
    ASSERT_TRUE(right);
    QHeaderView* header = right->header();
    click(header->viewport(), QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
    EXPECT_EQ(order(1), (QStringList{"..", "d.txt", "c.txt"})) << "the right pane by Size, ascending";

    clickRow(fileView(0), rowOf(0, "a.txt"));
    press(Qt::Key_R, Qt::ControlModifier);
    settle(50);
    EXPECT_EQ(order(0), (QStringList{"..", "a.txt", "b.txt"})) << "the left pane still by Name, ascending";
}

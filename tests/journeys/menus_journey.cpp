// The main window's menus and keys, and the small windows the menus open: what a user presses
// and what comes up.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "program/appstate.h"
#include "shell/form1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeView>

#include <map>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

QString plainText(QString text) {
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// Every entry of a menu bar by its path ("View>FFL View", "Help>Online>Orvanti").
void collect(QMenu* menu, const QString& path, std::map<QString, QAction*>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || plainText(a->text()).isEmpty()) continue;
        const QString here = path + QLatin1Char('>') + plainText(a->text());
        if (a->menu()) collect(a->menu(), here, out);
        else out[here] = a;
    }
}

std::map<QString, QAction*> entriesOf(QMenuBar* bar) {
    std::map<QString, QAction*> out;
    for (QAction* top : bar->actions())
        if (top->menu()) collect(top->menu(), plainText(top->text()), out);
    return out;
}

} // namespace

class MenusJourney : public Journey {
protected:
    QAbstractItemView* fileView(int p) {
        return mainWindow().findChild<QAbstractItemView*>(QStringLiteral("ListView1_%1_details").arg(p));
    }
    int rowOf(int p, const QString& name) {
        QAbstractItemView* view = fileView(p);
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            if (view->model()->index(r, 0, view->rootIndex()).data().toString().trimmed() == name) return r;
        return -1;
    }
    QStringList selectedNames(int p) {
        QStringList names;
        for (const QString& path : pane(p).GetSelectedItems()) names << QFileInfo(path).fileName();
        names.sort();
        return names;
    }
};

// Every key the menus carry, as the program's design gives them, and no other; the entries the
// design hides are hidden, every other entry is shown.
TEST_F(MenusJourney, EveryMenuEntryCarriesItsKeyAndOnlyTheHiddenOnesAreHidden) {
    startProgram(folder("left"), folder("right"));
    const std::map<QString, QKeySequence> keys = {
        {"File>Open Preview Image...", QKeySequence("Ctrl+O")},
        {"File>Preferences...", QKeySequence("F12")},
        {"Edit>Refresh", QKeySequence("Ctrl+R")},
        {"Edit>Select All", QKeySequence("Ctrl+A")},
        {"Edit>Toggle Select", QKeySequence("Ctrl+T")},
        {"View>File View", QKeySequence("Ctrl+F1")},
        {"View>Plugin View", QKeySequence("Ctrl+F2")},
        {"View>FFL View", QKeySequence("Ctrl+F3")},
        {"View>Browser", QKeySequence("F7")},
        {"View>FF Editor", QKeySequence("F8")},
        {"View>Picture Editor", QKeySequence("F9")},
        {"View>FX Download", QKeySequence("F11")},
        {"Commands>Rename...", QKeySequence("F2")},
        {"Commands>Copy", QKeySequence("F5")},
        {"Commands>Move", QKeySequence("F6")},
        {"Commands>Delete", QKeySequence("Del")},
        {"Commands>Kill", QKeySequence("Shift+Del")},
        {"Commands>Find...", QKeySequence("Ctrl+F")},
        {"Commands>Unzip", QKeySequence("F3")},
        {"Commands>Unzip and Run", QKeySequence("Shift+F3")},
        {"Commands>Zip...", QKeySequence("F4")},
        {"Commands>Enable/Disable", QKeySequence("Ctrl+E")},
        {"Commands>Change Category...", QKeySequence("Ctrl+H")},
        {"Commands>Plugin Information", QKeySequence("Ctrl+I")},
        {"Commands>Create FFL...", QKeySequence("Ctrl+L")},
        {"Commands>Add to FFL", QKeySequence("Ctrl+D")},
        {"Commands>Thumbnail", QKeySequence("Ctrl+B")},
        {"Folders>Create Folder ...", QKeySequence("Shift+F7")},
        {"Help>Help", QKeySequence("F1")},
    };
    const QStringList hidden = {
        "File>Apply Setting...", "File>Save Setting...", "Edit>Copy Filter to Clipboard", "Edit>Gain Harddisc Space",
        "Commands>Find...", "Commands>Unzip", "Commands>Unzip and Run", "Commands>Zip...", "Commands>Execute Plugin",
        "Commands>Create FFL...", "Commands>Add to FFL", "Commands>Thumbnail", "Help>Online>Add URL to Favorites",
    };
    const std::map<QString, QAction*> entries = entriesOf(mainWindow().menuBar());
    for (const auto& [path, key] : keys) {
        auto it = entries.find(path);
        ASSERT_NE(it, entries.end()) << "no entry " << path.toStdString();
        EXPECT_EQ(it->second->shortcut(), key) << path.toStdString() << " carries "
                                               << it->second->shortcut().toString().toStdString();
    }
    for (const auto& [path, action] : entries) {
        if (!keys.count(path))
            EXPECT_TRUE(action->shortcut().isEmpty()) << path.toStdString() << " carries "
                                                      << action->shortcut().toString().toStdString();
        EXPECT_EQ(action->isVisible(), !hidden.contains(path)) << path.toStdString();
    }
    for (const QString& path : hidden) EXPECT_TRUE(entries.count(path)) << "no entry " << path.toStdString();
}

// The keys pressed in the window do what their entries do.
TEST_F(MenusJourney, KeysPressedInTheWindow) {
    writeFile("left/a.txt", "a");
    writeFile("left/b.txt", "b");
    startProgram(folder("left"), folder("right"));
    QAbstractItemView* view = fileView(0);
    ASSERT_TRUE(view);
    clickRow(view, rowOf(0, "a.txt"));

    press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(selectedNames(0), QStringList{"b.txt"}) << "Ctrl+T toggles the selection";
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedNames(0), (QStringList{"a.txt", "b.txt"})) << "Ctrl+A selects all";

    press(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(pane(0).SSTab1->currentIndex(), 2) << "Ctrl+F3 shows the FFL View";
    press(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(pane(0).SSTab1->currentIndex(), 0) << "Ctrl+F1 shows the File View";

    bool preferences = false;
    whenModal([&](QWidget* modal) {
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
    whenModal([&](QWidget* prefs) {
        rollsAndMoves(prefs, true);
        auto* tabs = prefs->findChild<QTabWidget*>("SSTab1");
        ASSERT_TRUE(tabs);
        click(tabs->tabBar(), tabs->tabBar()->tabRect(6).center());
        ASSERT_EQ(tabs->currentIndex(), 6);
        click(button(prefs, "Add"));
        click(button(prefs, "Cancel"));
    });
    whenModal([&](QWidget* dialog) {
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
        click(button(dialog, "Cancel"));
    });
    chooseMenu(&mainWindow(), "File", "Preferences...");
    EXPECT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 4000));
    EXPECT_TRUE(typeDialogSeen);
}

// The tooltips a user reads when resting the mouse on the preview tool bar's buttons and on the
// Preferences' "Set Associations".
TEST_F(MenusJourney, TooltipsOfThePreviewToolBarAndSetAssociations) {
    startProgram(folder("left"), folder("right"));
    QStringList tips;
    for (QAction* a : mainWindow().Toolbar1->actions()) tips << a->toolTip();
    EXPECT_EQ(tips, (QStringList{"Plugin preview on/off", "Preview overlay on /off", "Alpha Channel on/off"}));

    QString associations;
    whenModal([&](QWidget* prefs) {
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

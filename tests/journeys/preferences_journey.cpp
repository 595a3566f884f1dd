// The Preferences window as a user drives it: opened from File > "Preferences...", a setting
// changed on its page by mouse; Ok keeps it (stored and in force), Cancel and Esc leave it.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "shell/form1.h"
#include "support/ff_fixtures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

// A setting of the Preferences: its page, its box's caption, its key in the settings file.
struct Setting {
    const char* page;
    const char* caption;
    const char* key;
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.page << " / " << s.caption; }

} // namespace

class PreferencesJourney : public Journey {
protected:
    // The stored value of a key of the "Settings" section, as the file on disk holds it.
    QString stored(const QString& key) {
        QFile f(root() + "/config/Quov10.ini");
        if (!f.open(QIODevice::ReadOnly)) return "<no file>";
        bool inSection = false;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith('[')) inSection = line.compare("[Settings]", Qt::CaseInsensitive) == 0;
            else if (inSection && line.section('=', 0, 0).compare(key, Qt::CaseInsensitive) == 0) return line.section('=', 1);
        }
        return "<none>";
    }
    // Opens the window from the File menu; `inside` works in it while it is the active window.
    void inPreferences(std::function<void(QWidget*)> inside) {
        whenModal("Preferences", std::move(inside));
        chooseMenu(&mainWindow(), "File", "Preferences...");
        settle(50);
    }
    // A click on the box's square, where a hand clicks a check box.
    static void clickBox(QCheckBox* b) {
        QStyleOptionButton option;
        option.initFrom(b);
        click(b, b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, b).center());
    }
    static QCheckBox* box(QWidget* prefs, const QString& caption) {
        for (QCheckBox* c : prefs->findChildren<QCheckBox*>())
            if (c->text() == caption) return c;
        ADD_FAILURE() << "no box " << caption.toStdString();
        return nullptr;
    }
};

class PreferencesSettings : public PreferencesJourney, public ::testing::WithParamInterface<Setting> {};

// The box clicked on its page, then Cancel, then Esc: nothing changes. Then Ok: the setting is
// stored, and the window shows it the next time.
TEST_P(PreferencesSettings, OkKeepsTheChangeCancelAndEscLeaveIt) {
    startProgram(folder("left"), folder("right"));
    const Setting s = GetParam();
    bool before = false;
    auto toggle = [s, &before](QWidget* prefs) {
        openPreferencesPage(prefs, s.page);
        QCheckBox* b = box(prefs, s.caption);
        if (!b) return;
        before = b->isChecked();
        clickBox(b);
        EXPECT_NE(b->isChecked(), before);
    };
    inPreferences([&](QWidget* prefs) {
        toggle(prefs);
        click(button(prefs, "Cancel"));
    });
    const QString storedBefore = stored(s.key);
    inPreferences([&](QWidget* prefs) {
        EXPECT_EQ(box(prefs, s.caption)->isChecked(), before) << "Cancel kept the change";
        toggle(prefs);
        press(Qt::Key_Escape);
    });
    EXPECT_EQ(stored(s.key), storedBefore);
    inPreferences([&](QWidget* prefs) {
        EXPECT_EQ(box(prefs, s.caption)->isChecked(), before) << "Esc kept the change";
        toggle(prefs);
        click(button(prefs, "Ok"));
    });
    ASSERT_TRUE(waitFor([&] { return stored(s.key) == (before ? "0" : "1"); }, 2000)) << stored(s.key).toStdString();
    inPreferences([&](QWidget* prefs) {
        EXPECT_EQ(box(prefs, s.caption)->isChecked(), !before) << "Ok lost the change";
        click(button(prefs, "Cancel"));
    });
    EXPECT_EQ(answersLeft(), 0);
    EXPECT_EQ(modalsSeen().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PreferencesSettings,
    ::testing::Values(Setting{"General", "Suppress the Select Folder dialog", "PassivePaneFolder"},
                      Setting{"General", "Load all components on startup", "FullStartUp"},
                      Setting{"Interface", "search for plugins in all sub folders", "ScanSubDirs"},
                      Setting{"Interface", "Gridlines", "Fileview2"}, Setting{"Folders", "Auto Top", "AutoTop"}));

// A setting is in force as soon as Ok is clicked: with the Select Folder dialog suppressed, a
// copy goes straight into the other pane's folder without asking.
TEST_F(PreferencesJourney, SuppressedFolderChooserIsInForceAtOnce) {
    writeFile("left/a.txt", "a");
    startProgram(folder("left"), folder("right"));
    inPreferences([](QWidget* prefs) {
        openPreferencesPage(prefs, "General");
        QCheckBox* b = box(prefs, "Suppress the Select Folder dialog");
        if (b && !b->isChecked()) clickBox(b);
        click(button(prefs, "Ok"));
    });
    auto* list = fileView(0);
    for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
        if (list->model()->index(r, 0, list->rootIndex()).data().toString().trimmed() == "a.txt") clickRow(list, r);
    chooseMenu(&mainWindow(), "Commands", "Copy");
    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(root() + "/right/a.txt"); }, 3000));
    EXPECT_EQ(modalsSeen().size(), 1u) << "only the Preferences; no Select Folder";
}

// Where the user had the keyboard before F12 has it again when the window is closed, by Enter, by
// a click on Ok, by Esc or by a click on Cancel: the next key acts there, and the pane's file-type
// box is left as it was. Places: the left and the right pane's File View list, the classic file
// list, the Plugin View's plug-in list.
struct FocusPlace {
    const char* name;
    int pane;
    const char* widget; // object name of the list that has the keyboard
};

void PrintTo(const FocusPlace& f, std::ostream* os) { *os << f.name; }

class PreferencesFocus : public PreferencesJourney, public ::testing::WithParamInterface<FocusPlace> {};

TEST_P(PreferencesFocus, TheKeyboardGoesBackWhereItWas) {
    const FocusPlace& place = GetParam();
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        writeFile(QString("left/") + name, "x");
        writeFile(QString("right/") + name, "x");
    }
    for (const char* name : {"one.8bf", "two.8bf"}) {
        fixtures::FFContent c = fixtures::sentinelContent(fixtures::FFKind::W57344);
        c.title = name;
        const std::string bytes = fixtures::makeFFPlugin(fixtures::FFKind::W57344, c);
        writeFile(QString("right/") + name, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    startProgram(folder("left"), folder("right"));
    const QString list = QString::fromLatin1(place.widget);
    if (list.startsWith("File1")) {
        click(mainWindow().findChild<QToolButton*>(QStringLiteral("Image2_%1").arg(place.pane)));
        choosePopupEntry(mainWindow().panes()->mnuFileViewMenu, "Classic");
    } else if (list.startsWith("List3")) {
        showPluginView(place.pane);
    }
    auto* view = mainWindow().findChild<QAbstractItemView*>(list);
    ASSERT_TRUE(view && view->isVisible()) << place.widget;
    clickRow(view, 0);
    ASSERT_EQ(QApplication::focusWidget(), view);
    auto* fileType = mainWindow().findChild<QComboBox*>(QStringLiteral("Combo1_%1").arg(place.pane));
    ASSERT_TRUE(fileType);
    const QString filter = fileType->currentText();

    struct Closing {
        const char* how;
        std::function<void(QWidget*)> close;
    };
    const Closing closings[] = {
        {"Enter", [](QWidget*) { press(Qt::Key_Return); }},
        {"Ok", [](QWidget* prefs) { click(button(prefs, "Ok")); }},
        {"Esc", [](QWidget*) { press(Qt::Key_Escape); }},
        {"Cancel", [](QWidget* prefs) { click(button(prefs, "Cancel")); }},
    };
    for (const Closing& c : closings) {
        SCOPED_TRACE(c.how);
        const int row = view->currentIndex().row();
        whenModal("Preferences", c.close);
        press(Qt::Key_F12);
        ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 5000));
        settle(50);
        EXPECT_EQ(QApplication::focusWidget(), view)
            << "the keyboard is at "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        press(row == 0 ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_NE(view->currentIndex().row(), row) << "the next key went elsewhere";
        EXPECT_EQ(fileType->currentText(), filter);
    }
    EXPECT_EQ(modalsSeen().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Places, PreferencesFocus,
                         ::testing::Values(FocusPlace{"left list", 0, "ListView1_0_details"},
                                           FocusPlace{"right list", 1, "ListView1_1_details"},
                                           FocusPlace{"classic file list", 0, "File1_0"},
                                           FocusPlace{"plug-in list", 1, "List3_1"}));

class ListFontJourney : public PreferencesJourney {
protected:
    // Files whose names and sizes are wider than the texts of an empty folder: a long name, and
    // a size of eight figures (25,660 KB, sparse).
    void writeWideFiles(const QString& side) {
        writeFile(side + "/photograph of the harbour at dawn.jpg", "jpg");
        QFile big(writeFile(side + "/panorama.png", "png"));
        ASSERT_TRUE(big.resize(26275840));
    }
    // Preferences, "Interface", "List Box Font": size 11 chosen in the font dialog and OK, then
    // Ok. The size chosen, 0 when the dialog offered no 11.
    int chooseListFontSize11() {
        int chosenSize = 0;
        inPreferences([&](QWidget* prefs) {
            openPreferencesPage(prefs, "Interface");
            EXPECT_TRUE(box(prefs, "Auto Column Width")->isChecked());
            whenModal("Select Font", [&](QWidget* dialog) {
                // The size list: the list of the dialog that offers "11".
                for (QListView* list : dialog->findChildren<QListView*>()) {
                    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                                       QStringLiteral("11"), 1, Qt::MatchExactly);
                    if (found.isEmpty()) continue;
                    list->scrollTo(found.first());
                    click(list->viewport(), list->visualRect(found.first()).center());
                    chosenSize = 11;
                }
                EXPECT_EQ(chosenSize, 11) << "no size list offers 11";
                click(button(dialog, "OK"));
            });
            click(button(prefs, "List Box Font"));
            EXPECT_EQ(answersLeft(), 0) << "the font dialog did not come";
            click(button(prefs, "Ok"));
        });
        EXPECT_EQ(answersLeft(), 0);
        return chosenSize;
    }
};

// "Auto Column Width" on, a larger list font chosen through the Preferences: the File View's
// columns fit their texts in the new font at once, with no refresh, so no name or size is cut.
TEST_F(ListFontJourney, AListFontChangeRefitsTheColumnsAtOnce) {
    presetting(QStringLiteral("Settings"), QStringLiteral("Fileview5"), QStringLiteral("1"));
    writeWideFiles("left");
    writeWideFiles("right");
    if (HasFatalFailure()) return;
    startProgram(folder("left"), folder("right"));
    const int chosenSize = chooseListFontSize11();
    ASSERT_EQ(chosenSize, 11);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p == 0 ? "left pane" : "right pane");
        auto* view = qobject_cast<QTreeView*>(fileView(p));
        ASSERT_TRUE(view && view->isVisible());
        ASSERT_EQ(view->font().pointSize(), chosenSize) << "the list font was not applied";
        const QFontMetrics metrics(view->font());
        QHeaderView* header = view->header();
        ASSERT_GE(view->model()->rowCount(view->rootIndex()), 2);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                const QModelIndex i = view->model()->index(r, c, view->rootIndex());
                const QString text = i.data().toString();
                // The cell needs its text's advance in the new font and the room the view gives
                // around it (picture, margins): what the view measures for the cell.
                EXPECT_LE(metrics.horizontalAdvance(text), header->sectionSize(c)) << text.toStdString();
                EXPECT_LE(view->sizeHintForIndex(i).width(), header->sectionSize(c))
                    << "column " << c << " cuts " << text.toStdString();
            }
        }
    }
}

// The same font change with the left pane's files shown as a list: its cells are measured in the
// new font at once, as large as a refresh (Ctrl+R) makes them, so the names are cut no more than
// the list cuts them anyway.
TEST_F(ListFontJourney, AListFontChangeRefitsTheListCellsAtOnce) {
    writeWideFiles("left");
    if (HasFatalFailure()) return;
    startProgram(folder("left"), folder("right"));
    click(mainWindow().findChild<QToolButton*>(QStringLiteral("Image2_0")));
    choosePopupEntry(mainWindow().panes()->mnuFileViewMenu, "List");
    settle(20);
    QListView* list = mainWindow().findChild<QListView*>(QStringLiteral("ListView1_0_icons"));
    ASSERT_TRUE(list && list->isVisible());
    const QModelIndex longest = list->model()->index(
        static_cast<int>(list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                              QStringLiteral("photograph of the harbour at dawn.jpg"), 1,
                                              Qt::MatchExactly).value(0).row()),
        0);
    ASSERT_TRUE(longest.isValid());
    const QSize before = list->visualRect(longest).size();
    ASSERT_EQ(chooseListFontSize11(), 11);
    ASSERT_EQ(list->font().pointSize(), 11);
    const QSize atOnce = list->visualRect(longest).size();
    clickRow(pane(0).ListView1->current(), 0);
    press(Qt::Key_R, Qt::ControlModifier);
    settle(50);
    const QSize refreshed = list->visualRect(longest).size();
    EXPECT_GT(refreshed.width(), before.width()) << "the larger font made no wider cell";
    EXPECT_EQ(atOnce, refreshed) << "the cells kept the old font's size until the refresh";
}

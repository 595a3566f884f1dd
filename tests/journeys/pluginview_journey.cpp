// The Plugin View as a user drives it: the tab scans the pane's folder, a category click fills
// the plug-in list, Change Category (typed or chosen), Enable/Disable and Delete keep the user's
// place, a double click on a plug-in not made by Filter Factory shows its information, plug-in
// lines dragged onto their own category, out of the lists or onto the other pane.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "program/catalogue.h"
#include "shell/form1.h"
#include "support/pe_fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <ostream>

QT_BEGIN_NAMESPACE
// Texts in a failed check read as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace quorvane;
using namespace quorvane::journey;

namespace {

class PluginViewJourney : public Journey {
protected:
    // The left pane's folder: a plug-in made by Filter Factory and others that are not.
    //   Blur: soft.8bf   Distort: ripple.8bf (Filter Factory)   Noise: grain.8bf, speck.8bf
    //   Time: motion.aex (After Effects)
    void writePlugins(const QString& where = QStringLiteral("left")) {
        fixtures::FilterFactory30 made;
        made.title = "Ripple";
        made.category = "Distort";
        ripple_ = fixtures::makeFilterFactory30(made);
        writeFile(where + "/ripple.8bf", QByteArray::fromStdString(ripple_.pe.bytes));
        piplPlugin(where + "/soft.8bf", "Soft", "Blur");
        piplPlugin(where + "/grain.8bf", "Grain", "Noise");
        piplPlugin(where + "/speck.8bf", "Speck", "Noise");
        piplPlugin(where + "/motion.aex", "Motion", "Time");
    }
    QString piplPlugin(const QString& path, const std::string& name, const std::string& category) {
        return writeFile(path, QByteArray::fromStdString(fixtures::makePiplPlugin({{name, category}}).bytes));
    }

    QListView* categories(int p) { return mainWindow().findChild<QListView*>(QStringLiteral("List2_%1").arg(p)); }
    QListView* plugins(int p) { return mainWindow().findChild<QListView*>(QStringLiteral("List3_%1").arg(p)); }
    IPluginCatalogue& catalogue() { return app().catalogue(); }

    static QStringList lines(QAbstractItemView* v) {
        QStringList out;
        for (int r = 0; r < v->model()->rowCount(); ++r) out << v->model()->index(r, 0).data().toString();
        return out;
    }
    static QStringList selectedLines(QAbstractItemView* v) {
        QStringList out;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            if (v->selectionModel()->isSelected(v->model()->index(r, 0))) out << v->model()->index(r, 0).data().toString();
        return out;
    }
    static int lineOf(QAbstractItemView* v, const QString& text) {
        const int r = static_cast<int>(lines(v).indexOf(text));
        EXPECT_GE(r, 0) << "no line " << text.toStdString() << " in " << lines(v).join(" | ").toStdString();
        return r;
    }
    QPoint lineCentre(QAbstractItemView* v, const QString& text) {
        return v->visualRect(v->model()->index(lineOf(v, text), 0)).center();
    }
    void clickLine(QAbstractItemView* v, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
        const int r = lineOf(v, text);
        if (r >= 0) clickRow(v, r, modifiers);
    }
    // The pane's File View list style chosen from the view-mode button's menu.
    void chooseFileViewMode(int p, const QString& entry) {
        auto* button = mainWindow().findChild<QToolButton*>(QStringLiteral("Image2_%1").arg(p));
        click(button);
        choosePopupEntry(mainWindow().panes()->mnuFileViewMenu, entry);
        settle(20);
    }
    // The category text stored in ripple.8bf: its length byte and text.
    QByteArray storedCategory(const QString& path) const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        const QByteArray bytes = f.readAll();
        const qsizetype lengthAt = static_cast<qsizetype>(ripple_.categoryData);
        return bytes.mid(lengthAt + 1, static_cast<unsigned char>(bytes.at(lengthAt)));
    }
    QString left(const QString& name) const { return root() + "/left/" + name; }
    QString right(const QString& name) const { return root() + "/right/" + name; }

    // After a drag of "+ Ripple" that changed nothing: a category click fills the plug-in list,
    // and Ctrl+H on Ripple asks for the category (Esc), so the file keeps its category.
    void expectListsAsBeforeTheDrag() {
        clickLine(categories(0), "Noise");
        EXPECT_EQ(lines(plugins(0)), (QStringList{"+ Grain", "+ Speck"}));
        clickLine(categories(0), "Distort");
        EXPECT_EQ(lines(plugins(0)), QStringList{"+ Ripple"});
        clickLine(plugins(0), "+ Ripple");
        pressKeyWhenModal("Choose or enter a new category", Qt::Key_Escape);
        press(Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(answersLeft(), 0) << "Ctrl+H changed the category without asking";
        EXPECT_EQ(storedCategory(left("ripple.8bf")), "Distort");
    }

    fixtures::FF30File ripple_;
};

} // namespace

TEST_F(PluginViewJourney, TheTabScansAndACategoryClickFillsThePluginList) {
    writePlugins();
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    EXPECT_EQ(lines(categories(0)), (QStringList{"Blur", "Distort", "Noise", "Time"}));
    EXPECT_EQ(lines(plugins(0)), (QStringList{"+ Soft"})); // the first category is chosen
    clickLine(categories(0), "Noise");
    EXPECT_EQ(lines(plugins(0)), (QStringList{"+ Grain", "+ Speck"}));
    clickLine(plugins(0), "+ Speck");
    EXPECT_TRUE(pane(0).pluginStatus().contains("speck.8bf")) << pane(0).pluginStatus().toStdString();
}

// Ctrl+H, a new category typed and Enter: the file holds it, and the user sees the plug-in
// selected in its new category.
TEST_F(PluginViewJourney, ChangeCategoryTypedAndEnteredShowsThePlugInInItsNewCategory) {
    writePlugins();
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickLine(categories(0), "Distort");
    clickLine(plugins(0), "+ Ripple");
    whenModal("Choose or enter a new category", [](QWidget*) {
        press(Qt::Key_A, Qt::ControlModifier);
        type("Warp");
        press(Qt::Key_Return);
    });
    press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(answersLeft(), 0) << "the category dialog did not come up";
    waitForScan(0);
    EXPECT_EQ(storedCategory(left("ripple.8bf")), "Warp");
    EXPECT_EQ(selectedLines(categories(0)), QStringList{"Warp"});
    EXPECT_EQ(lines(plugins(0)), QStringList{"+ Ripple"});
    EXPECT_EQ(selectedLines(plugins(0)), QStringList{"+ Ripple"});
    EXPECT_TRUE(pane(0).pluginStatus().contains("ripple.8bf")) << pane(0).pluginStatus().toStdString();
}

// Commands > "Change Category...", and a category chosen from the dialog's list by mouse.
TEST_F(PluginViewJourney, ChangeCategoryChosenByMouse) {
    writePlugins();
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickLine(categories(0), "Distort");
    clickLine(plugins(0), "+ Ripple");
    whenModal("Choose or enter a new category", [](QWidget* dialog) {
        auto* combo = dialog->findChild<QComboBox*>("Combo1");
        ASSERT_TRUE(combo && combo->isVisible());
        chooseInCombo(combo, combo->findText("Noise"));
    });
    chooseMenu(&mainWindow(), "Commands", "Change Category...");
    EXPECT_EQ(answersLeft(), 0);
    waitForScan(0);
    EXPECT_EQ(storedCategory(left("ripple.8bf")), "Noise");
    EXPECT_EQ(selectedLines(categories(0)), QStringList{"Noise"});
    EXPECT_EQ(lines(plugins(0)), (QStringList{"+ Grain", "+ Ripple", "+ Speck"}));
    EXPECT_EQ(selectedLines(plugins(0)), QStringList{"+ Ripple"});
}

// The button "En/Disable" renames the file; the category and the selection stay, the line shows
// its new mark and the status line the new name.
TEST_F(PluginViewJourney, EnableDisableKeepsTheCategoryAndTheSelection) {
    writePlugins();
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickLine(categories(0), "Noise");
    clickLine(plugins(0), "+ Speck");
    click(button(&mainWindow(), "En/Disable"));
    waitForScan(0);
    EXPECT_TRUE(QFileInfo::exists(left("speck._bf")));
    EXPECT_EQ(selectedLines(categories(0)), QStringList{"Noise"});
    EXPECT_EQ(lines(plugins(0)), (QStringList{"+ Grain", "- Speck"}));
    EXPECT_EQ(selectedLines(plugins(0)), QStringList{"- Speck"});
    EXPECT_TRUE(pane(0).pluginStatus().contains("speck._bf")) << pane(0).pluginStatus().toStdString();
    // And back, by Ctrl+E.
    press(Qt::Key_E, Qt::ControlModifier);
    waitForScan(0);
    EXPECT_TRUE(QFileInfo::exists(left("speck.8bf")));
    EXPECT_EQ(selectedLines(plugins(0)), QStringList{"+ Speck"});
}

TEST_F(PluginViewJourney, DeleteKeepsTheCategory) {
    writePlugins();
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickLine(categories(0), "Noise");
    clickLine(plugins(0), "+ Grain");
    clickButtonWhenModal("Move 1 file to the trash?", "Yes");
    press(Qt::Key_Delete);
    EXPECT_EQ(answersLeft(), 0);
    waitForScan(0);
    EXPECT_FALSE(QFileInfo::exists(left("grain.8bf")));
    EXPECT_EQ(selectedLines(categories(0)), QStringList{"Noise"});
    EXPECT_EQ(lines(plugins(0)), QStringList{"+ Speck"});
}

// In Photoshop mode a category holding only an After Effects plug-in lists nothing: Delete takes
// the category out of the list and leaves the file alone.
TEST_F(PluginViewJourney, DeleteWithAnEmptyPluginListRemovesTheCategory) {
    writePlugins();
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    click(mainWindow().findChild<QCheckBox*>("Check1_0"));
    clickLine(categories(0), "Time");
    ASSERT_TRUE(lines(plugins(0)).isEmpty());
    press(Qt::Key_Delete);
    EXPECT_EQ(lines(categories(0)), (QStringList{"Blur", "Distort", "Noise"}));
    EXPECT_TRUE(QFileInfo::exists(left("motion.aex")));
    EXPECT_TRUE(modalsSeen().empty());
}

// A double click (or Enter) on a plug-in that Filter Factory did not make, in the Plugin View and
// in the File View: the "Plugin Information" box, and nothing is handed to the desktop.
TEST_F(PluginViewJourney, APlugInNotMadeByFilterFactoryShowsItsInformation) {
    writePlugins();
    startProgram(folder("left"), folder("right"));
    // Each box names the plug-in it is about: category and title.
    for (const char* plugin : {"Blur: Soft", "Noise: Grain", "Noise: Speck", "Time: Motion"})
        clickButtonWhenModal(plugin, "OK");
    showPluginView(0);
    doubleClickRow(plugins(0), lineOf(plugins(0), "+ Soft"));
    clickLine(categories(0), "Noise");
    clickLine(plugins(0), "+ Grain");
    press(Qt::Key_Return);

    clickViewTab(0, 0);
    auto* files = fileView(0);
    ASSERT_TRUE(files);
    auto rowOf = [files](const QString& name) {
        for (int r = 0; r < files->model()->rowCount(files->rootIndex()); ++r)
            if (files->model()->index(r, 0, files->rootIndex()).data().toString().trimmed() == name) return r;
        return -1;
    };
    doubleClickRow(files, rowOf("speck.8bf"));
    doubleClickRow(files, rowOf("motion.aex"));
    EXPECT_EQ(answersLeft(), 0);
    ASSERT_EQ(modalsSeen().size(), 4u);
    for (const SeenModal& m : modalsSeen()) {
        EXPECT_EQ(m.title, "Plugin Information");
        EXPECT_TRUE(m.text.contains("This file isn't a Filter Factory plugin")) << m.text.toStdString();
    }
    EXPECT_TRUE(modalsSeen()[3].text.contains("After Effects Plugin")) << modalsSeen()[3].text.toStdString();
    EXPECT_TRUE(desktop().opened.empty());
    EXPECT_TRUE(desktop().launched.empty());
}

// Plug-in lines dragged out of the plug-in list: the offscreen platform's drag ends at once,
// as a drag released outside every list does. A category click afterwards fills the plug-in
// list, and Ctrl+H asks for the category again. (The drags of PluginDragJourney below are real
// ones, run on a platform that carries a drag.)
TEST_F(PluginViewJourney, ADragThatEndsAtOnceLeavesCategoryClicksAndChangeCategoryAsBefore) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP() << "needs a drag that ends at once";
    writePlugins();
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickLine(categories(0), "Distort");
    QWidget* list = plugins(0)->viewport();
    const QPoint at = lineCentre(plugins(0), "+ Ripple");
    QTest::mousePress(list, Qt::LeftButton, {}, at);
    QTest::mouseMove(list, QPoint(-5, at.y()));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(-5, at.y()));
    settle(20);
    expectListsAsBeforeTheDrag();
}

// Folders > a favourite folder, chosen while the pane shows its Plugin View: the view shows the
// catalogue of the new folder.
TEST_F(PluginViewJourney, AFavouriteFolderShowsItsCatalogue) {
    writePlugins();
    piplPlugin("fav/sharp.8bf", "Sharp", "Sharpen");
    writeFile("home/FolderList.log", (folder("fav") + "\r\n").toUtf8());
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    // The list names its folders closed by "/", however the file wrote them.
    chooseMenu(&mainWindow(), "Folders", folder("fav") + "/");
    ASSERT_TRUE(waitFor([&] { return lines(categories(0)) == QStringList{"Sharpen"}; }, 10000))
        << lines(categories(0)).join(" | ").toStdString();
    waitForScan(0);
    EXPECT_EQ(lines(plugins(0)), QStringList{"+ Sharp"});
    EXPECT_TRUE(pane(0).pluginStatus().startsWith(folder("fav"))) << pane(0).pluginStatus().toStdString();
}

// Real drags: the offscreen platform ends every drag at once without a drop, the minimal
// platform runs the drag's own loop on the pointer events it is sent (see the CMakeLists).
class PluginDragJourney : public PluginViewJourney {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "the offscreen platform cannot carry a drag";
    }
    // Presses on a plug-in line of pane 0, leaves the list sideways so the drag starts, moves over
    // `target` to `to` (a point of the widget) and releases there.
    void drag(const QString& line, QWidget* target, QPoint to) {
        dragOver(line, target, to, [target, to] { QTest::mouseRelease(target, Qt::LeftButton, {}, to); });
    }
    // The same drag, ended over `to` by `end` (the release, or Esc with the button still held).
    void dragOver(const QString& line, QWidget* target, QPoint to, const std::function<void()>& end) {
        QWidget* source = plugins(0)->viewport();
        const QPoint start = lineCentre(plugins(0), line);
        QTest::mousePress(source, Qt::LeftButton, {}, start);
        // Inside the drag's loop: a hand's path to the target, then the end.
        for (int i = 1; i <= 5; ++i)
            QTimer::singleShot(50 * i, target, [target, to, i] { QTest::mouseMove(target, to + QPoint(0, (5 - i) * 4)); });
        QTimer::singleShot(400, target, end);
        // Out of the list to the right: the drag starts, and returns when it has ended.
        QTest::mouseMove(source, QPoint(source->width() + 5, start.y()));
        settle(500);
        // The drag's picture window took the activation on this platform; the window manager
        // gives it back to the window the drag came from.
        QApplication::setActiveWindow(&mainWindow());
    }
};

// Released over the pane's status line, outside every list.
TEST_F(PluginDragJourney, ReleasedOutsideTheListsLeavesCategoryClicksAndChangeCategoryAsBefore) {
    writePlugins();
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickLine(categories(0), "Distort");
    drag("+ Ripple", pane(0).Label5, pane(0).Label5->rect().center());
    expectListsAsBeforeTheDrag();
}

// A drag abandoned (released outside every list, or Esc), and Ctrl+H pressed at once, the focus
// still on the plug-in list: the drag is over, so Change Category asks for the category and the
// file keeps its own when the question is closed.
TEST_F(PluginDragJourney, CtrlHRightAfterAnAbandonedDragAsksForTheCategory) {
    writePlugins();
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickLine(categories(0), "Distort");
    QWidget* status = pane(0).Label5;
    const QPoint over = status->rect().center();
    struct Abandon {
        const char* how;
        std::function<void()> end;
    };
    const Abandon ways[] = {
        {"released outside every list", [status, over] { QTest::mouseRelease(status, Qt::LeftButton, {}, over); }},
        {"Esc", [status] { QTest::keyClick(status, Qt::Key_Escape); }},
    };
    for (const Abandon& way : ways) {
        SCOPED_TRACE(way.how);
        dragOver("+ Ripple", status, over, way.end);
        // After Esc the hand lets go of the button, over the status line.
        if (QGuiApplication::mouseButtons() & Qt::LeftButton) QTest::mouseRelease(status, Qt::LeftButton, {}, over);
        ASSERT_EQ(QApplication::focusWidget(), plugins(0));
        ASSERT_EQ(selectedLines(plugins(0)), QStringList{"+ Ripple"});
        pressKeyWhenModal("Choose or enter a new category", Qt::Key_Escape);
        press(Qt::Key_H, Qt::ControlModifier);
        ASSERT_EQ(answersLeft(), 0) << "Ctrl+H changed the category without asking";
        EXPECT_EQ(storedCategory(left("ripple.8bf")), "Distort");
    }
}

// Dropped on the other pane's category list while it shows its Plugin View: nothing happens.
TEST_F(PluginDragJourney, DroppedOnTheOtherPanesPluginViewChangesNothing) {
    writePlugins();
    piplPlugin("right/other.8bf", "Other", "Sharpen");
    startProgram(folder("left"), folder("right"));
    showPluginView(1);
    showPluginView(0);
    clickLine(categories(0), "Distort");
    drag("+ Ripple", categories(1)->viewport(), lineCentre(categories(1), "Sharpen"));
    settle(50);
    EXPECT_TRUE(QFileInfo::exists(left("ripple.8bf")));
    EXPECT_FALSE(QFileInfo::exists(right("ripple.8bf")));
    expectListsAsBeforeTheDrag();
}

// Dropped on a category of the same pane: the plug-in moves into it without a question, and the
// category shows it selected.
TEST_F(PluginDragJourney, DroppedOnACategoryOfTheSamePaneChangesTheCategory) {
    writePlugins();
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickLine(categories(0), "Distort");
    drag("+ Ripple", categories(0)->viewport(), lineCentre(categories(0), "Noise"));
    ASSERT_TRUE(waitFor([&] { return storedCategory(left("ripple.8bf")) == "Noise"; }));
    waitForScan(0);
    EXPECT_TRUE(modalsSeen().empty());
    EXPECT_EQ(selectedLines(categories(0)), QStringList{"Noise"});
    EXPECT_EQ(selectedLines(plugins(0)), QStringList{"+ Ripple"});
}

// Dropped on the other pane's classic file list or folder list: moved into that pane's folder.
TEST_F(PluginDragJourney, DroppedOnTheOtherPanesClassicListsMovesThePlugIn) {
    writePlugins();
    folder("right/sub");
    presetting("Settings", "PassivePaneFolder", "1");
    startProgram(folder("left"), folder("right"));
    chooseFileViewMode(1, "Classic");
    auto* fileList = mainWindow().findChild<QListView*>("File1_1");
    auto* folderList = mainWindow().findChild<QListView*>("Dir1_1");
    ASSERT_TRUE(fileList && fileList->isVisible() && folderList && folderList->isVisible());
    showPluginView(0);
    struct Step {
        QListView* onto;
        const char* line;
        const char* file;
    };
    const Step steps[] = {{fileList, "+ Grain", "grain.8bf"}, {folderList, "+ Speck", "speck.8bf"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.file);
        clickLine(categories(0), "Noise");
        drag(s.line, s.onto->viewport(), QPoint(10, 10));
        ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(right(s.file)); })) << "not moved";
        EXPECT_FALSE(QFileInfo::exists(left(s.file)));
        waitForScan(0);
        // The drag is over: a category click fills the plug-in list.
        clickLine(categories(0), "Blur");
        EXPECT_EQ(lines(plugins(0)), QStringList{"+ Soft"});
    }
    EXPECT_TRUE(modalsSeen().empty());
}

// Commands > "Plugin About Dialog" on a plug-in made by Filter Factory whose copyright notice has
// two lines: the box shows them on two lines.
TEST_F(PluginViewJourney, TheAboutBoxKeepsTheCopyrightsLineBreak) {
    writePlugins();
    QByteArray bytes = QByteArray::fromStdString(ripple_.pe.bytes);
    const QByteArray notice("Copyright 1998 Adobe Systems, Inc.\r\nAll Rights Reserved.");
    bytes.replace(static_cast<qsizetype>(ripple_.parm) + 616, notice.size() + 1, notice + '\0');
    writeFile("left/ripple.8bf", bytes);
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickLine(categories(0), "Distort");
    clickLine(plugins(0), "+ Ripple");
    clickButtonWhenModal("About Ripple", "OK");
    chooseMenu(&mainWindow(), "Commands", "Plugin About Dialog");
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_TRUE(modalsSeen()[0].text.contains("Adobe Systems, Inc.\r\nAll Rights Reserved.")) << modalsSeen()[0].text.toStdString();
}

// The folder chooser ("Select Folder") as the copy command shows it: a folder typed or chosen
// from the list, Ok and Cancel by mouse and by keys.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

std::string canonical(const QString& path) { return QFileInfo(path).canonicalFilePath().toStdString(); }

} // namespace

class FolderChooserJourney : public Journey {
protected:
    // The file a.txt of the left pane selected and Commands > Copy chosen; `answer` deals with the
    // folder chooser.
    void copyWithChooser(std::function<void(QWidget*)> answer) {
        clickRow(fileView(0), rowOf(0, "a.txt"));
        whenModal("Select Folder", std::move(answer));
        chooseMenu(&mainWindow(), "Commands", "Copy");
        settle(50);
    }
    static QComboBox* folderBox(QWidget* chooser) { return chooser->findChild<QComboBox*>(QStringLiteral("Combo1")); }
    // Replaces the folder box's text as a user does: a click into it, Ctrl+A, the new text.
    static void typeFolder(QWidget* chooser, const QString& text) {
        QComboBox* box = folderBox(chooser);
        ASSERT_TRUE(box && box->lineEdit());
        click(box->lineEdit());
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }
};

// Folders whose names differ only in letter case are two folders: the one typed is the one used,
// however the typing ends, also when the other was visited before and so is in the list.
struct TypedEnd {
    const char* ending; // typed after the folder's name
    bool byEnter;       // Enter in the folder box, else a click on Ok
};

void PrintTo(const TypedEnd& e, std::ostream* os) {
    *os << "'" << e.ending << "' then " << (e.byEnter ? "Enter" : "a click on Ok");
}

class FolderChooserLetterCase : public FolderChooserJourney, public ::testing::WithParamInterface<TypedEnd> {};

TEST_P(FolderChooserLetterCase, TypedFolderIsUsedWithItsExactLetterCase) {
    writeFile("left/a.txt", "a");
    folder("dest/case");
    // The right pane shows Case: it is visited and lands in the recent folders.
    startProgram(folder("left"), folder("dest/Case"));

    const QString typed = root() + "/dest/case" + GetParam().ending;
    const bool byEnter = GetParam().byEnter;
    copyWithChooser([typed, byEnter](QWidget* chooser) {
        typeFolder(chooser, typed);
        if (byEnter) press(Qt::Key_Return);
        else click(button(chooser, "Ok"));
    });

    EXPECT_TRUE(QFileInfo::exists(root() + "/dest/case/a.txt"));
    EXPECT_FALSE(QFileInfo::exists(root() + "/dest/Case/a.txt"));
    EXPECT_EQ(canonical(pane(1).folder()), canonical(root() + "/dest/case"));
    EXPECT_EQ(answersLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, FolderChooserLetterCase,
                         ::testing::Values(TypedEnd{"", false}, TypedEnd{"", true}, TypedEnd{"/", false},
                                           TypedEnd{"/", true}));

// A folder the user visited is offered in the list: chosen there by keys (the list opened with
// Alt+Down, the entry reached with the arrows, Enter twice), or by mouse and then Ok clicked.
TEST_F(FolderChooserJourney, FolderChosenFromTheListByMouseOrByKeys) {
    writeFile("left/a.txt", "a");
    folder("dest/one");
    folder("dest/two");
    startProgram(folder("left"), folder("dest/two"));
    // Into dest/one by the right pane's lists: dest/two stays in the recent folders.
    doubleClickRow(fileView(1), rowOf(1, ".."));
    ASSERT_TRUE(waitFor([&] { return rowOf(1, "one") >= 0; }));
    doubleClickRow(fileView(1), rowOf(1, "one"));
    ASSERT_TRUE(waitFor([&] { return canonical(pane(1).folder()) == canonical(root() + "/dest/one"); }));

    // The list by keys: the folder box has the keyboard when the chooser first shows.
    const QString two = root() + "/dest/two";
    copyWithChooser([two](QWidget* chooser) {
        QComboBox* box = folderBox(chooser);
        const int row = box->findText(two, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
        if (row < 0) return ADD_FAILURE() << "not offered";
        press(Qt::Key_Down, Qt::AltModifier);
        if (!waitFor([box] { return box->view()->isVisible(); }, 2000))
            return ADD_FAILURE() << "Alt+Down did not open the list; focus on "
                                 << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        for (int i = box->currentIndex(); i < row; ++i) press(Qt::Key_Down);
        for (int i = box->currentIndex(); i > row; --i) press(Qt::Key_Up);
        press(Qt::Key_Return); // takes the entry
        if (box->currentIndex() != row) ADD_FAILURE() << "index " << box->currentIndex() << " wanted " << row;
        press(Qt::Key_Return); // Ok
    });
    EXPECT_TRUE(QFileInfo::exists(two + "/a.txt"));
    EXPECT_EQ(canonical(pane(1).folder()), canonical(two));
    // Back to dest/one by mouse.
    const QString one = root() + "/dest/one";
    QStringList offered;
    copyWithChooser([&offered, one](QWidget* chooser) {
        QComboBox* box = folderBox(chooser);
        for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
        const int row = box->findText(one, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
        if (row < 0) return ADD_FAILURE() << "not offered: " << offered.join(" | ").toStdString();
        chooseInCombo(box, row);
        click(button(chooser, "Ok"));
    });
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.first(), root() + "/dest/two/") << "the passive pane's folder first";
    EXPECT_EQ(offered.value(1), root() + "/left/") << "then the active pane's";
    EXPECT_TRUE(QFileInfo::exists(one + "/a.txt"));
    EXPECT_EQ(canonical(pane(1).folder()), canonical(one));

    EXPECT_EQ(answersLeft(), 0);
}

// Cancel, by its button or by Esc, copies nothing and leaves both panes; the next showing's Ok
// works as usual.
TEST_F(FolderChooserJourney, CancelByMouseOrEscLeavesEverything) {
    writeFile("left/a.txt", "a");
    folder("dest/other");
    startProgram(folder("left"), folder("dest"));
    const std::function<void(QWidget*)> cancels[] = {
        [](QWidget* chooser) { click(button(chooser, "Cancel")); },
        [](QWidget*) { press(Qt::Key_Escape); },
    };
    const QString other = root() + "/dest/other";
    for (const auto& cancel : cancels) {
        copyWithChooser([&](QWidget* chooser) {
            typeFolder(chooser, other);
            cancel(chooser);
        });
        EXPECT_FALSE(QFileInfo::exists(other + "/a.txt"));
        EXPECT_FALSE(QFileInfo::exists(root() + "/dest/a.txt"));
        EXPECT_EQ(canonical(pane(1).folder()), canonical(root() + "/dest"));
        EXPECT_EQ(canonical(pane(0).folder()), canonical(root() + "/left"));
    }
    copyWithChooser([&](QWidget* chooser) {
        typeFolder(chooser, other);
        click(button(chooser, "Ok"));
    });
    EXPECT_TRUE(QFileInfo::exists(other + "/a.txt"));
    EXPECT_EQ(answersLeft(), 0);
}

// A typed folder that does not exist: No keeps the chooser open with the text; Yes creates it,
// and the copy goes there.
TEST_F(FolderChooserJourney, MissingFolderIsCreatedOnlyAfterYes) {
    writeFile("left/a.txt", "a");
    startProgram(folder("left"), folder("dest"));
    const QString fresh = root() + "/dest/fresh";
    bool stayedOpen = false;
    copyWithChooser([&](QWidget* chooser) {
        typeFolder(chooser, fresh);
        clickButtonWhenModal("Do you want to create it?", "No");
        click(button(chooser, "Ok"));
        stayedOpen = chooser->isVisible() && folderBox(chooser)->currentText() == fresh && !QFileInfo::exists(fresh);
        clickButtonWhenModal("Do you want to create it?", "Yes");
        click(button(chooser, "Ok"));
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(QFileInfo::exists(fresh + "/a.txt"));
    EXPECT_EQ(canonical(pane(1).folder()), canonical(fresh));
    ASSERT_EQ(modalsSeen().size(), 3u);
    EXPECT_TRUE(modalsSeen()[1].text.startsWith(fresh + "/ doesn't exist!")) << modalsSeen()[1].text.toStdString();
    EXPECT_EQ(answersLeft(), 0);
}

// Enter is Ok wherever the keyboard is, also in the folder box when its text is selected (as it
// is when the box is reached with Tab, or when the window manager hands the chooser the keyboard).
TEST_F(FolderChooserJourney, EnterIsOkAlsoWithTheFolderTextSelected) {
    writeFile("left/a.txt", "a");
    startProgram(folder("left"), folder("dest"));
    bool selected = false;
    copyWithChooser([&selected](QWidget* chooser) {
        press(Qt::Key_Tab);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        selected = folderBox(chooser)->lineEdit()->hasSelectedText();
        press(Qt::Key_Return);
    });
    EXPECT_TRUE(selected);
    EXPECT_TRUE(QFileInfo::exists(root() + "/dest/a.txt"));
    EXPECT_EQ(answersLeft(), 0);
}

// "Select Folder" opens the folder browser: a folder typed there and Enter puts it first in the
// folder box; twice in one showing, the later choice comes first and the earlier second.
TEST_F(FolderChooserJourney, FoldersPickedInTheFolderBrowserComeFirst) {
    writeFile("left/a.txt", "a");
    folder("dest/one");
    folder("dest/two");
    startProgram(folder("left"), folder("dest"));
    auto browse = [this](const QString& path) {
        whenModal("Please select a folder ...", [path](QWidget* browser) {
            auto* name = browser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) return ADD_FAILURE() << "no folder name box in " << browser->metaObject()->className();
            if (QApplication::focusWidget() != name) click(name);
            press(Qt::Key_A, Qt::ControlModifier);
            type(path);
            press(Qt::Key_Return);
        });
    };
    QStringList offered;
    QString browserTitle;
    copyWithChooser([&](QWidget* chooser) {
        browse(root() + "/dest/one");
        click(button(chooser, "Select Folder"));
        browse(root() + "/dest/two");
        click(button(chooser, "Select Folder"));
        QComboBox* box = folderBox(chooser);
        for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
        click(button(chooser, "Ok"));
    });
    ASSERT_GE(offered.size(), 3);
    EXPECT_EQ(offered[0], root() + "/dest/two/");
    EXPECT_EQ(offered[1], root() + "/dest/one/");
    EXPECT_EQ(offered[2], root() + "/dest/") << "then the passive pane's folder";
    ASSERT_EQ(modalsSeen().size(), 3u);
    EXPECT_EQ(modalsSeen()[1].title, "Please select a folder ...");
    EXPECT_TRUE(QFileInfo::exists(root() + "/dest/two/a.txt"));
    EXPECT_EQ(canonical(pane(1).folder()), canonical(root() + "/dest/two"));
    EXPECT_EQ(answersLeft(), 0);
}

// Both folders of a pair that differs only in letter case are offered, and the one chosen from the
// list is the one used.
TEST_F(FolderChooserJourney, BothLetterCasesOfferedAndTheChosenOneUsed) {
    writeFile("left/a.txt", "a");
    folder("dest/Case");
    startProgram(folder("left"), folder("dest/case"));
    doubleClickRow(fileView(1), rowOf(1, ".."));
    ASSERT_TRUE(waitFor([&] { return rowOf(1, "Case") >= 0; }));
    doubleClickRow(fileView(1), rowOf(1, "Case"));
    ASSERT_TRUE(waitFor([&] { return canonical(pane(1).folder()) == canonical(root() + "/dest/Case"); }));

    const QString lower = root() + "/dest/case", upper = root() + "/dest/Case";
    QStringList offered;
    copyWithChooser([&](QWidget* chooser) {
        QComboBox* box = folderBox(chooser);
        for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
        const int row = box->findText(lower, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
        if (row < 0) return ADD_FAILURE() << "not offered: " << offered.join(" | ").toStdString();
        chooseInCombo(box, row);
        click(button(chooser, "Ok"));
    });
    auto offeredAs = [&](const QString& f) { return offered.contains(f) || offered.contains(f + "/"); };
    EXPECT_TRUE(offeredAs(upper) && offeredAs(lower)) << offered.join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(lower + "/a.txt"));
    EXPECT_FALSE(QFileInfo::exists(upper + "/a.txt"));
    EXPECT_EQ(canonical(pane(1).folder()), canonical(lower));
}

// Each folder is offered once, closed by "/": the panes' folders, the folders a previous run
// stored with and without their "/", the folders visited since; a folder picked in the folder
// browser that is offered already moves to the top instead of coming twice.
TEST_F(FolderChooserJourney, EachFolderIsOfferedOnce) {
    writeFile("left/a.txt", "a");
    folder("dest/one");
    const QString dest = root() + "/dest", left = root() + "/left";
    writeFile("home/FolderList.log", (dest + "\r\n" + dest + "/\r\n" + left + "\r\n").toUtf8());
    startProgram(folder("left"), folder("dest"));
    // Into dest/one and back: both visited.
    doubleClickRow(fileView(1), rowOf(1, "one"));
    ASSERT_TRUE(waitFor([&] { return canonical(pane(1).folder()) == canonical(dest + "/one"); }));
    doubleClickRow(fileView(1), rowOf(1, ".."));
    ASSERT_TRUE(waitFor([&] { return canonical(pane(1).folder()) == canonical(dest); }));

    QStringList offered, afterPick;
    copyWithChooser([&](QWidget* chooser) {
        QComboBox* box = folderBox(chooser);
        for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
        whenModal("Please select a folder ...", [dest](QWidget* browser) {
            auto* name = browser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) return ADD_FAILURE() << "no folder name box in " << browser->metaObject()->className();
            if (QApplication::focusWidget() != name) click(name);
            press(Qt::Key_A, Qt::ControlModifier);
            type(dest + "/one");
            press(Qt::Key_Return);
        });
        click(button(chooser, "Select Folder"));
        for (int i = 0; i < box->count(); ++i) afterPick << box->itemText(i);
        press(Qt::Key_Escape);
    });
    EXPECT_EQ(offered, QStringList({dest + "/", left + "/", dest + "/one/"})) << offered.join(" | ").toStdString();
    EXPECT_EQ(afterPick, QStringList({dest + "/one/", dest + "/", left + "/"})) << afterPick.join(" | ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(dest + "/a.txt")) << "cancelled: nothing copied";
    EXPECT_EQ(answersLeft(), 0);
}

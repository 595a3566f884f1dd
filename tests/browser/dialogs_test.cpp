// The input dialog and the folder chooser, answered through the scripted dialogs service.
#include "browserrig.h"

#include "browser/form3.h"
#include "browser/selectfolder.h"
#include "platform/smalldialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class DialogsTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        svc = fakes.services();
        panes()->links.services = &svc;
        links.showHelp = [this](const QString& page) { helpPages << page; };
    }
    Services svc;
    QStringList helpPages;
};

// Shows the dialog as exec() would, runs the user's actions, and hands back how it closed.
FakeDialogs::ExecHandler user(std::function<void(QDialog&)> actions) {
    return [actions](QDialog& d) {
        d.show();
        actions(d);
        const int result = d.result();
        d.hide();
        return result;
    };
}

} // namespace

TEST_F(DialogsTest, InputDialogOkEscCancelAndEnter) {
    Form3 form(window.get(), [this](const QString& page) { helpPages << page; });
    form.setWindowTitle("Rename folder");
    form.Text1->setText("old");
    fakes.dialogs.expectExec(user([](QDialog& d) {
        auto* t = d.findChild<QLineEdit*>("Text1");
        t->setText("new");
        QTest::mouseClick(d.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    }));
    EXPECT_TRUE(form.ask(fakes.dialogs));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Text1->text(), "new"); // kept for the next caller

    // Esc after an earlier OK answers no.
    fakes.dialogs.expectExec(user([](QDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>("Text1"), Qt::Key_Escape); }));
    EXPECT_FALSE(form.ask(fakes.dialogs));
    EXPECT_FALSE(form.DialogOK);

    // Cancel puts the dialog back in its first state.
    form.Text1->setText("typed");
    form.Combo1->show();
    fakes.dialogs.expectExec(user([](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("Command1"), Qt::LeftButton); }));
    EXPECT_FALSE(form.ask(fakes.dialogs));
    EXPECT_EQ(form.Text1->text(), "");
    EXPECT_FALSE(form.Combo1->isVisibleTo(&form));
    EXPECT_EQ(form.windowTitle(), "");

    // Enter on an empty text is OK with "".
    fakes.dialogs.expectExec(user([](QDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>("Text1"), Qt::Key_Return); }));
    EXPECT_TRUE(form.ask(fakes.dialogs));
    EXPECT_EQ(form.Text1->text(), "");

    // F1 from a child control opens the dialog's page.
    fakes.dialogs.expectExec(user([](QDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>("Text1"), Qt::Key_F1); }));
    form.ask(fakes.dialogs);
    EXPECT_EQ(helpPages, QStringList{"buttonbar_ChangeCat.htm"});
    SelectFolder chooser(*panes(), window.get());
    chooser.show();
    QTest::keyClick(chooser.Combo1->lineEdit(), Qt::Key_F1);
    EXPECT_EQ(helpPages, QStringList({"buttonbar_ChangeCat.htm", "buttonbar.htm"}));
}

TEST_F(DialogsTest, InputDialogChoiceClosesOnlyOnTheUsersChoice) {
    Form3 form(window.get(), {});
    form.Combo1->show();
    form.Text1->hide();
    // Filling the list from code closes nothing; choosing an item does.
    fakes.dialogs.expectExec(user([](QDialog& d) {
        auto* c = d.findChild<QComboBox*>("Combo1");
        c->addItems({"Blur", "Sharpen"});
        c->setCurrentIndex(1);
        EXPECT_TRUE(d.isVisible());
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Up); // the arrow key chooses "Blur"
    }));
    EXPECT_TRUE(form.ask(fakes.dialogs));
    EXPECT_EQ(form.Combo1->currentText(), "Blur");
    // A chosen item with an empty text does not close it.
    fakes.dialogs.expectExec(user([](QDialog& d) {
        auto* c = d.findChild<QComboBox*>("Combo1");
        c->clear();
        c->addItems({"", "x"});
        c->setCurrentIndex(1);
        QTest::keyClick(c, Qt::Key_Up);
        EXPECT_TRUE(d.isVisible());
        c->setEditText("Typed");
        QTest::keyClick(c->lineEdit(), Qt::Key_Return);
    }));
    EXPECT_TRUE(form.ask(fakes.dialogs));
    EXPECT_EQ(form.Combo1->currentText(), "Typed");
}

// The text typed into the choice box is the answer, letter for letter: nothing is completed from
// the list (a longer entry that starts alike, an entry differing only in letter case), and an
// entry typed exactly is that entry.
TEST_F(DialogsTest, InputDialogChoiceTakesTheTextAsTyped) {
    const QString earlier = QString(35, u'k');
    struct Case {
        const char* typed;
        QString answer;
    };
    const Case cases[] = {
        {"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk", QString(34, u'k')}, // starts like the 35-letter entry
        {"blur", "blur"},                                          // "Blur" is in the list
        {"BLUR", "BLUR"},
        {"Blu", "Blu"},
        {"Blur", "Blur"},
    };
    Form3 form(window.get(), {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form.setWindowTitle("Choose or enter a new category");
        form.Combo1->clear();
        form.Combo1->addItems({"Blur", earlier, "Noise"});
        form.Combo1->show();
        fakes.dialogs.expectExec(user([&c](QDialog& d) {
            auto* edit = d.findChild<QComboBox*>("Combo1")->lineEdit();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            QTest::keyClick(edit, Qt::Key_Return);
        }));
        ASSERT_TRUE(form.ask(fakes.dialogs));
        EXPECT_EQ(form.Combo1->currentText(), c.answer);
    }
}

// The window is wide enough for its title, which the window manager draws in its own bar beside
// its buttons: the box spans the wider window and the buttons keep to its right edge.
TEST_F(DialogsTest, InputDialogIsWideEnoughForItsTitle) {
    Form3 form(window.get(), {});
    const int designWidth = form.width();
    const int okFromRight = designWidth - form.Command2->x();
    form.setWindowTitle("Rename folder");
    EXPECT_EQ(form.width(), designWidth);
    const QString title = "Choose or enter a new category";
    form.setWindowTitle(title);
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int titleBar = form.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &form);
    EXPECT_GE(form.width(), QFontMetrics(bold).horizontalAdvance(title) + 4 * titleBar);
    EXPECT_EQ(form.width() - form.Command2->x(), okFromRight);
    EXPECT_EQ(form.Text1->x() + form.Text1->width(), form.width() - form.Text1->x());
    EXPECT_EQ(form.Combo1->width(), form.Text1->width());
}

TEST_F(DialogsTest, FolderChooserListAndOk) {
    FolderFixture a, b;
    pane(0)->setFolder(a.path());
    pane(1)->setFolder(b.path());
    links.userFolders = [] { return QStringList{"/fav/one", "/fav/two/"}; };
    SelectFolder chooser(*panes(), window.get());

    chooser.SetFirstEntry("/first/");
    fakes.dialogs.expectExec(user([&](QDialog& d) {
        auto* c = d.findChild<QComboBox*>("Combo1");
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        EXPECT_EQ(items, QStringList({"/first/", pane(1)->folderPath(), pane(0)->folderPath(), "/fav/one/", "/fav/two/"}));
        QTest::mouseClick(d.findChild<QPushButton*>("Command3"), Qt::LeftButton);
    }));
    EXPECT_FALSE(chooser.choose(0));
    EXPECT_EQ(pane(1)->folder(), QDir::cleanPath(b.path())); // Cancel moves nothing

    // The first entry was offered once; both panes on one folder list it once.
    pane(1)->setFolder(a.path());
    a.folder("dest");
    fakes.dialogs.expectExec(user([&](QDialog& d) {
        auto* c = d.findChild<QComboBox*>("Combo1");
        EXPECT_EQ(c->itemText(0), pane(1)->folderPath());
        EXPECT_EQ(c->itemText(1), "/fav/one/");
        c->setEditText("  " + a.at("dest") + " ");
        QTest::mouseClick(d.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    }));
    const auto chosen = chooser.choose(0);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->folder, a.at("dest") + "/");
    EXPECT_EQ(pane(1)->folder(), a.at("dest")); // the passive pane moved there
}

// Each folder is offered once, closed by "/", at the first place it comes, however the user's list
// writes it; letter case makes another folder. A folder picked with "Select Folder" comes first.
TEST_F(DialogsTest, FolderChooserOffersEachFolderOnce) {
    FolderFixture a, b;
    pane(0)->setFolder(a.path());
    pane(1)->setFolder(b.path());
    const QString A = pane(0)->folderPath(), B = pane(1)->folderPath();
    const QString bare = B.chopped(1);
    struct Case {
        const char* what;
        QString first;
        QStringList userFolders;
        QStringList offered;
    };
    const std::vector<Case> cases = {
        {"a pane's folder in the list without its /", {}, {bare, "/fav/"}, {B, A, "/fav/"}},
        {"and with it", {}, {B, A}, {B, A}},
        {"written both ways", {}, {"/fav", "/fav/", "/fav//"}, {B, A, "/fav/"}},
        {"letter case makes another folder", {}, {"/Fav", "/fav"}, {B, A, "/Fav/", "/fav/"}},
        {"the drop target once, first", bare, {bare}, {B, A}},
        {"the root", {}, {"/", "//"}, {B, A, "/"}},
    };
    SelectFolder chooser(*panes(), window.get());
    for (const Case& c : cases) {
        links.userFolders = [&c] { return c.userFolders; };
        if (!c.first.isEmpty()) chooser.SetFirstEntry(c.first);
        QStringList items;
        fakes.dialogs.expectExec(user([&items](QDialog& d) {
            auto* box = d.findChild<QComboBox*>("Combo1");
            for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
        chooser.choose(0);
        EXPECT_EQ(items, c.offered) << c.what;
    }

    // "Select Folder" on a folder offered already: it moves to the top.
    links.userFolders = [] { return QStringList{"/fav/"}; };
    fakes.dialogs.fileScript = {"/fav", bare};
    QStringList items;
    fakes.dialogs.expectExec(user([&items](QDialog& d) {
        auto* pick = d.findChild<QPushButton*>("Command1");
        QTest::mouseClick(pick, Qt::LeftButton);
        QTest::mouseClick(pick, Qt::LeftButton);
        auto* box = d.findChild<QComboBox*>("Combo1");
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    chooser.choose(0);
    EXPECT_EQ(items, QStringList({B, "/fav/", A}));
}

TEST_F(DialogsTest, FolderChooserCreatesAMissingFolderOnRequest) {
    FolderFixture a, b;
    pane(0)->setFolder(a.path());
    pane(1)->setFolder(b.path());
    SelectFolder chooser(*panes(), window.get());
    const QString target = a.at("made");
    fakes.messages.expect(AnsNo, "doesn't exist!");
    fakes.messages.expect(AnsYes, "Do you want to create it?");
    fakes.dialogs.expectExec(user([&](QDialog& d) {
        d.findChild<QComboBox*>("Combo1")->setEditText(target);
        auto* ok = d.findChild<QPushButton*>("Command2");
        QTest::mouseClick(ok, Qt::LeftButton); // No: the dialog stays open
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(ok, Qt::LeftButton); // Yes: made, and the active pane lists it
    }));
    ASSERT_TRUE(chooser.choose(0));
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_TRUE(rowNames(pane(0)).contains("made"));
    EXPECT_EQ(pane(1)->folder(), target);

    // A missing parent: an error, and the dialog stays open until cancelled.
    fakes.messages.expect(AnsYes, "doesn't exist!");
    fakes.messages.expect(AnsOK, "Could not create");
    fakes.dialogs.expectExec(user([&](QDialog& d) {
        d.findChild<QComboBox*>("Combo1")->setEditText(a.at("no/such"));
        QTest::mouseClick(d.findChild<QPushButton*>("Command2"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    EXPECT_FALSE(chooser.choose(0));
    EXPECT_FALSE(QFileInfo(a.at("no")).exists());
}

TEST_F(DialogsTest, NoChangeHoldsForOneShowing) {
    FolderFixture a, b;
    a.folder("x");
    pane(0)->setFolder(a.path());
    pane(1)->setFolder(b.path());
    SelectFolder chooser(*panes(), window.get());
    auto okWith = [&](const QString& text) {
        return user([text](QDialog& d) {
            d.findChild<QComboBox*>("Combo1")->setEditText(text);
            QTest::mouseClick(d.findChild<QPushButton*>("Command2"), Qt::LeftButton);
        });
    };
    chooser.SetNoChange();
    fakes.dialogs.expectExec(okWith(a.at("x")));
    ASSERT_TRUE(chooser.choose(0));
    EXPECT_EQ(pane(1)->folder(), QDir::cleanPath(b.path()));
    chooser.SetNoChange();
    fakes.dialogs.expectExec(user([](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("Command3"), Qt::LeftButton); }));
    EXPECT_FALSE(chooser.choose(0));
    fakes.dialogs.expectExec(okWith(a.at("x")));
    ASSERT_TRUE(chooser.choose(0));
    EXPECT_EQ(pane(1)->folder(), a.at("x"));
}

TEST_F(DialogsTest, InputDialogRollsUpAndBackOnABackgroundDoubleClick) {
    Form3 form(window.get(), {});
    form.show();
    const QSize full = form.size();
    const QPoint background(3, 3); // left of the text box, above the buttons
    QTest::mouseDClick(&form, Qt::LeftButton, {}, background);
    EXPECT_TRUE(form.behaviour->rolledUp());
    EXPECT_LT(form.height(), full.height());
    QTest::mouseDClick(&form, Qt::LeftButton, {}, background);
    EXPECT_EQ(form.size(), full);
}

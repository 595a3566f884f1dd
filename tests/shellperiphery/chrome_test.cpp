// The main window's Help menu, menu pictures, logo and bottom-bar drag.
#include "periphery_fixture.h"
#include "settings/linkswindow.h"
#include "settings/listmenu.h"
#include "shell/about.h"
#include "platform/windowmove.h"
#include "program/appstate.h"
#include "shell/chrome.h"
#include "shell/form1.h"
#include "shell/helplinks.h"
#include "shell/helpmenu.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>

namespace quorvane::test {
namespace {

class ChromeTest : public PeripheryTest {
protected:
    AppState state;
    std::unique_ptr<Form1> form = std::make_unique<Form1>(fakes.services(), state);

    QStringList captions(QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    void trigger(const char* name) {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    QString subjectOf(const QString& mailto) {
        return QUrlQuery(QUrl(mailto)).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    }
};

TEST_F(ChromeTest, HelpMenuInItsOrder) {
    QMenu* help = form->menu(QStringLiteral("mnuHelpMenu"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(captions(help), QStringList({"Help", "Tutorials", "Tip of the Day", "-", "Online", "Send Email", "-",
                                           "About..."}));
    EXPECT_EQ(captions(form->menu(QStringLiteral("mnuOnline"))),
              QStringList({"Orvanti", "Orvanti Bulletin", "-", "Add URL to Favorites", "Add URL on Desktop"}));
    EXPECT_EQ(captions(form->menu(QStringLiteral("mnuSendEmail"))), QStringList({"Comment", "Technical Support"}));
    EXPECT_EQ(form->action(QStringLiteral("mnuHelp"))->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(ChromeTest, HelpMenuItemsOpenWhatTheyName) {
    const QString main = putFile("Help.htm", "x");
    const QString tutorials = putFile("help/tuts/tutorials.htm", "x");
    form->TitleText = QStringLiteral("Quorvane 1.62 - Ostrel Edition");
    trigger("mnuHelp");
    trigger("mnuHelpTutorials");
    trigger("mnuHelpOrvy");
    trigger("mnuQuovNews");
    trigger("mnuEmailAuthor");
    trigger("mnuEmailTechSupport");
    const auto& opened = fakes.desktop.opened;
    ASSERT_EQ(opened.size(), 6u);
    EXPECT_EQ(opened[0], main);
    EXPECT_EQ(opened[1], tutorials);
    EXPECT_EQ(opened[2], kMakerSite);
    EXPECT_EQ(opened[3], kMakerSite + "news/");
    EXPECT_TRUE(opened[4].startsWith("mailto:" + kMakerContact + "?"));
    EXPECT_EQ(subjectOf(opened[4]), "Feedback on Quorvane 1.62 - Ostrel Edition");
    EXPECT_EQ(subjectOf(opened[5]), "I need help with Quorvane 1.62 - Ostrel Edition");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(ChromeTest, AddUrlToFavoritesTellsTheUser) {
    fakes.messages.expect(AnsOK, QStringLiteral("no Favorites folder"));
    trigger("mnuAddURL_0");
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
}

TEST_F(ChromeTest, AboutOpensModally) {
    bool seen = false;
    fakes.dialogs.expectExec([&](QDialog& d) {
        seen = true;
        EXPECT_EQ(d.objectName(), "frmAbout");
        EXPECT_EQ(d.windowTitle(), "About");
        return int(QDialog::Accepted);
    });
    trigger("mnuabout");
    EXPECT_TRUE(seen);
}

// The pictures go to the items by name, whatever the lists hold.
TEST_F(ChromeTest, MenuPicturesByAction) {
    struct Case {
        int folders;
        int pictures;
        int apps;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 3, 2}, Case{5, 0, 1}}) {
        auto fill = [&](const char* menu, UserList list, int n) {
            ListMenuContent content;
            for (int i = 0; i < n; ++i) content.captions << QStringLiteral("entry %1").arg(i);
            fillListMenu({form->menu(QString::fromLatin1(menu)), nullptr}, list, content, form.get(), [](int) {});
        };
        fill("mnuDirs", FolderList, c.folders);
        fill("mnuProject", PictureList, c.pictures);
        fill("mnuApplications", AppList, c.apps);
        applyMenuBitmaps(*form);

        for (const char* name : {"mnuPluginPreview", "mnuFileview", "mnuPluginview", "mnuFflview", "mnuConnect",
                                 "mnuRename", "mnuDelete", "mnuKillFolder", "mnuOpen", "mnuHelp", "mnuOptions",
                                 "mnuRenameFolder", "mnuSelectAll"})
            EXPECT_FALSE(form->action(QString::fromLatin1(name))->icon().isNull()) << name;
        for (const char* name : {"mnuFilecopy", "mnuExiting", "mnuTip", "mnuabout"})
            EXPECT_TRUE(form->action(QString::fromLatin1(name))->icon().isNull()) << name;
        const auto folders = listMenuEntries(form->menu("mnuDirs"), FolderList);
        const auto apps = listMenuEntries(form->menu("mnuApplications"), AppList);
        const auto pictures = listMenuEntries(form->menu("mnuProject"), PictureList);
        ASSERT_EQ(folders.size(), std::max(1, c.folders));
        // Every entry with a caption has the folder picture; the empty placeholder has none.
        for (QAction* a : folders) EXPECT_EQ(a->icon().isNull(), a->text().isEmpty()) << c.folders;
        for (QAction* a : apps) EXPECT_EQ(a->icon().isNull(), a->text().isEmpty()) << c.apps;
        for (QAction* a : pictures) EXPECT_TRUE(a->icon().isNull());
    }
}

TEST_F(ChromeTest, LogoIsSetUpOnceAndOpensAboutWithoutBlocking) {
    GetIcons(*form);
    GetIcons(*form);
    QLabel* logo = form->Image1;
    EXPECT_EQ(logo->size(), QSize(32, 32));
    EXPECT_EQ(logo->toolTip(), "Click me for an application list");
    EXPECT_FALSE(logo->pixmap().isNull());
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->findChildren<WindowChrome*>().size(), 1);
    form->show();
    QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(5, 5));
    const auto abouts = form->findChildren<frmAbout*>();
    ASSERT_EQ(abouts.size(), 1);
    EXPECT_TRUE(abouts[0]->isVisible());
    EXPECT_FALSE(abouts[0]->isModal());
    EXPECT_TRUE(fakes.dialogs.titles.empty()); // no modal run
    // A second click brings the same box to the front.
    QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form->findChildren<frmAbout*>().size(), 1);
    abouts[0]->close();
}

TEST_F(ChromeTest, LinksWindowOpensOnceAndAsksWhenTheMainWindowCloses) {
    putFile("FilterURLs.txt", "site;https://example.invalid/\r\nlocal;file:///etc/passwd\r\n");
    putFile("help/menu_View.htm", "x");
    form->show();
    frmDownload* links = mnuFilterDownload_Click(*form);
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(mnuFilterDownload_Click(*form), links);
    links->mnuConnect_Click();
    links->List1->setCurrentRow(1);
    fakes.messages.expect(AnsOK, QStringLiteral("Only web addresses"));
    links->mnuConnect_Click();
    links->mnuHelp2_Click();
    ASSERT_EQ(fakes.desktop.opened.size(), 2u);
    EXPECT_EQ(fakes.desktop.opened[0], "https://example.invalid/");
    EXPECT_TRUE(fakes.desktop.opened[1].endsWith("/help/menu_View.htm"));
    links->mnuDelete_Click();
    fakes.messages.expect(AnsCancel, QStringLiteral("Plugins List ?"));
    QPointer<frmDownload> watch(links);
    closeLinksWindow(*form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watch);
}

TEST_F(ChromeTest, LeftButtonOnTheBottomBarMovesTheWindow) {
    GetIcons(*form);
    form->show();
    int moves = 0;
    WindowChrome* chrome = form->findChild<WindowChrome*>();
    chrome->drag->startPlatformMove = [&] {
        ++moves;
        return true;
    };
    QWidget* bar = form->Frame1;
    QPoint empty(-1, -1);
    for (int x = 1; x < bar->width() && empty.x() < 0; x += 2)
        for (int y = 1; y < bar->height(); y += 2)
            if (!bar->childAt(x, y)) {
                empty = QPoint(x, y);
                break;
            }
    ASSERT_GE(empty.x(), 0);
    auto dragBy = [](QWidget* w, Qt::MouseButton button, QPoint at, QPoint by) {
        QTest::mousePress(w, button, {}, at);
        QTest::mouseMove(w, at + by);
        QApplication::processEvents();
        QTest::mouseRelease(w, button, {}, at + by);
    };
    dragBy(bar, Qt::RightButton, empty, QPoint(30, 20));
    EXPECT_EQ(moves, 0);
    // A click, however short, moves nothing: the window moves only while the button is held.
    QTest::mouseClick(bar, Qt::LeftButton, {}, empty);
    QApplication::processEvents();
    EXPECT_EQ(moves, 0);
    dragBy(bar, Qt::LeftButton, empty, QPoint(30, 20));
    EXPECT_EQ(moves, 1);
    // The logo's own click does not drag the bar.
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(moves, 1);
    for (frmAbout* a : form->findChildren<frmAbout*>()) a->close();
}

} // namespace
} // namespace quorvane::test

// The download links window.
#include "periphery_fixture.h"
#include "settings/linkswindow.h"
#include "platform/windowmove.h"
#include "shell/helplinks.h"
#include "support/title_bar_checks.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QTabBar>
#include <QTest>

namespace quorvane::test {
namespace {

class LinksWindowTest : public PeripheryTest {
protected:
    QMainWindow main;
    std::vector<QString> helps;
    QPointer<frmDownload> window;

    void SetUp() override {
        main.setGeometry(100, 100, 800, 600);
        main.show();
    }
    void TearDown() override {
        if (window) {
            window->LinksChanged = false;
            window->close();
        }
    }
    // The links window as the main window opens it, with the real web-address check.
    frmDownload& open() {
        const Services s = fakes.services();
        LinkWindowHooks hooks{[s](const QString& url) { ShowURL(s, url); },
                              [this](const QString& page) { helps.push_back(page); }};
        window = showLinksWindow(&main, s, hooks);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }
    QStringList shown() {
        QStringList names;
        for (int i = 0; i < window->List1->count(); ++i) names << window->List1->item(i)->text();
        return names;
    }
    // Answers the next input box with a text (or Cancel for nullopt) and checks its texts.
    void answer(const QString& title, const QString& prompt, std::optional<QString> text, QString expectedText = {}) {
        fakes.dialogs.expectExec([=](QDialog& d) {
            auto& box = static_cast<QInputDialog&>(d);
            EXPECT_EQ(box.windowTitle(), title);
            EXPECT_EQ(box.labelText(), prompt);
            EXPECT_EQ(box.textValue(), expectedText);
            if (!text) return int(QDialog::Rejected);
            box.setTextValue(*text);
            return int(QDialog::Accepted);
        });
    }
    void key(int k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(window->List1, Qt::Key(k), mods); }
};

const QByteArray kPlugins = "Filter Forge;https://example.invalid/forge\r\n"
                            "Plug-in archive;http://example.invalid/archive\r\n"
                            "Old mirror;ftp://example.invalid/pub\r\n";

TEST_F(LinksWindowTest, OpensOnThePluginsListCentredOverTheMainWindow) {
    putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    EXPECT_EQ(w.windowTitle(), "FX Download");
    EXPECT_EQ(w.TabStrip1->tabText(0), "Plugins");
    EXPECT_EQ(w.TabStrip1->tabText(1), "PSP Tubes");
    EXPECT_EQ(shown(), QStringList({"Filter Forge", "Plug-in archive", "Old mirror"}));
    EXPECT_EQ(w.List1->currentRow(), 0);
    EXPECT_EQ(w.Label2->text(), "https://example.invalid/forge");
    EXPECT_FALSE(w.LinksChanged);
    const QPoint centre = main.frameGeometry().center();
    EXPECT_LE(std::abs(w.frameGeometry().center().x() - centre.x()), 12);
    EXPECT_LE(std::abs(w.frameGeometry().center().y() - centre.y()), 24);
    // Opening again shows the same window.
    EXPECT_EQ(showLinksWindow(&main, fakes.services(), {}), &w);
}

TEST_F(LinksWindowTest, ConnectOpensOnlyWebAddresses) {
    putFile("FilterURLs.txt", "web;https://example.invalid/\r\n"
                              "shell;file:///bin/sh\r\n"
                              "term;/usr/bin/xterm\r\n"
                              "script;javascript:alert(1)\r\n"
                              ";http://example.invalid/no-name\r\n");
    frmDownload& w = open();
    w.mnuConnect_Click();
    for (int row : {1, 2, 3}) {
        w.List1->setCurrentRow(row);
        fakes.messages.expect(AnsOK, QStringLiteral("Only web addresses"));
        w.action("mnuConnect")->trigger();
    }
    w.List1->setCurrentRow(4); // no name: nothing to connect
    w.mnuConnect_Click();
    ASSERT_EQ(fakes.desktop.opened.size(), 1u);
    EXPECT_EQ(fakes.desktop.opened[0], "https://example.invalid/");
    EXPECT_EQ(fakes.messages.shown.size(), 3u);
}

TEST_F(LinksWindowTest, TabSwitchSavesTheListShownIntoItsOwnFile) {
    const QString plugins = putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    w.List1->setCurrentRow(2);
    key(Qt::Key_Delete);
    ASSERT_TRUE(w.LinksChanged);
    // Cancel: nothing written, and the other tab is shown anyway, unchanged.
    fakes.messages.expect(AnsCancel, QStringLiteral("Do you want to save the changes in the Plugins List ?"));
    QTest::mouseClick(w.TabStrip1, Qt::LeftButton, {}, w.TabStrip1->tabRect(1).center());
    EXPECT_EQ(fakes.messages.shown.back().icon, Icon::Question);
    EXPECT_EQ(fakes.messages.shown.back().buttons, Buttons::OKCancel);
    EXPECT_EQ(readAll(plugins), kPlugins);
    EXPECT_EQ(w.shownTab(), 2);
    // TubeURLs.txt does not exist: an empty list, never the Plugins entries under the other name.
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(w.LinksChanged);

    // A change on this tab is saved into TubeURLs.txt only.
    answer("Add item name", "Please enter the name of the new item:", QStringLiteral("Tube heaven"));
    answer("Add item URL", "Please enter the URL of the new entry:", QStringLiteral("https://example.invalid/tubes"));
    w.action("mnuAdd")->trigger();
    fakes.messages.expect(AnsOK, QStringLiteral("PSP Tubes List ?"));
    QTest::mouseClick(w.TabStrip1, Qt::LeftButton, {}, w.TabStrip1->tabRect(0).center());
    EXPECT_EQ(readAll(fakes.folder.userDir() + "/TubeURLs.txt"), "Tube heaven;https://example.invalid/tubes\r\n");
    EXPECT_EQ(readAll(plugins), kPlugins);
    EXPECT_EQ(shown(), QStringList({"Filter Forge", "Plug-in archive", "Old mirror"}));
}

TEST_F(LinksWindowTest, SaveAsksAndWritesCancelKeepsTheChange) {
    const QString plugins = putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    answer("Edit item", "Please enter a new name.", QStringLiteral("Forge; the big one"), "Filter Forge");
    w.action("mnuName_0")->trigger();
    w.List1->setCurrentRow(1);
    answer("Edit item", "Please enter a new name.", QStringLiteral("https://example.invalid/new"),
           "http://example.invalid/archive");
    w.action("mnuName_1")->trigger();
    EXPECT_EQ(w.Label2->text(), "https://example.invalid/new");
    fakes.messages.expect(AnsCancel);
    w.action("mnuSave")->trigger();
    EXPECT_TRUE(w.LinksChanged);
    EXPECT_EQ(readAll(plugins), kPlugins);
    fakes.messages.expect(AnsOK);
    w.action("mnuSave")->trigger();
    EXPECT_FALSE(w.LinksChanged);
    // The ";" in the name survives the trip through the file.
    w.LoadLinks(plugins);
    EXPECT_EQ(w.LinkNames, QStringList({"Forge; the big one", "Plug-in archive", "Old mirror"}));
    EXPECT_EQ(w.LinkURLs.at(1), "https://example.invalid/new");
}

TEST_F(LinksWindowTest, AWriteThatFailsIsToldAndStaysUnsaved) {
    putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    key(Qt::Key_Delete);
    // The program folder disappears under the window.
    QDir(fakes.folder.userDir()).removeRecursively();
    fakes.messages.expect(AnsOK);
    fakes.messages.expect(AnsOK, QStringLiteral("The list could not be saved"));
    EXPECT_FALSE(w.SaveLinks(1));
    EXPECT_TRUE(w.LinksChanged);
}

TEST_F(LinksWindowTest, AddAndEditRefuseWhatWouldNotReadBack) {
    putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    // Cancel or an empty answer ends Add.
    answer("Add item name", "Please enter the name of the new item:", std::nullopt);
    w.mnuAdd_Click();
    answer("Add item name", "Please enter the name of the new item:", QStringLiteral("x"));
    answer("Add item URL", "Please enter the URL of the new entry:", QString());
    w.mnuAdd_Click();
    // A ";" in the name with an address that has no scheme would split wrongly when read back.
    answer("Add item name", "Please enter the name of the new item:", QStringLiteral("a;b"));
    answer("Add item URL", "Please enter the URL of the new entry:", QStringLiteral("example.invalid"));
    fakes.messages.expect(AnsOK, QStringLiteral("\";\""));
    w.mnuAdd_Click();
    EXPECT_EQ(w.LinkNames.size(), 3);
    EXPECT_FALSE(w.LinksChanged);
}

// The window's questions are fixed boxes: their close box alone, and a border that cannot be
// dragged, so the window manager has nothing to maximise.
TEST_F(LinksWindowTest, ItsQuestionsOfferTheCloseBoxAloneAndKeepTheirSize) {
    putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    bool asked = false;
    fakes.dialogs.expectExec([&](QDialog& d) {
        asked = true;
        EXPECT_EQ(d.windowTitle(), "Add item name");
        expectOwnButtonsAndFixedSize(d);
        return int(QDialog::Rejected);
    });
    w.mnuAdd_Click();
    EXPECT_TRUE(asked);
}

TEST_F(LinksWindowTest, DeleteKeyRemovesExactlyOneEntry) {
    putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    w.List1->setFocus();
    w.List1->setCurrentRow(1);
    key(Qt::Key_Delete);
    EXPECT_EQ(shown(), QStringList({"Filter Forge", "Old mirror"}));
    EXPECT_EQ(w.LinkNames, shown());
    EXPECT_EQ(w.LinkURLs, QStringList({"https://example.invalid/forge", "ftp://example.invalid/pub"}));
    EXPECT_EQ(w.List1->currentRow(), 1); // the entry now in the same place
    key(Qt::Key_Delete);
    EXPECT_EQ(shown(), QStringList({"Filter Forge"}));
    EXPECT_EQ(w.List1->currentRow(), -1); // the last one went: nothing selected
    EXPECT_TRUE(w.List1->selectedItems().isEmpty());
    EXPECT_EQ(w.Label2->text(), "");
    key(Qt::Key_Delete); // nothing selected: nothing happens
    EXPECT_EQ(shown(), QStringList({"Filter Forge"}));
}

TEST_F(LinksWindowTest, AltArrowsMoveTheEntryButNotPastTheEnds) {
    putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    w.List1->setFocus();
    key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(w.LinksChanged);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(shown(), QStringList({"Plug-in archive", "Filter Forge", "Old mirror"}));
    EXPECT_EQ(w.LinkURLs.at(1), "https://example.invalid/forge");
    EXPECT_EQ(w.List1->currentRow(), 1);
    EXPECT_TRUE(w.LinksChanged);
    key(Qt::Key_Down, Qt::AltModifier);
    key(Qt::Key_Down, Qt::AltModifier); // at the end already
    EXPECT_EQ(shown(), QStringList({"Plug-in archive", "Old mirror", "Filter Forge"}));
    key(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier); // not Alt alone: no move
    EXPECT_EQ(shown(), QStringList({"Plug-in archive", "Old mirror", "Filter Forge"}));
}

TEST_F(LinksWindowTest, CopyShareMoveAndHelp) {
    putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    w.List1->setFocus();
    w.List1->setCurrentRow(2);
    // The window's keys win over the list's own: Ctrl+C copies the address, Ctrl+A adds.
    QGuiApplication::clipboard()->clear();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ftp://example.invalid/pub");
    answer("Add item name", "Please enter the name of the new item:", std::nullopt);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(fakes.dialogs.titles.size(), 1u);
    fakes.messages.expect(AnsOK, "The URLs of this tab sheet are saved under\n\n" + fakes.folder.userDir() +
                                     "/FilterURLs.txt");
    w.action("mnuShareList")->trigger();
    EXPECT_EQ(fakes.messages.shown.back().icon, Icon::Information);
    fakes.messages.expect(AnsOK, QStringLiteral("Use the Alt + Cursor keys to move the entries!"));
    w.action("mnuMove")->trigger();
    w.action("mnuHelp2")->trigger();
    EXPECT_EQ(helps, std::vector<QString>({"menu_View.htm"}));
    EXPECT_EQ(w.action("mnuHelp2")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(w.action("mnuConnect")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(w.action("mnuDelete")->shortcut(), QKeySequence(Qt::Key_Delete));
}

TEST_F(LinksWindowTest, ClosingAChangedListAsksAndClosesWhateverTheAnswer) {
    const QString plugins = putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    key(Qt::Key_Delete);
    fakes.messages.expect(AnsCancel, QStringLiteral("Plugins List ?"));
    w.action("mnuExit")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(readAll(plugins), kPlugins);
}

TEST_F(LinksWindowTest, LabelDragsTheWindow) {
    putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    int moves = 0;
    w.drag->startPlatformMove = [&] {
        ++moves;
        return true;
    };
    QTest::mouseClick(w.Label2, Qt::RightButton);
    // A click, however short, moves nothing: the window moves only while the button is held.
    QTest::mouseClick(w.Label2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(moves, 0);
    QTest::mousePress(w.Label2, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(w.Label2, QPoint(45, 25));
    QApplication::processEvents();
    QTest::mouseRelease(w.Label2, Qt::LeftButton, {}, QPoint(45, 25));
    EXPECT_EQ(moves, 1);
}

TEST_F(LinksWindowTest, Screenshot) {
    putFile("FilterURLs.txt", kPlugins);
    frmDownload& w = open();
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) image.save(folder + "/links.png");
}

} // namespace
} // namespace quorvane::test

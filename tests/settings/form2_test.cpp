// The Preferences window on the offscreen platform, driven through its controls.
#include "settings/form2.h"
#include "settings/frmplugintype.h"
#include "settings/listmenu.h"
#include "settings/settings_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class Form2Test : public SettingsFixture {
protected:
    void SetUp() override {
        form = std::make_unique<Form2>(*prefs, fakes.services());
        form->initialiseMissingFeatures();
        form->Command8_Click();
        form->ensureBuilt();
    }
    template <class W> W* control(const char* name) {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Check boxes and option buttons take clicks only on their box and caption, which may not
    // reach the middle of a wide control: click near the left edge.
    void click(const char* name) {
        QAbstractButton* b = control<QAbstractButton>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
    }
    void open(int tab) {
        form->SSTab1_Click(tab);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The page just brought to the front lays itself out on the next event round.
        QApplication::processEvents();
    }
    QString makeFile(const QString& name, qint64 size) {
        const QString path = fakes.root + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.resize(size);
        return path;
    }
    QStringList items(int list) {
        QStringList texts;
        for (int i = 0; i < form->List1[list]->count(); ++i) texts << form->List1[list]->item(i)->text();
        return texts;
    }

    std::unique_ptr<Form2> form;
};

} // namespace

TEST_F(Form2Test, ChangingEveryPageThroughItsControlsThenOkStoresIt) {
    open(1);
    click("Check4");
    open(2);
    click("Option4_3");
    click("Check3");
    open(3);
    click("Check12_2");
    click("Check1");
    open(4);
    click("Check19");
    QLineEdit* limit = control<QLineEdit>("Text1");
    limit->clear();
    QTest::keyClicks(limit, "15");
    fakes.dialogs.fileScript.push_back(fakes.root); // the folder chooser
    click("Command3_0");
    open(5);
    const QString picture = fakes.root + "/Sky.png";
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    fakes.dialogs.fileScript.push_back(picture);
    click("Command3_1");
    open(6);
    fakes.dialogs.fileScript.push_back("/usr/bin/true");
    click("Command3_2");
    form->List1[2]->setCurrentRow(0);
    click("Command11");
    open(7);
    form->List1[3]->setFocus();
    form->List1[3]->setCurrentRow(0);
    QTest::keyClick(form->List1[3], Qt::Key_Space);
    ASSERT_FALSE(prefs->plugTypeItems()[0].checked);
    click("Command1");

    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(get("PassivePaneFolder"), "1");
    EXPECT_EQ(prefs->templateOption(), MacBinary); // run-only: read by the writer, never stored
    EXPECT_TRUE(prefs->ffWriteOptions().allModes);
    EXPECT_FALSE(has("UsedFF"));
    EXPECT_EQ(get("Fileview2"), "1");
    EXPECT_EQ(get("ScanSubDirs"), "0");
    EXPECT_EQ(get("AutoTop"), "1");
    EXPECT_EQ(get("FolderItemLimit"), "15");
    EXPECT_EQ(readFile("FolderList.log"), (fakes.root + "/\r\n").toUtf8());
    EXPECT_EQ(get("Pic0"), picture);
    EXPECT_EQ(get("App0"), "/usr/bin/true %1");
    EXPECT_TRUE(readFile("PlugTypes.ini").startsWith("ACDSee Plugin (apl|0)\r\nFalse\r\n"));
    EXPECT_EQ(link.styles.back(), std::make_pair(2, true));
    EXPECT_EQ(link.iconSetups, 1); // the applications list changed
    EXPECT_EQ(listMenuEntries(&link.apps, AppList).first()->text(), "true %1");
}

TEST_F(Form2Test, StartUpStatesOfTheWindow) {
    for (const char* name : {"Check7", "Check15", "Check17", "HScroll2", "Command5", "Frame6", "Combo2_1", "Combo2_2",
                             "Command2_2", "Command2_3", "Check5_1", "Check5_2", "Label8", "Label9", "Option4_2"})
        EXPECT_FALSE(form->findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_TRUE(control<QRadioButton>("Option4_0")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check12_3")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check12_5")->isChecked());
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), "20");
    EXPECT_EQ(control<QLabel>("Label1_1")->text(), "Font Name, Size");
    EXPECT_EQ(form->List1[3]->count(), 52);
    EXPECT_EQ(form->windowTitle(), "Preferences");
    QStringList tabs;
    for (int i = 0; i < form->SSTab1->count(); ++i) tabs << form->SSTab1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"General", "FF/TF", "Interface", "Folders", "Images", "Apps", "Plugin Types"}));
    EXPECT_EQ(control<QCheckBox>("Check12_2")->toolTip(), "Displays gridline");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Form2Test, TemplateChoiceInterlock) {
    open(2);
    auto* option2 = control<QRadioButton>("Option4_2");
    auto* option0 = control<QRadioButton>("Option4_0");
    auto* box = control<QComboBox>("Combo2_0");
    click("Option4_1");

    // Browse with the box empty: option 2 falls back at once; cancelling adds nothing.
    fakes.dialogs.fileScript.push_back("");
    click("Command2_1");
    EXPECT_TRUE(option0->isChecked());
    EXPECT_FALSE(option2->isEnabled());
    EXPECT_EQ(fakes.dialogs.fileRequests.back().title, "Choose Photoshop Filter Factory plugin");

    // A file of an unknown size is refused and changes nothing.
    fakes.dialogs.fileScript.push_back(makeFile("odd.8bf", 50176));
    fakes.messages.expect(AnsOK, "Quov doesn't know this FF plugin type.");
    click("Command2_1");
    EXPECT_EQ(box->count(), 0);
    EXPECT_FALSE(option2->isEnabled());

    // Every template size is taken, newest first and selected, with option 2 enabled and chosen.
    QStringList added;
    for (qint64 size : {49152, 49664, 57344, 99712, 99840}) {
        const QString path = makeFile(QStringLiteral("t%1.8bf").arg(size), size);
        fakes.dialogs.fileScript.push_back(path);
        click("Command2_1");
        added.prepend(path);
        EXPECT_EQ(box->currentText(), path);
        EXPECT_TRUE(option2->isEnabled());
        EXPECT_TRUE(option2->isChecked());
    }
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    EXPECT_EQ(shown, added);
    EXPECT_EQ(prefs->pluginTemplate(), added.first());

    click("Option4_0");
    form->activateWindow();
    box->setFocus(Qt::TabFocusReason); // focusing a box with a template chooses option 2
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_TRUE(option2->isChecked());
}

TEST_F(Form2Test, FocusingTheEmptyTemplateBoxKeepsOptionZero) {
    open(2);
    form->activateWindow();
    auto* box = control<QComboBox>("Combo2_0");
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_TRUE(control<QRadioButton>("Option4_0")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("Option4_2")->isEnabled());
}

TEST_F(Form2Test, EditorAndDemoBoxesClearEachOther) {
    open(2);
    auto* editor = control<QCheckBox>("Check5_0");
    auto* demo = control<QCheckBox>("Check6");
    click("Check5_0");
    click("Check6");
    EXPECT_TRUE(demo->isChecked());
    EXPECT_FALSE(editor->isChecked());
    click("Check5_0");
    EXPECT_TRUE(editor->isChecked());
    EXPECT_FALSE(demo->isChecked());
}

TEST_F(Form2Test, CloseBoxActsAsCancelAndTheWindowLivesOn) {
    writeFile("FolderList.log", "/kept/\r\n");
    form->Command8_Click();
    open(3);
    click("Check8");  // run-only

    click("Check16"); // stored, loaded always
    form->List1[0]->selectAll();
    form->Command6_Click(FolderList);
    EXPECT_TRUE(prefs->folderList().isEmpty());
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(control<QCheckBox>("Check8")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Check16")->isChecked());
    EXPECT_EQ(items(FolderList), QStringList{"/kept/"});
    // Shown again, on the page it showed last.
    open(0);
    EXPECT_EQ(form->selectedTab(), 3);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    prefs->appendListItem(FolderList, "/late/");
    form->Form_Unload();
    EXPECT_EQ(readFile("FolderList.log"), QByteArray("/kept/\r\n/late/\r\n"));
}

TEST_F(Form2Test, HelpPagesFollowTheTab) {
    open(5);
    QTest::keyRelease(form->List1[1], Qt::Key_F1);
    open(1);
    click("Command4");
    open(7);
    QTest::keyRelease(control<QPushButton>("Command16"), Qt::Key_F1);
    EXPECT_EQ(link.helpPages, (std::vector<QString>{"Prefs_FPA.htm", "Prefs_General.htm", "Prefs_PluginTypes.htm"}));
}

TEST_F(Form2Test, TabStripHandsTheFocusToTheListPages) {
    open(7);
    form->activateWindow();
    form->SSTab1->tabBar()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(form->List1[3]->hasFocus());
    form->SSTab1_Click(2);
    form->SSTab1->tabBar()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(form->SSTab1->tabBar()->hasFocus());
}

TEST_F(Form2Test, FolderListButtons) {
    open(4);
    control<QLineEdit>("Text1")->setText("");
    QTest::keyClicks(control<QLineEdit>("Text1"), "2");
    fakes.dialogs.fileScript = {"/a", "/b/", ""};
    click("Command3_0");
    click("Command3_0");
    fakes.messages.expect(AnsOK, "Limit of entries was reached.");
    click("Command3_0");
    EXPECT_EQ(items(FolderList), (QStringList{"/a/", "/b/"}));
    EXPECT_EQ(fakes.dialogs.titles.front(), "Please select a plugin folder ...");

    // Up on the first and down on the last change nothing; Alt+Down moves the focused item.
    form->List1[0]->setCurrentRow(0);
    click("Command9_0");
    EXPECT_EQ(items(FolderList), (QStringList{"/a/", "/b/"}));
    QTest::keyClick(form->List1[0], Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(items(FolderList), (QStringList{"/b/", "/a/"}));
    EXPECT_EQ(form->List1[0]->currentRow(), 1);
    EXPECT_EQ(form->List1[0]->selectedItems().size(), 1);
    click("Command10_0");
    EXPECT_EQ(items(FolderList), (QStringList{"/b/", "/a/"}));
    // Delete acts when released.
    QTest::keyRelease(form->List1[0], Qt::Key_Delete);
    EXPECT_EQ(items(FolderList), QStringList{"/b/"});
    // Letters only in the limit box refuse every folder.
    control<QLineEdit>("Text1")->setText("");
    QTest::keyClicks(control<QLineEdit>("Text1"), "abc");
    fakes.messages.expect(AnsOK, "Limit of entries was reached.");
    click("Command3_0");
    EXPECT_FALSE(prefs->appsChanged());
}

TEST_F(Form2Test, PictureAndApplicationButtons) {
    open(5);
    const QString sky = fakes.root + "/Sky.png";
    QImage(2, 2, QImage::Format_RGB32).save(sky);
    QFile::copy(sky, fakes.root + "/SKY.png");
    fakes.dialogs.fileScript = {sky, sky, fakes.root + "/SKY.png", makeFile("broken.png", 10)};
    for (int i = 0; i < 4; ++i) click("Command3_1");
    EXPECT_EQ(items(PictureList), (QStringList{sky, fakes.root + "/SKY.png"})); // exact-case duplicates only once

    open(6);
    fakes.dialogs.fileScript = {"/usr/bin/a", "/usr/bin/b"};
    click("Command3_2");
    click("Command3_2");
    EXPECT_EQ(fakes.dialogs.fileRequests.back().title, "Select Executable");
    EXPECT_TRUE(prefs->appsChanged());

    FakeServices again;
    Preferences p(again.services());
    Form2 f(p, again.services());
    f.ensureBuilt();
    p.appendListItem(AppList, "/usr/bin/a");
    p.appendListItem(AppList, "/usr/bin/b");
    f.List1[2]->item(0)->setSelected(true);
    QTest::mouseClick(f.Command11, Qt::LeftButton);
    QTest::mouseClick(f.Command11, Qt::LeftButton);
    EXPECT_EQ(p.appList(), (QStringList{"/usr/bin/a %1", "/usr/bin/b"}));
    EXPECT_FALSE(p.appsChanged());
    QTest::mouseClick(f.Command12, Qt::LeftButton);
    EXPECT_EQ(p.appList(), (QStringList{"/usr/bin/a", "/usr/bin/b"}));
    f.List1[2]->setCurrentRow(1);
    QTest::mouseClick(f.Command9[2], Qt::LeftButton);
    EXPECT_EQ(p.appList(), (QStringList{"/usr/bin/b", "/usr/bin/a"}));
    EXPECT_TRUE(p.appsChanged());
}

TEST_F(Form2Test, PluginTypeDialogAddsAndEdits) {
    open(7);
    // First an ending that cleans to nothing, then a good one.
    fakes.dialogs.expectExec([&](QDialog& d) {
        auto& dlg = static_cast<FrmPluginType&>(d);
        EXPECT_EQ(d.windowTitle(), "Add Plugin Type");
        dlg.Text1[0]->setText("My Type");
        dlg.Text1[1]->setText(".");
        fakes.messages.expect(AnsOK, "Please enter the File Extension e.g. 8bf ");
        QTest::mouseClick(dlg.Command1[0], Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        dlg.Text1[1]->setText("*.MYT");
        QTest::mouseClick(dlg.Option1[1], Qt::LeftButton);
        QTest::mouseClick(dlg.Command1[0], Qt::LeftButton);
        return d.result();
    });
    click("Command3_3");
    const auto& types = prefs->plugTypeItems();
    const auto it = std::find_if(types.begin(), types.end(), [](const ListItem& i) { return i.text == "My Type (myt|1)"; });
    ASSERT_NE(it, types.end());
    EXPECT_TRUE(it->checked);
    EXPECT_EQ(form->List1[3]->currentItem()->text(), "My Type (myt|1)");

    // Edit shows the parts of the focused item; Cancel changes nothing.
    const int maya = static_cast<int>(std::find_if(types.begin(), types.end(), [](const ListItem& i) {
                                          return i.text == "Maya Plugin (mll|3)";
                                      }) - types.begin());
    form->List1[3]->setCurrentRow(maya);
    fakes.dialogs.expectExec([&](QDialog& d) {
        auto& dlg = static_cast<FrmPluginType&>(d);
        EXPECT_EQ(d.windowTitle(), "Edit Plugin Type");
        EXPECT_EQ(dlg.Text1[0]->text(), "Maya Plugin");
        EXPECT_EQ(dlg.Text1[1]->text(), "mll");
        EXPECT_TRUE(dlg.Option1[3]->isChecked());
        QTest::mouseClick(dlg.Command1[1], Qt::LeftButton);
        return d.result();
    });
    click("Command15");
    EXPECT_EQ(prefs->plugTypeItems()[maya].text, "Maya Plugin (mll|3)");

    // Remove takes the focused item only; Toggle and Reset work on the whole list.
    form->List1[3]->setCurrentRow(maya);
    click("Command6_3");
    EXPECT_EQ(prefs->plugTypeItems().size(), 52u);
    click("Command16");
    EXPECT_EQ(prefs->plugTypeItems().size(), 53u);
    click("Command17");
    EXPECT_FALSE(prefs->plugTypeItems()[1].checked);
}

TEST_F(Form2Test, InterfaceListComesFromTheProgramFolder) {
    QDir(fakes.folder.userDir()).mkpath("Interface");
    auto des = [&](const char* name, const QByteArray& text) {
        QFile f(fakes.folder.userDir() + "/Interface/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    };
    des("Interfc4.des", "  \"Blue, Steel\",bg.bmp,3\r\n");
    des("MySkin.DES", "Plain Title,bg.bmp\r\n");
    des("notes.txt", "x");
    form->LookforInterface();
    EXPECT_EQ(prefs->interfaceFolder(), "interface");
    auto* combo = control<QComboBox>("Combo1");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "Original FF Editor!");
    EXPECT_EQ(combo->itemText(1), "Blue, Steel - Interfc4.des");
    EXPECT_EQ(combo->itemText(2), "Plain Title - MySkin.DES");

    // At start-up the window is hidden: the selection changes, nothing else.
    form->selectInterfaceEntry("myskin.des");
    EXPECT_EQ(combo->currentIndex(), 2);
    form->selectInterfaceEntry("Nothing.des");
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_TRUE(link.interfaces.empty());
    form->selectInterfaceEntry("OFF");
    EXPECT_EQ(combo->currentIndex(), 0);

    open(3);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(link.interfaces, std::vector<QString>{"Interfc4.des"});
    EXPECT_EQ(prefs->interfaceFile(), "Interfc4.des");
    click("Command1");
    EXPECT_EQ(get("Interface"), "Interfc4.des");

    FakeServices bare;
    Preferences p(bare.services());
    Form2 f(p, bare.services());
    bare.messages.expect(AnsOK, "Can't find FF Editor interface files.\nThe FF Editor won't be usable.");
    f.LookforInterface();
    f.ensureBuilt();
    EXPECT_EQ(f.findChild<QComboBox*>("Combo1")->count(), 1);
}

// The pages are built when the window is first needed; what start-up did to the window before
// then shows on them all the same.
TEST_F(Form2Test, PagesBuiltLaterShowWhatStartUpDid) {
    QDir(fakes.folder.userDir()).mkpath("interface");
    QFile des(fakes.folder.userDir() + "/interface/MySkin.des");
    des.open(QIODevice::WriteOnly);
    des.write("Plain Title,bg.bmp\r\n");
    des.close();
    prefs->appendListItem(FolderList, "/first/");

    Form2 later(*prefs, fakes.services());
    later.initialiseMissingFeatures();
    later.LookforInterface();
    later.selectInterfaceEntry("myskin.des");
    later.Command8_Click();
    prefs->appendListItem(FolderList, "/second/");
    EXPECT_FALSE(later.isBuilt());
    EXPECT_EQ(later.findChild<QTabWidget*>(), nullptr);

    int shownTab = 0;
    fakes.dialogs.expectExec([&](QDialog& d) {
        shownTab = later.selectedTab();
        EXPECT_EQ(&d, &later);
        return 0;
    });
    later.showModal(4);
    ASSERT_TRUE(later.isBuilt());
    EXPECT_EQ(shownTab, 4);
    EXPECT_EQ(later.Combo1->currentIndex(), 1);
    EXPECT_EQ(later.Combo1->itemText(1), "Plain Title - MySkin.des");
    EXPECT_TRUE(link.interfaces.empty()); // selected while hidden: nothing else happened
    EXPECT_FALSE(later.Check7->isEnabled());
    EXPECT_FALSE(later.HScroll2->isEnabled());
    QStringList folders;
    for (int i = 0; i < later.List1[FolderList]->count(); ++i) folders << later.List1[FolderList]->item(i)->text();
    EXPECT_EQ(folders, prefs->folderList());
    EXPECT_EQ(folders.size(), 2);
}

TEST_F(Form2Test, FontButtonsStartFromTheListFont) {
    QFont list("Serif");
    list.setPointSize(11);
    list.setBold(true);
    link.fonts[0] = list;
    QFont chosen("Mono");
    chosen.setPointSize(9);
    chosen.setItalic(true);
    fakes.dialogs.fontScript = {chosen, std::nullopt};
    open(3);
    click("Command14_1");
    EXPECT_EQ(control<QLabel>("Label1_1")->text(), "Mono, 9");
    ASSERT_EQ(link.appliedFonts.size(), 1u);
    EXPECT_EQ(link.appliedFonts[0].first, 1);
    EXPECT_TRUE(link.appliedFonts[0].second.italic());
    click("Command14_0"); // cancelled: nothing changes
    EXPECT_EQ(control<QLabel>("Label1_0")->text(), "Font Name, Size");
    EXPECT_EQ(link.appliedFonts.size(), 1u);
    click("Command1");
    EXPECT_EQ(get("FontName2"), "Mono");
    EXPECT_EQ(get("FontSize2"), "9");
    EXPECT_EQ(get("FontItalic2"), "True");
    EXPECT_EQ(get("FontBold1"), "True");
}

TEST_F(Form2Test, ListMenusOpenThePreferencesOrRunTheirEntry) {
    // An empty list's placeholder opens its page.
    int shownTab = 0;
    fakes.dialogs.expectExec([&](QDialog&) {
        shownTab = form->selectedTab();
        return 0;
    });
    listMenuEntries(&link.apps, AppList).first()->trigger();
    EXPECT_EQ(shownTab, 6);

    // A folder that is gone is reported; it leaves the list and the menu only when the user says
    // so (it may be on a disk that is not mounted).
    prefs->appendListItem(FolderList, fakes.root + "/");
    prefs->appendListItem(FolderList, "/gone/away/");
    prefs->ListToMenu(FolderList);
    listMenuEntries(&link.folders, FolderList)[0]->trigger();
    EXPECT_EQ(link.openedFolders, std::vector<QString>{fakes.root + "/"});
    fakes.messages.expect(AnsNo, "/gone/away/  doesn't exist anymore.\r\nRemove it from the list?");
    listMenuEntries(&link.folders, FolderList)[1]->trigger();
    EXPECT_EQ(prefs->folderList().size(), 2);
    fakes.messages.expect(AnsYes, "Remove it from the list?");
    listMenuEntries(&link.folders, FolderList)[1]->trigger();
    EXPECT_EQ(prefs->folderList(), QStringList{fakes.root + "/"});
    EXPECT_EQ(listMenuEntries(&link.folders, FolderList).size(), 1);

    // An application gets the current file as one argument, whatever its name holds.
    link.current = "/data/a b;$(touch X).8bf";
    prefs->appendListItem(AppList, "/usr/bin/viewer %1");
    prefs->ListToMenu(AppList);
    listMenuEntries(&link.apps, AppList)[0]->trigger();
    ASSERT_EQ(fakes.desktop.launched.size(), 1u);
    EXPECT_EQ(fakes.desktop.launched[0], (QStringList{"/usr/bin/viewer", "", "/data/a b;$(touch X).8bf"}));
}

// Saves a picture of every page when QUORVANE_SCREENSHOTS names a folder, to look at by eye.
TEST_F(Form2Test, Screenshots) {
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set QUORVANE_SCREENSHOTS to a folder to take them";
    prefs->appendListItem(FolderList, "/home/someone/Plug-ins/Filter Factory/");
    prefs->appendListItem(AppList, "/usr/bin/gimp %1");
    for (int tab = 1; tab <= 7; ++tab) {
        open(tab);
        EXPECT_TRUE(form->grab().save(QStringLiteral("%1/prefs_page%2.png").arg(folder).arg(tab)));
    }
}

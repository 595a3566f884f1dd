#include "settings/settings_fixture.h"

#include "settings/recentfolders.h"

#include <QApplication>

using namespace quorvane;
using namespace quorvane::test;

namespace {

using Prefs = SettingsFixture;

QString fontSize(const QFont& f) { return QString::number(f.pointSize()); }

} // namespace

TEST_F(Prefs, FirstRunLoadsTheDesignStateAndTheBuiltInTypes) {
    prefs->load();
    EXPECT_TRUE(prefs->scanSubDirs());
    for (UserList l : {FolderList, PictureList, AppList}) EXPECT_TRUE(prefs->autoAdd(l));
    const bool styles[] = {false, false, false, true, false, true};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(prefs->listStyle(i), styles[i]) << i;
    EXPECT_FALSE(prefs->autoTop());
    EXPECT_FALSE(prefs->noFFOptimize());
    EXPECT_FALSE(prefs->passivePaneFolder());
    EXPECT_FALSE(prefs->fullStartUp());
    EXPECT_FALSE(prefs->writeFFL10());
    EXPECT_EQ(prefs->templateOption(), FF30);
    EXPECT_EQ(prefs->interfaceFile(), "Interfc4.des");
    ASSERT_EQ(prefs->plugTypeItems().size(), 52u);
    for (const ListItem& item : prefs->plugTypeItems()) EXPECT_TRUE(item.checked);
    EXPECT_EQ(prefs->plugTypes().rows.size(), 52u);
    EXPECT_TRUE(prefs->plugTypePattern().contains(";*?mll"));
    EXPECT_TRUE(prefs->folderList().isEmpty());
    EXPECT_TRUE(prefs->pictureList().isEmpty());
    EXPECT_TRUE(prefs->appList().isEmpty());
    EXPECT_EQ(prefs->folderItemLimitText(), "20");
    EXPECT_EQ(prefs->fontLabel(0), "Font Name, Size");
    EXPECT_EQ(prefs->fontLabel(1), "Font Name, Size");
    EXPECT_TRUE(link.appliedFonts.empty());
    // Styles 0 to 4 reach the main window.
    const std::vector<std::pair<int, bool>> applied = {{0, false}, {1, false}, {2, false}, {3, true}, {4, false}};
    EXPECT_EQ(link.styles, applied);
}

TEST_F(Prefs, FirstOkWritesExactlyTheStoredKeysInOrder) {
    prefs->load();
    const size_t mark = fakes.settings.log.size();
    ASSERT_TRUE(prefs->save());
    const QFont font = QApplication::font();
    const QString family = font.family(), size = fontSize(font);
    const std::vector<QString> expected = {
        "Settings/ScanSubDirs=1", "Settings/AutoAdd0=1", "Settings/AutoAdd1=1", "Settings/AutoAdd2=1",
        "Settings/AutoTop=0", "Settings/Interface=Interfc4.des", "Settings/NoFFOptimize=0",
        "Settings/Fileview0=0", "Settings/Fileview1=0", "Settings/Fileview2=0", "Settings/Fileview3=1",
        "Settings/Fileview4=0", "Settings/Fileview5=1", "Settings/PassivePaneFolder=0", "Settings/FFL1.0=0",
        "Settings/FullStartUp=0", "Settings/FontName1=" + family, "Settings/FontSize1=" + size,
        "Settings/FontBold1=False", "Settings/FontItalic1=False", "Settings/FontName2=" + family,
        "Settings/FontSize2=" + size, "Settings/FontBold2=False", "Settings/FontItalic2=False",
        "Settings/FolderItemLimit=20",
    };
    EXPECT_EQ(logSince(mark), expected);
    EXPECT_EQ(fakes.settings.flushes, 1);
    for (const char* never : {"UsedFF", "Encrypt0", "EditorPlugin0", "App0", "Pic0"}) EXPECT_FALSE(has(never)) << never;
    EXPECT_EQ(readFile("FolderList.log"), QByteArray());
    EXPECT_TRUE(readFile("PlugTypes.ini").startsWith("ACDSee Plugin (apl|0)\r\nTrue\r\nAcrobat Plugin (api|2)\r\nTrue\r\n"));
}

TEST_F(Prefs, EveryStoredKeyLoads) {
    const std::pair<const char*, const char*> values[] = {
        {"UsedFF", "3"}, {"Interface", "Skin1.des"}, {"NoFFOptimize", "1"}, {"ScanSubDirs", "0"},
        {"AutoAdd0", "0"}, {"AutoAdd1", "0"}, {"AutoAdd2", "0"}, {"AutoTop", "1"},
        {"Encrypt0", "1"}, {"EditorPlugin0", "1"}, {"FolderItemLimit", "7"},
        {"Fileview0", "1"}, {"Fileview1", "1"}, {"Fileview2", "1"}, {"Fileview3", "0"}, {"Fileview4", "1"}, {"Fileview5", "0"},
        {"App0", "/usr/bin/gimp %1"}, {"Pic0", "/pics/a.png"}, {"PassivePaneFolder", "1"}, {"FFL1.0", "1"},
        {"FullStartUp", "1"}, {"FontName1", "Serif"}, {"FontSize1", "10"}, {"FontBold1", "True"},
        {"FontItalic1", "False"}, {"FontName2", "Mono"}, {"FontSize2", "12px"}, {"FontBold2", "false"},
        {"FontItalic2", "TRUE"},
    };
    for (const auto& [k, v] : values) put(k, v);
    prefs->load();
    EXPECT_EQ(prefs->templateOption(), MacBinary);
    EXPECT_EQ(prefs->interfaceFile(), "Skin1.des");
    EXPECT_TRUE(prefs->noFFOptimize());
    EXPECT_FALSE(prefs->scanSubDirs());
    for (UserList l : {FolderList, PictureList, AppList}) EXPECT_FALSE(prefs->autoAdd(l));
    EXPECT_TRUE(prefs->autoTop());
    EXPECT_TRUE(prefs->encrypt(0));
    EXPECT_TRUE(prefs->editorPlugin(0));
    EXPECT_EQ(prefs->folderItemLimit(), 7);
    const bool styles[] = {true, true, true, false, true, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(prefs->listStyle(i), styles[i]) << i;
    EXPECT_EQ(prefs->appList(), QStringList{"/usr/bin/gimp %1"});
    EXPECT_EQ(prefs->pictureList(), QStringList{"/pics/a.png"});
    EXPECT_TRUE(prefs->passivePaneFolder());
    EXPECT_TRUE(prefs->writeFFL10());
    EXPECT_TRUE(prefs->fullStartUp());
    EXPECT_EQ(prefs->fontLabel(0), "Serif, 10");
    EXPECT_EQ(prefs->fontLabel(1), "Mono, 12");
    ASSERT_EQ(link.appliedFonts.size(), 2u);
    EXPECT_EQ(link.appliedFonts[0].second.pointSize(), 10);
    EXPECT_TRUE(link.appliedFonts[0].second.bold());
    EXPECT_FALSE(link.appliedFonts[1].second.bold());
    EXPECT_TRUE(link.appliedFonts[1].second.italic());
    // A changed style reaches the main window at once, and 0 to 4 once more at the end of the step.
    EXPECT_EQ(link.columnSizings, 1);
    EXPECT_EQ(std::count(link.styles.begin(), link.styles.end(), std::make_pair(2, true)), 2);
}

TEST_F(Prefs, OddStoredValuesLeaveTheirSettingAlone) {
    const struct {
        const char* key;
        const char* value;
        std::function<bool(const Preferences&)> holds;
    } cases[] = {
        {"ScanSubDirs", "2", [](const Preferences& p) { return p.scanSubDirs(); }},          // unchanged: design on
        {"ScanSubDirs", "abc", [](const Preferences& p) { return !p.scanSubDirs(); }},       // present, reads 0
        {"AutoTop", "2", [](const Preferences& p) { return p.autoTop(); }},                  // unchanged: design on
        {"AutoTop", "0.6", [](const Preferences& p) { return p.autoTop(); }},                // rounds to 1
        {"AutoTop", "1.5", [](const Preferences& p) { return p.autoTop(); }},                // rounds to 2: unchanged
        {"AutoTop", "", [](const Preferences& p) { return !p.autoTop(); }},                  // absent reads 0
        {"UsedFF", "7", [](const Preferences& p) { return p.templateOption() == FF30; }},
        {"UsedFF", "2", [](const Preferences& p) { return p.templateOption() == FF30 && !p.templateOption2Enabled(); }},
        {"FolderItemLimit", "0", [](const Preferences& p) { return p.folderItemLimitText() == "20"; }},
        {"FolderItemLimit", "-5", [](const Preferences& p) { return p.folderItemLimitText() == "20"; }},
        {"FolderItemLimit", "abc", [](const Preferences& p) { return p.folderItemLimitText() == "20"; }},
        {"FolderItemLimit", "15x", [](const Preferences& p) { return p.folderItemLimitText() == "15x" && p.folderItemLimit() == 15; }},
        {"FontSize1", "0", [](const Preferences& p) { return !p.appliedFont(0) && p.fontLabel(0) == "Font Name, Size"; }},
        {"FontSize1", "99999", [](const Preferences& p) { return !p.appliedFont(0); }},
    };
    for (const auto& c : cases) {
        FakeServices fresh;
        fresh.settings.save("Settings", "FontName1", "Serif");
        fresh.settings.save("Settings", c.key, c.value);
        Preferences p(fresh.services());
        p.load();
        EXPECT_TRUE(c.holds(p)) << c.key << "=" << c.value;
    }
}

TEST_F(Prefs, OkThenLoadRoundTripsEverySetting) {
    prefs->load();
    prefs->setScanSubDirs(false);
    prefs->setAutoAdd(PictureList, false);
    prefs->setAutoTop(true);
    prefs->setNoFFOptimize(true);
    prefs->setInterfaceFile("OFF");
    prefs->setListStyle(0, true);
    prefs->setListStyle(3, false);
    prefs->setPassivePaneFolder(true);
    prefs->setWriteFFL10(true);
    prefs->setFullStartUp(true);
    prefs->chooseFont("Serif", 10, true, false, 0);
    prefs->chooseFont("Mono", 9, false, true, 1);
    prefs->appendListItem(AppList, "/usr/bin/gimp %1");
    prefs->appendListItem(PictureList, "/pics/Jörg.png");
    prefs->appendListItem(FolderList, "/data/plug-ins/");
    prefs->setPlugTypeChecked(0, false);
    ASSERT_TRUE(prefs->save());

    FakeMainWindowLink otherLink;
    Preferences back(fakes.services());
    back.setLink(&otherLink);
    back.load();
    EXPECT_FALSE(back.scanSubDirs());
    EXPECT_FALSE(back.autoAdd(PictureList));
    EXPECT_TRUE(back.autoTop());
    EXPECT_TRUE(back.noFFOptimize());
    EXPECT_EQ(back.interfaceFile(), "OFF");
    EXPECT_TRUE(back.listStyle(0));
    EXPECT_FALSE(back.listStyle(3));
    EXPECT_TRUE(back.passivePaneFolder());
    EXPECT_TRUE(back.writeFFL10());
    EXPECT_TRUE(back.fullStartUp());
    ASSERT_TRUE(back.appliedFont(0));
    EXPECT_EQ(back.appliedFont(0)->family(), "Serif");
    EXPECT_EQ(back.appliedFont(0)->pointSize(), 10);
    EXPECT_TRUE(back.appliedFont(0)->bold());
    EXPECT_TRUE(back.appliedFont(1)->italic());
    EXPECT_EQ(back.fontLabel(1), "Mono, 9");
    EXPECT_EQ(back.appList(), prefs->appList());
    EXPECT_EQ(back.pictureList(), prefs->pictureList());
    EXPECT_EQ(back.folderList(), prefs->folderList());
    EXPECT_EQ(back.plugTypeItems(), prefs->plugTypeItems());
    EXPECT_EQ(back.plugTypes().rows, prefs->plugTypes().rows);
}

TEST_F(Prefs, LimitBoxIsStoredAsTypedUnlessItsNumberIsZero) {
    prefs->load();
    const struct { const char* typed; const char* stored; const char* reloaded; } cases[] = {
        {"", "20", "20"}, {"abc", "20", "20"}, {"0", "20", "20"}, {"15x", "15x", "15x"}, {"-5", "-5", "20"},
    };
    for (const auto& c : cases) {
        prefs->setFolderItemLimitText(c.typed);
        prefs->save();
        EXPECT_EQ(get("FolderItemLimit"), c.stored) << c.typed;
        EXPECT_EQ(prefs->folderItemLimitText(), c.stored);
        Preferences fresh(fakes.services());
        fresh.load();
        EXPECT_EQ(fresh.folderItemLimitText(), c.reloaded) << c.typed;
    }
}

// Cancel takes back every stored setting, also one never stored yet (it reads as a first run's);
// the values kept only for the run stay.
TEST_F(Prefs, CancelRestoresWhatIsStoredButKeepsRunOnlyValues) {
    writeFile("FolderList.log", "/a/\r\n/b/\r\n");
    prefs->load();
    ASSERT_EQ(prefs->folderList(), (QStringList{"/a/", "/b/"}));
    prefs->setAllModes(true);
    prefs->setIncludeSourceFiles(true);
    prefs->setScanSubDirs(false); // never stored: back to the first run's value
    prefs->setAutoTop(true);      // loaded always: back to clear
    prefs->setInterfaceFile("Other.des");
    prefs->setPassivePaneFolder(true);
    prefs->removeListItems(FolderList, {0});
    prefs->appendListItem(AppList, "/usr/bin/app");
    prefs->setPlugTypeChecked(0, false);

    prefs->load();
    EXPECT_TRUE(prefs->allModes());
    EXPECT_TRUE(prefs->includeSourceFiles());
    EXPECT_TRUE(prefs->scanSubDirs());
    EXPECT_FALSE(prefs->autoTop());
    EXPECT_EQ(prefs->interfaceFile(), "Interfc4.des");
    EXPECT_FALSE(prefs->passivePaneFolder());
    EXPECT_EQ(prefs->folderList(), (QStringList{"/a/", "/b/"}));
    EXPECT_TRUE(prefs->appList().isEmpty());
    // No PlugTypes.ini yet: the built-in types come back, all checked.
    EXPECT_TRUE(prefs->plugTypeItems()[0].checked);
}

TEST_F(Prefs, CancelWithoutAFolderListFileKeepsTheEditedList) {
    prefs->load();
    prefs->appendListItem(FolderList, "/a/");
    prefs->load();
    EXPECT_EQ(prefs->folderList(), QStringList{"/a/"});
}

TEST_F(Prefs, PluginTypeValuesOfOldVersionsSwitchToTheFile) {
    // "PluginType0" present and a file: the file's list, in order, with its check marks.
    put("PluginType0", "legacy");
    put("PluginType1", "legacy");
    writeFile("plugtypes.INI", "Zeta (zz|3)\r\nFalse\r\nalpha (aa|0)\r\nTrue\r\n");
    prefs->load();
    ASSERT_EQ(prefs->plugTypeItems().size(), 2u);
    EXPECT_EQ(prefs->plugTypeItems()[0], (ListItem{"alpha (aa|0)", true}));
    EXPECT_EQ(prefs->plugTypeItems()[1], (ListItem{"Zeta (zz|3)", false}));
    EXPECT_EQ(prefs->plugTypePattern(), ";*.aa;*_aa");
    prefs->save();
    EXPECT_FALSE(has("PluginType0"));
    EXPECT_FALSE(has("PluginType1"));
    // The file was found without regard to case and is written back under its own name.
    EXPECT_EQ(QDir(fakes.folder.userDir()).entryList({"*.ini", "*.INI"}, QDir::Files), QStringList{"plugtypes.INI"});

    // "PluginType0" present and no file: the built-in types, all checked.
    FakeServices fresh;
    fresh.settings.save("Settings", "PluginType0", "legacy");
    Preferences p(fresh.services());
    p.load();
    EXPECT_EQ(p.plugTypeItems().size(), 52u);
    EXPECT_TRUE(std::all_of(p.plugTypeItems().begin(), p.plugTypeItems().end(), [](const ListItem& i) { return i.checked; }));
}

TEST_F(Prefs, ShutDownWritesTheListsWithoutOk) {
    prefs->load();
    prefs->addPlugType("My Type (myt|1)", true);
    prefs->appendListItem(FolderList, "/auto/added/");
    EXPECT_FALSE(prefs->plugTypePattern().contains("myt")); // in force only after Ok or a restart
    ASSERT_TRUE(prefs->shutdown());

    Preferences next(fakes.services());
    next.load();
    EXPECT_TRUE(next.plugTypePattern().contains(";*?myt"));
    EXPECT_EQ(next.folderList(), QStringList{"/auto/added/"});
}

TEST_F(Prefs, AFileThatCouldNotBeReadIsNeverReplacedByAnEmptyList) {
    // A folder where the list file should be, and a type list far too big to be one: both exist
    // but cannot be read, so the lists stay empty and the files must survive.
    QDir(fakes.folder.userDir()).mkdir("FolderList.log");
    {
        QFile big(programFile("PlugTypes.ini"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write("Kept (kpt|0)\r\nTrue\r\n");
        ASSERT_TRUE(big.resize(kMaxListFileBytes + 1));
    }
    prefs->load();
    EXPECT_TRUE(prefs->folderList().isEmpty());
    EXPECT_TRUE(prefs->plugTypeItems().empty());
    EXPECT_TRUE(prefs->shutdown()); // nothing to report: nothing was written
    prefs->save();
    EXPECT_TRUE(QFileInfo(programFile("FolderList.log")).isDir());
    EXPECT_EQ(QFileInfo(programFile("PlugTypes.ini")).size(), kMaxListFileBytes + 1);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(Prefs, WriteFailuresAreReportedOnceAndKeepTheOldFile) {
    writeFile("FolderList.log", "/old/\r\n");
    prefs->load();
    prefs->appendListItem(FolderList, "/a/much/longer/folder/name/than/the/disk/can/take/");
    fakes.settings.failFlush = true;
    fakes.messages.expect(AnsOK, "Quov Error 75");
    {
        FileSizeLimit full(16);
        EXPECT_FALSE(prefs->save());
    }
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, "Just a small problem...");
    EXPECT_TRUE(fakes.messages.shown[0].text.contains("PlugTypes.ini"));
    EXPECT_TRUE(fakes.messages.shown[0].text.contains("FolderList.log"));
    EXPECT_EQ(readFile("FolderList.log"), QByteArray("/old/\r\n"));
    EXPECT_FALSE(QFileInfo::exists(programFile("PlugTypes.ini")));

    fakes.messages.expect(AnsOK, "FolderList.log");
    {
        FileSizeLimit full(16);
        EXPECT_FALSE(prefs->shutdown());
    }
    EXPECT_EQ(readFile("FolderList.log"), QByteArray("/old/\r\n"));
}

TEST_F(Prefs, CompilationOptionInterlock) {
    EXPECT_FALSE(prefs->templateOption2Enabled());
    prefs->setTemplateOption(UserTemplate);
    EXPECT_EQ(prefs->templateOption(), FF30);
    prefs->setTemplateOption(FF304);
    prefs->templateBoxFocused(0); // focusing the empty box falls back at once
    EXPECT_EQ(prefs->templateOption(), FF30);
    prefs->templateBoxClicked(0);
    EXPECT_FALSE(prefs->templateOption2Enabled());

    prefs->addTemplate(0, "/t/first.8bf");
    EXPECT_TRUE(prefs->templateOption2Enabled());
    EXPECT_EQ(prefs->templateOption(), UserTemplate);
    prefs->addTemplate(0, "/t/second.8bf");
    prefs->addTemplate(0, "/t/second.8bf"); // no de-duplication
    EXPECT_EQ(prefs->templateEntries(0), (QStringList{"/t/second.8bf", "/t/second.8bf", "/t/first.8bf"}));
    EXPECT_EQ(prefs->pluginTemplate(), "/t/second.8bf");
    prefs->setTemplateOption(MacBinary);
    prefs->templateBoxFocused(0);
    EXPECT_EQ(prefs->templateOption(), UserTemplate);
    const FFWriteOptions o = prefs->ffWriteOptions();
    EXPECT_EQ(o.templateOption, UserTemplate);
    EXPECT_EQ(o.pluginTemplate, "/t/second.8bf");
}

TEST_F(Prefs, EditorAndDemoPluginClearEachOther) {
    prefs->setEditorPlugin(0, true);
    prefs->setDemoPlugin(true);
    EXPECT_FALSE(prefs->editorPlugin(0));
    prefs->setEditorPlugin(0, true);
    EXPECT_FALSE(prefs->demoPlugin());
    prefs->setEditorPlugin(0, false);
    prefs->setDemoPlugin(true);
    prefs->setEditorPlugin(1, true); // the Premiere boxes take part in no interlock
    EXPECT_TRUE(prefs->demoPlugin());
    // The loader sets them as a click would.
    put("EditorPlugin0", "1");
    prefs->load();
    EXPECT_FALSE(prefs->demoPlugin());
}

TEST_F(Prefs, ToggleFollowsTheSecondItem) {
    prefs->addPlugType("A (a|0)", true);
    prefs->addPlugType("B (b|0)", false);
    prefs->addPlugType("C (c|0)", false);
    prefs->togglePlugTypes();
    for (const ListItem& i : prefs->plugTypeItems()) EXPECT_TRUE(i.checked);
    prefs->togglePlugTypes();
    for (const ListItem& i : prefs->plugTypeItems()) EXPECT_FALSE(i.checked);
    prefs->removePlugType(2);
    prefs->removePlugType(1);
    prefs->togglePlugTypes(); // alone, the only item decides
    EXPECT_TRUE(prefs->plugTypeItems()[0].checked);
    // Edit keeps the check mark and re-sorts.
    prefs->addPlugType("B (b|0)", false);
    const int row = prefs->replacePlugType(0, "Z (z|1)");
    EXPECT_EQ(row, 1);
    EXPECT_EQ(prefs->plugTypeItems()[1], (ListItem{"Z (z|1)", true}));
}

TEST_F(Prefs, PublishingAnEmptiedListClearsTheTypesInForce) {
    prefs->load();
    ASSERT_FALSE(prefs->plugTypePattern().isEmpty());
    while (!prefs->plugTypeItems().empty()) prefs->removePlugType(0);
    prefs->GetPlugTypes();
    EXPECT_TRUE(prefs->plugTypes().rows.empty());
    EXPECT_TRUE(prefs->plugTypePattern().isEmpty());
}

// The folder list holds each folder in one form, closed by "/": as read from a list written
// before, and as a visit (which comes without it) enters it. A visit finds its folder however
// the list wrote it.
TEST_F(Prefs, FolderListHoldsFoldersClosedBySlash) {
    writeFile("FolderList.log", "/a\r\n/b/\r\n/c//\r\n/\r\n");
    prefs->load();
    EXPECT_EQ(prefs->folderList(), (QStringList{"/a/", "/b/", "/c/", "/"}));
    prefs->setAutoAdd(FolderList, true);
    prefs->setAutoTop(false);
    for (const char* visited : {"/a", "/b", "/c", "/"}) recordRecentFolder(*prefs, visited);
    EXPECT_EQ(prefs->folderList(), (QStringList{"/a/", "/b/", "/c/", "/"}));
    recordRecentFolder(*prefs, "/d");
    EXPECT_EQ(prefs->folderList(), (QStringList{"/a/", "/b/", "/c/", "/", "/d/"}));
}

// The whole program put together on fake services: start-up with the Preferences window, and
// shut-down writing the settings and the list files.
#include "ffformats/templates.h"
#include "imaging/imaging.h"
#include "settings/form2.h"
#include "settings/mainwindowlink.h"
#include "settings/preferences.h"
#include "browser/browserlinks.h"
#include "convert/convert_command.h"
#include "shell/application.h"
#include "browser/pane.h"
#include "shell/form1.h"
#include "support/fakes.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// An editor skin in the program folder's interface folder (named in `folder`'s letter case), so
// start-up finds one and asks nothing.
void writeSkin(test::FakeServices& fakes, const QString& folder = QStringLiteral("interface")) {
    QDir().mkpath(fakes.folder.userDir() + "/" + folder);
    QFile skin(fakes.folder.userDir() + "/" + folder + "/Interfc4.des");
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write("Default skin\r\n");
}

} // namespace

TEST(Application, StartsAndEndsWithThePreferences) {
    test::FakeServices fakes;
    writeSkin(fakes, "INTERFAC");
    fakes.settings.save("Folders", "Folder1", QDir::tempPath());
    fakes.settings.save("Settings", "ScanSubDirs", "1");

    Application app(fakes.services());
    app.start();
    Form1& window = app.mainWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.StartupErrorCount, 0);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_FALSE(app.preferencesWindow().isVisible()); // loaded, hidden
    EXPECT_TRUE(app.prefs().scanSubDirs());
    EXPECT_EQ(app.prefs().interfaceFile(), "Interfc4.des"); // the one place the skin is kept

    window.action("mnuExiting")->trigger();
    EXPECT_EQ(fakes.settings.get("Folders", "Folder1"), QDir::tempPath());
    EXPECT_TRUE(QFile::exists(fakes.folder.userDir() + "/PlugTypes.ini") ||
                !fakes.folder.find("PlugTypes.ini").isEmpty());
}

// The preview plug-in is the template with its dialog off, in this run's own working folder:
// never beside the program, never shared with another running copy.
TEST(Application, StartUpPreparesThePreviewPluginInTheRunsOwnFolder) {
    test::FakeServices fakes;
    writeSkin(fakes);
    fakes.settings.save("Folders", "Folder1", QDir::tempPath());
    std::string error;
    ASSERT_TRUE(ff::installTemplates(fakes.folder.userDir().toStdString(), error)) << error;
    QFile templ(fakes.folder.userDir() + "/Photo30.dll");
    ASSERT_TRUE(templ.open(QIODevice::ReadWrite));
    QByteArray original = templ.readAll();
    ASSERT_EQ(original.size(), 57344);
    original[31292] = 1; // the dialog on in the template
    templ.seek(0);
    templ.write(original);
    templ.close();

    Application app(fakes.services());
    app.start();
    EXPECT_EQ(app.mainWindow().StartupErrorCount, 0);
    const QString folder = app.imaging().previewFolder();
    EXPECT_TRUE(folder.startsWith(fakes.folder.userDir() + "/work/")) << folder.toStdString();
    QFile temp(folder + "/temp.dll");
    ASSERT_TRUE(temp.open(QIODevice::ReadOnly));
    QByteArray expected = original;
    expected[31292] = 0;
    EXPECT_EQ(temp.readAll(), expected);
    EXPECT_FALSE(QFile::exists(fakes.folder.userDir() + "/temp.dll"));
}

TEST(Application, MissingInterfaceFilesAreReportedOnce) {
    test::FakeServices fakes;
    fakes.settings.save("Folders", "Folder1", QDir::tempPath());
    fakes.messages.expect(AnsOK, "Can't find FF Editor interface files.");
    Application app(fakes.services());
    app.start();
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(app.mainWindow().isVisible());
}

TEST(Application, ListMenusFollowTheLists) {
    test::FakeServices fakes;
    writeSkin(fakes);
    fakes.settings.save("Folders", "Folder1", QDir::tempPath());
    Application app(fakes.services());
    app.start();
    Form1& window = app.mainWindow();
    auto entries = [&](const char* menu, const char* prefix) {
        QStringList captions;
        for (QAction* a : window.menu(menu)->actions())
            if (a->objectName().startsWith(prefix)) captions << a->text();
        return captions;
    };
    // The folder a pane shows at start-up joins the recent folders (Auto Add is on).
    EXPECT_EQ(entries("mnuDirs", "mnuDirectorys_").size(), 1);
    // Empty lists: one placeholder entry with an empty caption.
    EXPECT_EQ(entries("mnuApplications", "mnuApps_"), QStringList{""});
    EXPECT_EQ(entries("mnuProject", "mnuPictures_"), QStringList{""});

    Preferences& prefs = app.prefs();
    ASSERT_TRUE(prefs.appendListItem(FolderList, "/tmp/one"));
    ASSERT_TRUE(prefs.appendListItem(FolderList, "/tmp/two"));
    prefs.ListToMenu(FolderList);
    ASSERT_TRUE(prefs.appendListItem(AppList, "/usr/bin/gimp %1"));
    prefs.ListToMenu(AppList);
    EXPECT_EQ(entries("mnuDirs", "mnuDirectorys_").size(), 3);
    EXPECT_TRUE(entries("mnuDirs", "mnuDirectorys_").join("|").contains("one"));
    EXPECT_EQ(entries("mnuApplications", "mnuApps_").size(), 1);

    std::vector<int> all;
    for (int i = 0; i < prefs.folderList().size(); ++i) all.push_back(i);
    prefs.removeListItems(FolderList, all);
    prefs.ListToMenu(FolderList);
    EXPECT_EQ(entries("mnuDirs", "mnuDirectorys_"), QStringList{""});
}

TEST(Application, ConvertButtonOpensTheConvertWindow) {
    test::FakeServices fakes;
    writeSkin(fakes);
    QTemporaryDir plugins;
    QFile source(plugins.filePath("Blur.afs"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.close();
    fakes.settings.save("Folders", "Folder1", plugins.path());
    Application app(fakes.services());
    app.start();
    Form1& window = app.mainWindow();

    // Nothing selected: the command refuses and no window opens.
    fakes.messages.expect(AnsOK, "Please select one or more files.");
    window.Command1[0]->click();
    QWidget* convert = window.findChild<QWidget*>("Convert");
    EXPECT_TRUE(convert == nullptr || !convert->isVisible());

    window.pane(0)->selectByName("Blur.afs");
    window.Command1[0]->click();
    convert = window.findChild<QWidget*>("Convert");
    ASSERT_NE(convert, nullptr);
    EXPECT_TRUE(convert->isVisible());
    EXPECT_FALSE(convert->isModal()); // the main window stays usable
}

// Every link between the windows and the subsystems is set by the program's wiring: a link left
// out would do nothing, silently. The check itself sees each kind of link that is not set.
TEST(Application, EveryLinkBetweenTheSubsystemsIsWired) {
    test::FakeServices fakes;
    Application app(fakes.services());
    EXPECT_EQ(app.unwiredLinks(), QStringList()) << app.unwiredLinks().join(", ").toStdString();

    const QStringList panes = BrowserLinks().unwired();
    for (const char* link : {"services", "settings", "window", "catalogue", "file commands", "FF editor", "pictures"})
        EXPECT_TRUE(panes.contains(QStringLiteral("browser: ") + link)) << link;
    EXPECT_EQ(NeighbourParts().unwired().size(), 11);
    EXPECT_EQ(ConvertContext().unwired().size(), 9);
}

// View > "Picture Editor" shows the preview picture in the Picture Editor; a picture of the
// File menu's picture list becomes the preview picture and carries the check mark; the Picture
// Editor goes with the program.
TEST(Application, PictureEditorAndPictureMenu) {
    test::FakeServices fakes;
    writeSkin(fakes);
    fakes.settings.save("Folders", "Folder1", QDir::tempPath());
    const QString sky = fakes.root + "/sky.png";
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(sky));
    fakes.settings.save("Settings", "Pic0", sky);
    Application app(fakes.services());
    app.start();
    Form1& window = app.mainWindow();

    window.action("mnuPictureView")->trigger();
    QWidget* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "PicView") editor = w;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->windowTitle().startsWith("Picture Editor - Test.bmp - 640x480 (100%)"))
        << editor->windowTitle().toStdString();

    QAction* entry = nullptr;
    for (QAction* a : window.menu("mnuProject")->actions())
        if (a->objectName() == "mnuPictures_0") entry = a;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "sky.png");
    EXPECT_FALSE(entry->isChecked());
    entry->trigger();
    EXPECT_EQ(app.imaging().OriginalBMP, sky);
    EXPECT_TRUE(entry->isChecked());
    ASSERT_NE(app.imaging().ThumbnailImage, 0);
    EXPECT_EQ(app.imaging().lib().image(app.imaging().ThumbnailImage)->size(), QSize(160, 119)); // 160 x 160 * 29 / 39

    window.action("mnuExiting")->trigger();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(app.imaging().EditorImage, 0);
}

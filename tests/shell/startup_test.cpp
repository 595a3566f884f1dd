#include "shellfixture.h"

#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QTreeView>

using namespace quorvane;
using quorvane::test::ShellTest;

namespace {

struct GeometryCase {
    const char* name;
    std::vector<std::pair<QString, QString>> folders; // section "Folders"
    std::vector<std::pair<QString, QString>> settings; // section "Settings"
    bool maximised;
    // Expected position: -1 means centred on that axis.
    int x, y;
};

} // namespace

TEST_F(ShellTest, NothingStoredIsAFirstRun) {
    promptAnswer = "";
    make();
    QStringList interfaceSet, interfaceSelected;
    window->parts.setInterfaceFile = [&](const QString& file) { interfaceSet << file; };
    window->parts.selectInterface = [&](const QString& file) { interfaceSelected << file; };
    start();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Quorvane 1.05 - Ostrel Edition");
    EXPECT_EQ(window->TitleText, window->windowTitle());
    EXPECT_EQ(window->StartupErrorCount, 0);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(window->pane(p)->DetermineFileViewMode(), 3);
        EXPECT_EQ(window->pane(p)->filterIndex(), 0);
        EXPECT_EQ(window->pane(p)->sortKey(), 0);
        EXPECT_TRUE(window->pane(p)->sortAscending(0));
    }
    ASSERT_EQ(promptWhileVisible.size(), 1u);
    EXPECT_TRUE(promptWhileVisible[0]); // the prompt comes after the window is shown
    EXPECT_EQ(window->tipWindow(), nullptr);
    EXPECT_EQ(state.Switchy, 0);
    EXPECT_EQ(interfaceSet, QStringList{"Interfc4.des"});
    EXPECT_EQ(interfaceSelected, QStringList{"Interfc4.des"});
    // Centred on the screen at its design size.
    const QRect f = window->frameGeometry();
    EXPECT_NEAR(f.center().x(), screen().center().x(), 2);
    EXPECT_NEAR(f.center().y(), screen().center().y(), 2);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(ShellTest, FirstRunFolderChoiceMovesPaneZero) {
    QTemporaryDir dir;
    promptAnswer = dir.path();
    start();
    EXPECT_EQ(window->pane(0)->folder(), QDir(dir.path()).absolutePath());
}

TEST_F(ShellTest, StoredGeometryRules) {
    const QRect s = screen();
    const std::vector<GeometryCase> cases = {
        {"maximised wins", {{"Maximize", "True"}, {"LastX", "10"}, {"LastY", "10"}}, {{"Width", "700"}, {"Height", "500"}}, true, 0, 0},
        {"minimised left edge centres", {{"LastX", "-32000"}, {"LastY", "-32000"}}, {}, false, -1, -1},
        {"x beyond the screen keeps x, applies y", {{"LastX", QString::number(s.width() + 50)}, {"LastY", "40"}}, {}, false, -2, 40},
        {"negative top is brought back on screen", {{"LastX", "30"}, {"LastY", "-500"}}, {}, false, -1, -1},
        {"plain position", {{"LastX", "30"}, {"LastY", "40"}}, {{"Width", "600"}, {"Height", "480"}}, false, 30, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        fakes.settings = MemorySettingsStore();
        store("Folders", "Folder1", QDir::tempPath());
        for (const auto& kv : c.folders) store("Folders", kv.first, kv.second);
        for (const auto& kv : c.settings) store("Settings", kv.first, kv.second);
        make();
        const QPoint designPos = window->pos();
        start();
        EXPECT_EQ(window->isMaximized(), c.maximised);
        if (c.maximised) continue;
        const QRect f = window->frameGeometry();
        if (c.x == -1) EXPECT_NEAR(f.center().x(), s.center().x(), 2);
        else if (c.x == -2) EXPECT_EQ(window->pos().x(), designPos.x());
        else EXPECT_EQ(window->pos().x(), c.x);
        if (c.y == -1) EXPECT_NEAR(f.center().y(), s.center().y(), 2);
        else EXPECT_EQ(window->pos().y(), c.y);
        for (const auto& kv : c.settings)
            if (kv.first == "Width") {
                EXPECT_EQ(window->width(), kv.second.toInt());
            }
        EXPECT_EQ(window->StartupErrorCount, 0);
    }
}

TEST_F(ShellTest, PaneSettingsAreRestored) {
    QTemporaryDir one, two;
    store("Folders", "Folder1", one.path());
    store("Folders", "Folder2", two.path());
    store("Folders", "Pattern1", "-*.8bf");
    store("Folders", "Pattern2", " 4");
    store("Folders", "Sortkey1", "2");
    store("Folders", "SortDirection1", "False");
    store("Settings", "FileViewMode0", " 4");
    start();
    EXPECT_EQ(window->pane(0)->filterIndex(), -1);
    EXPECT_EQ(window->pane(0)->filterText(), "*.8bf");
    EXPECT_EQ(window->pane(1)->filterIndex(), 4);
    EXPECT_EQ(window->pane(1)->sortKey(), 2);
    EXPECT_FALSE(window->pane(1)->sortAscending(2));
    EXPECT_EQ(window->pane(0)->DetermineFileViewMode(), 4);
    EXPECT_EQ(window->pane(1)->DetermineFileViewMode(), 3);
    EXPECT_EQ(window->pane(0)->folder(), one.path());
    EXPECT_EQ(window->pane(1)->folder(), two.path());
    EXPECT_TRUE(promptWhileVisible.empty());
}

TEST_F(ShellTest, VanishedFolderIsIgnoredSilently) {
    QTemporaryDir gone;
    const QString path = gone.path();
    gone.remove();
    store("Folders", "Folder1", path);
    make();
    const QString before = window->pane(0)->folder();
    start();
    EXPECT_EQ(window->pane(0)->folder(), before);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(window->StartupErrorCount, 0);
}

TEST_F(ShellTest, ErrorBudgetShowsThreeBoxesAndGoesOn) {
    store("Folders", "Folder1", QDir::tempPath());
    store("Settings", "Interface", "Skin.des");
    make();
    QStringList interfaceSet, interfaceSelected;
    window->parts.setInterfaceFile = [&](const QString& file) { interfaceSet << file; };
    window->parts.selectInterface = [&](const QString& file) { interfaceSelected << file; };
    std::vector<int> ran;
    window->beforeStep = [&](int step) {
        ran.push_back(step);
        if (step == 4) throw StepFailure{appError(ErrFileNotFound)};
        if (step == 6) throw StepFailure{appError(-5, "x")};
        if (step == 11) throw StepFailure{appError(ErrPathNotFound)};
        if (step == 18) throw StepFailure{appError(ErrPermissionDenied)};
    };
    for (int i = 0; i < 3; ++i) fakes.messages.expect(AnsOK);
    start();
    ASSERT_EQ(fakes.messages.shown.size(), 3u);
    EXPECT_EQ(fakes.messages.shown[0].text, "Quov Error 53: File not found");
    EXPECT_EQ(fakes.messages.shown[1].text, "Quov Error-5: x");
    EXPECT_EQ(fakes.messages.shown[2].text, "Quov Error 76: Path not found");
    for (const auto& m : fakes.messages.shown) EXPECT_EQ(m.title, "Just a small problem...");
    EXPECT_EQ(window->StartupErrorCount, 4);
    EXPECT_EQ(ran.back(), 40);          // later steps still ran
    EXPECT_TRUE(interfaceSet.isEmpty()); // step 6 failed, its effect is missing:
    EXPECT_EQ(interfaceSelected, QStringList{""}); // nothing stored is selected
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ShellTest, BadStoredNumbersFailTheirStepOnly) {
    store("Folders", "Folder1", QDir::tempPath());
    store("Folders", "SortDirection0", "maybe");
    store("Folders", "Pattern1", " 7");
    store("Options", "Show Tips at Startup", "x");
    for (int i = 0; i < 3; ++i) fakes.messages.expect(AnsOK);
    start();
    EXPECT_EQ(window->StartupErrorCount, 3);
    EXPECT_EQ(fakes.messages.shown.size(), 3u);
    EXPECT_EQ(window->pane(0)->filterIndex(), 0);
}

TEST_F(ShellTest, TipsAtStartupWhenWanted) {
    store("Folders", "Folder1", QDir::tempPath());
    store("Options", "Show Tips at Startup", "1");
    QFile tips(fakes.folder.userDir() + "/TipOfDay.txt");
    ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
    tips.write("First tip\r\nSecond tip\r\n");
    tips.close();
    start();
    ASSERT_NE(window->tipWindow(), nullptr);
    EXPECT_TRUE(window->tipWindow()->isVisible());
}

TEST_F(ShellTest, CommandLineOpensTheExactFile) {
    QTemporaryDir dir;
    for (const char* name : {"Blur.8bf", "blur.8bf", "other file.8bf"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    store("Folders", "Folder1", QDir::tempPath());
    struct Case { QString arg; QString opened; } cases[] = {
        {dir.filePath("Blur.8bf"), dir.filePath("Blur.8bf")},
        {dir.filePath("BLUR.8bf"), ""}, // two case-insensitive matches: nothing is guessed
        {dir.filePath("other file.8bf"), dir.filePath("other file.8bf")},
    };
    for (const auto& c : cases) {
        window.reset();
        make();
        QStringList opened;
        QObject::connect(window->pane(0), &Pane::fileOpened, [&](const QString& p) { opened << p; });
        fakes.messages.shown.clear();
        if (c.opened.isEmpty()) fakes.messages.expect(AnsOK);
        start(c.arg);
        EXPECT_EQ(window->pane(0)->folder(), dir.path());
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(opened.isEmpty()) << c.arg.toStdString();
            ASSERT_EQ(fakes.messages.shown.size(), 1u);
            EXPECT_EQ(fakes.messages.shown[0].text,
                      "\"" + c.arg + "\" cannot be opened: there is no file of exactly that name, and 2 files differ from it "
                                     "only in letter case.");
        } else {
            EXPECT_EQ(opened, QStringList{c.opened});
            EXPECT_TRUE(fakes.messages.shown.empty());
        }
    }
    // A relative argument is made absolute from the current folder.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    window.reset();
    make();
    QStringList opened;
    QObject::connect(window->pane(0), &Pane::fileOpened, [&](const QString& p) { opened << p; });
    start("./Blur.8bf");
    QDir::setCurrent(cwd);
    EXPECT_EQ(opened, QStringList{dir.filePath("Blur.8bf")});
}

TEST_F(ShellTest, SplashClosedEarlyStaysClosed) {
    store("Folders", "Folder1", QDir::tempPath());
    make();
    window->beforeStep = [&](int step) {
        if (step == 5 && window->splash()) {
            QTest::mouseClick(window->splash(), Qt::LeftButton);
            QCoreApplication::processEvents();
        }
    };
    start();
    EXPECT_EQ(window->splash(), nullptr); // deleted on close, never brought back
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "frmSplash" && w->isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ShellTest, MissingFeaturesAreHiddenOrDisabled) {
    store("Folders", "Folder1", QDir::tempPath());
    start();
    for (const char* name : {"mnuZipit", "mnuUnzipit", "mnuUnzipInstall", "mnuAdd", "mnuInvoke", "mnuCreateLibrary",
                             "mnuCreateBMPs", "mnuSearch"})
        EXPECT_FALSE(window->action(name)->isVisible()) << name;
    EXPECT_FALSE(window->action("mnuPluginPreview")->isEnabled());
    EXPECT_TRUE(window->action("mnuConvert")->isVisible());
}


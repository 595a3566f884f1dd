// Opening what the user double-clicks or presses Enter on, the list keys, and renaming a file
// or folder in place.
#include "browserrig.h"

#include "browser/fileopening.h"
#include "browser/saferename.h"

#include <QAbstractItemDelegate>
#include <QDir>
#include <QFile>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QListView>
#include <QTreeView>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class OpeningTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        svc = fakes.services();
        TestLinks& h = links;
        panes()->links.services = &svc;
        h.openPicture = [this](const QString& p) { sinks << "picture " + name(p); };
        h.openInEditor = [this](const QString& p) { sinks << "editor " + name(p); };
        h.openTextSource = [this](const QString& p) {
            if (!name(p).startsWith("ff")) return false;
            sinks << "editor " + name(p);
            return true;
        };
        h.pluginInformation = [this](const QString& p) { sinks << "info " + name(p); };
        h.showConvertWindow = [this] { sinks << "convert"; };
        h.appsAutoAdd = [this] { return autoAdd; };
        h.addApp = [this](const QString& p) { sinks << "app " + name(p); };
    }
    static QString name(const QString& p) { return QFileInfo(p).fileName(); }
    QTreeView* details(int p) const { return pane(p)->ListView1->details(); }
    QRect rowRect(int p, int row) const { return details(p)->visualRect(pane(p)->model()->index(row, 0)); }
    void doubleClickRow(int p, int row) {
        // A double click is a press and release followed by the second press.
        QTest::mouseClick(details(p)->viewport(), Qt::LeftButton, {}, rowRect(p, row).center());
        QTest::mouseDClick(details(p)->viewport(), Qt::LeftButton, {}, rowRect(p, row).center());
    }
    int rowOf(int p, const QString& n) const {
        for (int r = 0; r < pane(p)->model()->rowCount(); ++r)
            if (pane(p)->model()->name(r) == n) return r;
        return -1;
    }

    Services svc;
    QStringList sinks;
    bool autoAdd = false;
};

} // namespace

TEST(OpenTargetTable, FirstMatchingRuleDecides) {
    const QStringList types = {"8li", ""}; // a checked type and an unchecked one
    const std::vector<std::pair<const char*, OpenTarget>> cases = {
        {"SKY.JPG", OpenTarget::Picture},  {"a.bmp", OpenTarget::Picture},    {"a.ffl", OpenTarget::Convert},
        {"Blur.8BF", OpenTarget::Editor},  {"a._bf", OpenTarget::Editor},     {"x.bin", OpenTarget::Editor},
        {"f.ffx", OpenTarget::Editor},     {"b_8bf", OpenTarget::Editor},     {"n.txt", OpenTarget::TextSource},
        {"a.8li", OpenTarget::PluginInfo}, {"a_8LI", OpenTarget::PluginInfo}, {"a8li", OpenTarget::Desktop},
        {"abc_", OpenTarget::Desktop},     {"a.c", OpenTarget::Desktop},      {"tool.exe", OpenTarget::Program},
        {"", OpenTarget::Desktop},
    };
    for (const auto& [n, target] : cases) EXPECT_EQ(openTargetFor(QString::fromLatin1(n), types), target) << n;
    // Without user types nothing goes to the plug-in information.
    EXPECT_EQ(openTargetFor("a.8li", {}), OpenTarget::Desktop);
}

TEST_F(OpeningTest, DoubleClickSendsEachFileWhereItsEndingSays) {
    showWindow();
    links.plugTypeEndings = [] { return QStringList{"8li"}; };
    FolderFixture dir;
    const QStringList files = {"SKY.JPG", "a.ffl", "Blur.8BF", "ff.txt", "notes.txt", "a.8li", "a.c", "tool.exe"};
    for (const QString& f : files) dir.file(f);
    pane(0)->setFolder(dir.path());
    for (const QString& f : files) doubleClickRow(0, rowOf(0, f));
    autoAdd = true;
    doubleClickRow(0, rowOf(0, "tool.exe"));
    EXPECT_EQ(sinks, QStringList({"picture SKY.JPG", "convert", "editor Blur.8BF", "editor ff.txt", "info a.8li", "app tool.exe"}));
    const QString stem = pane(0)->folderPath();
    EXPECT_EQ(fakes.desktop.opened,
              std::vector<QString>({stem + "notes.txt", stem + "a.c", stem + "tool.exe", stem + "tool.exe"}));
    EXPECT_TRUE(fakes.desktop.launched.empty()); // nothing is ever run directly
}

TEST_F(OpeningTest, NoAssociatedProgramOffersOurOpenWith) {
    FolderFixture dir;
    const QString file = dir.file("odd name;$(x).qq");
    pane(0)->setFolder(dir.path());
    fakes.desktop.result = false;
    fakes.dialogs.fileScript.push_back("/usr/bin/viewer");
    panes()->openFile(0, file);
    ASSERT_EQ(fakes.desktop.launched.size(), 1u);
    // The program gets the path as one argument, never through a shell.
    EXPECT_EQ(fakes.desktop.launched[0], QStringList({"/usr/bin/viewer", pane(0)->folder(), file}));
    // Choosing no program starts nothing.
    fakes.dialogs.fileScript.push_back(QString());
    panes()->openFile(0, file);
    EXPECT_EQ(fakes.desktop.launched.size(), 1u);
}

TEST_F(OpeningTest, FolderRowsParentRowAndBackspace) {
    showWindow();
    FolderFixture dir;
    for (const char* f : {"A", "B", "C"}) dir.folder(f);
    dir.folder("B/inner");
    pane(0)->setFolder(dir.path());
    const int rowB = rowOf(0, "B");
    doubleClickRow(0, rowB);
    EXPECT_EQ(pane(0)->folder(), QDir::cleanPath(dir.at("B")));
    doubleClickRow(0, 0); // " .." goes up and selects B again
    EXPECT_EQ(pane(0)->folder(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(pane(0)->selectedRows(), std::vector<int>{rowB});

    // Backspace restores the row once, then forgets it.
    doubleClickRow(0, rowB);
    details(0)->setFocus();
    QTest::keyClick(details(0), Qt::Key_Backspace);
    EXPECT_EQ(pane(0)->selectedRows(), std::vector<int>{rowB});
    EXPECT_EQ(pane(0)->LastFolderRow, 0);

    // Enter on a folder row enters it; Enter on the parent row goes up with no remembered row.
    pane(0)->selectRow(rowOf(0, "C"));
    QTest::keyClick(details(0), Qt::Key_Return);
    EXPECT_EQ(pane(0)->folder(), QDir::cleanPath(dir.at("C")));
    pane(0)->selectRow(0);
    QTest::keyClick(details(0), Qt::Key_Return);
    EXPECT_EQ(pane(0)->folder(), QDir::cleanPath(dir.path()));
    EXPECT_TRUE(pane(0)->selectedRows().empty());
}

// ---- rename -------------------------------------------------------------------------------------

TEST(SafeRename, Table) {
    FolderFixture dir;
    auto content = [&](const QString& n) {
        QFile f(dir.at(n));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    auto write = [&](const QString& n, const QByteArray& bytes) {
        QFile f(dir.at(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write("a.txt", "A");
    EXPECT_EQ(renameEntry(dir.path(), "a.txt", "b.txt", false).outcome, RenameOutcome::Renamed);
    EXPECT_EQ(content("b.txt"), "B" == QByteArray("A") ? "" : QByteArray("A"));
    write("c.txt", "C");
    // An existing file is never replaced unasked; asked, in one step.
    EXPECT_EQ(renameEntry(dir.path(), "b.txt", "c.txt", false).outcome, RenameOutcome::TargetExists);
    EXPECT_EQ(content("c.txt"), "C");
    EXPECT_EQ(renameEntry(dir.path(), "b.txt", "c.txt", true).outcome, RenameOutcome::Renamed);
    EXPECT_EQ(content("c.txt"), "A");
    EXPECT_EQ(content("b.txt"), "<none>");
    // The source gone: an error, and the existing file keeps its content.
    EXPECT_EQ(renameEntry(dir.path(), "gone.txt", "c.txt", true).outcome, RenameOutcome::Failed);
    EXPECT_EQ(content("c.txt"), "A");
    // A folder is never replaced.
    dir.folder("F");
    EXPECT_EQ(renameEntry(dir.path(), "c.txt", "F", true).outcome, RenameOutcome::Failed);
    EXPECT_EQ(content("c.txt"), "A");
    for (const QString& bad : {QString(), QString("."), QString(".."), QString("a/b"), QString("../x"), QString("a") + QChar(0)}) {
        EXPECT_EQ(renameEntry(dir.path(), "c.txt", bad, true).outcome, RenameOutcome::InvalidName) << bad.toStdString();
        EXPECT_EQ(content("c.txt"), "A");
    }
    EXPECT_EQ(renameEntry(dir.path(), "c.txt", "c.txt", false).outcome, RenameOutcome::Unchanged);
}

TEST_F(OpeningTest, EditingARowInPlaceRenamesThatRow) {
    showWindow();
    FolderFixture dir;
    dir.file("x.8bf");
    dir.file("other.txt");
    dir.folder("Old");
    pane(0)->setFolder(dir.path());
    QStringList stale; // the folders whose catalogues went stale
    links.invalidateFolder = [&](const QString& folder) { stale << folder; };

    auto editRow = [&](const QString& from, const QString& to) {
        SCOPED_TRACE(to.toStdString());
        // The mouse was last pressed on another row; the edit of this row renames this row.
        QTest::mouseClick(details(0)->viewport(), Qt::LeftButton, {}, rowRect(0, 0).center());
        pane(0)->selectRow(rowOf(0, from));
        details(0)->edit(pane(0)->model()->index(rowOf(0, from), 0));
        QLineEdit* editor = nullptr; // closed editors linger hidden until deleted
        for (QLineEdit* e : details(0)->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), from);
        editor->setText(to);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over after the key, and the lists are read again after that.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_FALSE(panes()->RenameActive);
    };
    editRow("x.8bf", "y.8bf");
    EXPECT_TRUE(QFile::exists(dir.at("y.8bf")));
    EXPECT_TRUE(QFile::exists(dir.at("other.txt")));
    EXPECT_EQ(stale, QStringList{pane(0)->folder()});
    EXPECT_EQ(pane(0)->selectedNames(), QStringList{"y.8bf"});

    editRow("Old", "  New Folder ");
    EXPECT_TRUE(QFileInfo(dir.at("New Folder")).isDir());

    // An existing name asks first; Cancel changes nothing, OK replaces.
    fakes.messages.expect(AnsCancel, "Overwrite other.txt ?");
    editRow("y.8bf", "other.txt");
    EXPECT_TRUE(QFile::exists(dir.at("y.8bf")));
    fakes.messages.expect(AnsOK, "Overwrite other.txt ?");
    editRow("y.8bf", "other.txt");
    EXPECT_FALSE(QFile::exists(dir.at("y.8bf")));
    EXPECT_TRUE(QFile::exists(dir.at("other.txt")));
    EXPECT_EQ(stale.size(), 2u);

    // A name with a "/" is refused with a message; nothing moves.
    fakes.messages.expect(AnsOK, "not a valid name");
    editRow("other.txt", "../escaped");
    EXPECT_TRUE(QFile::exists(dir.at("other.txt")));
    EXPECT_FALSE(QFile::exists(QFileInfo(dir.path()).dir().filePath("escaped")));
    EXPECT_FALSE(pane(0)->model()->flags(pane(0)->model()->index(0, 0)) & Qt::ItemIsEditable); // the parent row
    EXPECT_TRUE(fakes.desktop.opened.empty()); // Enter in the editor opened nothing
}

// Renaming a file in place marks the folder's plug-in catalogue stale when the file was a plug-in
// of a kind the Plugin View lists (enabled or disabled, or of a checked type of the user's), or
// becomes one; other files leave it.
TEST_F(OpeningTest, RenamingAPlugInInPlaceMarksTheCatalogueStale) {
    FolderFixture dir;
    QStringList stale;
    links.invalidateFolder = [&](const QString& folder) { stale << folder; };
    links.plugTypeEndings = [] { return QStringList{"mll", "", "ax"}; };
    struct Case {
        const char* from;
        const char* to;
        bool stale;
    };
    const Case cases[] = {
        {"a.8bf", "b.8bf", true},   {"a.prm", "b.prm", true},   {"a._bf", "b._bf", true},
        {"a._rm", "b._rm", true},   {"a.aex", "b.aex", true},   {"a._ex", "b._ex", true},
        {"a_8bf", "b_8bf", true},   {"a_prm", "b_prm", true},   {"a_aex", "b_aex", true},
        {"A.8BF", "B.8BF", true},   {"a.bin", "b.bin", true},   {"a.mll", "b.mll", true},
        {"a_mll", "b_mll", true},   {"a.ax", "b.ax", true},     {"a_ax", "b_ax", true},
        {"a.txt", "a.8bf", true},   {"a.8bf", "a.txt", true},   {"a.txt", "b.txt", false},
        {"a.afs", "b.afs", false},  {"a.8bx", "b.8bx", false},  {"a.ex", "b.ex", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        dir.file(c.from);
        pane(0)->setFolder(dir.path());
        stale.clear();
        ASSERT_TRUE(panes()->renameRow(0, rowOf(0, c.from), c.to));
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(stale, c.stale ? QStringList{pane(0)->folder()} : QStringList{});
        QFile::remove(dir.at(c.to));
    }
}

// ---- popup menus --------------------------------------------------------------------------------

TEST_F(OpeningTest, RightClickPopsUpTheCommandsOrTheFoldersMenu) {
    showWindow();
    QMenu folders;
    folders.addAction("a folder");
    links.foldersMenu = [&] { return &folders; };
    FolderFixture dir;
    dir.folder("Sub");
    dir.file("x.afs");
    pane(0)->setFolder(dir.path());
    panes()->Switchit(0);
    QMenu* commands = window->menu("mnuOperations");
    auto rightClick = [&](QWidget* w, const QPoint& at) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &e);
    };

    // On a file: the Commands menu, narrowed to the file's kind while it is open, then every
    // item the view allows again (for the keyboard).
    selectNames(pane(0), {"x.afs"});
    rightClick(details(0)->viewport(), rowRect(0, rowOf(0, "x.afs")).center());
    ASSERT_TRUE(commands->isVisible());
    EXPECT_FALSE(window->action("mnuPlugInfo")->isEnabled());
    commands->hide();
    EXPECT_TRUE(window->action("mnuPlugInfo")->isEnabled());

    // On a folder row, and on the path label: the Folders menu.
    rightClick(details(0)->viewport(), rowRect(0, rowOf(0, "Sub")).center());
    EXPECT_TRUE(folders.isVisible());
    EXPECT_FALSE(commands->isVisible());
    folders.hide();
    QLabel* label = window->findChild<QLabel*>("Label6_0");
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_TRUE(folders.isVisible());
    folders.hide();

    // The passive pane's detailed list offers nothing.
    panes()->Switchit(0);
    rightClick(details(1)->viewport(), QPoint(5, 5));
    panes()->Switchit(0);
    EXPECT_FALSE(commands->isVisible());
    EXPECT_FALSE(folders.isVisible());
}

TEST_F(OpeningTest, ViewModeButtonPopsUpItsMenuWithTheModeChecked) {
    showWindow();
    pane(1)->mnuFileViewMode_Click(1);
    QTest::mouseClick(pane(1)->Image2, Qt::LeftButton);
    EXPECT_EQ(state.Switchy, 1);
    ASSERT_TRUE(panes()->mnuFileViewMenu->isVisible());
    EXPECT_TRUE(panes()->mnuFileViewMenu->actions().at(1)->isChecked());
    // Right-aligned under the button.
    const QPoint corner = pane(1)->Image2->mapToGlobal(QPoint(pane(1)->Image2->width(), pane(1)->Image2->height()));
    EXPECT_EQ(panes()->mnuFileViewMenu->geometry().right() + 1, corner.x());
    panes()->mnuFileViewMenu->hide();
}

TEST_F(OpeningTest, ClickingTheSameFileTwicePreviewsItOnce) {
    showWindow();
    bool previewOn = false;
    QStringList previews;
    int stops = 0;
    links.previewOn = [&] { return previewOn; };
    links.startPreviewTimer = [&](const QString& path) { previews << name(path); };
    links.stopPreviewTimer = [&] { ++stops; };
    FolderFixture dir;
    dir.file("a.8bf");
    dir.file("b.8bf");
    pane(0)->setFolder(dir.path());
    auto click = [&](const QString& n) { QTest::mouseClick(details(0)->viewport(), Qt::LeftButton, {}, rowRect(0, rowOf(0, n)).center()); };
    click("a.8bf"); // the preview button is up
    previewOn = true;
    click("a.8bf");
    click("a.8bf");
    click("b.8bf");
    click("..");
    EXPECT_EQ(previews, QStringList({"a.8bf", "b.8bf"}));
    // Opening a filter in the editor stops a pending preview.
    panes()->openFile(0, dir.at("a.8bf"));
    EXPECT_EQ(stops, 1);
}

TEST_F(OpeningTest, WithoutAHookTheMainWindowsFoldersMenuPopsUp) {
    showWindow();
    panes()->Switchit(0);
    QTest::mouseClick(window->findChild<QLabel*>("Label6_0"), Qt::RightButton);
    QMenu* folders = window->menu("mnuDirs");
    EXPECT_TRUE(folders->isVisible());
    folders->hide();
}

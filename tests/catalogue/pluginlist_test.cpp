// The plug-in list output on real folders: the file in the passive pane's folder, the clipboard,
// an existing file kept until there is something to write, the overwrite question, a name that
// is no plain name, and a full disk.
#include "catalogue/pluginlistdialog.h"
#include "catalogue_rig.h"
#include "written_plugins.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <sys/resource.h>

#include <csignal>

namespace quorvane::test {
namespace {

// Runs cmd_PlugInList with pane 0 showing the input folder and pane 1 the output folder. Dialogs
// and messages come from scripted fakes, so a test queues its expected answers before it calls the
// command.
class PluginListTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        PluginCatalogue::Links l = baseLinks();
        l.dialogParent = window.get();
        l.dialogs = &fakes.dialogs;
        l.passivePaneFolder = [] { return true; };
        l.showHelp = [this](const QString& page) { helpPages << page; };
        catalogue->setLinks(l);
        state.Switchy = 0;
        state.ViewMode = {1, 1};
        write("in/Wave.8bf", writtenPlugin(filterNamed("Wave...", "Distort")));
        plugin("in/Multi.8bf", {{"One", "Blur"}, {"Two", "Noise"}});
        // Selected along with the plug-ins by selectAll, yet it must add no line to a list.
        // Selected alone, it gives the case of a list with no lines.
        write("in/src.afs", "not listed");
        out = folder("out");
        showFolder(0, folder("in"));
        showFolder(1, out);
    }
    // The options window answers with Start after `set` changed it.
    void start(std::function<void(PluginListDialog&)> set = {}) {
        // The handler runs later, inside cmd_PlugInList, when start has already returned, so `set`
        // is captured by copy. Expectations placed in `set` therefore see the options as the
        // command opened them.
        fakes.dialogs.expectExec([set](QDialog& d) {
            auto& f = static_cast<PluginListDialog&>(d);
            if (set) set(f);
            return int(QDialog::Accepted);
        });
    }
    // Every file of the input folder.
    QStringList selectAll() {
        QItemSelectionModel* m = pane(0)->ListView1->selectionModel();
        const QAbstractItemModel* model = m->model();
        m->select(QItemSelection(model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1)),
                  QItemSelectionModel::Select);
        QStringList names;
        for (const QString& path : pane(0)->GetSelectedItems()) names << QFileInfo(path).fileName();
        // Sorted so that callers don't depend on the order of the view. The comparison is
        // case-sensitive, which puts "src.afs" after the capitalised names.
        names.sort();
        return names;
    }
    QString out;
    QStringList helpPages;
};

TEST_F(PluginListTest, TextFileEachFilterSortedSourcesSkippedAndCsvQuoted) {
    ASSERT_EQ(selectAll(), (QStringList{"Multi.8bf", "Wave.8bf", "src.afs"}));
    start();
    catalogue->cmd_PlugInList();
    // The order is that of the finished lines, not of the files: the two filters of Multi.8bf end
    // up on either side of Wave.8bf.
    EXPECT_EQ(read(out + "/FFL-List.txt"),
              "Blur: One (Multi.8bf)\r\nDistort: Wave... (Wave.8bf)\r\nNoise: Two (Multi.8bf)\r\n");
    // The same list again is replaced without a question; Start kept the options.
    start([](PluginListDialog& f) {
        EXPECT_TRUE(f.Check1->isChecked());
        // Switches to the semicolon form, where the title comes before the category. The order
        // then follows the title, and "Wave..." loses its trailing dots.
        f.Check7->setChecked(true);
    });
    catalogue->cmd_PlugInList();
    EXPECT_EQ(read(out + "/FFL-List.txt"), "One;Blur;;;freeware;\r\nTwo;Noise;;;freeware;\r\nWave;Distort;;;freeware;\r\n");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(PluginListTest, AnExistingFileIsKeptWithoutLinesAndReplacedOnlyWhenTheUserAgrees) {
    const QString list = write("out/FFL-List.txt", "my own notes");
    // With only a source file selected there is nothing to write, so the run ends without the
    // overwrite question and none is scripted here.
    ASSERT_EQ(pane(0)->selectByName("src.afs"), QStringList{"src.afs"});
    start();
    catalogue->cmd_PlugInList();
    EXPECT_EQ(read(list), "my own notes");
    ASSERT_EQ(pane(0)->selectByName("Wave.8bf"), QStringList{"Wave.8bf"});
    start();
    fakes.messages.expect(AnsNo, QStringLiteral("already exists"));
    catalogue->cmd_PlugInList();
    EXPECT_EQ(read(list), "my own notes");
    start();
    fakes.messages.expect(AnsYes, QStringLiteral("already exists"));
    catalogue->cmd_PlugInList();
    EXPECT_EQ(read(list), "Distort: Wave... (Wave.8bf)\r\n");
}

TEST_F(PluginListTest, ANameOutsideTheFolderIsRefused) {
    ASSERT_EQ(pane(0)->selectByName("Wave.8bf"), QStringList{"Wave.8bf"});
    start([](PluginListDialog& f) { f.Text1->setText("../x.txt"); });
    fakes.messages.expect(AnsOK, QStringLiteral("is not a valid file name"));
    catalogue->cmd_PlugInList();
    // "../x.txt" taken from the output folder would land in its parent, which is `base`.
    EXPECT_FALSE(QFile::exists(base + "/x.txt"));
}

TEST_F(PluginListTest, ClipboardAndCancel) {
    const QString list = write("out/FFL-List.txt", "kept");
    ASSERT_EQ(pane(0)->selectByName("Wave.8bf"), QStringList{"Wave.8bf"});
    // Check6 sends the list to the clipboard instead of the file; clearing Check3 drops the
    // "(Wave.8bf)" part of the line.
    start([](PluginListDialog& f) {
        f.Check6->setChecked(true);
        f.Check3->setChecked(false);
    });
    catalogue->cmd_PlugInList();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Distort: Wave...\r\n");
    EXPECT_EQ(read(list), "kept");
    // Cancel: nothing written, and the next use starts from the first values. F1 in the window,
    // also in its name box, opens its help page.
    fakes.dialogs.expectExec([](QDialog& d) {
        d.show();
        QTest::keyClick(static_cast<PluginListDialog&>(d).Text1, Qt::Key_F1);
        d.hide();
        return int(QDialog::Rejected);
    });
    catalogue->cmd_PlugInList();
    EXPECT_EQ(helpPages, QStringList{"menu_Command.htm"});
    start([](PluginListDialog& f) {
        EXPECT_FALSE(f.Check6->isChecked());
        EXPECT_TRUE(f.Check3->isChecked());
        EXPECT_EQ(f.Text1->text(), "FFL-List.txt");
        // Clipboard again, so that this run leaves the file alone and raises no overwrite
        // question.
        f.Check6->setChecked(true);
    });
    catalogue->cmd_PlugInList();
    EXPECT_EQ(read(list), "kept");
    // Clears the selection. No start() follows because the message has to come before any options
    // window.
    pane(0)->selectRow(-1);
    fakes.messages.expect(AnsOK, QStringLiteral("Please select one or more plugin files."));
    catalogue->cmd_PlugInList();
}

TEST_F(PluginListTest, AFullDiskKeepsTheOldListAndIsReportedOnce) {
    // Our own previous list, so no question comes first.
    ASSERT_EQ(pane(0)->selectByName("Wave.8bf"), QStringList{"Wave.8bf"});
    start();
    catalogue->cmd_PlugInList();
    // One line of 29 bytes, which fits under the 40-byte limit set below. The list of all the
    // files needs 23 + 29 + 24 = 76 bytes, so its writing fails partway.
    const std::string before = read(out + "/FFL-List.txt");
    ASSERT_EQ(selectAll(), (QStringList{"Multi.8bf", "Wave.8bf", "src.afs"}));
    start();
    fakes.messages.expect(AnsOK, QStringLiteral("could not be written"));
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Once ignored, a write past the limit fails with an
    // error instead, which the command can report as it would a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, since an unprivileged process could not raise a lowered hard
    // limit again. The limit holds for the whole process, so nothing but the command runs before
    // it is restored.
    small.rlim_cur = 40;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    catalogue->cmd_PlugInList();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(read(out + "/FFL-List.txt"), before);
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    // Hidden files are listed too, so a partly written temporary file left behind would show up
    // here.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"FFL-List.txt"});
}

} // namespace
} // namespace quorvane::test

// Copy and move through the commands, on real folders.
#include "commands_fixture.h"

#include "platform/busyscope.h"

#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QTreeView>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Runs the copy and move commands on real folders and checks the bytes, folder listings, messages
// and invalidated folders they leave behind. Pane 0 is the source and pane 1 the target. A test
// writes its files, selects them, and then runs the command. Overwrite answers and expected
// messages have to be queued before the command, because it uses them up while it runs. An empty
// move destination stands for the folder of pane 1, while a path names another folder.
TEST_F(CommandsTest, CopyAsksForExistingTargetsAndCountsOnlyWhatWasCopied) {
    put(src() + "/a.8bf", "A");
    put(src() + "/b.8bf", "B");
    put(src() + "/c.8bf", "C");
    put(dst() + "/b.8bf", "old B");
    put(dst() + "/c.8bf", "old C");
    select(0, {"a.8bf", "b.8bf", "c.8bf"});
    // Only targets that already exist use up an answer, in selection order: "a.8bf" is new, so the
    // first answer goes to b and the second to c.
    answerOverwrite(1); // b: ignore
    answerOverwrite(0); // c: overwrite
    commands->cmd_CopyFiles();
    EXPECT_EQ(get(dst() + "/a.8bf"), "A");
    EXPECT_EQ(get(dst() + "/b.8bf"), "old B");
    EXPECT_EQ(get(dst() + "/c.8bf"), "C");
    EXPECT_EQ(names(src()), QStringList({"a.8bf", "b.8bf", "c.8bf"}));
    // Two files were copied but the folder is listed once; the source is absent because a copy
    // does not change it.
    EXPECT_EQ(links.invalidated, QStringList{dst()});
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(CommandsTest, ACopyThatCannotBeWrittenIsReportedAndNothingIsCounted) {
    // A full disk, by the file-size limit: every write past 64 KiB fails.
    put(src() + "/a.8bf", QByteArray(200000, 'a'));
    put(src() + "/b.8bf", QByteArray(300000, 'b'));
    put(dst() + "/b.8bf", "old B");
    select(0, {"a.8bf", "b.8bf"});
    answerOverwrite(0);
    fakes.messages.expect(AnsOK, "2 files could not be copied");
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error the command can report. It has to be ignored before the limit is
    // lowered, and restored only after the limit is lifted.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old;
    // Only the soft limit drops, to 65536 bytes, so the old value can be set again without
    // privileges. Both sources, 200000 and 300000 bytes, are larger.
    lim.rlim_cur = 64 << 10;
    ::setrlimit(RLIMIT_FSIZE, &lim);
    commands->cmd_CopyFiles();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    // No partial "a.8bf" may stay behind, and the old b must survive although overwriting it was
    // allowed.
    EXPECT_EQ(names(dst()), QStringList{"b.8bf"});
    EXPECT_EQ(get(dst() + "/b.8bf"), "old B");
    EXPECT_TRUE(links.invalidated.isEmpty());
}

TEST_F(CommandsTest, SameFolderIsRefusedOnceWithThePassivePaneSetting) {
    put(src() + "/a.8bf", "A");
    show(1, src());
    select(0, {"a.8bf"});
    fakes.messages.expect(AnsOK, "The source folder is identical to the destination folder!");
    commands->cmd_CopyFiles();
    fakes.messages.expect(AnsOK, "The source folder is identical to the destination folder!");
    commands->cmd_MoveFiles(QString());
    EXPECT_EQ(get(src() + "/a.8bf"), "A");
}

TEST_F(CommandsTest, MoveOntoTheFileItselfSkipsItWithANoteAndLosesNothing) {
    // A drop on a row naming the source's own folder (through a link), answered "Overwrite".
    put(src() + "/a.8bf", "plug-in");
    // The two paths differ as text but lead to one file, so replacing the target and then removing
    // the source would destroy the only copy.
    ASSERT_EQ(::symlink(src().toLocal8Bit().constData(), at("alias").toLocal8Bit().constData()), 0);
    select(0, {"a.8bf"});
    fakes.messages.expect(AnsOK, "skipped: the target is the file itself");
    commands->cmd_MoveFiles(at("alias"));
    EXPECT_EQ(get(src() + "/a.8bf"), "plug-in");
    EXPECT_TRUE(links.invalidated.isEmpty());
}

TEST_F(CommandsTest, MoveReplacesOnlyWhatTheUserAllowed) {
    put(src() + "/a.8bf", "new A");
    put(src() + "/b.8bf", "new B");
    put(dst() + "/a.8bf", "old A");
    put(dst() + "/b.8bf", "old B");
    select(0, {"a.8bf", "b.8bf"});
    answerOverwrite(0);
    answerOverwrite(1);
    commands->cmd_MoveFiles(QString());
    EXPECT_EQ(get(dst() + "/a.8bf"), "new A");
    EXPECT_EQ(get(dst() + "/b.8bf"), "old B");
    // The refused b stays in the source; only a file that really arrived is removed there.
    EXPECT_EQ(names(src()), QStringList{"b.8bf"});
    EXPECT_TRUE(links.invalidated.contains(src()));
    EXPECT_TRUE(links.invalidated.contains(dst()));
}

TEST_F(CommandsTest, EscInTheMiddleOfAThousandFileCopyLeavesEachFileDoneOrUntouched) {
    const QByteArray body(57344, 'x');
    QStringList all;
    for (int i = 0; i < 1000; ++i) {
        // Padding to four digits (7 gives "f0007.8bf") keeps name order equal to number order.
        const QString n = QStringLiteral("f%1.8bf").arg(i, 4, 10, QLatin1Char('0'));
        put(src() + "/" + n, body);
        all << n;
    }
    select(0, all);
    // The hook gets a zero-based index before that file is copied, so Esc at 500 leaves files 0 to
    // 499, which makes 500 copies.
    commands->beforeEachFile = [this](int index, BusyScope&) {
        if (index != 500) return;
        // The key as the user presses it: the busy scope sees it among the events.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &esc);
    };
    commands->cmd_CopyFiles();
    const QStringList copied = names(dst());
    EXPECT_EQ(copied.size(), 500);
    for (const QString& n : copied) ASSERT_EQ(get(dst() + "/" + n), body) << n.toStdString();
    EXPECT_EQ(names(src()).size(), 1000);
    EXPECT_GT(links.progressCalls, 0);
}

TEST_F(CommandsTest, DraggedFilesMoveBetweenRealFolders) {
    put(src() + "/one.8bf", "1");
    put(src() + "/two.8bf", "2");
    QDir(dst()).mkdir("inside");
    // The rows need a laid-out, visible window, since the mouse positions below come from their
    // rectangles.
    window.resize(800, 600);
    window.show();
    select(0, {"one.8bf"});
    panes->Switchit(0);
    std::unique_ptr<QMimeData> drag;
    // The hook takes ownership of the data in place of a real drag, and the data must live until
    // the drop below.
    panes->startDrag = [&drag](int, QMimeData* data) { drag.reset(data); };
    // Build the drag as the list does and drop it on the other pane's folder row.
    QTreeView* from = panes->pane(0)->ListView1->details();
    QTreeView* to = panes->pane(1)->ListView1->details();
    // "inside" was created on disk just now, so the pane must read the folder again before its row
    // can be found.
    panes->pane(1)->reload(false);
    int row = -1;
    for (int r = 0; r < panes->pane(1)->model()->rowCount(); ++r)
        if (panes->pane(1)->model()->name(r) == "inside") row = r;
    ASSERT_GE(row, 0);
    int first = -1;
    for (int r = 0; r < panes->pane(0)->model()->rowCount(); ++r)
        if (panes->pane(0)->model()->name(r) == "one.8bf") first = r;
    const QPoint start = from->visualRect(panes->pane(0)->model()->index(first, 0)).center();
    QTest::mousePress(from->viewport(), Qt::LeftButton, {}, start);
    // A view starts a drag only once the pointer has moved far enough from the press, hence two
    // steps, to 10 and then 20 pixels.
    QTest::mouseMove(from->viewport(), start + QPoint(10, 0));
    QTest::mouseMove(from->viewport(), start + QPoint(20, 0));
    QTest::mouseRelease(from->viewport(), Qt::LeftButton, {}, start + QPoint(20, 0));
    ASSERT_TRUE(drag) << "no drag started";
    const QPoint target = to->visualRect(panes->pane(1)->model()->index(row, 0)).center();
    ASSERT_TRUE(panes->dropAt(to, target, drag.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(names(dst() + "/inside"), QStringList{"one.8bf"});
    EXPECT_EQ(get(dst() + "/inside/one.8bf"), "1");
    EXPECT_EQ(names(src()), QStringList{"two.8bf"});
    EXPECT_EQ(links.presets, QStringList{}); // the setting "PassivePaneFolder" is on: no chooser
}

} // namespace

#include <QStandardItemModel>

namespace {

TEST_F(CommandsTest, APluginWithThreeFilterRowsIsMovedOnceAndWhole) {
    // The Plugin View lists a three-filter plug-in on three lines, all selected; the target has
    // an older copy and the answer is "Overwrite All".
    put(src() + "/three.8bf", QByteArray(57344, 't'));
    put(dst() + "/three.8bf", "older");
    // Each line's number leads to an entry here, and all three name the same file. Were the path
    // not reduced to one, the second move would find its source gone and report a failure.
    links.rows = {src() + "/three.8bf", src() + "/three.8bf", src() + "/three.8bf"};
    state.ViewMode[0] = 2;
    QStandardItemModel lines;
    for (int r = 1; r <= 3; ++r) {
        auto* item = new QStandardItem(QStringLiteral("Filter %1").arg(r));
        item->setData(r, CatalogueRowRole);
        lines.appendRow(item);
    }
    QListView* list = panes->pane(0)->List3;
    list->setModel(&lines);
    // Without a multiple selection mode, selectAll would not select the three lines.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->selectAll();
    answerOverwrite(2);
    commands->cmd_MoveFiles(QString());
    EXPECT_EQ(get(dst() + "/three.8bf"), QByteArray(57344, 't'));
    EXPECT_FALSE(QFileInfo::exists(src() + "/three.8bf"));
    EXPECT_TRUE(fakes.messages.shown.empty()); // no failure to report
    // The model is a local variable, so the list lets go of it before it is destroyed.
    list->setModel(nullptr);
}

} // namespace

namespace {

// Needs a file system that tells letter case apart; elsewhere both names would be one folder.
TEST_F(CommandsTest, FoldersDifferingOnlyInLetterCaseAreDifferentFolders) {
    QDir(root.path()).mkdir("Plugins");
    QDir(root.path()).mkdir("plugins");
    put(at("Plugins/a.8bf"), "A");
    show(0, at("Plugins"));
    show(1, at("plugins"));
    select(0, {"a.8bf"});
    commands->cmd_CopyFiles();
    EXPECT_EQ(get(at("plugins/a.8bf")), "A");
    // The same folder through a link is the same folder.
    ASSERT_EQ(::symlink(at("Plugins").toLocal8Bit().constData(), at("alias").toLocal8Bit().constData()), 0);
    show(1, at("alias"));
    select(0, {"a.8bf"});
    fakes.messages.expect(AnsOK, "The source folder is identical to the destination folder!");
    commands->cmd_CopyFiles();
    EXPECT_EQ(get(at("Plugins/a.8bf")), "A");
}

} // namespace

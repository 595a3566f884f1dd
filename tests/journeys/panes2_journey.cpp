// The panes' File View by hand: a name edited in place, files dragged to the other pane.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "platform/fsnames.h"
#include "shell/form1.h"
#include "support/pe_fixtures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

QStringList names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class PanesByHandJourney : public Journey {};

// The two ways to open the name editor: F2 on the selected row, or a second, slow click on it.
enum class Opening { F2, SlowSecondClick };

struct RenameCase {
    Opening opening;
    int closingKey; // Enter renames, Esc leaves the name
};

void PrintTo(const RenameCase& c, std::ostream* os) {
    *os << (c.opening == Opening::F2 ? "F2" : "slow second click") << " then "
        << (c.closingKey == Qt::Key_Escape ? "Esc" : "Enter");
}

class RenameInPlace : public PanesByHandJourney, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameInPlace, NameTypedIntoTheRow) {
    writeFile("left/a.txt", "a");
    writeFile("left/b.txt", "b");
    startProgram(folder("left"), folder("right"));
    QAbstractItemView* view = fileView(0);
    clickRow(view, rowOf(0, "b.txt"));
    if (GetParam().opening == Opening::F2) {
        press(Qt::Key_F2);
    } else {
        // Slower than a double click, as a hand that means the second click.
        settle(QApplication::doubleClickInterval() + 100);
        clickRow(view, rowOf(0, "b.txt"));
    }
    ASSERT_TRUE(waitFor([&] { return nameEditor(0) != nullptr; }, 3000)) << "the name editor did not open";
    EXPECT_EQ(nameEditor(0)->text(), "b.txt");
    press(Qt::Key_A, Qt::ControlModifier);
    type("c.txt");
    press(GetParam().closingKey);
    settle(50);

    const bool renamed = GetParam().closingKey != Qt::Key_Escape;
    EXPECT_EQ(names(root() + "/left"), renamed ? QStringList({"a.txt", "c.txt"}) : QStringList({"a.txt", "b.txt"}));
    ASSERT_TRUE(waitFor([&] { return rowOf(0, renamed ? "c.txt" : "b.txt") >= 0; }));
    EXPECT_EQ(rowOf(0, renamed ? "b.txt" : "c.txt"), -1);
    EXPECT_EQ(nameEditor(0), nullptr);
    if (renamed) {
        EXPECT_EQ(contents(root() + "/left/c.txt"), "b");
        EXPECT_EQ(pane(0).GetSelectedItems(), QStringList{pane(0).folderPath() + "c.txt"}) << "the renamed row stays selected";
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, RenameInPlace,
                         ::testing::Values(RenameCase{Opening::F2, Qt::Key_Return}, RenameCase{Opening::F2, Qt::Key_Escape},
                                           RenameCase{Opening::SlowSecondClick, Qt::Key_Return},
                                           RenameCase{Opening::SlowSecondClick, Qt::Key_Escape}));

// A second click on a selected row: two separate clicks with a pause open the name editor; the
// first click of a double click never does, whatever the double click opens and however long
// that takes: a file handed to the desktop, a plug-in's information box read for longer than the
// double-click time, a folder entered, the parent listed with the folder last entered selected
// again.
enum class SecondClick { Slow, OpensFile, AsksQuestion, EntersFolder, GoesUp };

struct SecondClickCase {
    SecondClick kind;
    const char* row;
};

void PrintTo(const SecondClickCase& c, std::ostream* os) {
    const char* what[] = {"a slow second click", "a double click opening a file", "a double click asking a question",
                          "a double click entering a folder", "a double click going up"};
    *os << what[static_cast<int>(c.kind)] << " on the selected row " << c.row;
}

class SecondClickOnASelectedRow : public PanesByHandJourney, public ::testing::WithParamInterface<SecondClickCase> {};

TEST_P(SecondClickOnASelectedRow, OnlyASlowSecondClickRenames) {
    const SecondClickCase c = GetParam();
    writeFile("left/b.txt", "b");
    writeFile("left/speck.8bf", QByteArray::fromStdString(fixtures::makePiplPlugin({{"Speck", "Noise"}}).bytes));
    writeFile("left/sub/inner.txt", "i");
    startProgram(folder("left"), folder("right"));
    QAbstractItemView* view = fileView(0);
    const int pause = QApplication::doubleClickInterval() + 100; // a hand's pause between two clicks
    if (c.kind == SecondClick::GoesUp) {
        // Into sub by a double click, so going up selects its row again.
        doubleClickRow(view, rowOf(0, "sub"));
        ASSERT_TRUE(waitFor([&] { return rowOf(0, "inner.txt") >= 0; }));
    }
    if (c.kind == SecondClick::AsksQuestion) {
        // The user reads the box for longer than the double-click time, then clicks OK.
        whenModal("Noise: Speck", [pause](QWidget* box) {
            settle(2 * pause);
            click(button(box, "OK"));
        });
    }
    clickRow(view, rowOf(0, c.row));
    settle(pause);
    ASSERT_TRUE(view->selectionModel()->isRowSelected(rowOf(0, c.row), view->rootIndex()));

    if (c.kind == SecondClick::Slow) {
        clickRow(view, rowOf(0, c.row));
        ASSERT_TRUE(waitFor([&] { return nameEditor(0) != nullptr; }, 3000)) << "the name editor did not open";
        EXPECT_EQ(nameEditor(0)->text(), c.row);
        press(Qt::Key_Escape);
        return;
    }
    doubleClickRow(view, rowOf(0, c.row));
    settle(2 * pause);
    EXPECT_EQ(nameEditor(0), nullptr) << "the double click opened the name editor";
    const QString left = QDir(root() + "/left").canonicalPath();
    switch (c.kind) {
    case SecondClick::OpensFile:
        EXPECT_EQ(desktop().opened, std::vector<QString>{pane(0).folderPath() + "b.txt"});
        break;
    case SecondClick::AsksQuestion:
        EXPECT_EQ(modalsSeen().size(), 1u);
        break;
    case SecondClick::EntersFolder:
        EXPECT_EQ(QDir(pane(0).folder()).canonicalPath(), left + "/sub");
        break;
    case SecondClick::GoesUp:
        EXPECT_EQ(QDir(pane(0).folder()).canonicalPath(), left);
        EXPECT_EQ(pane(0).selectedRows(), std::vector<int>{rowOf(0, "sub")}) << "the folder last entered is selected";
        break;
    default:
        break;
    }
    EXPECT_EQ(answersLeft(), 0);
    // The rows stay as they were listed: nothing was renamed.
    EXPECT_TRUE(QFileInfo::exists(root() + "/left/b.txt"));
    EXPECT_TRUE(QFileInfo::exists(root() + "/left/sub/inner.txt"));
}

INSTANTIATE_TEST_SUITE_P(Gestures, SecondClickOnASelectedRow,
                         ::testing::Values(SecondClickCase{SecondClick::Slow, "b.txt"},
                                           SecondClickCase{SecondClick::OpensFile, "b.txt"},
                                           SecondClickCase{SecondClick::AsksQuestion, "speck.8bf"},
                                           SecondClickCase{SecondClick::EntersFolder, "sub"},
                                           SecondClickCase{SecondClick::GoesUp, ".."}));

// A name that is taken: the "Overwrite?" question; Cancel keeps both files, OK replaces the old
// one. A folder's new name loses the blanks typed around it.
TEST_F(PanesByHandJourney, RenameInPlaceOntoATakenNameAndAFolderWithBlanks) {
    writeFile("left/a.txt", "old a");
    writeFile("left/b.txt", "b");
    folder("left/F");
    startProgram(folder("left"), folder("right"));
    QAbstractItemView* view = fileView(0);

    auto renameInPlace = [&](const QString& from, const QString& to) {
        // A click selects the row unless it is selected already; the slow second click edits.
        const int row = rowOf(0, from);
        if (!view->selectionModel()->isRowSelected(row, view->rootIndex())) clickRow(view, row);
        settle(QApplication::doubleClickInterval() + 100);
        clickRow(view, rowOf(0, from));
        ASSERT_TRUE(waitFor([&] { return nameEditor(0) != nullptr; }, 3000));
        press(Qt::Key_A, Qt::ControlModifier);
        type(to);
        press(Qt::Key_Return);
        settle(50);
    };
    clickButtonWhenModal("Overwrite a.txt ?", "Cancel");
    renameInPlace("b.txt", "a.txt");
    EXPECT_EQ(contents(root() + "/left/a.txt"), "old a");
    EXPECT_EQ(contents(root() + "/left/b.txt"), "b");

    clickButtonWhenModal("Overwrite a.txt ?", "OK");
    renameInPlace("b.txt", "a.txt");
    EXPECT_EQ(contents(root() + "/left/a.txt"), "b");
    EXPECT_FALSE(QFileInfo::exists(root() + "/left/b.txt"));
    ASSERT_EQ(modalsSeen().size(), 2u);
    for (const SeenModal& m : modalsSeen()) {
        EXPECT_EQ(m.title, "Overwrite?");
        EXPECT_EQ(m.text, "Overwrite a.txt ?");
    }

    renameInPlace("F", "  New Folder ");
    EXPECT_TRUE(QFileInfo(root() + "/left/New Folder").isDir());
    EXPECT_EQ(answersLeft(), 0);
}

// Files dragged from the left pane's list and dropped on the right pane: on its empty part they
// go into the right pane's folder, on a folder row into that folder. The platform's drag runs its
// own loop, so the pointer's moves and the release come from timers while it runs.
class DragBetweenPanes : public PanesByHandJourney {
protected:
    void SetUp() override {
        // The offscreen platform's drag ends at once without a drop (it has no pointer to
        // follow), so a real drag needs a platform with one, such as xcb under a virtual display.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "the offscreen platform cannot carry a drag; run under xcb";
    }
    // Presses on `from` in pane 0, moves sideways until the drag starts, then moves over the list
    // of pane `onto` to `to` (a point of its viewport) and releases there.
    void drag(const QString& from, QPoint to, int onto = 1) {
        QAbstractItemView* source = fileView(0);
        QWidget* target = fileView(onto)->viewport();
        const QPoint start = source->visualRect(source->model()->index(rowOf(0, from), 0, source->rootIndex())).center();
        QTest::mousePress(source->viewport(), Qt::LeftButton, {}, start);
        // Inside the drag's loop: a hand's path to the target, then the release.
        for (int i = 1; i <= 5; ++i)
            QTimer::singleShot(50 * i, target, [target, to, i] {
                QTest::mouseMove(target, to + QPoint(0, (5 - i) * 4));
            });
        QTimer::singleShot(400, target, [target, to] { QTest::mouseRelease(target, Qt::LeftButton, {}, to); });
        // Sideways past the threshold: the drag starts and returns when it has ended.
        QTest::mouseMove(source->viewport(), start + QPoint(8, 0));
        QTest::mouseMove(source->viewport(), start + QPoint(16, 0));
        settle(500);
    }
};

TEST_F(DragBetweenPanes, DroppedOnThePaneOrOnAFolderRow) {
    writeFile("left/a.txt", "a");
    writeFile("left/b.txt", "b");
    writeFile("right/x.txt", "x");
    folder("right/sub");
    startProgram(folder("left"), folder("right"));

    // On the empty part of the right pane's list; the folder chooser confirms the right pane's folder.
    clickRow(fileView(0), rowOf(0, "a.txt"));
    pressKeyWhenModal("Select Folder", Qt::Key_Return);
    QAbstractItemView* right = fileView(1);
    drag("a.txt", QPoint(right->viewport()->width() / 2, right->viewport()->height() - 5));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(root() + "/right/a.txt"); }, 5000));
    EXPECT_FALSE(QFileInfo::exists(root() + "/left/a.txt"));

    // On the folder row "sub": the chooser offers sub first.
    ASSERT_TRUE(waitFor([&] { return rowOf(0, "b.txt") >= 0 && rowOf(1, "sub") >= 0; }));
    clickRow(fileView(0), rowOf(0, "b.txt"));
    QString offered;
    whenModal("Select Folder", [&offered](QWidget* chooser) {
        offered = chooser->findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText();
        press(Qt::Key_Return);
    });
    const QRect subRow = right->visualRect(right->model()->index(rowOf(1, "sub"), 0, right->rootIndex()));
    drag("b.txt", subRow.center());
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(root() + "/right/sub/b.txt"); }, 5000));
    EXPECT_FALSE(QFileInfo::exists(root() + "/left/b.txt"));
    EXPECT_EQ(QDir::cleanPath(offered), QDir::cleanPath(pane(1).folderPath() + "sub"));
    EXPECT_EQ(answersLeft(), 0);
}

// On the dragging pane's own list: a folder row takes the files, any other place does nothing.
TEST_F(DragBetweenPanes, DroppedOnTheOwnListOnlyAFolderRowTakesThem) {
    writeFile("left/a.txt", "a");
    folder("left/sub");
    startProgram(folder("left"), folder("right"));
    QAbstractItemView* left = fileView(0);

    clickRow(left, rowOf(0, "a.txt"));
    drag("a.txt", QPoint(left->viewport()->width() / 2, left->viewport()->height() - 5), 0);
    settle(300);
    EXPECT_TRUE(QFileInfo::exists(root() + "/left/a.txt"));
    EXPECT_TRUE(modalsSeen().empty()) << "nothing asked";

    clickRow(left, rowOf(0, "a.txt"));
    pressKeyWhenModal("Select Folder", Qt::Key_Return);
    drag("a.txt", left->visualRect(left->model()->index(rowOf(0, "sub"), 0, left->rootIndex())).center(), 0);
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(root() + "/left/sub/a.txt"); }, 5000));
    EXPECT_FALSE(QFileInfo::exists(root() + "/left/a.txt"));
    EXPECT_EQ(answersLeft(), 0);
}

// A drop on a folder row offers that folder first and leaves the panes where they are; when the
// user cancels it, the next command's chooser offers the passive pane's folder first again and
// its Ok moves the passive pane as usual.
TEST_F(DragBetweenPanes, ACancelledDropLeavesTheNextChooserAsUsual) {
    writeFile("left/a.txt", "a");
    folder("right/sub");
    folder("elsewhere");
    startProgram(folder("left"), folder("right"));
    QAbstractItemView* right = fileView(1);
    ASSERT_TRUE(waitFor([&] { return rowOf(1, "sub") >= 0; }));

    clickRow(fileView(0), rowOf(0, "a.txt"));
    QString firstOffered;
    whenModal("Select Folder", [&firstOffered](QWidget* chooser) {
        firstOffered = chooser->findChild<QComboBox*>(QStringLiteral("Combo1"))->itemText(0);
        press(Qt::Key_Escape);
    });
    drag("a.txt", right->visualRect(right->model()->index(rowOf(1, "sub"), 0, right->rootIndex())).center());
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 5000));
    EXPECT_EQ(QDir::cleanPath(firstOffered), QDir::cleanPath(root() + "/right/sub"));
    EXPECT_TRUE(QFileInfo::exists(root() + "/left/a.txt"));

    // Copy (F5): the right pane's folder first, and Ok on a typed folder moves the pane.
    clickRow(fileView(0), rowOf(0, "a.txt"));
    QString nextOffered;
    const QString elsewhere = root() + "/elsewhere";
    whenModal("Select Folder", [&nextOffered, elsewhere](QWidget* chooser) {
        auto* box = chooser->findChild<QComboBox*>(QStringLiteral("Combo1"));
        nextOffered = box->itemText(0);
        click(box->lineEdit());
        press(Qt::Key_A, Qt::ControlModifier);
        type(elsewhere);
        press(Qt::Key_Return);
    });
    press(Qt::Key_F5);
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(elsewhere + "/a.txt"); }, 5000));
    EXPECT_EQ(QDir::cleanPath(nextOffered), QDir::cleanPath(root() + "/right"));
    EXPECT_EQ(QFileInfo(pane(1).folder()).canonicalFilePath(), QFileInfo(elsewhere).canonicalFilePath());
    EXPECT_EQ(answersLeft(), 0);
}

// Names that are not valid UTF-8 (Latin-1 bytes), beside the folder their shown text spells: a
// file of such a name dragged to the other pane is moved itself, and a drop on a folder of such
// a name says why it cannot take the files and moves nothing.
TEST_F(DragBetweenPanes, NamesThatAreNotUtf8AreMovedThemselvesOrRefusedAsATarget) {
    writeFile("left/a.txt", "a");
    const QByteArray base = QFile::encodeName(root());
    const auto at = [&base](const char* relative) { return (base + relative).toStdString(); };
    const int fd = ::open(at("/left/r\xe9sum\xe9.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "the odd file", 12), 12);
    ::close(fd);
    folder("right");
    ASSERT_EQ(::mkdir(at("/right/d\xe9j\xe0").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(at("/right/d\xef\xbf\xbdj\xef\xbf\xbd").c_str(), 0755), 0); // the name the shown text spells
    startProgram(folder("left"), folder("right"));
    QAbstractItemView* right = fileView(1);
    const int oddFolder = rowOfEntry(1, fsDecode(QByteArray("d\xe9j\xe0")));
    ASSERT_GE(oddFolder, 0);

    clickRow(fileView(0), rowOf(0, "a.txt"));
    clickButtonWhenModal("Move", "OK");
    drag("a.txt", right->visualRect(right->model()->index(oddFolder, 0, right->rootIndex())).center());
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 5000));
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].text, QString::fromUtf8("The name of \"d\xef\xbf\xbdj\xef\xbf\xbd\" is not valid UTF-8, so it "
                                                      "cannot be the target of a drop here. Rename it in the File View first (F2)."));
    EXPECT_TRUE(QFileInfo::exists(root() + "/left/a.txt"));
    EXPECT_TRUE(QDir(root() + QString::fromUtf8("/right/d\xef\xbf\xbdj\xef\xbf\xbd")).isEmpty());

    const QString odd = QString::fromUtf8("r\xef\xbf\xbdsum\xef\xbf\xbd.txt"); // as the list shows it
    clickRow(fileView(0), rowOf(0, odd));
    pressKeyWhenModal("Select Folder", Qt::Key_Return);
    drag(odd, QPoint(right->viewport()->width() / 2, right->viewport()->height() - 5));
    ASSERT_TRUE(waitFor([&] { return ::access(at("/right/r\xe9sum\xe9.txt").c_str(), F_OK) == 0; }, 5000));
    EXPECT_NE(::access(at("/left/r\xe9sum\xe9.txt").c_str(), F_OK), 0);
    EXPECT_NE(::access(at("/right/r\xef\xbf\xbdsum\xef\xbf\xbd.txt").c_str(), F_OK), 0) << "no file of the shown name";
    EXPECT_EQ(answersLeft(), 0);
}

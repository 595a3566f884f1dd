// The file commands as a user gives them: copy and move with every answer to the overwrite
// question, by mouse and by key, delete to the trash, kill, and the Folders menu.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"
#include "shell/progressoverlay.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using namespace quorvane;
using namespace quorvane::journey;

class FileCommandsJourney : public Journey {
protected:
    // Selects the named rows of the left pane with a click and Ctrl+clicks.
    void select(const QStringList& names) {
        for (int i = 0; i < names.size(); ++i) {
            const int row = rowOf(0, names[i]);
            ASSERT_GE(row, 0) << names[i].toStdString() << " is not listed";
            clickRow(fileView(0), row, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        }
    }
    // Runs until every armed answer was used and no question is left on the screen.
    void finish(int ms = 8000) {
        EXPECT_TRUE(waitFor([this] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, ms))
            << answersLeft() << " armed answer(s) never used";
    }
    QString left(const QString& name) { return root() + "/left/" + name; }
    QString right(const QString& name) { return root() + "/right/" + name; }
    bool exists(const QString& path) { return QFileInfo::exists(path); }
    // An answer for the input dialog: types a name and presses Enter.
    static std::function<void(QWidget*)> typeName(const QString& name) {
        return [name](QWidget*) {
            settle(20); // the dialog selects its text once it has the focus
            type(name);
            press(Qt::Key_Return);
        };
    }
};

// The overwrite question during a copy takes the user's key.
TEST_F(FileCommandsJourney, TheOverwriteQuestionOfACopyTakesTheUsersKey) {
    writeFile("left/a.txt", "new");
    writeFile("right/a.txt", "old");
    startProgram(folder("left"), folder("right"));
    auto* list = fileView(0);
    clickRow(list, 1);
    pressKeyWhenModal("Select Folder", Qt::Key_Return); // the other pane's folder
    pressKeyWhenModal("Overwrite?", Qt::Key_Return);
    press(Qt::Key_F5);
    finish();
    EXPECT_EQ(contents(root() + "/right/a.txt"), "new");
}

// What the status line and the progress bar showed on the screen: each painting of them.
class PaintWatch : public QObject {
public:
    PaintWatch(QLabel* label, ProgressOverlay* bar) : label_(label), bar_(bar) {
        label->installEventFilter(this);
        bar->installEventFilter(this);
    }
    QStringList labelTexts;
    std::vector<int> barPercents;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (watched == label_) labelTexts << label_->text();
            if (watched == bar_) barPercents.push_back(bar_->percent());
        }
        return false;
    }

private:
    QLabel* label_;
    ProgressOverlay* bar_;
};

// A big file's copy shows how far it is while it runs: the window is not frozen.
TEST_F(FileCommandsJourney, ABigCopyShowsItsProgressWhileItRuns) {
    // Made sparse; the copy still writes all of its bytes.
    const QString big = writeFile("left/big.bin", {});
    ASSERT_TRUE(QFile(big).resize(48 << 20));
    startProgram(folder("left"), folder("right"));
    auto* label = mainWindow().findChild<QLabel*>("Label3");
    auto* bar = static_cast<ProgressOverlay*>(mainWindow().findChild<QWidget*>("ProgressBar"));
    ASSERT_TRUE(label && bar);
    select({"big.bin"});
    pressKeyWhenModal("Select Folder", Qt::Key_Return);
    PaintWatch watch(label, bar);
    press(Qt::Key_F5);
    finish();
    EXPECT_EQ(QFileInfo(right("big.bin")).size(), 48 << 20);
    EXPECT_FALSE(watch.labelTexts.filter(QRegularExpression("^\\d+ %$")).isEmpty())
        << "the status line showed: " << watch.labelTexts.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(watch.barPercents.begin(), watch.barPercents.end(), [](int p) { return p > 0; }));
    // Done: the status line is empty again.
    EXPECT_EQ(label->text(), "");
}

// --- Copy and move, each answer to the overwrite question, by mouse and by key ---------------

enum class By { Mouse, Keys };

struct OverwriteAnswer {
    const char* button;    // the button the mouse clicks
    std::vector<int> keys; // or the keys pressed in the question
    int questions;         // questions asked for the two files that exist in the target
    bool replaces;         // a.txt and b.txt are written over
    bool goesOn;           // c.txt, after them, is copied or moved
};

struct AnswerCase {
    const char* command; // "Copy" (F5) or "Move" (F6)
    By by;
    OverwriteAnswer answer;
};

std::ostream& operator<<(std::ostream& os, const AnswerCase& c) {
    return os << c.command << " / " << c.answer.button << (c.by == By::Mouse ? " by mouse" : " by keys");
}

// Each question starts on "Overwrite", the default; Tab walks the row of buttons.
const OverwriteAnswer kOverwrite{"Overwrite", {Qt::Key_Return}, 2, true, true};
const OverwriteAnswer kIgnore{"Ignore", {Qt::Key_Tab, Qt::Key_Return}, 2, false, true};
const OverwriteAnswer kOverwriteAll{"Overwrite All", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, 1, true, true};
const OverwriteAnswer kIgnoreAll{"Ignore All", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, 1, false, true};
const OverwriteAnswer kCancel{"Cancel", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, 1, false, false};
const OverwriteAnswer kCancelByEsc{"Cancel", {Qt::Key_Escape}, 1, false, false};

class OverwriteAnswerJourney : public FileCommandsJourney, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OverwriteAnswerJourney, EachAnswerDoesWhatItSays) {
    const AnswerCase& c = GetParam();
    const bool move = QLatin1String(c.command) == QLatin1String("Move");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) writeFile(QStringLiteral("left/") + name, QByteArray("new ") + name);
    writeFile("right/a.txt", "old a.txt");
    writeFile("right/b.txt", "old b.txt");
    startProgram(folder("left"), folder("right"));
    select({"a.txt", "b.txt", "c.txt"});

    pressKeyWhenModal("Select Folder", Qt::Key_Return); // the other pane's folder
    for (int i = 0; i < c.answer.questions; ++i) {
        if (c.by == By::Mouse) {
            clickButtonWhenModal("Overwrite?", QString::fromLatin1(c.answer.button));
        } else {
            whenModal("Overwrite?", [keys = c.answer.keys](QWidget*) {
                for (int key : keys) press(key);
            });
        }
    }
    press(move ? Qt::Key_F6 : Qt::Key_F5);
    finish();

    ASSERT_EQ(modalsSeen().size(), static_cast<size_t>(1 + c.answer.questions));
    for (size_t i = 1; i < modalsSeen().size(); ++i) EXPECT_EQ(modalsSeen()[i].title, "Overwrite?");
    for (const char* name : {"a.txt", "b.txt"}) {
        EXPECT_EQ(contents(right(name)), (c.answer.replaces ? "new " : "old ") + QByteArray(name)) << name;
        // A moved file leaves its folder; a skipped one stays.
        EXPECT_EQ(exists(left(name)), !(move && c.answer.replaces)) << name;
    }
    EXPECT_EQ(exists(right("c.txt")), c.answer.goesOn);
    EXPECT_EQ(exists(left("c.txt")), !(move && c.answer.goesOn));
    // The panes show the result.
    EXPECT_EQ(rowOf(1, "c.txt") >= 0, c.answer.goesOn);
}

std::vector<AnswerCase> answerCases() {
    std::vector<AnswerCase> out;
    for (const char* command : {"Copy", "Move"}) {
        for (const OverwriteAnswer& a : {kOverwrite, kIgnore, kOverwriteAll, kIgnoreAll, kCancel}) {
            out.push_back({command, By::Mouse, a});
            out.push_back({command, By::Keys, a});
        }
        out.push_back({command, By::Keys, kCancelByEsc});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(FileCommands, OverwriteAnswerJourney, ::testing::ValuesIn(answerCases()),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                             std::string name = std::string(info.param.command) + "_" + info.param.answer.button +
                                                (info.param.by == By::Mouse ? "_ByMouse" : "_ByKeys") +
                                                (info.param.answer.keys.front() == Qt::Key_Escape ? "Esc" : "");
                             std::erase(name, ' ');
                             return name;
                         });

// --- Esc between files ------------------------------------------------------------------------

// Esc pressed while a long copy runs stops it between two files: the big file being copied is
// finished whole, the files after it are left where they are.
TEST_F(FileCommandsJourney, EscStopsALongCopyBetweenFiles) {
    // Big enough to take a while to copy (made sparse; the copy writes every byte).
    const qint64 bigSize = qint64(256) << 20;
    ASSERT_TRUE(QFile(writeFile("left/a_big.bin", {})).resize(bigSize));
    for (const char* name : {"b.txt", "c.txt", "d.txt"}) writeFile(QStringLiteral("left/") + name, name);
    startProgram(folder("left"), folder("right"));
    select({"a_big.bin", "b.txt", "c.txt", "d.txt"});
    pressKeyWhenModal("Select Folder", Qt::Key_Return);
    // The user presses Esc once the status line shows the big file going.
    QLabel* status = mainWindow().findChild<QLabel*>("Label3");
    QTimer esc;
    esc.setInterval(5);
    QObject::connect(&esc, &QTimer::timeout, [&] {
        if (status->text().endsWith('%')) {
            esc.stop();
            // The offscreen platform gives the activation back to no window when the chooser
            // closes; a window manager gives it to the main window.
            if (!QApplication::activeWindow()) QApplication::setActiveWindow(&mainWindow());
            press(Qt::Key_Escape);
        }
    });
    esc.start();
    press(Qt::Key_F5);
    finish();
    EXPECT_FALSE(esc.isActive()) << "the copy was over before Esc could be pressed";
    EXPECT_EQ(QFileInfo(right("a_big.bin")).size(), bigSize);
    EXPECT_EQ(QDir(root() + "/right").entryList(QDir::Files), QStringList{"a_big.bin"});
    EXPECT_EQ(QDir(root() + "/left").entryList(QDir::Files).size(), 4);
}

// --- Delete, kill --------------------------------------------------------------------------------

// Del moves the selected files to the trash after asking; No keeps them.
TEST_F(FileCommandsJourney, DelMovesTheSelectedFilesToTheTrash) {
    writeFile("left/a.txt", "a");
    writeFile("left/b.txt", "b");
    writeFile("left/c.txt", "c");
    startProgram(folder("left"), folder("right"));
    select({"a.txt", "b.txt"});
    clickButtonWhenModal("Move 2 files to the trash?", "Yes");
    press(Qt::Key_Delete);
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].text, "Move 2 files to the trash?");
    EXPECT_FALSE(exists(left("a.txt")));
    EXPECT_FALSE(exists(left("b.txt")));
    EXPECT_EQ(contents(root() + "/xdg-data/Trash/files/a.txt"), "a");
    EXPECT_EQ(contents(root() + "/xdg-data/Trash/files/b.txt"), "b");
    EXPECT_TRUE(waitFor([&] { return rowOf(0, "a.txt") < 0 && rowOf(0, "c.txt") >= 0; }));

    select({"c.txt"});
    clickButtonWhenModal("Move 1 file to the trash?", "No");
    press(Qt::Key_Delete);
    finish();
    EXPECT_EQ(contents(left("c.txt")), "c");
}

// The trash's record of a file Del moved gives its place back as the desktop reads it: the Path
// percent-decoded is the file's path, "%20" in the name and all.
TEST_F(FileCommandsJourney, DelRecordsTheFilesPlaceSoTheDesktopPutsItBack) {
    writeFile("left/My%20File.txt", "m");
    startProgram(folder("left"), folder("right"));
    select({"My%20File.txt"});
    clickButtonWhenModal("Move 1 file to the trash?", "Yes");
    press(Qt::Key_Delete);
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].text, "Move 1 file to the trash?");
    EXPECT_FALSE(exists(left("My%20File.txt")));
    EXPECT_EQ(contents(root() + "/xdg-data/Trash/files/My%20File.txt"), "m");

    const QByteArray record = contents(root() + "/xdg-data/Trash/info/My%20File.txt.trashinfo");
    const QByteArrayList lines = record.split('\n');
    ASSERT_EQ(lines.size(), 4) << record.toStdString(); // three lines and the last one's end
    EXPECT_EQ(lines[0], "[Trash Info]");
    ASSERT_TRUE(lines[1].startsWith("Path=")) << record.toStdString();
    EXPECT_EQ(QByteArray::fromPercentEncoding(lines[1].mid(5)).toStdString(),
              (QFileInfo(root() + "/left").canonicalFilePath() + "/My%20File.txt").toStdString());
    EXPECT_TRUE(lines[2].startsWith("DeletionDate=")) << record.toStdString();
    EXPECT_TRUE(lines[3].isEmpty());
}

// Del with only a folder selected asks, and deletes the folder for good, as the Commands menu's
// help page says.
TEST_F(FileCommandsJourney, DelOnAFolderAloneDeletesItForGoodAfterAsking) {
    writeFile("left/sub/inner.txt", "i");
    startProgram(folder("left"), folder("right"));
    select({"sub"});
    clickButtonWhenModal("Kill the selected folder(s)", "Yes");
    press(Qt::Key_Delete);
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].text, "Kill the selected folder(s) and the files they contain?");
    EXPECT_FALSE(exists(left("sub")));
    EXPECT_FALSE(exists(root() + "/xdg-data/Trash/files/sub"));

    QFile page(QString::fromLocal8Bit(qgetenv("QUORVANE_DATA")) + "/help/menu_Command.htm");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    const QRegularExpressionMatch del =
        QRegularExpression("<dt>Delete <kbd>Del</kbd></dt><dd>(.*?)</dd>", QRegularExpression::DotMatchesEverythingOption)
            .match(html);
    ASSERT_TRUE(del.hasMatch());
    EXPECT_TRUE(del.captured(1).contains("trash")) << del.captured(1).toStdString();
    EXPECT_TRUE(del.captured(1).contains("folder") && del.captured(1).contains("for good")) << del.captured(1).toStdString();
}

// Kill deletes the selected files for good after asking; Esc in the question keeps them.
TEST_F(FileCommandsJourney, KillDeletesForGoodAfterAsking) {
    writeFile("left/a.txt", "a");
    writeFile("left/b.txt", "b");
    startProgram(folder("left"), folder("right"));
    select({"a.txt"});
    pressKeyWhenModal("won't be put in the trash can", Qt::Key_Escape);
    press(Qt::Key_Delete, Qt::ShiftModifier);
    finish();
    EXPECT_EQ(contents(left("a.txt")), "a");

    select({"a.txt"});
    clickButtonWhenModal("won't be put in the trash can", "Yes");
    chooseMenu(&mainWindow(), "Commands", "Kill");
    finish();
    ASSERT_EQ(modalsSeen().size(), 2u);
    EXPECT_EQ(modalsSeen()[1].title, "Kill");
    EXPECT_FALSE(exists(left("a.txt")));
    EXPECT_FALSE(exists(root() + "/xdg-data/Trash/files/a.txt"));
    EXPECT_EQ(contents(left("b.txt")), "b");
}

// --- The Folders menu ------------------------------------------------------------------------------

TEST_F(FileCommandsJourney, CreateFolder) {
    startProgram(folder("left"), folder("right"));
    whenModal("Enter name for new folder", typeName("Made"));
    chooseMenu(&mainWindow(), "Folders", "Create Folder ...");
    finish();
    EXPECT_TRUE(QFileInfo(left("Made")).isDir());
    EXPECT_TRUE(waitFor([&] { return rowOf(0, "Made") >= 0; }));
    // Shift+F7 asks too; a name that is there already is refused.
    whenModal("Enter name for new folder", typeName("Made"));
    clickButtonWhenModal("Can't create new folder.", "OK");
    press(Qt::Key_F7, Qt::ShiftModifier);
    finish();
    ASSERT_EQ(modalsSeen().size(), 3u);
    EXPECT_TRUE(modalsSeen()[2].text.startsWith("Can't create new folder.")) << modalsSeen()[2].text.toStdString();
}

TEST_F(FileCommandsJourney, RenameFolder) {
    writeFile("left/sub/inner.txt", "i");
    startProgram(folder("left"), folder("right"));
    select({"sub"});
    whenModal("Rename folder", typeName("renamed"));
    chooseMenu(&mainWindow(), "Folders", "Rename Folder...");
    finish();
    EXPECT_FALSE(exists(left("sub")));
    EXPECT_EQ(contents(left("renamed/inner.txt")), "i");
    EXPECT_TRUE(waitFor([&] { return rowOf(0, "renamed") >= 0; }));
}

TEST_F(FileCommandsJourney, KillFolder) {
    writeFile("left/sub/deeper/inner.txt", "i");
    writeFile("left/keep/k.txt", "k");
    startProgram(folder("left"), folder("right"));
    select({"sub"});
    clickButtonWhenModal("Kill the selected folder(s)", "No");
    chooseMenu(&mainWindow(), "Folders", "Kill Folder(s)");
    finish();
    EXPECT_TRUE(exists(left("sub/deeper/inner.txt")));
    // The removal shows how far it is, on the status line and the bar.
    PaintWatch watch(mainWindow().findChild<QLabel*>("Label3"),
                     static_cast<ProgressOverlay*>(mainWindow().findChild<QWidget*>("ProgressBar")));
    clickButtonWhenModal("Kill the selected folder(s)", "Yes");
    chooseMenu(&mainWindow(), "Folders", "Kill Folder(s)");
    finish();
    EXPECT_FALSE(watch.labelTexts.filter(QRegularExpression("^\\d+ %$")).isEmpty())
        << "the status line showed: " << watch.labelTexts.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(watch.barPercents.begin(), watch.barPercents.end(), [](int p) { return p > 0; }));
    EXPECT_FALSE(exists(left("sub")));
    EXPECT_TRUE(exists(left("keep/k.txt")));
    EXPECT_TRUE(waitFor([&] { return rowOf(0, "sub") < 0; }));
}

TEST_F(FileCommandsJourney, MoveFolderIntoThePassivePanesFolder) {
    writeFile("left/sub/inner.txt", "i");
    startProgram(folder("left"), folder("right"));
    select({"sub"});
    clickButtonWhenModal("Move Folder", "Yes");
    chooseMenu(&mainWindow(), "Folders", "Move Folder");
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].title, "Move Folder");
    EXPECT_FALSE(exists(left("sub")));
    EXPECT_EQ(contents(right("sub/inner.txt")), "i");
    EXPECT_TRUE(waitFor([&] { return rowOf(1, "sub") >= 0; }));
}

// A folder cannot go into itself: the user is told so in words, and nothing moves.
TEST_F(FileCommandsJourney, MoveFolderIntoItselfIsRefusedInWords) {
    writeFile("left/sub/inner.txt", "i");
    startProgram(folder("left"), folder("left/sub"));
    select({"sub"});
    clickButtonWhenModal("cannot be moved into itself", "OK");
    chooseMenu(&mainWindow(), "Folders", "Move Folder");
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_FALSE(modalsSeen()[0].text.contains("Invalid argument"));
    EXPECT_TRUE(modalsSeen()[0].text.contains("into itself")) << modalsSeen()[0].text.toStdString();
    EXPECT_EQ(contents(left("sub/inner.txt")), "i");
}

// --- A removal that removes nothing says so ---------------------------------------------------------

// A mixed selection, one entry of which went from the disk after the list was read (another
// program took it): the others are removed, and the one that stayed is reported with its reason.
struct GoneCase {
    const char* command;
    QStringList select; // the second is gone when the command runs
    std::vector<std::pair<const char*, const char*>> answers; // question, button
    const char* report; // the last box's text; %1 is the left pane's folder
};

void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.command; }

class RemovalReports : public FileCommandsJourney, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(RemovalReports, AnEntryThatStayedIsReportedWithItsReason) {
    const GoneCase& c = GetParam();
    writeFile("left/a.txt", "a");
    writeFile("left/gone.txt", "g");
    writeFile("left/sub/inner.txt", "i");
    writeFile("left/gone/inner.txt", "i");
    startProgram(folder("left"), folder("right"));
    select(c.select);
    ASSERT_TRUE(QFile::remove(left("gone.txt")) && QDir(left("gone")).removeRecursively());
    for (const auto& [question, answer] : c.answers) clickButtonWhenModal(question, answer);
    const QString report = QString::fromLatin1(c.report).arg(root() + "/left");
    clickButtonWhenModal(report, "OK");
    if (QString(c.command) == "Kill Folder(s)") chooseMenu(&mainWindow(), "Folders", "Kill Folder(s)");
    else press(Qt::Key_Delete, QString(c.command) == "Kill" ? Qt::ShiftModifier : Qt::NoModifier);
    finish();
    ASSERT_EQ(modalsSeen().size(), c.answers.size() + 1);
    EXPECT_EQ(modalsSeen().back().title, "Error");
    EXPECT_EQ(modalsSeen().back().text, report);
    EXPECT_FALSE(exists(left(c.select.first()))) << "the entry that was there is removed";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RemovalReports,
    ::testing::Values(GoneCase{"Kill", {"a.txt", "gone.txt"}, {{"won't be put in the trash can", "Yes"}},
                               "1 file could not be deleted:\r\n%1/gone.txt: it is no longer there"},
                      GoneCase{"Delete", {"a.txt", "gone.txt"}, {{"Move 2 files to the trash?", "Yes"}},
                               "1 file could not be deleted:\r\n%1/gone.txt: it is no longer there"},
                      GoneCase{"Kill Folder(s)", {"sub", "gone"}, {{"Kill the selected folder(s)", "Yes"}},
                               "1 folder could not be deleted:\r\n%1/gone: it is no longer there"}),
    [](const ::testing::TestParamInfo<GoneCase>& info) {
        std::string name;
        for (char ch : std::string(info.param.command))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

// Where the trash cannot take a file, Delete says why for that file before it asks about deleting
// it for good; No keeps it.
TEST_F(FileCommandsJourney, DelSaysWhyTheTrashDidNotTakeAFile) {
    writeFile("left/a.txt", "a");
    writeFile("xdg-data/Trash", "a file where the trash folder belongs");
    startProgram(folder("left"), folder("right"));
    select({"a.txt"});
    clickButtonWhenModal("Move 1 file to the trash?", "Yes");
    clickButtonWhenModal("Delete it permanently?", "No");
    press(Qt::Key_Delete);
    finish();
    ASSERT_EQ(modalsSeen().size(), 2u);
    EXPECT_EQ(modalsSeen()[1].text, "1 file could not be moved to the trash:\r\n" + left("a.txt") +
                                         ": no trash folder on its file system could be used (Not a directory)\r\n\r\n"
                                         "Delete it permanently?");
    EXPECT_EQ(contents(left("a.txt")), "a");
}

// A file the desktop opens: where the desktop finds no program for it only after it took the
// file, a program is asked for, as where it takes none at once.
TEST_F(FileCommandsJourney, AFileTheDesktopHasNoProgramForAsksForOne) {
    writeFile("left/report.xyz", "r");
    startProgram(folder("left"), folder("right"));
    desktop().noProgram = QStringLiteral("the desktop has no program for it");
    pressKeyWhenModal("Open With", Qt::Key_Escape);
    const int row = rowOf(0, QStringLiteral("report.xyz"));
    ASSERT_GE(row, 0);
    doubleClickRow(fileView(0), row);
    finish();
    ASSERT_EQ(desktop().opened.size(), 1u);
    EXPECT_EQ(desktop().opened[0], left("report.xyz"));
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].title, "Open With");
    EXPECT_TRUE(desktop().launched.empty());
}

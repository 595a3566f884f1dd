// What the program says when a command cannot do its work, read off the real message boxes: a
// plug-in deleted from outside while the Plugin View lists it, a copy or move into a folder that
// cannot be written, a typed name that is no plain name.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"
#include "support/pe_fixtures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListView>

#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

QStringList lines(QAbstractItemView* v) {
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r) out << v->model()->index(r, 0).data().toString();
    return out;
}

// Root passes every permission check: while this lives, the program runs as the unprivileged
// user "nobody" when the tests run as root, so a folder without write permission refuses it.
class Unprivileged {
public:
    Unprivileged() {
        if (::geteuid() != 0) return;
        active_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
        EXPECT_TRUE(active_) << "could not run as nobody";
    }
    ~Unprivileged() {
        if (!active_) return;
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool active_ = false;
};

class MessagesJourney : public Journey {
protected:
    QListView* categories(int p) { return mainWindow().findChild<QListView*>(QStringLiteral("List2_%1").arg(p)); }
    QListView* plugins(int p) { return mainWindow().findChild<QListView*>(QStringLiteral("List3_%1").arg(p)); }
    QString piplPlugin(const QString& path, const std::string& name, const std::string& category) {
        return writeFile(path, QByteArray::fromStdString(fixtures::makePiplPlugin({{name, category}}).bytes));
    }
    void finish(int ms = 8000) {
        EXPECT_TRUE(waitFor([this] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, ms))
            << answersLeft() << " armed answer(s) never used";
    }
    // Every folder and file of the journey's own tree open to every user.
    void openToEveryone() {
        ::chmod(QFile::encodeName(root()).constData(), 0777);
        QDirIterator it(root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ::chmod(QFile::encodeName(path).constData(), it.fileInfo().isDir() ? 0777 : 0666);
        }
    }
};

} // namespace

// --- A plug-in deleted from outside ---------------------------------------------------------------

// The Plugin View lists a plug-in whose file was deleted meanwhile. Opened by a double click, by
// Enter or with Ctrl+I ("Plugin Information"), the box says the file is no longer there, in Change
// Category's words, and its line leaves the list; the other lines stay.
enum class Opening { DoubleClick, Enter, CtrlI };

void PrintTo(Opening o, std::ostream* os) {
    *os << (o == Opening::DoubleClick ? "double click" : o == Opening::Enter ? "Enter" : "Ctrl+I");
}

class GonePlugin : public MessagesJourney, public ::testing::WithParamInterface<Opening> {};

TEST_P(GonePlugin, TheBoxSaysTheFileIsNoLongerThereAndItsLineGoes) {
    const QString grain = piplPlugin("left/grain.8bf", "Grain", "Noise");
    piplPlugin("left/speck.8bf", "Speck", "Noise");
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickRow(categories(0), static_cast<int>(lines(categories(0)).indexOf("Noise")));
    ASSERT_EQ(lines(plugins(0)), (QStringList{"+ Grain", "+ Speck"}));

    ASSERT_TRUE(QFile::remove(grain)); // from outside the program
    clickButtonWhenModal("grain.8bf: the file is no longer there.", "OK");
    const int row = static_cast<int>(lines(plugins(0)).indexOf("+ Grain"));
    switch (GetParam()) {
    case Opening::DoubleClick: doubleClickRow(plugins(0), row); break;
    case Opening::Enter:
        clickRow(plugins(0), row);
        press(Qt::Key_Return);
        break;
    case Opening::CtrlI:
        clickRow(plugins(0), row);
        press(Qt::Key_I, Qt::ControlModifier);
        break;
    }
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].text, "grain.8bf: the file is no longer there.");
    EXPECT_EQ(modalsSeen()[0].buttons, QStringList{"OK"});
    EXPECT_EQ(lines(plugins(0)), QStringList{"+ Speck"});
    // The list's other line still opens its own information.
    clickButtonWhenModal("Plugin Information", "OK");
    doubleClickRow(plugins(0), 0);
    finish();
    ASSERT_EQ(modalsSeen().size(), 2u);
    EXPECT_TRUE(modalsSeen()[1].text.contains("Noise: Speck")) << modalsSeen()[1].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Gestures, GonePlugin, ::testing::Values(Opening::DoubleClick, Opening::Enter, Opening::CtrlI));

// --- Copy and move into a folder that cannot be written -----------------------------------------

struct RefusedTransfer {
    int key;          // F5 copies, F6 moves
    const char* verb; // as the message says it
};

void PrintTo(const RefusedTransfer& c, std::ostream* os) { *os << c.verb; }

class RefusedTarget : public MessagesJourney, public ::testing::WithParamInterface<RefusedTransfer> {};

// The message names the target that could not be written and why, not the source; the source stays.
TEST_P(RefusedTarget, TheMessageNamesTheTargetAndWhy) {
    const QString source = writeFile("pics/small.png", "png");
    const QString locked = folder("locked");
    startProgram(folder("pics"), locked);
    openToEveryone();
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    clickRow(fileView(0), rowOf(0, "small.png"));
    pressKeyWhenModal("Select Folder", Qt::Key_Return); // the other pane's folder
    clickButtonWhenModal("could not be", "OK");
    {
        Unprivileged asUser;
        press(GetParam().key);
        finish();
    }
    ::chmod(QFile::encodeName(locked).constData(), 0777);
    ASSERT_EQ(modalsSeen().size(), 2u);
    EXPECT_EQ(modalsSeen()[1].title, "Error");
    EXPECT_EQ(modalsSeen()[1].text.toStdString(),
              QStringLiteral("1 file could not be %1:\r\n%2/small.png could not be written: no permission to write in %2")
                  .arg(QString::fromLatin1(GetParam().verb), locked)
                  .toStdString());
    EXPECT_EQ(modalsSeen()[1].buttons, QStringList{"OK"});
    EXPECT_EQ(contents(source), "png");
    EXPECT_FALSE(QFileInfo::exists(locked + "/small.png"));
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedTarget,
                         ::testing::Values(RefusedTransfer{Qt::Key_F5, "copied"}, RefusedTransfer{Qt::Key_F6, "moved"}));

// Move Folder into a folder that cannot be written says so of the target, as Copy and Move do.
TEST_F(MessagesJourney, MoveFolderNamesTheTargetItCouldNotWrite) {
    writeFile("pics/sub/small.png", "png");
    const QString locked = folder("locked");
    startProgram(folder("pics"), locked);
    openToEveryone();
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    clickRow(fileView(0), rowOf(0, "sub"));
    clickButtonWhenModal("Move Folder", "Yes");
    clickButtonWhenModal("could not be", "OK");
    {
        Unprivileged asUser;
        chooseMenu(&mainWindow(), "Folders", "Move Folder");
        finish();
    }
    ::chmod(QFile::encodeName(locked).constData(), 0777);
    ASSERT_EQ(modalsSeen().size(), 2u);
    EXPECT_EQ(modalsSeen()[1].title, "Error");
    EXPECT_EQ(modalsSeen()[1].text.toStdString(),
              QStringLiteral("%1/sub could not be written: no permission to write in %1").arg(locked).toStdString());
    EXPECT_EQ(contents(root() + "/pics/sub/small.png"), "png");
}

// --- Names that are no plain names ----------------------------------------------------------------

// A name typed into the File View's row (F2) and one typed for Create Folder (Shift+F7) are refused
// with the same words: what was typed, and the rule a name keeps.
class NotAPlainName : public MessagesJourney, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotAPlainName, RenameAndCreateFolderStateTheRule) {
    writeFile("left/a.txt", "a");
    startProgram(folder("left"), folder("right"));
    const QString typed = QString::fromLatin1(GetParam());
    const QString expected = QStringLiteral("\"%1\" is not a valid name.\r\nA name may not be empty, \".\" or \"..\", and "
                                            "may not contain \"/\".")
                                 .arg(typed);

    clickRow(fileView(0), rowOf(0, "a.txt"));
    press(Qt::Key_F2);
    ASSERT_TRUE(waitFor([&] { return nameEditor(0) != nullptr; }, 3000)) << "the name editor did not open";
    clickButtonWhenModal("is not a valid name", "OK");
    press(Qt::Key_A, Qt::ControlModifier);
    type(typed);
    press(Qt::Key_Return);
    finish();

    whenModal("Enter name for new folder", [typed](QWidget*) {
        settle(20);
        press(Qt::Key_A, Qt::ControlModifier);
        type(typed);
        press(Qt::Key_Return);
    });
    clickButtonWhenModal("is not a valid name", "OK");
    press(Qt::Key_F7, Qt::ShiftModifier);
    finish();

    ASSERT_EQ(modalsSeen().size(), 3u);
    EXPECT_EQ(modalsSeen()[0].title, "Rename");
    EXPECT_EQ(modalsSeen()[0].text.toStdString(), expected.toStdString());
    EXPECT_EQ(modalsSeen()[2].text.toStdString(), expected.toStdString());
    EXPECT_EQ(QDir(root() + "/left").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"a.txt"});
}

INSTANTIATE_TEST_SUITE_P(Names, NotAPlainName, ::testing::Values("a/b", "..", "../x"));

// Rename with several files selected asks for their new ending; an ending that makes no plain name
// is refused for each file, and the rule a name keeps follows the list once.
TEST_F(MessagesJourney, ANewEndingThatMakesNoPlainNameStatesTheRuleOnce) {
    writeFile("left/a.txt", "a");
    writeFile("left/b.txt", "b");
    startProgram(folder("left"), folder("right"));
    clickRow(fileView(0), rowOf(0, "a.txt"));
    clickRow(fileView(0), rowOf(0, "b.txt"), Qt::ControlModifier);
    whenModal("Rename File Extension", [](QWidget*) {
        settle(20);
        press(Qt::Key_A, Qt::ControlModifier);
        type("x/y");
        press(Qt::Key_Return);
    });
    clickButtonWhenModal("could not be renamed", "OK");
    press(Qt::Key_F2);
    finish();
    ASSERT_EQ(modalsSeen().size(), 2u);
    const QString left = root() + "/left/";
    EXPECT_EQ(modalsSeen()[1].text.toStdString(),
              QStringLiteral("2 files could not be renamed:\r\n%1a.txt: \"a.x/y\" is not a valid name\r\n%1b.txt: \"b.x/y\" "
                             "is not a valid name\r\n\r\nA name may not be empty, \".\" or \"..\", and may not contain \"/\".")
                  .arg(left)
                  .toStdString());
    EXPECT_EQ(QDir(left).entryList(QDir::Files), (QStringList{"a.txt", "b.txt"}));
}

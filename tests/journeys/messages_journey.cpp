// What the program says when a command cannot do its work, read off the real message boxes: a
// plug-in deleted from outside while the Plugin View lists it, one the user may not read, a copy
// or move into a folder that cannot be written, a typed name that is no plain name, "Plugin
// Information" and Change Category on damaged plug-ins and on files that are no source, a blank
// category.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"
#include "support/ff_text_fixtures.h"
#include "support/pe_fixtures.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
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
QStringList selectedLines(QAbstractItemView* v) {
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        if (v->selectionModel()->isSelected(v->model()->index(r, 0))) out << v->model()->index(r, 0).data().toString();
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
    // A plug-in made by Filter Factory 3.0, as its bytes.
    static std::string ff30(const std::string& title, const std::string& category) {
        fixtures::FilterFactory30 content;
        content.title = title;
        content.category = category;
        return fixtures::makeFilterFactory30(content).pe.bytes;
    }
    QString writeBytes(const QString& path, const std::string& bytes) {
        return writeFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    // Pane 0's Plugin View with the category `category` clicked.
    void showCategory(const QString& category) {
        showPluginView(0);
        const int row = static_cast<int>(lines(categories(0)).indexOf(category));
        ASSERT_GE(row, 0) << category.toStdString() << " is not listed";
        clickRow(categories(0), row);
    }
    // The answer to Change Category's question: `text` typed into its box, then Enter.
    void answerCategory(const QString& text) {
        whenModal("Choose or enter a new category", [text](QWidget* dialog) {
            auto* box = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
            ASSERT_TRUE(box && box->lineEdit());
            click(box->lineEdit());
            press(Qt::Key_A, Qt::ControlModifier);
            type(text);
            press(Qt::Key_Return);
        });
    }
    // The text of an information box without its separator line, whose length depends on the font.
    static QStringList withoutSeparator(const QString& text) {
        QStringList out = text.split(u'\n');
        if (out.size() > 1) out.removeAt(1);
        return out;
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

// --- Plugin Information and Change Category -------------------------------------------------------

// A copy of a plug-in made by Filter Factory 3.0 whose counted category text holds a 0 as its third
// letter ("Di", 0, "tort"). The Plugin View lists it under the text before the 0; "Plugin
// Information" states the 34 letters Change Category takes, and Change Category takes a new
// category: the file holds it, and the plug-in shows under it.
TEST_F(MessagesJourney, ACategoryHoldingA0TakesTheRoomTheBoxStates) {
    fixtures::FilterFactory30 content;
    content.title = "Ripple";
    content.category = "Distort";
    const fixtures::FF30File made = fixtures::makeFilterFactory30(content);
    std::string bytes = made.pe.bytes;
    bytes[made.categoryData + 3] = '\0';
    const QString path = writeBytes("left/ripple.8bf", bytes);
    startProgram(folder("left"), folder("right"));
    showCategory("Di");
    ASSERT_EQ(lines(plugins(0)), QStringList{"+ Ripple"});
    clickRow(plugins(0), 0);
    clickButtonWhenModal("Plugin Information", "OK");
    press(Qt::Key_I, Qt::ControlModifier);
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(withoutSeparator(modalsSeen()[0].text),
              (QStringList{"Di: Ripple", "Type: Photoshop Filter Factory 3.0", "Max. Category Name: 34 letters",
                           "Category at &H7957", ""}));

    answerCategory("Warped");
    press(Qt::Key_H, Qt::ControlModifier);
    finish();
    waitForScan(0);
    ASSERT_EQ(modalsSeen().size(), 2u) << "the change was refused: " << modalsSeen().back().text.toStdString();
    const QByteArray after = contents(path);
    EXPECT_EQ(after.mid(static_cast<qsizetype>(made.categoryData), 8), QByteArray("\x06Warped\0", 8));
    EXPECT_EQ(selectedLines(categories(0)), QStringList{"Warped"});
    EXPECT_EQ(lines(plugins(0)), QStringList{"+ Ripple"});
}

// A plug-in the user may not read, listed while it could be read: "Plugin Information" says that it
// cannot be read, in the words Change Category then uses for it.
TEST_F(MessagesJourney, AFileThatCannotBeReadIsSaidToBeSoByTheBoxAndTheChange) {
    const QString path = writeBytes("left/ripple.8bf", ff30("Ripple", "Distort"));
    startProgram(folder("left"), folder("right"));
    showCategory("Distort");
    clickRow(plugins(0), 0);
    openToEveryone();
    ::chmod(QFile::encodeName(path).constData(), 0);
    {
        Unprivileged asUser;
        clickButtonWhenModal("ripple.8bf: the file cannot be read.", "OK");
        press(Qt::Key_I, Qt::ControlModifier);
        finish();
        answerCategory("Warped");
        clickButtonWhenModal("Changing the category didn't work", "OK");
        press(Qt::Key_H, Qt::ControlModifier);
        finish();
    }
    ::chmod(QFile::encodeName(path).constData(), 0644);
    ASSERT_EQ(modalsSeen().size(), 3u);
    EXPECT_EQ(modalsSeen()[0].text.toStdString(), "ripple.8bf: the file cannot be read.");
    EXPECT_EQ(modalsSeen()[2].text.toStdString(),
              "Changing the category didn't work for 1 plugin.\n\nripple.8bf: the file cannot be read.");
}

// Files given a source's ending, asked about with Ctrl+I in the File View (as files of the
// Preferences' plug-in types): the category line says what Change Category does with each. A real
// .afs takes 255 letters; binary data named .afs is said to be no source at all.
struct SourceCase {
    const char* name;
    bool binary;
    const char* categoryLine;
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class SourceInformation : public MessagesJourney, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceInformation, TheCategoryLineSaysWhatChangeCategoryDoes) {
    const SourceCase& c = GetParam();
    fixtures::SourceContent titled;
    writeBytes(QStringLiteral("left/") + c.name,
               c.binary ? fixtures::pngStart() : fixtures::afsSource(titled, fixtures::LineEnd::CRLF));
    startProgram(folder("left"), folder("right"));
    clickRow(fileView(0), rowOf(0, QString::fromLatin1(c.name)));
    clickButtonWhenModal("Plugin Information", "OK");
    press(Qt::Key_I, Qt::ControlModifier);
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    const QString stem = QString::fromLatin1(c.name).section(u'.', 0, 0);
    EXPECT_EQ(withoutSeparator(modalsSeen()[0].text),
              (QStringList{"[Other Plugins]: " + stem, "Type: Other Plugins", QString::fromLatin1(c.categoryLine), "",
                           "This file isn't a Filter Factory plugin", "and therefor can't be loaded",
                           "into the Filter Factory Editor."}));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SourceInformation,
    ::testing::Values(SourceCase{"Ripple.afs", false, "Max. Category Name: 255 letters"},
                      SourceCase{"Junk.afs", true,
                                 "The category can't be changed here: the file holds binary data, not text, so it is no "
                                 "Filter Factory source."}));

// Three blanks typed as the new category: refused as blank and asked again; no blank line joins
// the category list. Esc then ends it, and the file stays as it was.
TEST_F(MessagesJourney, ABlankCategoryIsRefusedAsBlankAndJoinsNoList) {
    const std::string bytes = ff30("Ripple", "Distort");
    const QString path = writeBytes("left/ripple.8bf", bytes);
    startProgram(folder("left"), folder("right"));
    showCategory("Distort");
    clickRow(plugins(0), 0);
    const QStringList before = lines(categories(0));
    answerCategory("   ");
    clickButtonWhenModal("The new category is blank.", "OK");
    pressKeyWhenModal("Choose or enter a new category", Qt::Key_Escape);
    press(Qt::Key_H, Qt::ControlModifier);
    finish();
    ASSERT_EQ(modalsSeen().size(), 3u);
    EXPECT_EQ(modalsSeen()[1].text.toStdString(), "The new category is blank.\nPlease choose or enter a category.");
    EXPECT_EQ(lines(categories(0)), before);
    EXPECT_EQ(selectedLines(categories(0)), QStringList{"Distort"});
    EXPECT_EQ(contents(path), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Plug-ins whose category property holds 3 bytes: room for one letter, fewer than a category
// needs. Change Category refuses them, counting the field's letter and the plug-ins in the right
// number: one plug-in picked, then both.
TEST_F(MessagesJourney, ChangeCategoryCountsInTheRightNumber) {
    fixtures::FilterFactory30 tiny;
    tiny.category = "X";
    tiny.categoryData = 3;
    tiny.title = "Aa";
    writeBytes("left/a.8bf", fixtures::makeFilterFactory30(tiny).pe.bytes);
    tiny.title = "Bb";
    writeBytes("left/b.8bf", fixtures::makeFilterFactory30(tiny).pe.bytes);
    startProgram(folder("left"), folder("right"));
    showCategory("Photoshop"); // where a category of one letter is listed
    ASSERT_EQ(lines(plugins(0)), (QStringList{"+ Aa", "+ Bb"}));
    const QString tooSmall = QStringLiteral(": the category field of this file holds 1 character, and a category needs two "
                                            "or more.");

    clickRow(plugins(0), 0);
    answerCategory("Blur");
    clickButtonWhenModal("Changing the category didn't work", "OK");
    press(Qt::Key_H, Qt::ControlModifier);
    finish();
    clickRow(plugins(0), 0);
    clickRow(plugins(0), 1, Qt::ControlModifier);
    answerCategory("Blur");
    clickButtonWhenModal("Changing the category didn't work", "OK");
    press(Qt::Key_H, Qt::ControlModifier);
    finish();
    ASSERT_EQ(modalsSeen().size(), 4u);
    EXPECT_EQ(modalsSeen()[1].text, "Changing the category didn't work for 1 plugin.\n\na.8bf" + tooSmall);
    EXPECT_EQ(modalsSeen()[3].text,
              "Changing the category didn't work for 2 plugins.\n\na.8bf" + tooSmall + "\nb.8bf" + tooSmall);
}

// Names that are not valid UTF-8, as old Windows disks and archives leave them (Latin-1 bytes):
// every command acts on the entry the user chose or says why it cannot, also where entries
// whose names are the shown text (U+FFFD for each odd byte, or "?" for it) lie beside them.
// Every file of the journey's folders is compared byte for byte before and after.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "fileops/fileops.h"
#include "imaging/imaging.h"
#include "platform/fsnames.h"
#include "program/appstate.h"
#include "shell/application.h"
#include "shell/form1.h"
#include "support/ff_fixtures.h"
#include "support/ff_text_fixtures.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QFile>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::journey;
namespace fx = quorvane::fixtures;

// The names, as bytes. U+FFFD is EF BF BD.
#define ODD_FILE "r\xe9sum\xe9.txt"
#define ODD_FOLDER "d\xe9j\xe0"
#define FILE_TWIN "r\xef\xbf\xbdsum\xef\xbf\xbd.txt"
#define FOLDER_TWIN "d\xef\xbf\xbdj\xef\xbf\xbd"
#define ODD_SHOWN "r\xef\xbf\xbdsum\xef\xbf\xbd.txt"
#define FOLDER_SHOWN "d\xef\xbf\xbdj\xef\xbf\xbd"

namespace {

// A folder's whole content: relative path (bytes) to a file's bytes, or "<folder>".
using Tree = std::map<QByteArray, QByteArray>;

void readTree(const QByteArray& dir, const QByteArray& prefix, Tree& out) {
    DIR* d = ::opendir(dir.constData());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..") continue;
        const QByteArray path = dir + '/' + name;
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            out[prefix + name] = "<folder>";
            readTree(path, prefix + name + '/', out);
        } else {
            QByteArray bytes;
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            char buf[4096];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, n);
            if (fd >= 0) ::close(fd);
            out[prefix + name] = bytes;
        }
    }
    ::closedir(d);
}

// A case's name as a test name: its letters and digits.
std::string testName(const char* caseName) {
    std::string name;
    for (char ch : std::string(caseName))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}

// A table case beside its twins or alone, named so.
template <class Case> std::string twinsTestName(const ::testing::TestParamInfo<std::tuple<Case, bool>>& info) {
    return testName(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_besideItsTwins" : "_alone");
}

// What a tree looks like in a failed check.
std::string printed(const Tree& t) {
    std::string s;
    for (const auto& [path, bytes] : t) s += "  " + path.toPercentEncoding("/<>").toStdString() + " = " + bytes.left(40).toStdString() + "\n";
    return s;
}

// The tree with `from` and everything under it taken away; what was there is returned.
Tree cut(Tree& t, const QByteArray& from) {
    Tree taken;
    for (auto it = t.begin(); it != t.end();) {
        if (it->first == from || it->first.startsWith(from + '/')) {
            taken[it->first] = it->second;
            it = t.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

void put(Tree& t, const Tree& taken, const QByteArray& from, const QByteArray& to) {
    for (const auto& [path, bytes] : taken) t[to + path.mid(from.size())] = bytes;
}

} // namespace

class OddNamesJourney : public Journey {
protected:
    QByteArray bytesOf(const QByteArray& relative) { return fsEncode(root()) + '/' + relative; }
    void writeRaw(const QByteArray& relative, const QByteArray& bytes) {
        const int fd = ::open(bytesOf(relative).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << relative.toPercentEncoding("/").toStdString();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }
    void mkdirRaw(const QByteArray& relative) { ASSERT_EQ(::mkdir(bytesOf(relative).constData(), 0755), 0); }
    // The two panes' folders, whole.
    Tree tree() {
        Tree t;
        for (const QByteArray& pane : {QByteArray("left"), QByteArray("right")}) readTree(bytesOf(pane), pane + '/', t);
        return t;
    }
    // Clicks the left pane's rows of these entries (the first plainly, the others with Ctrl).
    void selectEntries(const std::vector<QByteArray>& names) {
        for (size_t i = 0; i < names.size(); ++i) {
            const int row = rowOfEntry(0, fsDecode(names[i]));
            ASSERT_GE(row, 0) << names[i].toPercentEncoding().toStdString() << " is not listed";
            clickRow(fileView(0), row, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        }
    }
    void finish(int ms = 8000) {
        EXPECT_TRUE(waitFor([this] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, ms))
            << answersLeft() << " armed answer(s) never used";
        settle(100);
    }
};

// --- The File View's commands -----------------------------------------------------------------

namespace {

enum class Act {
    Key,            // a key pressed in the left pane's list
    Menu,           // an entry of the main window's menu bar
    RenameInPlace,  // F2, the name typed into the list's own editor, Enter
};

struct Reply {
    const char* question; // a window title, or words of the message
    const char* button;   // the button clicked
};

struct FileCase {
    const char* name;
    std::vector<QByteArray> select; // entries of the left pane
    Act act = Act::Key;
    int key = 0;
    Qt::KeyboardModifiers modifiers = {};
    const char* menu = nullptr;
    const char* entry = nullptr;
    const char* typed = nullptr;          // a name typed where a name is asked
    std::vector<Reply> answers;          // every question, in order, and the button that answers it
    std::vector<const char*> said;        // words each question's text holds, in order (UTF-8)
    std::vector<QByteArray> removed;      // entries (relative to the journey's root) that are gone
    std::vector<std::pair<QByteArray, QByteArray>> moved;  // from, to
    std::vector<std::pair<QByteArray, QByteArray>> copied; // from, to
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.name; }

const char* const kOpenRefusal = "The name of \"" ODD_SHOWN "\" is not valid UTF-8, so it cannot be opened here. "
                                 "Rename it in the File View first (F2).";

std::vector<FileCase> fileCases() {
    std::vector<FileCase> c;
    const auto add = [&c](const char* name, std::vector<QByteArray> select, Act act, int key = 0,
                          Qt::KeyboardModifiers modifiers = {}) {
        FileCase k;
        k.name = name;
        k.select = std::move(select);
        k.act = act;
        k.key = key;
        k.modifiers = modifiers;
        c.push_back(std::move(k));
    };
    add("Kill", {ODD_FILE}, Act::Key, Qt::Key_Delete, Qt::ShiftModifier);
    c.back().answers = {{"Kill", "Yes"}};
    c.back().removed = {"left/" ODD_FILE};

    add("Kill of the odd file and a plain one", {"plain.txt", ODD_FILE}, Act::Key, Qt::Key_Delete, Qt::ShiftModifier);
    c.back().answers = {{"Kill", "Yes"}};
    c.back().removed = {"left/" ODD_FILE, "left/plain.txt"};

    add("Kill Folder(s)", {ODD_FOLDER}, Act::Menu);
    c.back().menu = "Folders";
    c.back().entry = "Kill Folder(s)";
    c.back().answers = {{"Kill Folders", "Yes"}};
    c.back().removed = {"left/" ODD_FOLDER};

    add("Delete", {ODD_FILE}, Act::Key, Qt::Key_Delete);
    c.back().answers = {{"Move 1 file to the trash?", "Yes"}};
    c.back().removed = {"left/" ODD_FILE};

    add("Copy", {ODD_FILE}, Act::Key, Qt::Key_F5);
    c.back().answers = {{"Select Folder", "Ok"}};
    c.back().copied = {{"left/" ODD_FILE, "right/" ODD_FILE}};

    add("Move", {ODD_FILE}, Act::Key, Qt::Key_F6);
    c.back().answers = {{"Select Folder", "Ok"}};
    c.back().moved = {{"left/" ODD_FILE, "right/" ODD_FILE}};

    add("Rename in place", {ODD_FILE}, Act::RenameInPlace);
    c.back().typed = "resume.txt";
    c.back().moved = {{"left/" ODD_FILE, "left/resume.txt"}};

    add("Rename Folder", {ODD_FOLDER}, Act::Key, Qt::Key_F2);
    c.back().typed = "deja";
    c.back().answers = {{"Rename folder", "OK"}};
    c.back().moved = {{"left/" ODD_FOLDER, "left/deja"}};

    add("Enter on the folder", {ODD_FOLDER}, Act::Key, Qt::Key_Return);
    c.back().answers = {{"Open Folder", "OK"}};
    c.back().said = {"The name of \"" FOLDER_SHOWN "\" is not valid UTF-8, so it cannot be opened here. "
                     "Rename it in the File View first (F2)."};

    add("Enter on the file", {ODD_FILE}, Act::Key, Qt::Key_Return);
    c.back().answers = {{"Open", "OK"}};
    c.back().said = {kOpenRefusal};

    add("Properties", {ODD_FILE}, Act::Key, Qt::Key_Return, Qt::AltModifier);
    c.back().answers = {{"Properties", "OK"}};
    c.back().said = {"The name of \"" ODD_SHOWN "\" is not valid UTF-8, so it cannot be shown here. "
                     "Rename it in the File View first (F2)."};
    return c;
}

} // namespace

class OddFileNames : public OddNamesJourney, public ::testing::WithParamInterface<std::tuple<FileCase, bool>> {};

TEST_P(OddFileNames, TheCommandActsOnTheEntryChosenOrSaysWhyNot) {
    const FileCase& c = std::get<0>(GetParam());
    const bool twins = std::get<1>(GetParam());
    folder("left");
    folder("right");
    writeRaw("left/plain.txt", "plain");
    writeRaw("left/" ODD_FILE, "the odd file");
    mkdirRaw("left/" ODD_FOLDER);
    writeRaw("left/" ODD_FOLDER "/inner.txt", "inside the odd folder");
    if (twins) {
        // The names the shown text spells, as the toolkit turns it back into a path, and as a
        // plain conversion to UTF-8 would ("?" for each odd byte).
        writeRaw("left/" FILE_TWIN, "the twin");
        writeRaw("left/r?sum?.txt", "the question-mark twin");
        mkdirRaw("left/" FOLDER_TWIN);
        writeRaw("left/" FOLDER_TWIN "/twin.txt", "inside the twin folder");
        mkdirRaw("left/d?j?");
        writeRaw("left/d?j?/q.txt", "inside the question-mark folder");
    }
    const Tree before = tree();
    startProgram(folder("left"), folder("right"));
    selectEntries(c.select);

    for (const Reply& a : c.answers) {
        if (c.typed && QString::fromLatin1(a.question) == "Rename folder") {
            const QString typed = QString::fromUtf8(c.typed);
            whenModal(a.question, [typed](QWidget* dialog) {
                settle(20);
                press(Qt::Key_A, Qt::ControlModifier);
                type(typed);
                click(button(dialog, "OK"));
            });
        } else {
            clickButtonWhenModal(QString::fromUtf8(a.question), QString::fromUtf8(a.button));
        }
    }
    switch (c.act) {
    case Act::Key: press(c.key, c.modifiers); break;
    case Act::Menu: chooseMenu(&mainWindow(), c.menu, c.entry); break;
    case Act::RenameInPlace:
        press(Qt::Key_F2);
        ASSERT_TRUE(waitFor([&] { return nameEditor(0) != nullptr; }, 3000)) << "the name editor did not open";
        EXPECT_EQ(nameEditor(0)->text(), QString::fromUtf8(ODD_SHOWN)) << "the editor starts with the name as shown";
        press(Qt::Key_A, Qt::ControlModifier);
        type(QString::fromUtf8(c.typed));
        press(Qt::Key_Return);
        break;
    }
    finish();

    ASSERT_EQ(modalsSeen().size(), c.answers.size());
    for (size_t i = 0; i < c.said.size(); ++i)
        EXPECT_TRUE(modalsSeen()[i].text.contains(QString::fromUtf8(c.said[i]))) << modalsSeen()[i].text.toStdString();
    EXPECT_TRUE(desktop().opened.empty()) << "nothing was handed to the desktop";

    Tree expected = before;
    for (const QByteArray& r : c.removed) EXPECT_FALSE(cut(expected, r).empty()) << "the case removes what is there";
    for (const auto& [from, to] : c.moved) put(expected, cut(expected, from), from, to);
    for (const auto& [from, to] : c.copied) {
        Tree copy = expected;
        put(expected, cut(copy, from), from, to);
    }
    const Tree after = tree();
    EXPECT_TRUE(after == expected) << "expected:\n" << printed(expected) << "found:\n" << printed(after);
    if (c.act == Act::Key && c.key == Qt::Key_Return && c.modifiers == Qt::NoModifier) {
        EXPECT_EQ(pane(0).folder(), root() + "/left") << "the pane stays where it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, OddFileNames, ::testing::Combine(::testing::ValuesIn(fileCases()), ::testing::Bool()),
                         twinsTestName<FileCase>);

// --- The Plugin View and the conversion ---------------------------------------------------------

namespace {

// A Filter Factory 3.0 plug-in of its own title and red expression.
QByteArray plugin(const char* title, const char* red) {
    fx::FFContent c;
    c.title = title;
    c.category = "Odd";
    c.copyright = "(c) Journey";
    c.author = "Tester";
    c.code = {red, "g", "b", "a"};
    const std::string bytes = fx::makeFFPlugin(fx::FFKind::W57344, c);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

class OddPluginNames : public OddNamesJourney, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        folder("left");
        folder("right");
        writeRaw("left/f\xe9.8bf", plugin("Odd Filter", "r/3"));
        if (GetParam()) {
            writeRaw("left/f\xef\xbf\xbd.8bf", plugin("Twin Filter", "r/4"));
            writeRaw("left/f?.8bf", plugin("Question Filter", "r/5"));
        }
        before_ = tree();
        startProgram(folder("left"), folder("right"));
        showPluginView(0);
        QListView* categories = mainWindow().findChild<QListView*>(QStringLiteral("List2_0"));
        ASSERT_TRUE(categories);
        for (int r = 0; r < categories->model()->rowCount(); ++r)
            if (categories->model()->index(r, 0).data().toString() == "Odd") clickRow(categories, r);
        plugins_ = mainWindow().findChild<QListView*>(QStringLiteral("List3_0"));
        ASSERT_TRUE(plugins_);
        ASSERT_TRUE(waitFor([&] { return lineOf("Odd Filter") >= 0; })) << "the plug-in is listed";
    }
    int lineOf(const QString& text) {
        for (int r = 0; r < plugins_->model()->rowCount(); ++r)
            if (plugins_->model()->index(r, 0).data().toString().contains(text)) return r;
        return -1;
    }
    Tree before_;
    QListView* plugins_ = nullptr;
};

TEST_P(OddPluginNames, InformationReadsTheFileItself) {
    clickRow(plugins_, lineOf("Odd Filter"));
    clickButtonWhenModal("Plugin Information", "OK");
    press(Qt::Key_I, Qt::ControlModifier);
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].title, "Plugin Information") << modalsSeen()[0].text.toStdString();
    EXPECT_TRUE(modalsSeen()[0].text.contains("Odd Filter")) << modalsSeen()[0].text.toStdString();
    EXPECT_TRUE(tree() == before_) << printed(tree());
}

TEST_P(OddPluginNames, ADoubleClickSaysWhyTheEditorCannotOpenIt) {
    clickButtonWhenModal("Open", "OK");
    doubleClickRow(plugins_, lineOf("Odd Filter"));
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].text, QString::fromUtf8("The name of \"f\xef\xbf\xbd.8bf\" is not valid UTF-8, so it cannot be "
                                                      "opened here. Rename it in the File View first (F2)."));
    EXPECT_TRUE(tree() == before_) << printed(tree());
}

TEST_P(OddPluginNames, KillRemovesThatFileAlone) {
    clickRow(plugins_, lineOf("Odd Filter"));
    clickButtonWhenModal("Kill", "Yes");
    // Alone, it was the folder's only plug-in: the rescan then finds none, and says so.
    if (!GetParam()) clickButtonWhenModal("No plugins or other supported files were found", "OK");
    press(Qt::Key_Delete, Qt::ShiftModifier);
    finish();
    Tree expected = before_;
    expected.erase("left/f\xe9.8bf");
    EXPECT_TRUE(tree() == expected) << printed(tree());
}

TEST_P(OddPluginNames, ConvertWritesTheFiltersOwnExpressions) {
    clickRow(plugins_, lineOf("Odd Filter"));
    click(mainWindow().findChild<QAbstractButton*>(QStringLiteral("Command1_0")));
    ASSERT_TRUE(waitFor([] { return window("Convert") && QApplication::activeWindow() == window("Convert"); }, 3000));
    QWidget* convert = window("Convert");
    auto* format = convert->findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_TRUE(format);
    if (format->currentText() != "AFS File") chooseInCombo(format, format->findText("AFS File"));
    for (QCheckBox* box : convert->findChildren<QCheckBox*>())
        if (box->text() == "Use Filter Name as File Name" && !box->isChecked()) click(box);
    pressKeyWhenModal("Select Folder", Qt::Key_Return);
    click(button(convert, "Convert"));
    finish();
    Tree expected = before_;
    const Tree after = tree();
    ASSERT_TRUE(after.count("right/Odd Filter.afs")) << printed(after);
    const QByteArray afs = after.at("right/Odd Filter.afs");
    EXPECT_TRUE(afs.contains("r/3")) << afs.toStdString();
    expected["right/Odd Filter.afs"] = afs;
    EXPECT_TRUE(after == expected) << printed(after);
}

INSTANTIATE_TEST_SUITE_P(PluginView, OddPluginNames, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "besideItsTwins" : "alone");
                         });

// --- Ways in that are not the program's own listing ----------------------------------------------

namespace {

// A Filter Factory source of its own title.
QByteArray source(const char* title) {
    fx::SourceContent c;
    c.title = title;
    const std::string bytes = fx::afsSource(c);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

struct CommandLineCase {
    const char* name;
    const char* argument; // relative to the journey's root
    const char* title;    // the question's title, "" for none
    const char* said;     // its whole text (UTF-8); %1 is the journey's root
    const char* opened;   // the title of the filter the editor shows, "" for none
};

std::ostream& operator<<(std::ostream& os, const CommandLineCase& c) { return os << c.name; }

const CommandLineCase kCommandLines[] = {
    {"odd file", "left/caf\xe9.afs", "Open",
     "The name of \"caf\xef\xbf\xbd.afs\" is not valid UTF-8, so it cannot be opened here. Rename it in the File View first (F2).", ""},
    {"file in an odd folder", "left/" ODD_FOLDER "/plain.afs", "Open Folder",
     "The name of \"" FOLDER_SHOWN "\" is not valid UTF-8, so it cannot be opened here. Rename it in the File View first (F2).", ""},
    {"plain file", "left/plain.afs", "", "", "Plain"},
    {"file that is not there", "left/nothere.afs", "Open", "\"%1/left/nothere.afs\" cannot be opened: there is no such file.", ""},
    {"folder that is not there", "gone/plain.afs", "Open", "\"%1/gone/plain.afs\" cannot be opened: its folder is not there.", ""},
};

} // namespace

class CommandLineNames : public OddNamesJourney, public ::testing::WithParamInterface<std::tuple<CommandLineCase, bool>> {};

// The desktop starts the program with the file the user double-clicked elsewhere: the program
// takes the argument's own bytes and opens that file, or refuses it as a double click on its row
// does; a file whose name is the refusal's shown text, lying beside it, is never opened instead.
TEST_P(CommandLineNames, TheArgumentIsTheFileItsBytesName) {
    const CommandLineCase& c = std::get<0>(GetParam());
    folder("left");
    folder("right");
    writeRaw("left/plain.afs", source("Plain"));
    writeRaw("left/caf\xe9.afs", source("Odd"));
    mkdirRaw("left/" ODD_FOLDER);
    writeRaw("left/" ODD_FOLDER "/plain.afs", source("In the odd folder"));
    if (std::get<1>(GetParam())) {
        writeRaw("left/caf\xef\xbf\xbd.afs", source("Twin"));
        writeRaw("left/caf?.afs", source("Question"));
        mkdirRaw("left/" FOLDER_TWIN);
        writeRaw("left/" FOLDER_TWIN "/plain.afs", source("In the twin folder"));
    }
    const Tree before = tree();
    if (*c.title) clickButtonWhenModal(QString::fromUtf8(c.title), QStringLiteral("OK"));
    const QByteArray argument = bytesOf(c.argument);
    const char* argv[] = {"quorvane", argument.constData()};
    startProgram(folder("right"), folder("right"), Application::commandLineOf(2, argv));
    finish();
    ASSERT_EQ(modalsSeen().size(), *c.title ? 1u : 0u);
    if (*c.title) EXPECT_EQ(modalsSeen()[0].text, QString::fromUtf8(c.said).arg(root()));
    EXPECT_EQ(app().state().FilterRecord.Title, c.opened);
    EXPECT_TRUE(desktop().opened.empty()) << "nothing was handed to the desktop";
    EXPECT_TRUE(tree() == before) << printed(tree());
}

INSTANTIATE_TEST_SUITE_P(StartUp, CommandLineNames, ::testing::Combine(::testing::ValuesIn(kCommandLines), ::testing::Bool()),
                         twinsTestName<CommandLineCase>);

namespace {

struct LinkCase {
    const char* name;
    bool moveFolder;      // Folders > Move Folder of "inner"; else F5 on "a.txt"
    const char* right;    // the right pane's folder, relative to the root
    std::vector<Reply> answers;
    const char* said;     // the last question's whole text (UTF-8), "" for no check
    std::vector<std::pair<QByteArray, QByteArray>> moved;  // from, to (relative to the root)
    std::vector<std::pair<QByteArray, QByteArray>> copied; // from, to
};

std::ostream& operator<<(std::ostream& os, const LinkCase& c) { return os << c.name; }

std::vector<LinkCase> linkCases() {
    return {
        {"Copy into the twin folder", false, FOLDER_TWIN, {{"Select Folder", "Ok"}}, "", {},
         {{ODD_FOLDER "/a.txt", FOLDER_TWIN "/a.txt"}}},
        {"Copy into a second link to the same folder", false, "link2",
         {{"Select Folder", "Ok"}, {"The source folder is identical to the destination folder!", "OK"}, {"Select Folder", "Cancel"}},
         "The source folder is identical to the destination folder!\r\nPlease select a different folder.", {}, {}},
        {"Move Folder into the twin's subfolder", true, FOLDER_TWIN "/inner", {{"Move Folder", "Yes"}}, "",
         {{ODD_FOLDER "/inner", FOLDER_TWIN "/inner/inner"}}, {}},
        {"Move Folder into itself through a second link", true, "link2/inner", {{"Move Folder", "OK"}},
         "%1/link/inner cannot be moved into itself or into one of its own subfolders.", {}, {}},
    };
}

} // namespace

class LinkedFolders : public OddNamesJourney, public ::testing::WithParamInterface<LinkCase> {
protected:
    Tree all() {
        Tree t;
        for (const QByteArray& top : {QByteArray(ODD_FOLDER), QByteArray(FOLDER_TWIN)}) readTree(bytesOf(top), top + '/', t);
        return t;
    }
};

// A pane shows a folder that is not valid UTF-8 through a link to it. Copy and Move Folder compare
// the folders as the file system resolves them, by their bytes: the folder whose name is the odd
// one's shown text is another folder, and a second link to the same folder is that folder.
TEST_P(LinkedFolders, FoldersAreComparedByTheirOwnBytes) {
    const LinkCase& c = GetParam();
    mkdirRaw(ODD_FOLDER);
    mkdirRaw(ODD_FOLDER "/inner");
    mkdirRaw(FOLDER_TWIN);
    mkdirRaw(FOLDER_TWIN "/inner");
    writeRaw(ODD_FOLDER "/a.txt", "in the odd folder");
    writeRaw(ODD_FOLDER "/inner/b.txt", "in the odd folder's subfolder");
    writeRaw(FOLDER_TWIN "/c.txt", "in the twin");
    ASSERT_EQ(::symlink(ODD_FOLDER, bytesOf("link").constData()), 0);
    ASSERT_EQ(::symlink(ODD_FOLDER, bytesOf("link2").constData()), 0);
    const Tree before = all();
    startProgram(root() + "/link", fsDecode(bytesOf(c.right)));
    for (const Reply& a : c.answers) clickButtonWhenModal(QString::fromUtf8(a.question), QString::fromUtf8(a.button));
    if (c.moveFolder) {
        selectEntries({"inner"});
        chooseMenu(&mainWindow(), "Folders", "Move Folder");
    } else {
        selectEntries({"a.txt"});
        press(Qt::Key_F5);
    }
    finish();
    ASSERT_EQ(modalsSeen().size(), c.answers.size());
    if (*c.said) {
        const QString said = QString::fromUtf8(c.said).arg(root());
        EXPECT_TRUE(std::any_of(modalsSeen().begin(), modalsSeen().end(), [&](const SeenModal& m) { return m.text == said; }))
            << "no question said: " << said.toStdString();
    }
    Tree expected = before;
    for (const auto& [from, to] : c.moved) put(expected, cut(expected, from), from, to);
    for (const auto& [from, to] : c.copied) {
        Tree copy = expected;
        put(expected, cut(copy, from), from, to);
    }
    const Tree after = all();
    EXPECT_TRUE(after == expected) << "expected:\n" << printed(expected) << "found:\n" << printed(after);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedFolders, ::testing::ValuesIn(linkCases()),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return testName(info.param.name); });

// --- The Apps menu ---------------------------------------------------------------------------------

// An entry of the Apps menu that hands no file to its program starts it whatever file is chosen;
// one that hands the file over ("%1") refuses a name that is not valid UTF-8.
TEST_F(OddNamesJourney, TheAppsMenuRefusesAnOddNameOnlyWhereItWouldHandItOver) {
    struct Case {
        const char* entry;
        const char* file;
        bool refused;
        QStringList launched; // program, folder, arguments
    } cases[] = {
        {"true", ODD_FILE, false, {"/bin/true", ""}},
        {"echo %1", ODD_FILE, true, {}},
        {"echo %1", "plain.txt", false, {"/bin/echo", "", "%1/left/plain.txt"}},
    };
    folder("left");
    folder("right");
    writeRaw("left/plain.txt", "plain");
    writeRaw("left/" ODD_FILE, "the odd file");
    presetting("Settings", "App0", "/bin/true");
    presetting("Settings", "App1", "/bin/echo %1");
    startProgram(folder("left"), folder("right"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " with " + QByteArray(c.file).toPercentEncoding().toStdString());
        desktop().launched.clear();
        const size_t seen = modalsSeen().size();
        selectEntries({c.file});
        if (c.refused) clickButtonWhenModal("Applications", "OK");
        chooseMenu(&mainWindow(), "Apps", QString::fromUtf8(c.entry));
        finish();
        ASSERT_EQ(modalsSeen().size(), seen + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(modalsSeen().back().text, "The name of \"" + QString::fromUtf8(ODD_SHOWN) +
                                                    "\" is not valid UTF-8, so it cannot be handed to a program here. "
                                                    "Rename it in the File View first (F2).");
            EXPECT_TRUE(desktop().launched.empty());
        } else {
            QStringList expected;
            for (const QString& word : c.launched) expected << QString(word).replace("%1", root());
            ASSERT_EQ(desktop().launched.size(), 1u);
            EXPECT_EQ(desktop().launched[0], expected);
        }
    }
}

// --- Names shown in the Plugin View and the editor -------------------------------------------------

// A plug-in that holds no name of its own is listed by its file's name as the File View shows it:
// a name holding U+FFFD shows U+FFFD, like a name whose odd byte the File View shows as U+FFFD,
// and only a real "?" shows "?".
TEST_F(OddNamesJourney, ThePluginViewListsANamelessPluginByItsFileNameAsTheFileViewShowsIt) {
    folder("left");
    folder("right");
    for (const char* name : {"caf\xef\xbf\xbd.8bf", "caf\xe9.8bf", "caf?.8bf"}) writeRaw(QByteArray("left/") + name, "no plug-in");
    startProgram(folder("left"), folder("right"));
    QStringList shownInFileView;
    for (int r = 0; r < fileView(0)->model()->rowCount(fileView(0)->rootIndex()); ++r)
        shownInFileView << fileView(0)->model()->index(r, 0, fileView(0)->rootIndex()).data().toString().trimmed();
    showPluginView(0);
    QListView* categories = mainWindow().findChild<QListView*>(QStringLiteral("List2_0"));
    QListView* plugins = mainWindow().findChild<QListView*>(QStringLiteral("List3_0"));
    ASSERT_TRUE(categories && plugins);
    for (int r = 0; r < categories->model()->rowCount(); ++r)
        if (categories->model()->index(r, 0).data().toString() == "[Unknown]") clickRow(categories, r);
    ASSERT_TRUE(waitFor([&] { return plugins->model()->rowCount() == 3; }));
    QStringList listed;
    for (int r = 0; r < plugins->model()->rowCount(); ++r) listed << plugins->model()->index(r, 0).data().toString();
    listed.sort();
    const QStringList expected{"+ caf?.8bf", QString::fromUtf8("+ caf\xef\xbf\xbd.8bf"), QString::fromUtf8("+ caf\xef\xbf\xbd.8bf")};
    EXPECT_EQ(listed, expected);
    for (const QString& name : {QStringLiteral("caf?.8bf"), QString::fromUtf8("caf\xef\xbf\xbd.8bf")})
        EXPECT_TRUE(shownInFileView.contains(name)) << "the File View shows " << shownInFileView.join(", ").toStdString();
}

// The editor's file-name line shows a source whose name holds U+FFFD by that name, not by "?".
TEST_F(OddNamesJourney, TheEditorShowsTheSourcesNameAsTheFileViewShowsIt) {
    struct Case {
        const char* file;
        const char* shown;
    } cases[] = {
        {"caf\xef\xbf\xbd.afs", "caf\xef\xbf\xbd.afs"},
        {"caf?.afs", "caf?.afs"},
    };
    folder("left");
    folder("right");
    for (const Case& c : cases) writeRaw(QByteArray("left/") + c.file, source(c.file));
    startProgram(folder("left"), folder("right"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const int row = rowOf(0, QString::fromUtf8(c.file));
        ASSERT_GE(row, 0);
        doubleClickRow(fileView(0), row);
        QWidget* editor = mainWindow().findChild<QWidget*>(QStringLiteral("FFEditorType1"));
        ASSERT_TRUE(waitFor([&] {
            editor = mainWindow().findChild<QWidget*>(QStringLiteral("FFEditorType1"));
            return editor && editor->isVisible();
        })) << "the editor did not open";
        auto* line = editor->findChild<QLabel*>(QStringLiteral("Label6_0"));
        ASSERT_TRUE(line);
        EXPECT_TRUE(waitFor([&] { return line->text() == QString::fromUtf8(c.shown); })) << line->text().toStdString();
        QApplication::setActiveWindow(&mainWindow());
        settle(50);
    }
    EXPECT_TRUE(modalsSeen().empty());
}

// --- Delete of a plug-in whose folder's name is not valid UTF-8 ------------------------------------

// The Plugin View lists plug-ins of subfolders; Delete moves one in a folder that is not valid
// UTF-8 to the trash itself, with a record whose Path gives its place back byte for byte.
TEST_F(OddNamesJourney, DeleteMovesAPluginOfAnOddFolderToTheTrash) {
    folder("left");
    folder("right");
    mkdirRaw("left/" ODD_FOLDER);
    writeRaw("left/" ODD_FOLDER "/sub.8bf", plugin("Sub Filter", "r/2"));
    mkdirRaw("left/" FOLDER_TWIN);
    writeRaw("left/" FOLDER_TWIN "/sub.8bf", plugin("Twin Filter", "r/3"));
    presetting("Settings", "ScanSubDirs", "1");
    Tree expected = tree();
    const QByteArray plug = expected.at("left/" ODD_FOLDER "/sub.8bf");
    expected.erase("left/" ODD_FOLDER "/sub.8bf");
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    QListView* categories = mainWindow().findChild<QListView*>(QStringLiteral("List2_0"));
    QListView* plugins = mainWindow().findChild<QListView*>(QStringLiteral("List3_0"));
    ASSERT_TRUE(categories && plugins);
    for (int r = 0; r < categories->model()->rowCount(); ++r)
        if (categories->model()->index(r, 0).data().toString() == "Odd") clickRow(categories, r);
    int row = -1;
    ASSERT_TRUE(waitFor([&] {
        for (int r = 0; r < plugins->model()->rowCount(); ++r)
            if (plugins->model()->index(r, 0).data().toString().contains("Sub Filter")) return (row = r) >= 0;
        return false;
    }));
    clickRow(plugins, row);
    clickButtonWhenModal("Move 1 file to the trash?", "Yes");
    press(Qt::Key_Delete);
    finish();
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].text, "Move 1 file to the trash?");
    EXPECT_TRUE(tree() == expected) << printed(tree());
    EXPECT_EQ(contents(root() + "/xdg-data/Trash/files/sub.8bf"), plug);
    const QByteArray record = contents(root() + "/xdg-data/Trash/info/sub.8bf.trashinfo");
    const QByteArrayList lines = record.split('\n');
    ASSERT_GE(lines.size(), 2) << record.toStdString();
    ASSERT_TRUE(lines[1].startsWith("Path=")) << record.toStdString();
    const QByteArray real = fileops::canonicalPath(bytesOf("left").toStdString()).c_str();
    EXPECT_EQ(QByteArray::fromPercentEncoding(lines[1].mid(5)), real + "/" ODD_FOLDER "/sub.8bf");
}

// --- A file dialog's answer ------------------------------------------------------------------------

namespace {

QByteArray bmp(QRgb colour) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

// The toolkit's file dialog shows a name that is not valid UTF-8 with U+FFFD and gives that text
// back, which is also the name of another file (the twin). Such an answer is refused with the
// reason, and the twin is not opened in its place; a plain answer is taken. (Alone, the odd file
// is refused by the dialog itself: no file has the name it gives back.)
TEST_F(OddNamesJourney, AFileDialogsAnswerThatMayStandForAnOddNameIsRefused) {
    folder("left");
    folder("right");
    writeRaw("left/caf\xe9.bmp", bmp(qRgb(255, 0, 0)));
    writeRaw("left/plain.bmp", bmp(qRgb(0, 0, 255)));
    startProgram(folder("left"), folder("right"));
    const QString before = app().imaging().OriginalBMP;
    struct Case {
        const char* name;
        bool twin;     // the twin lies beside the odd file
        bool refused;
    } cases[] = {
        {"caf\xef\xbf\xbd.bmp", true, true},
        {"plain.bmp", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.twin ? " beside the twin" : ""));
        if (c.twin) writeRaw("left/caf\xef\xbf\xbd.bmp", bmp(qRgb(0, 255, 0)));
        const QString chosen = root() + "/left/" + QString::fromUtf8(c.name);
        const QString folder = root() + "/left";
        const QString name = QString::fromUtf8(c.name);
        whenModal("Open Picture", [folder, name](QWidget* dialog) {
            // The folder typed and Enter, then the file's row clicked in the dialog's list.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QAbstractItemView* list = nullptr;
            for (const char* view : {"treeView", "listView"})
                if (auto* v = dialog->findChild<QAbstractItemView*>(QString::fromLatin1(view)); v && v->isVisible()) list = v;
            if (!edit || !list) return ADD_FAILURE() << "no file name box or list in " << dialog->metaObject()->className();
            if (QApplication::focusWidget() != edit) click(edit);
            press(Qt::Key_A, Qt::ControlModifier);
            type(folder + "/");
            press(Qt::Key_Return);
            int row = -1;
            const auto find = [&] {
                for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
                    if (list->model()->index(r, 0, list->rootIndex()).data().toString() == name) return (row = r) >= 0;
                return false;
            };
            if (!waitFor(find, 5000)) return ADD_FAILURE() << "the dialog does not list " << name.toStdString();
            clickRow(list, row);
            click(button(dialog, "Open"));
        });        if (c.refused) clickButtonWhenModal("is how the file dialog shows a name that is not valid UTF-8", "OK");
        const size_t seen = modalsSeen().size();
        chooseMenu(&mainWindow(), "File", "Open Preview Image...");
        finish();
        ASSERT_EQ(modalsSeen().size(), seen + (c.refused ? 2 : 1)); // the file dialog, and the refusal
        if (c.refused) {
            EXPECT_EQ(modalsSeen().back().text,
                      QString::fromUtf8("The name \"caf\xef\xbf\xbd.bmp\" is how the file dialog shows a name that is not valid "
                                        "UTF-8, so which entry was chosen is not known and nothing is opened. Rename it in "
                                        "the File View first (F2)."));
            EXPECT_EQ(app().imaging().OriginalBMP, before) << "the preview picture stays";
        } else {
            EXPECT_EQ(app().imaging().OriginalBMP, chosen);
        }
    }
}

// A folder handed to the program is shown in the left pane; one that cannot be read is said to be
// so, and the pane stays where it was.
TEST_F(OddNamesJourney, AFolderOnTheCommandLineIsShownOrSaidToBeUnreadable) {
    folder("right");
    writeRaw("right/in.txt", "in");
    const QByteArray shown = bytesOf("right");
    const char* argv[] = {"quorvane", shown.constData()};
    startProgram(folder("left"), folder("left"), Application::commandLineOf(2, argv));
    finish();
    EXPECT_TRUE(modalsSeen().empty());
    EXPECT_EQ(pane(0).folder(), root() + "/right");
}

TEST_F(OddNamesJourney, AnUnreadableFolderOnTheCommandLineIsSaidToBeSo) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: a folder without read permission is read all the same";
    mkdirRaw("locked");
    ASSERT_EQ(::chmod(bytesOf("locked").constData(), 0), 0);
    const QByteArray locked = bytesOf("locked");
    const char* argv[] = {"quorvane", locked.constData()};
    clickButtonWhenModal("Open", "OK");
    startProgram(folder("left"), folder("right"), Application::commandLineOf(2, argv));
    finish();
    ::chmod(locked.constData(), 0755);
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].text, "\"" + root() + "/locked\" cannot be opened: the folder cannot be read.");
    EXPECT_EQ(pane(0).folder(), root() + "/left");
}

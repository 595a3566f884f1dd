// Names that are not valid UTF-8, as old Windows disks and archives leave them (Latin-1 bytes):
// every command acts on the entry the user chose or says why it cannot, also where entries
// whose names are the shown text (U+FFFD for each odd byte, or "?" for it) lie beside them.
// Every file of the journey's folders is compared byte for byte before and after.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "platform/fsnames.h"
#include "shell/form1.h"
#include "support/ff_fixtures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>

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

    add("Delete, then for good", {ODD_FILE}, Act::Key, Qt::Key_Delete);
    c.back().answers = {{"Move 1 file to the trash?", "Yes"}, {"Delete it permanently?", "Yes"}};
    c.back().said = {"Move 1 file to the trash?", "1 file could not be moved to the trash:"};
    c.back().removed = {"left/" ODD_FILE};

    add("Delete, kept", {ODD_FILE}, Act::Key, Qt::Key_Delete);
    c.back().answers = {{"Move 1 file to the trash?", "Yes"}, {"Delete it permanently?", "No"}};
    c.back().said = {"", ODD_SHOWN " (its name is not valid UTF-8)"};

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
                         [](const ::testing::TestParamInfo<std::tuple<FileCase, bool>>& info) {
                             std::string name;
                             for (char ch : std::string(std::get<0>(info.param).name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name + (std::get<1>(info.param) ? "_besideItsTwins" : "_alone");
                         });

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

// The trash on real folders: every name comes back from its record exactly, a volume's trash
// keeps places below its top folder, and a move that fails loses nothing.
#include "platform/desktop.h"
#include "platform/fsnames.h"
#include "platform/trash.h"

#include "fileops/scratch.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using quorvane::test::FileSizeLimit;
using quorvane::test::Scratch;
using quorvane::test::exists;
using quorvane::test::readText;
using quorvane::test::writeText;

namespace {

// The entries of a folder, without "." and "..".
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

std::string realFolder(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    std::string out = real ? real : "";
    std::free(real);
    return out;
}

// A record read as a desktop reads it: the group line, then one "Key=Value" a line; the Path
// value's %XX turned back into bytes. Fails the test on anything else.
struct Record {
    QByteArray path; // decoded
    QByteArray deletionDate;
};

Record parseRecord(const std::string& file) {
    Record r;
    const QByteArray text = QByteArray::fromStdString(readText(file));
    EXPECT_TRUE(text.endsWith('\n')) << text.toStdString();
    QByteArrayList lines = text.split('\n');
    lines.removeLast();
    EXPECT_EQ(lines.size(), 3) << text.toStdString();
    if (lines.isEmpty()) return r;
    EXPECT_EQ(lines[0], "[Trash Info]");
    int paths = 0, dates = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype eq = line.indexOf('=');
        EXPECT_GT(eq, 0) << line.toStdString();
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        for (const char c : value) EXPECT_TRUE(c > ' ' && c < 0x7f) << "a raw byte in " << line.toStdString();
        if (key == "Path") {
            ++paths;
            r.path = QByteArray::fromPercentEncoding(value);
        } else if (key == "DeletionDate") {
            ++dates;
            r.deletionDate = value;
        } else {
            ADD_FAILURE() << "an unknown key: " << line.toStdString();
        }
    }
    EXPECT_EQ(paths, 1);
    EXPECT_EQ(dates, 1);
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$").match(QString::fromLatin1(r.deletionDate)).hasMatch())
        << r.deletionDate.toStdString();
    return r;
}

// XDG_DATA_HOME for the time of a test.
class DataHome {
public:
    explicit DataHome(const std::string& path) : old_(qgetenv("XDG_DATA_HOME")), had_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(path));
    }
    ~DataHome() {
        if (had_) qputenv("XDG_DATA_HOME", old_);
        else qunsetenv("XDG_DATA_HOME");
    }

private:
    QByteArray old_;
    bool had_;
};

} // namespace

// Each name, moved to the home trash by the desktop service, is given back byte for byte by its
// record's Path, and the record is one key a line.
TEST(Trash, EveryNameComesBackFromItsRecord) {
    struct Case {
        const char* what;
        std::string folder; // below the scratch folder
        std::string name;
    } cases[] = {
        {"plain", "here", "Filter.8bf"},
        {"an escape that is a space", "here", "My%20File.txt"},
        {"an escape that is a letter", "here", "a%41b.txt"},
        {"a newline", "here", "two\nlines.txt"},
        {"spaces", "here", "with  some spaces .txt"},
        {"a hash", "here", "#1 filter.8bf"},
        {"a question mark", "here", "why?.txt"},
        {"UTF-8", "here", "caf\xc3\xa9.txt"},
        {"a folder whose name needs escaping", "here/100% #sub?\nfolder", "inner.txt"},
        {"bytes that are not UTF-8", "here", "r\xe9sum\xe9.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s;
        DataHome home(s / "data");
        std::string folder = s.path();
        for (size_t from = 0; from <= c.folder.size();) {
            const size_t to = std::min(c.folder.find('/', from), c.folder.size());
            folder += "/" + c.folder.substr(from, to - from);
            ::mkdir(folder.c_str(), 0755);
            from = to + 1;
        }
        const std::string path = folder + "/" + c.name;
        writeText(path, c.what);

        QtDesktop desktop;
        ASSERT_TRUE(desktop.moveToTrash(fsDecode(path)));
        EXPECT_FALSE(exists(path));
        const std::string trash = s / "data/Trash";
        ASSERT_EQ(entries(trash + "/info").size(), 1u);
        const std::string record = entries(trash + "/info")[0];
        ASSERT_GT(record.size(), 10u);
        const std::string kept = record.substr(0, record.size() - 10);
        EXPECT_EQ(record.substr(kept.size()), ".trashinfo");
        EXPECT_EQ(readText(trash + "/files/" + kept), c.what);
        EXPECT_EQ(parseRecord(trash + "/info/" + record).path.toStdString(), realFolder(folder) + "/" + c.name);
    }
}

// A second file of the same name gets a record of its own and keeps the first.
TEST(Trash, ASecondEntryOfTheSameNameKeepsTheFirst) {
    Scratch s;
    ::mkdir((s / "a").c_str(), 0755);
    ::mkdir((s / "b").c_str(), 0755);
    writeText(s / "a/My%20File.txt", "first");
    writeText(s / "b/My%20File.txt", "second");
    const trash::Outcome first = trash::moveToTrash(s / "a/My%20File.txt", s / "Trash");
    const trash::Outcome second = trash::moveToTrash(s / "b/My%20File.txt", s / "Trash");
    ASSERT_TRUE(first.ok() && second.ok()) << trash::describe(first) << trash::describe(second);
    EXPECT_NE(first.entry, second.entry);
    EXPECT_EQ(readText(first.entry), "first");
    EXPECT_EQ(readText(second.entry), "second");
    EXPECT_EQ(parseRecord(first.record).path.toStdString(), realFolder(s / "a") + "/My%20File.txt");
    EXPECT_EQ(parseRecord(second.record).path.toStdString(), realFolder(s / "b") + "/My%20File.txt");
    EXPECT_EQ(second.record, s / "Trash/info/" + second.entry.substr(second.entry.rfind('/') + 1) + ".trashinfo");
}

// On another file system than the home trash, the entry goes to that volume's trash and its
// record keeps the place below the volume's top folder.
TEST(Trash, AVolumesTrashKeepsThePlaceBelowItsTopFolder) {
    test::TmpfsMount fs(1 << 20);
    if (!fs.mounted()) GTEST_SKIP() << fs.reason();
    Scratch s;
    ::mkdir((s / "data").c_str(), 0755);
    const std::string uid = std::to_string(::geteuid());
    ::mkdir((fs.path() + "/sub #1").c_str(), 0755);
    writeText(fs.path() + "/sub #1/My%20File.txt", "x");
    trash::Outcome o = trash::moveToTrash(fs.path() + "/sub #1/My%20File.txt", s / "data/Trash");
    ASSERT_TRUE(o.ok()) << trash::describe(o);
    EXPECT_EQ(o.trash, fs.path() + "/.Trash-" + uid);
    EXPECT_EQ(readText(o.entry), "x");
    EXPECT_EQ(parseRecord(o.record).path, "sub #1/My%20File.txt");
    EXPECT_FALSE(exists(s / "data/Trash"));

    // A shared ".Trash" with the sticky bit takes the user's entries in a folder of their own.
    ::mkdir((fs.path() + "/.Trash").c_str(), 0777);
    ::chmod((fs.path() + "/.Trash").c_str(), 01777);
    writeText(fs.path() + "/a%41b.txt", "y");
    o = trash::moveToTrash(fs.path() + "/a%41b.txt", s / "data/Trash");
    ASSERT_TRUE(o.ok()) << trash::describe(o);
    EXPECT_EQ(o.trash, fs.path() + "/.Trash/" + uid);
    EXPECT_EQ(parseRecord(o.record).path, "a%41b.txt");
}

// The volume's trash: the shared ".Trash" only when it is a real folder with the sticky bit, else
// the user's own ".Trash-<uid>", which must be a folder of theirs and no link.
TEST(Trash, AVolumesTrashIsOnlyAFolderItCanTrust) {
    const uid_t uid = ::geteuid();
    const std::string mine = "/.Trash-" + std::to_string(uid);
    const std::string shared = "/.Trash/" + std::to_string(uid);
    struct Case {
        const char* what;
        void (*prepare)(const std::string& top, const std::string& mine);
        const char* expected; // "mine", "shared" or "" (none)
        bool asRoot = false;  // staged only by root
    } cases[] = {
        {"nothing there yet", [](const std::string&, const std::string&) {}, "mine"},
        {"a sticky shared trash",
         [](const std::string& top, const std::string&) {
             ::mkdir((top + "/.Trash").c_str(), 0777);
             ::chmod((top + "/.Trash").c_str(), 01777);
         },
         "shared"},
        {"a shared trash without the sticky bit",
         [](const std::string& top, const std::string&) { ::mkdir((top + "/.Trash").c_str(), 0777); }, "mine"},
        {"a shared trash that is a link",
         [](const std::string& top, const std::string&) {
             ::mkdir((top + "/elsewhere").c_str(), 0777);
             ::chmod((top + "/elsewhere").c_str(), 01777);
             ::symlink("elsewhere", (top + "/.Trash").c_str());
         },
         "mine"},
        {"the user's trash a link",
         [](const std::string& top, const std::string& mine) {
             ::mkdir((top + "/elsewhere").c_str(), 0700);
             ::symlink("elsewhere", (top + mine).c_str());
         },
         ""},
        {"the user's trash another user's",
         [](const std::string& top, const std::string& mine) {
             ::mkdir((top + mine).c_str(), 0700);
             EXPECT_EQ(::chown((top + mine).c_str(), 65534, 65534), 0);
         },
         "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asRoot && uid != 0) continue;
        Scratch s;
        c.prepare(s.path(), mine);
        int err = 0;
        const std::string got = trash::volumeTrash(s.path(), uid, &err);
        const std::string expected = std::string(c.expected) == "mine"     ? s.path() + mine
                                     : std::string(c.expected) == "shared" ? s.path() + shared
                                                                           : std::string();
        EXPECT_EQ(got, expected);
        if (expected.empty()) {
            EXPECT_NE(err, 0);
        }
    }
}

// A record that cannot be written leaves the file where it was, with no record and nothing in
// the trash, and says why.
TEST(Trash, ARecordThatCannotBeWrittenLosesNothing) {
    Scratch s;
    DataHome home(s / "data");
    ::mkdir((s / "data").c_str(), 0755);
    ::mkdir((s / "here").c_str(), 0755);
    writeText(s / "here/My%20File.txt", "keep me");
    {
        FileSizeLimit limit(16);
        QtDesktop desktop;
        EXPECT_FALSE(desktop.moveToTrash(fsDecode(s / "here/My%20File.txt")));
        const trash::Outcome o = trash::moveToTrash(s / "here/My%20File.txt", s / "data/Trash");
        EXPECT_EQ(o.failed, trash::Step::Record);
        EXPECT_EQ(o.err, EFBIG);
        EXPECT_NE(trash::describe(o).find("record"), std::string::npos) << trash::describe(o);
    }
    EXPECT_EQ(readText(s / "here/My%20File.txt"), "keep me");
    EXPECT_TRUE(entries(s / "data/Trash/info").empty());
    EXPECT_TRUE(entries(s / "data/Trash/files").empty());
}

// A move the system refuses (here the folder that holds the trash itself) takes its reserved
// record back and leaves the folder whole.
TEST(Trash, AMoveThatFailsTakesItsRecordBack) {
    Scratch s;
    ::mkdir((s / "data").c_str(), 0755);
    writeText(s / "data/notes.txt", "n");
    const trash::Outcome o = trash::moveToTrash(s / "data", s / "data/Trash");
    EXPECT_EQ(o.failed, trash::Step::Move);
    EXPECT_EQ(readText(s / "data/notes.txt"), "n");
    EXPECT_TRUE(entries(s / "data/Trash/info").empty());
    EXPECT_TRUE(entries(s / "data/Trash/files").empty());
}

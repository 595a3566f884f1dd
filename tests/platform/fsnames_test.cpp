#include "platform/fsnames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;

namespace {

QByteArray bytes(const char* s) { return QByteArray(s); }

} // namespace

// Every name a folder can hold comes back as the same bytes, and one that is not valid UTF-8
// never turns into the text of a valid name (the toolkit's own conversion makes it U+FFFD,
// which is the name of another file).
TEST(FileNames, EveryNameComesBackAsItsOwnBytes) {
    struct Case {
        const char* what;
        QByteArray name;
        bool raw; // holds bytes that are not valid UTF-8
    } cases[] = {
        {"plain", bytes("Filter.8bf"), false},
        {"UTF-8", bytes("r\xc3\xa9sum\xc3\xa9.txt"), false},
        {"four-byte UTF-8", bytes("\xf0\x9f\x98\x80.afs"), false},
        {"a real U+FFFD", bytes("r\xef\xbf\xbdsum\xef\xbf\xbd.txt"), false},
        {"Latin-1", bytes("r\xe9sum\xe9.txt"), true},
        {"Latin-1 after a four-byte character", bytes("\xf0\x9f\x98\x80\xe9"), true},
        {"a lone continuation byte", bytes("a\x80z"), true},
        {"a sequence cut short", bytes("ab\xe2\x82"), true},
        {"an overlong slash", bytes("a\xc0\xafz"), true},
        {"an encoded surrogate", bytes("\xed\xb3\xa9x"), true},
        {"beyond U+10FFFF", bytes("\xf4\x90\x80\x80"), true},
        {"every high byte", [] {
             QByteArray all;
             for (int b = 0x80; b <= 0xff; ++b) all.append(char(b));
             return all;
         }(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = fsDecode(c.name);
        EXPECT_EQ(fsEncode(text), c.name);
        EXPECT_EQ(fsBytes(text), c.name.toStdString());
        EXPECT_EQ(hasRawBytes(text), c.raw);
        if (!c.raw) {
            EXPECT_EQ(text, QString::fromUtf8(c.name));
            EXPECT_EQ(shownName(text), text);
        } else {
            // Shown with U+FFFD, but never the text of a name that the toolkit would look up.
            EXPECT_FALSE(hasRawBytes(shownName(text)));
            EXPECT_TRUE(shownName(text).contains(QChar::ReplacementCharacter));
            EXPECT_NE(QFile::encodeName(text), c.name);
        }
    }
}

TEST(FileNames, EachOddByteIsShownAsAReplacementCharacter) {
    EXPECT_EQ(shownName(fsDecode(bytes("r\xe9sum\xe9.txt"))), QString::fromUtf8("r\xef\xbf\xbdsum\xef\xbf\xbd.txt"));
    EXPECT_EQ(shownName(fsDecode(bytes("ab\xe2\x82"))), QString::fromUtf8("ab\xef\xbf\xbd\xef\xbf\xbd"));
}

TEST(FileNames, ARefusalNamesThePartOfThePathThatIsNotUtf8) {
    const QString file = fsDecode(bytes("/home/u/plug-ins/d\xe9j\xe0/r\xe9sum\xe9.8bf"));
    EXPECT_EQ(notUtf8Reason(file), QString::fromUtf8("the name of \"d\xef\xbf\xbdj\xef\xbf\xbd\" is not valid UTF-8"));
    EXPECT_EQ(notUtf8Refusal(fsDecode(bytes("/tmp/r\xe9sum\xe9.txt")), QStringLiteral("opened")),
              QString::fromUtf8("The name of \"r\xef\xbf\xbdsum\xef\xbf\xbd.txt\" is not valid UTF-8, so it cannot be opened "
                                "here. Rename it in the File View first (F2)."));
}

// A path handed to the program is made absolute and clean by its text, so the kept bytes of its
// own name and of the current folder's stay what they were.
TEST(FileNames, APathHandedToTheProgramIsMadeAbsoluteByItsBytes) {
    QTemporaryDir dir;
    const QByteArray odd = QFile::encodeName(dir.path()) + "/d\xe9j\xe0";
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    const QString before = QDir::currentPath();
    ASSERT_EQ(::chdir(odd.constData()), 0);
    struct Case { QByteArray given, expected; } cases[] = {
        {"caf\xe9.afs", odd + "/caf\xe9.afs"},
        {"./x/../caf\xe9.afs", odd + "/caf\xe9.afs"},
        {"../d\xe9j\xe0//caf\xef\xbf\xbd.afs", odd + "/caf\xef\xbf\xbd.afs"},
        {"/tmp/r\xe9sum\xe9/./a.txt", "/tmp/r\xe9sum\xe9/a.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fsEncode(fsAbsolute(fsDecode(c.given))), c.expected) << c.given.toPercentEncoding("/").toStdString();
    EXPECT_EQ(fsEncode(fsCurrentFolder()), odd);
    ASSERT_TRUE(QDir::setCurrent(before));
}

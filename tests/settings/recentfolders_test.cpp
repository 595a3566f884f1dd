// The recent-folders list as the panes' folder changes keep it up to date.
#include "settings/recentfolders.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

using namespace quorvane;

namespace {

struct RecentCase {
    const char* what;
    QStringList before;
    const char* folder;
    bool autoAdd, autoTop;
    int limit;
    QStringList after;
};

} // namespace

TEST(RecentFolders, Table) {
    const QStringList twenty = [] {
        QStringList l;
        for (int i = 0; i < 20; ++i) l << QStringLiteral("/f%1").arg(i);
        return l;
    }();
    const std::vector<RecentCase> cases = {
        {"new on top", {"/a", "/b"}, "/c", true, true, 20, {"/c", "/a", "/b"}},
        {"found moves to top", {"/a", "/b"}, "/b", true, true, 20, {"/b", "/a"}},
        {"found moves up without Auto Add", {"/a", "/b"}, "/b", false, true, 20, {"/b", "/a"}},
        {"new not added without Auto Add", {"/a"}, "/c", false, true, 20, {"/a"}},
        {"appended at the end", {"/a", "/b"}, "/c", true, false, 20, {"/a", "/b", "/c"}},
        {"found stays put", {"/a", "/b"}, "/b", true, false, 20, {"/a", "/b"}},
        {"case makes another folder", {"/data"}, "/DATA", true, false, 20, {"/data", "/DATA"}},
        {"closing slash is the same folder", {"/a/", "/b"}, "/a", true, false, 20, {"/a/", "/b"}},
        {"overflow drops the last", twenty, "/new", true, true, 20, QStringList{"/new"} + twenty.mid(0, 19)},
        {"overflow drops the first", twenty, "/new", true, false, 20, twenty.mid(1) + QStringList{"/new"}},
        // A limit box with letters (0) is 20: a full list loses nothing by a visit.
        {"no number keeps the list", twenty, "/f5", true, true, 0, QStringList{"/f5"} + twenty.mid(0, 5) + twenty.mid(6)},
    };
    for (const RecentCase& c : cases) {
        QStringList list = c.before;
        updateRecentFolders(list, QString::fromLatin1(c.folder), c.autoAdd, c.autoTop, c.limit);
        EXPECT_EQ(list, c.after) << c.what;
    }
    // A, B, A: with Auto Top the last visit leads; without it the order of first visits stays.
    for (bool top : {true, false}) {
        QStringList list;
        for (const char* f : {"/A", "/B", "/A"}) updateRecentFolders(list, QString::fromLatin1(f), true, top, 20);
        EXPECT_EQ(list, top ? QStringList({"/A", "/B"}) : QStringList({"/A", "/B"}));
    }
    QStringList list{"/x"};
    updateRecentFolders(list, "/B", true, true, 20);
    updateRecentFolders(list, "/x", true, true, 20);
    EXPECT_EQ(list, QStringList({"/x", "/B"}));
}

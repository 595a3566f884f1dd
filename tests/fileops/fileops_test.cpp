// The fault table of the file operations, on real folders: every row ends with nothing lost and
// the failure reported.
#include "fileops/fileops.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane::fileops {
namespace {

using test::exists;
using test::FileSizeLimit;
using test::readText;
using test::Scratch;
using test::sizeOf;
using test::tempLeftovers;
using test::writeFile;
using test::writeText;

// ---- the same file under another name is never copied or moved onto itself

struct SameFileCase {
    const char* name;
    // A function rather than a string, because the scratch root gets a fresh name for each test
    // and the path can only be built once the fixture exists.
    std::string (*target)(const Scratch& s); // another path of s/"dir/a.8bf"
};

// The last three rows name entries that SameFileTest::SetUp creates, so a new row that needs
// another link must have it added there too.
const SameFileCase kSameFile[] = {
    {"same path", [](const Scratch& s) { return s / "dir/a.8bf"; }},
    {"through ..", [](const Scratch& s) { return s / "dir/sub/../a.8bf"; }},
    {"through a folder link", [](const Scratch& s) { return s / "link/a.8bf"; }},
    {"a link to the file", [](const Scratch& s) { return s / "other/alias.8bf"; }},
    {"a hard link", [](const Scratch& s) { return s / "other/hard.8bf"; }},
};

// Lays out one real file plus a folder link, a file link and a hard link leading to it. Each row
// of kSameFile runs against its own fresh copy of this layout.
class SameFileTest : public ::testing::TestWithParam<SameFileCase> {
protected:
    void SetUp() override {
        ::mkdir((s / "dir").c_str(), 0755);
        ::mkdir((s / "dir/sub").c_str(), 0755);
        ::mkdir((s / "other").c_str(), 0755);
        writeText(s / "dir/a.8bf", "plug-in body");
        // These are assertions because a link that was not made would turn its row into a copy to
        // a missing path, which tests something else. A fatal failure in SetUp skips the test
        // body.
        ASSERT_EQ(::symlink((s / "dir").c_str(), (s / "link").c_str()), 0);
        ASSERT_EQ(::symlink((s / "dir/a.8bf").c_str(), (s / "other/alias.8bf").c_str()), 0);
        ASSERT_EQ(::link((s / "dir/a.8bf").c_str(), (s / "other/hard.8bf").c_str()), 0);
    }
    Scratch s;
};

TEST_P(SameFileTest, CopyAndMoveLeaveTheFileWhole) {
    const std::string src = s / "dir/a.8bf";
    const std::string dst = GetParam().target(s);
    // Both values matter: with false the answer must be SameFile rather than Exists, and with true
    // the permission to replace must not let the file be overwritten by itself.
    for (bool replace : {false, true}) {
        EXPECT_EQ(copyFile(src, dst, replace).status, Status::SameFile) << "copy, replace " << replace;
        EXPECT_EQ(moveFile(src, dst, replace).status, Status::SameFile) << "move, replace " << replace;
        // readText gives an empty string for a file it cannot open, so these comparisons catch a
        // source that vanished as well as one that was truncated.
        EXPECT_EQ(readText(src), "plug-in body");
        EXPECT_EQ(readText(dst), "plug-in body");
    }
    // Both folders are searched, since the targets of the different rows lie in one or the other.
    EXPECT_EQ(tempLeftovers(s / "dir"), 0);
    EXPECT_EQ(tempLeftovers(s / "other"), 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, SameFileTest, ::testing::ValuesIn(kSameFile),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so each other character becomes an underscore:
                             // "through .." turns into "through___". The names must still differ
                             // from each other after this.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// ---- nothing replaces an existing entry unasked

TEST(RenameNoReplace, RefusesAnExistingFileAndAnEmptyFolder) {
    Scratch s;
    writeText(s / "a", "A");
    writeText(s / "b", "B");
    ::mkdir((s / "empty").c_str(), 0755);
    // A plain rename would silently replace "b" here, so the refusal has to come from
    // renameNoReplace itself.
    EXPECT_EQ(renameNoReplace(s / "a", s / "b").status, Status::Exists);
    EXPECT_EQ(renameNoReplace(s / "a", s / "empty").status, Status::Exists);
    ::mkdir((s / "full").c_str(), 0755);
    // A folder onto an empty folder is the case that a plain POSIX rename allows, which makes it
    // the one most easily lost when the implementation changes.
    EXPECT_EQ(renameNoReplace(s / "full", s / "empty").status, Status::Exists);
    EXPECT_EQ(readText(s / "a"), "A");
    EXPECT_EQ(readText(s / "b"), "B");
    EXPECT_TRUE(exists(s / "empty"));
    EXPECT_TRUE(exists(s / "full"));
    // The same source goes through once the name is free, which shows that the refusals above were
    // about the targets and not about "a".
    EXPECT_TRUE(renameNoReplace(s / "a", s / "c").ok());
    EXPECT_EQ(readText(s / "c"), "A");
}

TEST(CopyAndMove, AnExistingTargetIsReplacedOnlyWhenAllowed) {
    Scratch s;
    writeText(s / "src", "new");
    writeText(s / "dst", "old");
    EXPECT_EQ(copyFile(s / "src", s / "dst", false).status, Status::Exists);
    EXPECT_EQ(moveFile(s / "src", s / "dst", false).status, Status::Exists);
    EXPECT_EQ(readText(s / "dst"), "old");
    // The copy must leave "src" in place, because the two refused calls below use it again.
    ASSERT_TRUE(copyFile(s / "src", s / "dst", true).ok());
    EXPECT_EQ(readText(s / "dst"), "new");
    ::mkdir((s / "folder").c_str(), 0755);
    // Leave to replace covers a file, not a folder that stands at the target path. Only the
    // failure is checked here, not which status it carries.
    EXPECT_FALSE(moveFile(s / "src", s / "folder", true).ok());
    EXPECT_FALSE(copyFile(s / "src", s / "folder", true).ok());
    EXPECT_EQ(readText(s / "src"), "new");
    EXPECT_EQ(tempLeftovers(s.path()), 0);
}

TEST(CopyFile, KeepsModeAndModificationTime) {
    Scratch s;
    // 100000 bytes is more than one 65536-byte block of writeFile, so the content comparison at
    // the end covers more than a single repeated buffer.
    writeFile(s / "src", 100000);
    ::chmod((s / "src").c_str(), 0640);
    // The first entry is the access time and the second the modification time. The odd nanoseconds
    // are there so that a copy which keeps whole seconds only would fail.
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 123456789}};
    ::utimensat(AT_FDCWD, (s / "src").c_str(), times, 0);
    ASSERT_TRUE(copyFile(s / "src", s / "dst", false).ok());
    struct stat st{};
    ::stat((s / "dst").c_str(), &st);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits. The mode
    // 0640 was set by chmod, so the umask has no part in it.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(readText(s / "dst"), readText(s / "src"));
}

// ---- moves to another file system

class CrossDevice : public ::testing::Test {
protected:
    // Both switches are set through free functions and outlive the fixture, so they are put back
    // here. This runs even when an assertion leaves the test early, and later tests would
    // otherwise meet the forced behaviour.
    void TearDown() override {
        setForceCrossDeviceForTesting(false);
        setCopyFaultForTesting({});
    }
    Scratch s;
};

TEST_F(CrossDevice, InjectedMoveKeepsContentAndTimeAndRemovesTheSource) {
    // With the switch on, a move inside one folder tree takes the path meant for two file systems,
    // so this test needs no mount.
    setForceCrossDeviceForTesting(true);
    writeFile(s / "src", 300000, 3);
    // Read beforehand, because a successful move leaves no source to compare with.
    const std::string before = readText(s / "src");
    // A modification time far in the past tells a carried-over time from the one that a newly
    // written file would get.
    const struct timespec times[2] = {{1000000000, 0}, {1111111111, 0}};
    ::utimensat(AT_FDCWD, (s / "src").c_str(), times, 0);
    ::mkdir((s / "to").c_str(), 0755);
    ASSERT_TRUE(moveFile(s / "src", s / "to/dst", false).ok());
    EXPECT_FALSE(exists(s / "src"));
    EXPECT_EQ(readText(s / "to/dst"), before);
    struct stat st{};
    ::stat((s / "to/dst").c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, 1111111111);
}

TEST_F(CrossDevice, AFailedCopyKeepsSourceAndOldTargetAndLeavesNoTemporaryFile) {
    setForceCrossDeviceForTesting(true);
    // The callback receives the bytes written so far and answers with an errno value, or 0 to go
    // on. This one lets an empty file pass and fails with EIO after the first data, so the copy
    // breaks off with a partial file on disk.
    setCopyFaultForTesting([](long long written) { return written > 0 ? EIO : 0; });
    writeFile(s / "src", 3 << 20, 4);
    writeText(s / "dst", "old target");
    // Replacing is allowed, so the old target is really at stake: it may go only after the new
    // content is complete.
    const Result r = moveFile(s / "src", s / "dst", true);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(sizeOf(s / "src"), 3 << 20);
    EXPECT_EQ(readText(s / "dst"), "old target");
    EXPECT_EQ(tempLeftovers(s.path()), 0);
}

TEST_F(CrossDevice, RealSecondFileSystem) {
    // 8 MiB leaves ample room for the 500000 bytes, so a failure here is about crossing file
    // systems and not about space.
    test::TmpfsMount fs(8 << 20);
    // Mounting needs privileges that many test runs lack, so the test is skipped with the reason.
    // The injected variant above covers the same path without a mount.
    if (!fs.mounted()) GTEST_SKIP() << fs.reason();
    writeFile(s / "src", 500000, 5);
    const std::string before = readText(s / "src");
    ASSERT_TRUE(moveFile(s / "src", fs.path() + "/dst", false).ok());
    EXPECT_FALSE(exists(s / "src"));
    EXPECT_EQ(readText(fs.path() + "/dst"), before);
    // A folder cannot be carried across by a rename; it stays where it is.
    ::mkdir((s / "folder").c_str(), 0755);
    EXPECT_EQ(moveFile(s / "folder", fs.path() + "/folder", false).status, Status::CrossDevice);
    EXPECT_TRUE(exists(s / "folder"));
}

TEST_F(CrossDevice, FullDiskDuringMoveKeepsTheSource) {
    // The mount holds 262144 bytes and the source has 1048576, so the copy must run out of room
    // partway.
    test::TmpfsMount fs(256 << 10);
    if (!fs.mounted()) GTEST_SKIP() << fs.reason();
    writeFile(s / "src", 1 << 20, 6);
    const Result r = moveFile(s / "src", fs.path() + "/dst", false);
    EXPECT_EQ(r.status, Status::NoSpace);
    EXPECT_EQ(sizeOf(s / "src"), 1 << 20);
    // Neither a shortened target nor a temporary file may stay behind, as either would go on
    // filling the disk.
    EXPECT_FALSE(exists(fs.path() + "/dst"));
    EXPECT_EQ(tempLeftovers(fs.path()), 0);
}

// ---- a full disk, by the process's file-size limit (no mount needed)

TEST(DiskFull, CopyAndInjectedCrossDeviceMoveFailAndKeepEverything) {
    Scratch s;
    writeFile(s / "src", 1 << 20, 7);
    writeText(s / "dst", "old target");
    {
        // The limit is 65536 bytes against a source of 1048576. FileSizeLimit also ignores
        // SIGXFSZ, so the write returns an error instead of killing the test process. The inner
        // block lifts the limit before the checks below.
        FileSizeLimit limit(64 << 10);
        EXPECT_EQ(copyFile(s / "src", s / "dst", true).status, Status::NoSpace);
        // Without this the move would be a rename within one folder, which writes no file data and
        // would succeed in spite of the limit.
        setForceCrossDeviceForTesting(true);
        EXPECT_EQ(moveFile(s / "src", s / "dst", true).status, Status::NoSpace);
        // This is a plain TEST without the CrossDevice fixture, so the switch has to be turned off
        // by hand.
        setForceCrossDeviceForTesting(false);
    }
    EXPECT_EQ(sizeOf(s / "src"), 1 << 20);
    EXPECT_EQ(readText(s / "dst"), "old target");
    EXPECT_EQ(tempLeftovers(s.path()), 0);
}

// ---- permissions (checked as an unprivileged user when the tests run as root)

TEST(Permissions, UnreadableSourceAndReadOnlyTargetAreReportedAsDenied) {
    Scratch s;
    writeText(s / "secret", "keep");
    ::chmod((s / "secret").c_str(), 0000);
    writeText(s / "public", "data");
    ::chmod((s / "public").c_str(), 0666);
    ::mkdir((s / "locked").c_str(), 0555);
    // As root the lambda runs in a child process, where a failed EXPECT would be lost to the
    // parent. The outcome therefore travels as bits in the exit code: 5, for example, means that
    // the first and third checks failed.
    const int code = test::runUnprivileged([&] {
        int bits = 0;
        // The scratch root is open to everybody, so the target could be created and the refusal
        // can only come from the unreadable source.
        if (copyFile(s / "secret", s / "copy", false).status != Status::Denied) bits |= 1;
        if (copyFile(s / "public", s / "locked/public", false).status != Status::Denied) bits |= 2;
        if (moveFile(s / "public", s / "locked/public", false).status != Status::Denied) bits |= 4;
        return bits;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readText(s / "public"), "data");
    EXPECT_FALSE(exists(s / "copy"));
    EXPECT_EQ(tempLeftovers(s / "locked"), 0);
}

// ---- removing a tree never leaves it

TEST(RemoveTree, LinksAreRemovedNotFollowed) {
    Scratch s;
    ::mkdir((s / "outside").c_str(), 0755);
    writeText(s / "outside/keep.txt", "keep");
    ::mkdir((s / "tree").c_str(), 0755);
    ::mkdir((s / "tree/sub").c_str(), 0755);
    writeText(s / "tree/sub/x", "x");
    ::symlink((s / "outside").c_str(), (s / "tree/to-outside").c_str());
    ::symlink("/", (s / "tree/sub/root").c_str());
    ::symlink((s / "tree/loop").c_str(), (s / "tree/loop").c_str());
    ::symlink((s / "tree").c_str(), (s / "tree/sub/up").c_str());
    // The links lead out of the tree, to the root of the system, to themselves and back up to the
    // tree. Following the first would cost keep.txt, and following the last would lead round in
    // circles.
    EXPECT_TRUE(removeTree(s / "tree").ok());
    EXPECT_FALSE(exists(s / "tree"));
    EXPECT_EQ(readText(s / "outside/keep.txt"), "keep");
    EXPECT_TRUE(exists("/etc"));
    // A link handed in as the tree is removed as a link.
    ::symlink((s / "outside").c_str(), (s / "linked").c_str());
    // The trailing slash is the point: in a path given to the system it makes a link resolve to
    // its folder, so the removal has to deal with the slash to reach the link itself.
    EXPECT_TRUE(removeTree(s / "linked/").ok());
    EXPECT_FALSE(exists(s / "linked"));
    EXPECT_EQ(readText(s / "outside/keep.txt"), "keep");
}

// The count taken before a removal is what its progress runs up to: every entry under the tree
// once, a link as one entry and never what it points to.
TEST(RemoveTree, ProgressRunsUpToTheCountTakenBefore) {
    Scratch s;
    ::mkdir((s / "outside").c_str(), 0755);
    // These three files would raise the count below from 7 to 10 if the link to their folder were
    // followed.
    for (const char* n : {"1", "2", "3"}) writeText(s / "outside/" + n, n);
    ::mkdir((s / "tree").c_str(), 0755);
    ::mkdir((s / "tree/sub").c_str(), 0755);
    ::mkdir((s / "tree/sub/deeper").c_str(), 0755);
    for (const char* n : {"tree/a", "tree/sub/b", "tree/sub/deeper/c", "tree/sub/deeper/d"}) writeText(s / n, "x");
    ::symlink((s / "outside").c_str(), (s / "tree/sub/link").c_str());
    // a, sub, b, deeper, c, d, link
    EXPECT_EQ(countTree(s / "tree"), 7);
    // Only entries beneath the path count, so a file gives 0, and so does a link, even one that
    // points to a folder with files.
    EXPECT_EQ(countTree(s / "tree/a"), 0);
    EXPECT_EQ(countTree(s / "tree/sub/link"), 0);
    std::vector<long long> seen;
    EXPECT_TRUE(removeTree(s / "tree", [&](long long handled) { seen.push_back(handled); }).ok());
    // One call for each entry, in steps of one. The tree folder itself is removed too but is not
    // reported, which is why the last value equals countTree's result.
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(exists(s / "tree"));
    EXPECT_EQ(readText(s / "outside/3"), "3");
}

TEST(RemoveTree, NamesSortingBeforeDotsAreRemovedAndTheParentStays) {
    Scratch s;
    ::mkdir((s / "tree").c_str(), 0755);
    // '!', '#' and '-' sort ahead of '.', so "." and ".." are not the first two names of a sorted
    // listing and cannot be skipped by position. "..x" and "..." are ordinary names that a test of
    // the first characters alone would miss.
    for (const char* n : {"!a", "#b", "-c", ".hidden", "..x", "..."}) writeText(s / "tree" + "/" + n, n);
    ::mkdir((s / "tree/!nested").c_str(), 0755);
    writeText(s / "tree/!nested/#deep", "d");
    // It lies in the parent folder and would be lost if ".." were taken for an entry of the tree.
    writeText(s / "sibling", "stays");
    EXPECT_TRUE(removeTree(s / "tree").ok());
    EXPECT_FALSE(exists(s / "tree"));
    EXPECT_EQ(readText(s / "sibling"), "stays");
}

TEST(RemoveTree, CountsWhatCouldNotBeRemoved) {
    Scratch s;
    ::mkdir((s / "tree").c_str(), 0777);
    ::mkdir((s / "tree/locked").c_str(), 0777);
    ::mkdir((s / "tree/sub").c_str(), 0777);
    ::mkdir((s / "tree/sub/locked").c_str(), 0777);
    writeText(s / "tree/locked/a", "a");
    writeText(s / "tree/sub/locked/b", "b");
    writeText(s / "tree/free", "f");
    // The umask trims the mode given to mkdir: 0777 becomes 0755 under 022. The unprivileged user
    // could then not remove "free", and the count would be wrong.
    for (const char* open : {"tree", "tree/sub"}) ::chmod((s / open).c_str(), 0777);
    ::chmod((s / "tree/locked").c_str(), 0555);
    ::chmod((s / "tree/sub/locked").c_str(), 0555);
    const std::string tree = s / "tree";
    // In the child: how many stayed, and whether the report names the first of them and why.
    const int failures = test::runUnprivileged([&] {
        const Removal r = removeTree(tree);
        // Removing a file needs write permission on its folder, so the reason names "locked" and
        // not "a". The test counts on "tree/locked" being handled before "tree/sub".
        const bool named = r.firstAt == tree + "/locked/a" &&
                           describe(tree, r) == tree + " could not be removed whole: 6 entries in it stayed, the first " +
                                                    tree + "/locked/a: no permission to write in " + tree + "/locked";
        // Adding 100 keeps the two checks apart in one exit code: 106 means that the count was
        // right and the description wrong. The sum must stay below 256 to pass through the exit
        // status.
        return r.left + (named ? 0 : 100);
    });
    // a, b, their two folders, "sub" and the tree itself stay; "free" is gone.
    EXPECT_EQ(failures, 6);
    EXPECT_TRUE(exists(s / "tree/locked/a"));
    EXPECT_TRUE(exists(s / "tree/sub/locked/b"));
    EXPECT_FALSE(exists(s / "tree/free"));
}

// A removal that removes nothing says so: the path was not there, or could not go.
TEST(RemoveTree, APathThatIsNotThereOrStaysIsReportedWithItsReason) {
    Scratch s;
    const std::string gone = s / "gone.txt";
    const Removal missing = removeTree(gone);
    EXPECT_FALSE(missing.ok());
    // The path itself counts as the one entry that is left, although nothing is there.
    EXPECT_EQ(missing.left, 1);
    EXPECT_EQ(missing.first.status, Status::NotFound);
    EXPECT_EQ(describe(gone, missing), gone + ": it is no longer there");
    // A trailing slash must not turn a missing path into a success.
    EXPECT_FALSE(removeTree(s / "no-folder/").ok());

    ::mkdir((s / "locked").c_str(), 0777);
    writeText(s / "locked/a.8bf", "a");
    ::chmod((s / "locked").c_str(), 0555);
    const std::string file = s / "locked/a.8bf";
    const int stayed = test::runUnprivileged([&] {
        const Removal r = removeTree(file);
        // The conditional takes in the whole && chain, so 0 means that both checks held. With a
        // single entry left the wording carries no count, unlike the report for a partly removed
        // tree.
        return r.left == 1 && describe(file, r) == file + " could not be removed: no permission to write in " + s / "locked" ? 0 : 1;
    });
    EXPECT_EQ(stayed, 0);
    EXPECT_TRUE(exists(file));
    ::chmod((s / "locked").c_str(), 0777);
}

TEST(PlainName, TypedNames) {
    for (const char* bad : {"", ".", "..", "a/b", "../x", "/"}) EXPECT_FALSE(isPlainName(bad)) << bad;
    // The explicit length of 3 keeps the zero byte inside the view. As a C string the name would
    // end after "a" and look acceptable.
    EXPECT_FALSE(isPlainName(std::string_view("a\0b", 3)));
    // Spaces and shell characters are accepted, and so are names that merely start with dots.
    for (const char* good : {"a", "...", ".hidden", "a b;$(touch x)|`y`.8bf"}) EXPECT_TRUE(isPlainName(good)) << good;
}

} // namespace
} // namespace quorvane::fileops

namespace quorvane::fileops {
namespace {

TEST(EmptyOwnFolder, EmptiesOnlyTheProgramsOwnFolderAndKeepsIt) {
    Scratch s;
    ::mkdir((s / "home").c_str(), 0755);
    ::mkdir((s / "home/prog").c_str(), 0755);
    ::mkdir((s / "home/prog/temp").c_str(), 0755);
    ::mkdir((s / "home/prog/temp/sub").c_str(), 0755);
    writeText(s / "home/prog/temp/sub/x", "x");
    writeText(s / "home/keep", "keep");
    ::symlink((s / "home").c_str(), (s / "home/prog/temp/to-home").c_str());
    ::symlink((s / "home/prog/temp").c_str(), (s / "alias").c_str());
    std::string why;
    // Each of these is refused: the root, a relative path, the home folder, its parent, a link, a
    // path with ".." and a missing folder. Two of them lead to the very folder that is accepted
    // below, so the way a path is written counts as well as where it ends.
    for (const std::string& bad : {std::string("/"), std::string("relative/temp"), s / "home", s.path(),
                                   s / "alias", s / "home/prog/temp/../temp", s / "missing"}) {
        EXPECT_EQ(emptyOwnFolder(bad, s / "home", &why), -1) << bad;
    }
    // A refusal must come before anything is deleted.
    EXPECT_TRUE(exists(s / "home/prog/temp/sub/x"));
    EXPECT_EQ(emptyOwnFolder(s / "home/prog/temp", s / "home", &why), 0) << why;
    EXPECT_TRUE(exists(s / "home/prog/temp"));
    EXPECT_FALSE(exists(s / "home/prog/temp/sub"));
    // The link to "home" goes as an entry, while "home/keep" behind it stays.
    EXPECT_FALSE(exists(s / "home/prog/temp/to-home"));
    EXPECT_EQ(readText(s / "home/keep"), "keep");
}

} // namespace
} // namespace quorvane::fileops

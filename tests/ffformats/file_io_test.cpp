#include "ff_test_util.h"
#include "ffformats/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

using namespace quorvane::ff;
using namespace quorvane::fftest;

TEST(AtomicWrite, ReplacesWholeAndKeepsWhatTheUserSet) {
    TempFolder dir;
    std::string error;
    const std::string path = dir.file("a.8bf");
    ASSERT_TRUE(writeFileAtomically(path, "first", error)) << error;
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    ASSERT_TRUE(writeFileAtomically(path, "second", error)) << error;
    EXPECT_EQ(readFile(path), "second");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, std::filesystem::perms(0640));

    // Through a link, the file it names is replaced and the link stays a link.
    std::filesystem::create_symlink(path, dir.file("link.8bf"));
    ASSERT_TRUE(writeFileAtomically(dir.file("link.8bf"), "third", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.8bf")));
    EXPECT_EQ(readFile(path), "third");

    // A folder under the target's name is not replaced, and no temporary file stays behind.
    std::filesystem::create_directory(dir.file("folder.8bf"));
    EXPECT_FALSE(writeFileAtomically(dir.file("folder.8bf"), "x", error));
    EXPECT_FALSE(writeFileAtomically(dir.file("missing/a.8bf"), "x", error));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST(FindNoCase, ExactNameWins) {
    TempFolder dir;
    writeFile(dir.file("PHOTO30.DLL"), "upper");
    EXPECT_EQ(findNoCase(dir.path(), "photo30.dll"), dir.file("PHOTO30.DLL"));
    writeFile(dir.file("photo30.dll"), "lower");
    EXPECT_EQ(findNoCase(dir.path(), "photo30.dll"), dir.file("photo30.dll"));
    EXPECT_EQ(findNoCase(dir.path(), "none.dll"), std::nullopt);
    EXPECT_EQ(findNoCase(dir.file("nofolder"), "x"), std::nullopt);
}

// What the atomic write refuses is known before anything is written: the check and the write agree.
TEST(AtomicWrite, WhatItRefusesIsKnownBeforehand) {
    TempFolder dir;
    writeFile(dir.file("old.8bf"), "old");
    std::filesystem::create_symlink(dir.file("old.8bf"), dir.file("link.8bf"));
    std::filesystem::create_directory(dir.file("folder.8bf"));
    struct Case {
        const char* name;
        bool writable;
    };
    for (const Case& c : {Case{"new.8bf", true}, Case{"old.8bf", true}, Case{"link.8bf", true},
                          Case{"folder.8bf", false}, Case{"missing/a.8bf", false}}) {
        SCOPED_TRACE(c.name);
        std::string why, writeError;
        EXPECT_EQ(canWriteFile(dir.file(c.name), why), c.writable);
        EXPECT_EQ(why.empty(), c.writable);
        EXPECT_EQ(writeFileAtomically(dir.file(c.name), "new", writeError), c.writable);
        if (!c.writable) {
            EXPECT_EQ(why, writeError);
        }
    }
}

namespace {

void setModified(const std::string& path, const struct timespec& when) {
    const struct timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct timespec modified(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

} // namespace

// A kept file is given again only while it is the same file with the same content: a change in
// place that keeps the size and puts the modification time back, or another file of the same size
// and time renamed over it, is read afresh; so is one grown past the limit or gone.
TEST(KeptRead, GivesTheFileAsItIsNow) {
    TempFolder dir;
    const std::string path = dir.file("Photo30.dll");
    constexpr std::int64_t kAnyFileSettled = 0; // written a moment ago, yet taken as settled
    std::string out;
    writeFile(path, "first");
    ASSERT_EQ(readWholeFileKept(path, 100, out, kAnyFileSettled), FileReadStatus::Ok);
    EXPECT_EQ(out, "first");
    ASSERT_EQ(readWholeFileKept(path, 100, out, kAnyFileSettled), FileReadStatus::Ok);
    EXPECT_EQ(out, "first");

    const struct timespec first = modified(path);
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.write("FIRST", 5);
    }
    setModified(path, first);
    ASSERT_EQ(readWholeFileKept(path, 100, out, kAnyFileSettled), FileReadStatus::Ok);
    EXPECT_EQ(out, "FIRST");

    writeFile(dir.file("other"), "other");
    setModified(dir.file("other"), first);
    ASSERT_EQ(std::rename(dir.file("other").c_str(), path.c_str()), 0);
    ASSERT_EQ(readWholeFileKept(path, 100, out, kAnyFileSettled), FileReadStatus::Ok);
    EXPECT_EQ(out, "other");

    writeFile(path, std::string(101, 'x'));
    EXPECT_EQ(readWholeFileKept(path, 100, out, kAnyFileSettled), FileReadStatus::TooBig);
    std::filesystem::remove(path);
    EXPECT_EQ(readWholeFileKept(path, 100, out, kAnyFileSettled), FileReadStatus::Missing);
}

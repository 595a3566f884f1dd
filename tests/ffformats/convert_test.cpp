#include "ff_test_util.h"
#include "ffformats/afs.h"
#include "ffformats/convert.h"
#include "ffformats/readers.h"
#include "ffformats/templates.h"
#include "support/ff_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quorvane::ff;
using namespace quorvane::fftest;
namespace fx = quorvane::fixtures;

namespace {

class ConvertFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        std::filesystem::create_directories(dir.file("program"));
        ASSERT_TRUE(installTemplates(dir.file("program"), error)) << error;
        writers.context.programFolder = dir.file("program");
    }
    TempFolder dir;
    ConvertWriters writers;
};

FilterRecord sample() {
    FilterRecord r;
    r.FileName = "Blur.8bf";
    r.Category = "Cat";
    r.Title = "Soft";
    r.Author = "Me";
    r.Copyright = "(c) Me";
    r.CtlLabel = {"Amount", "", "Angle", "", "", "", "", "Max"};
    r.CtlValue = {10, 0, 3, 0, 0, 0, 0, 255};
    r.CodeR = "r+ctl(0)";
    r.CodeG = "g";
    r.CodeB = "b";
    r.CodeA = "a";
    return r;
}

} // namespace

TEST_F(ConvertFiles, AfsToPluginAndBackGivesTheSameBytes) {
    FilterRecord rec = sample();
    ASSERT_TRUE(Writeafspff(rec, dir.path(), 0).ok());
    const std::string first = readFile(dir.file("Blur.afs"));

    FilterRecord fromAfs;
    ASSERT_TRUE(ReadAFS(dir.path(), "Blur.afs", fromAfs, {}));
    std::filesystem::create_directories(dir.file("out"));
    const WriteResult w = writeRecord(DestPlugin, fromAfs, dir.file("out"), writers);
    ASSERT_TRUE(w.ok()) << w.message;
    FilterRecord fromPlugin;
    ASSERT_TRUE(Read8bf(dir.file("out"), "Blur.8bf", false, true, fromPlugin, {}));
    ASSERT_TRUE(writeRecord(DestAFS, fromPlugin, dir.file("out"), writers).ok());
    EXPECT_EQ(readFile(dir.file("out/Blur.afs")), first);
}

TEST_F(ConvertFiles, TheWritersOutputIsTheNameTheQuestionAsksAbout) {
    struct Case {
        int dest;
        const char* fileName;
        const char* name;
    };
    std::filesystem::create_directories(dir.file("out"));
    for (const Case& c : {Case{DestPlugin, "Blur.afs", "Blur.8bf"}, Case{DestPlugin, "Blur_8bf", "Blur.8bf"},
                          Case{DestPlugin, "Soft Glow", "Soft Glow.8bf"}, Case{DestAFS, "My.Filter.8bf", "My.Filter.afs"},
                          Case{DestAFS, "Soft Glow", "Soft Glow.afs"}, Case{DestText, "Soft Glow", "Soft Glow.txt"},
                          Case{DestText, "../up.8bf", "up.txt"}}) {
        FilterRecord rec = sample();
        rec.FileName = c.fileName;
        EXPECT_EQ(targetFileName(c.dest, c.fileName, writers), c.name);
        const WriteResult w = writeRecord(c.dest, rec, dir.file("out"), writers);
        ASSERT_TRUE(w.ok()) << w.message;
        EXPECT_EQ(w.targetPath, dir.file("out/") + c.name) << c.fileName;
        EXPECT_TRUE(exists(w.targetPath));
    }
    for (int dest : {int(DestPremiere), int(DestTransition), int(DestPFF), 9}) {
        FilterRecord rec = sample();
        EXPECT_TRUE(targetWritesNothing(dest) || dest == 9);
        EXPECT_EQ(writeRecord(dest, rec, dir.file("out"), writers).status, WriteStatus::Skipped);
    }
}

// A prepared file is made without touching the target folder; written, it is what the writer
// itself writes. What the writer refuses, the preparing refuses with the same reason.
TEST_F(ConvertFiles, APreparedFileIsTheWritersAndWaitsUntilItIsWritten) {
    std::filesystem::create_directories(dir.file("prepared"));
    std::filesystem::create_directories(dir.file("written"));
    for (int dest : {int(DestPlugin), int(DestAFS), int(DestText)}) {
        SCOPED_TRACE(dest);
        FilterRecord rec = sample();
        rec.FileName = "Soft";
        const PreparedWrite file = prepareRecord(dest, rec, dir.file("prepared"), writers);
        ASSERT_TRUE(file.result.ok()) << file.result.message;
        EXPECT_FALSE(exists(file.result.targetPath));
        EXPECT_EQ(rec.FileName, "Soft");
        FilterRecord direct = sample();
        direct.FileName = "Soft";
        ASSERT_TRUE(writeRecord(dest, direct, dir.file("written"), writers).ok());
        ASSERT_TRUE(writePrepared(file, rec).ok());
        EXPECT_EQ(readFile(file.result.targetPath),
                  readFile(dir.file("written/") + file.result.targetPath.substr(dir.file("prepared/").size())));
        EXPECT_EQ(rec.FileName, direct.FileName);
    }

    struct Refusal {
        int dest;
        std::string codeR;
        std::string folder;
        WriteError error;
    };
    const std::string tooLong = "r" + std::string(1020, '+');
    for (const Refusal& c : {Refusal{DestPlugin, tooLong, "prepared", WriteError::InvalidValue},
                             Refusal{DestPlugin, "r", "missing", WriteError::PathAccess},
                             Refusal{DestAFS, "r", "missing", WriteError::PathAccess},
                             Refusal{DestText, "r", "missing", WriteError::PathAccess}}) {
        SCOPED_TRACE(c.dest);
        FilterRecord rec = sample();
        rec.CodeR = c.codeR;
        const PreparedWrite file = prepareRecord(c.dest, rec, dir.file(c.folder), writers);
        EXPECT_FALSE(file.result.ok());
        EXPECT_EQ(file.result.error, c.error);
        FilterRecord again = rec;
        const WriteResult w = writeRecord(c.dest, again, dir.file(c.folder), writers);
        EXPECT_EQ(w.message, file.result.message);
        EXPECT_EQ(writePrepared(file, again).message, file.result.message);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("prepared")), {}), 3);
}

TEST(NameFromTitle, BlanksStayForFilesAndGoForTheClipboard) {
    EXPECT_EQ(nameFromTitle("Soft Glow 2.0", false), "Soft Glow 20");
    EXPECT_EQ(nameFromTitle("Soft Glow 2.0", true), "SoftGlow20");
    EXPECT_EQ(nameFromTitle("...", false), "-NoName");
    EXPECT_EQ(nameFromTitle(" : ", false), "-NoName");
    EXPECT_EQ(nameFromTitle("", true), "-NoName");
}

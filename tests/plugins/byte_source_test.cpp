#include "plugin_test_util.h"
#include "plugins/byte_source.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>

using namespace quorvane::plugins;
using namespace quorvane::plugintest;

TEST(ByteBlock, ReadsOnlyInsideTheBlock) {
    const ByteBlock b({0x01, 0x02, 0x03, 0x04, 0x05}, 100);
    EXPECT_EQ(b.fileOffset(), 100u);
    EXPECT_EQ(b.u32(1), 0x05040302u);
    EXPECT_EQ(b.u16(3), 0x0504u);
    EXPECT_EQ(b.u8(4), 0x05u);
    // One byte short, and offsets whose sum with the width would wrap around.
    EXPECT_FALSE(b.u32(2));
    EXPECT_FALSE(b.u16(4));
    EXPECT_FALSE(b.u8(5));
    EXPECT_FALSE(b.u32(std::numeric_limits<std::uint64_t>::max() - 1));
    EXPECT_FALSE(b.has(2, std::numeric_limits<std::uint64_t>::max()));
}

TEST(ByteSource, ReadsPastTheEndAreRefusedWhole) {
    MemorySource src("abcdef");
    ByteBlock b;
    EXPECT_EQ(src.readBlock(2, 4, b), SourceRead::Ok);
    EXPECT_EQ(std::string(b.bytes().begin(), b.bytes().end()), "cdef");
    EXPECT_EQ(b.fileOffset(), 2u);
    EXPECT_EQ(src.readBlock(3, 4, b), SourceRead::PastEnd);
    EXPECT_EQ(src.readBlock(std::numeric_limits<std::uint64_t>::max(), 2, b), SourceRead::PastEnd);
    EXPECT_EQ(src.readBlock(6, 0, b), SourceRead::Ok);
    EXPECT_EQ(src.u32At(2), 0x66656463u);
    EXPECT_FALSE(src.u32At(3));
    EXPECT_FALSE(src.u16At(std::numeric_limits<std::uint64_t>::max()));
}

TEST(FileSource, OpensOnlyOrdinaryFilesAndNeverWaitsOnAPipe) {
    TempFolder dir;
    const std::string plain = writeFile(dir.file("a.8bf"), "MZ..");
    makeFifo(dir.file("pipe.8bf"));
    std::filesystem::create_directory(dir.file("folder.8bf"));
    std::filesystem::create_symlink(plain, dir.file("link.8bf"));
    std::filesystem::create_symlink(dir.file("pipe.8bf"), dir.file("pipelink.8bf"));
    std::filesystem::create_symlink(dir.file("gone.8bf"), dir.file("dangling.8bf"));
    const struct {
        const char* name;
        OpenStatus status;
    } rows[] = {
        {"a.8bf", OpenStatus::Ok},
        {"link.8bf", OpenStatus::Ok}, // followed to an ordinary file
        {"pipe.8bf", OpenStatus::Missing},
        {"pipelink.8bf", OpenStatus::Missing},
        {"folder.8bf", OpenStatus::Missing},
        {"dangling.8bf", OpenStatus::Missing},
        {"none.8bf", OpenStatus::Missing},
        {"a.8bf/below", OpenStatus::Missing},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<FileSource> src;
        EXPECT_EQ(FileSource::open(dir.file(row.name), src), row.status);
        EXPECT_EQ(src.has_value(), row.status == OpenStatus::Ok);
        if (src) {
            std::uint8_t b[4];
            EXPECT_EQ(src->size(), 4u);
            EXPECT_EQ(src->readAt(0, b), SourceRead::Ok);
            EXPECT_EQ(b[0], 'M');
            EXPECT_EQ(src->readAt(1, b), SourceRead::PastEnd);
        }
    }
}

TEST(FileSource, AFileThatShrankIsAReadFailureNotShortData) {
    TempFolder dir;
    const std::string path = writeFile(dir.file("a.prm"), std::string(1000, 'x'));
    std::optional<FileSource> src;
    ASSERT_EQ(FileSource::open(path, src), OpenStatus::Ok);
    ASSERT_EQ(::truncate(path.c_str(), 10), 0);
    std::uint8_t b[100];
    EXPECT_EQ(src->readAt(0, std::span<std::uint8_t>(b, 10)), SourceRead::Ok);
    EXPECT_EQ(src->readAt(500, b), SourceRead::Failed);
}

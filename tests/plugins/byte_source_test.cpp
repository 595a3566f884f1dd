#include "plugin_test_util.h"
#include "plugins/byte_source.h"
#include "plugins/com8bf.h"
#include "plugins/comprm.h"
#include "support/pe_fixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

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

// A file read through its read-ahead window gives exactly the bytes and results of the same bytes
// in memory, whichever way the reads hop about: inside the window, across its end, behind it, past
// the end of the file, and larger than it.
TEST(FileSource, ReadsThroughTheWindowAreThoseOfTheBytesThemselves) {
    TempFolder dir;
    std::string bytes(3 * FileSource::kReadAhead + 123, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    const std::string path = writeFile(dir.file("a.8bf"), bytes);
    std::optional<FileSource> file;
    ASSERT_EQ(FileSource::open(path, file), OpenStatus::Ok);
    MemorySource memory(bytes);
    const std::uint64_t w = FileSource::kReadAhead, end = bytes.size();
    const struct {
        std::uint64_t offset, count;
    } reads[] = {
        {0, 64}, {60, 8}, {w - 4, 4}, {w - 3, 4}, {w - 4, 8}, {w, 16}, {10, 2}, {2 * w + 100, w}, {5, 3 * w},
        {end - 10, 10}, {end - 10, 11}, {end, 0}, {end, 1}, {end + 1, 0}, {w / 2, w}, {w / 2 + 1, w - 1},
        {std::numeric_limits<std::uint64_t>::max(), 2}, {0, end}, {1, end},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(std::to_string(r.offset) + "+" + std::to_string(r.count));
        std::vector<std::uint8_t> a(r.count, 0xEE), b(r.count, 0xEE);
        EXPECT_EQ(file->readAt(r.offset, a), memory.readAt(r.offset, b));
        EXPECT_EQ(a, b);
    }
}

// The plug-in readers over a file on disk and over its bytes in memory agree, for plug-ins whose
// parts lie in one window, in several, and for spoiled ones.
TEST(FileSource, ReadersGiveTheSameEntriesFromDiskAsFromMemory) {
    using namespace quorvane::fixtures;
    TempFolder dir;
    std::vector<PiplFilter> many;
    for (int k = 0; k < 60; ++k) many.emplace_back("Filter " + std::to_string(k), "Category " + std::to_string(k % 7));
    PeRecipe far;
    far.types.push_back({"PIPL", 0, {{16000, "", makePipl({"Far", "Away"})}}});
    far.types.push_back({"", 2, {{1, "", std::string(3 * FileSource::kReadAhead, 'i')}}});
    far.resourceOffset = 0x20000;
    std::string truncated = makePiplPlugin(many).bytes;
    truncated.resize(truncated.size() / 2);
    const PeFile looped = makePiplPlugin({{"Loop", "Round"}});
    std::string loop = looped.bytes;
    setU32(loop, looped.layout.types[0].rootEntry + 4, 0x80000000u); // the type's directory is the root
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"one.8bf", makePiplPlugin({{"Blur", "Soft"}}).bytes},
        {"many.8bf", makePiplPlugin(many).bytes},
        {"wide.aex", makePiplPlugin({{"Wide", "Sixty-four"}}, true).bytes},
        {"old.8bf", makePimiPlugin({{"Old", "Older"}, {"Old", "Oldest"}}).bytes},
        {"far.8bf", makePe(far).bytes},
        {"truncated.8bf", truncated},
        {"loop.8bf", loop},
        {"tiny.8bf", "MZ"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = writeFile(dir.file(f.name), f.bytes);
        MemorySource memory(f.bytes);
        const PluginEntriesResult fromDisk = ReadCom8bf(path, {}), fromMemory = ReadCom8bf(memory);
        EXPECT_EQ(fromDisk.status, fromMemory.status);
        EXPECT_EQ(fromDisk.list, fromMemory.list);
        MemorySource again(f.bytes);
        const PluginEntryResult prmDisk = ReadComprm(path), prmMemory = ReadComprm(again);
        EXPECT_EQ(prmDisk.status, prmMemory.status);
        EXPECT_EQ(prmDisk.entry, prmMemory.entry);
    }
}

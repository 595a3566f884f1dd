// The batch copy and move: each path once, the question only for real collisions, every
// result in its list.
#include "fileops/transfer.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace quorvane::fileops {
namespace {

using test::exists;
using test::readText;
using test::Scratch;
using test::writeText;

TEST(Transfer, APathSelectedSeveralTimesIsMovedOnceWithOverwriteAll) {
    // A plug-in file with three filters has three selected rows naming it.
    Scratch s;
    ::mkdir((s / "from").c_str(), 0755);
    ::mkdir((s / "to").c_str(), 0755);
    writeText(s / "from/three.8bf", "three filters");
    writeText(s / "to/three.8bf", "old");
    int asked = 0;
    TransferHooks hooks;
    hooks.existing = [&](const std::string&, const std::string&) {
        ++asked;
        return Existing::Replace; // "Overwrite All"
    };
    const std::string p = s / "from/three.8bf";
    const TransferRun run = transfer(TransferKind::Move, {p, p, p}, s / "to", hooks);
    EXPECT_EQ(run.done, std::vector<std::string>{p});
    EXPECT_TRUE(run.failed.empty());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readText(s / "to/three.8bf"), "three filters");
    EXPECT_FALSE(exists(p));
}

TEST(Transfer, MissingSourcesFailWithoutTouchingTheTargetAndCancelStops) {
    Scratch s;
    ::mkdir((s / "to").c_str(), 0755);
    writeText(s / "to/gone.8bf", "keep me");
    writeText(s / "a", "a");
    writeText(s / "b", "b");
    writeText(s / "to/a", "old a");
    TransferHooks hooks;
    hooks.existing = [](const std::string&, const std::string&) { return Existing::Cancel; };
    const TransferRun run = transfer(TransferKind::Move, {s / "gone.8bf", s / "a", s / "b"}, s / "to", hooks);
    ASSERT_EQ(run.failed.size(), 1u);
    EXPECT_EQ(run.failed[0].result.status, Status::NotFound);
    EXPECT_EQ(readText(s / "to/gone.8bf"), "keep me");
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(run.done.empty());
    EXPECT_EQ(readText(s / "to/a"), "old a");
    EXPECT_EQ(readText(s / "b"), "b"); // after the Cancel nothing more is touched
    EXPECT_FALSE(exists(s / "to/b"));
}

TEST(Transfer, AStopBetweenFilesLeavesEachDoneOrUntouched) {
    Scratch s;
    ::mkdir((s / "to").c_str(), 0755);
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back(s / ("f" + std::to_string(i)));
        writeText(files.back(), std::string(1000, static_cast<char>('a' + i)));
    }
    TransferHooks hooks;
    hooks.stop = [](int index, int) { return index == 4; };
    const TransferRun run = transfer(TransferKind::Copy, files, s / "to", hooks);
    EXPECT_TRUE(run.cancelled);
    ASSERT_EQ(run.done.size(), 4u);
    for (int i = 0; i < 10; ++i) {
        const std::string target = s / ("to/f" + std::to_string(i));
        if (i < 4) EXPECT_EQ(readText(target), readText(files[static_cast<size_t>(i)]));
        else EXPECT_FALSE(exists(target));
    }
    EXPECT_EQ(test::tempLeftovers(s / "to"), 0);
}

} // namespace
} // namespace quorvane::fileops

namespace quorvane::fileops {
namespace {

TEST(Transfer, ABigFileReportsItsProgressUpToItsSize) {
    Scratch s;
    ::mkdir((s / "to").c_str(), 0755);
    test::writeFile(s / "big", 100LL << 20, 9);
    std::vector<long long> seen;
    TransferHooks hooks;
    hooks.progress = [&](long long written, long long size) {
        EXPECT_EQ(size, 100LL << 20);
        seen.push_back(written);
    };
    const TransferRun run = transfer(TransferKind::Copy, {s / "big"}, s / "to", hooks);
    ASSERT_EQ(run.done.size(), 1u);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100LL << 20);
    EXPECT_EQ(test::sizeOf(s / "to/big"), 100LL << 20);
}

} // namespace
} // namespace quorvane::fileops

// The batch copy and move: each path once, the question only for real collisions, every
// result in its list.
#include "fileops/transfer.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
    // The count shows how often the question was put. A path handled a second time would either
    // ask again or fail, because the first move has already taken the source away.
    hooks.existing = [&](const std::string&, const std::string&) {
        ++asked;
        return Existing::Replace; // "Overwrite All"
    };
    const std::string p = s / "from/three.8bf";
    const TransferRun run = transfer(TransferKind::Move, {p, p, p}, s / "to", hooks);
    // The list holds source paths, and the repeated path appears in it once.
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
    // Cancel is the answer to any question, so the order of the checks shows: if the missing
    // source led to a question about "to/gone.8bf", the run would end there with no failure
    // recorded.
    hooks.existing = [](const std::string&, const std::string&) { return Existing::Cancel; };
    const TransferRun run = transfer(TransferKind::Move, {s / "gone.8bf", s / "a", s / "b"}, s / "to", hooks);
    // Fatal, because the next line reads the first element. The size of 1 also shows that the
    // cancelled "a" does not count as a failure.
    ASSERT_EQ(run.failed.size(), 1u);
    EXPECT_EQ(run.failed[0].result.status, Status::NotFound);
    EXPECT_EQ(readText(s / "to/gone.8bf"), "keep me");
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(run.done.empty());
    EXPECT_EQ(readText(s / "to/a"), "old a");
    EXPECT_EQ(readText(s / "b"), "b"); // after the Cancel nothing more is touched
    // "b" meets no existing target and would have been moved had the run gone on after "a".
    EXPECT_FALSE(exists(s / "to/b"));
}

TEST(Transfer, AStopBetweenFilesLeavesEachDoneOrUntouched) {
    Scratch s;
    ::mkdir((s / "to").c_str(), 0755);
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back(s / ("f" + std::to_string(i)));
        // Each file is filled with its own letter, so content that ended up under the wrong name
        // would show.
        writeText(files.back(), std::string(1000, static_cast<char>('a' + i)));
    }
    TransferHooks hooks;
    // The index counts from 0 and the question comes before the file is handled, so a stop at 4
    // leaves f0 to f3 copied and f4 to f9 untouched.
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
    // 104857600 bytes, enough for the copy to report more than its beginning and end.
    test::writeFile(s / "big", 100LL << 20, 9);
    std::vector<long long> seen;
    TransferHooks hooks;
    hooks.progress = [&](long long written, long long size) {
        EXPECT_EQ(size, 100LL << 20);
        seen.push_back(written);
    };
    const TransferRun run = transfer(TransferKind::Copy, {s / "big"}, s / "to", hooks);
    ASSERT_EQ(run.done.size(), 1u);
    // At least three reports are required, so one at the start and one at the end would not do.
    // The exact number is left open.
    ASSERT_GE(seen.size(), 3u);
    // Equal neighbours pass this check, but a value that falls back does not.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100LL << 20);
    EXPECT_EQ(test::sizeOf(s / "to/big"), 100LL << 20);
}

} // namespace
} // namespace quorvane::fileops

namespace quorvane::fileops {
namespace {

// A failure names the entry it was met at: the target or its folder that could not be written,
// the source that could not be read, the folder a move could not take the source out of.
struct RefusedCase {
    const char* name;
    TransferKind kind;
    const char* source;   // under the scratch folder
    const char* folder;   // the target folder, under the scratch folder
    const char* expected; // with "@" for the scratch folder
};

TEST(Transfer, AFailureNamesTheEntryThatRefusedAndWhy) {
    // Each row withholds one permission and leaves the others open, so just one entry can be the
    // one that refused. In the last row the target folder is writable and the refusal comes from
    // the source's folder.
    const RefusedCase cases[] = {
        {"copy into a folder that cannot be written", TransferKind::Copy, "open/small.png", "locked",
         "@/locked/small.png could not be written: no permission to write in @/locked"},
        {"move into a folder that cannot be written", TransferKind::Move, "open/small.png", "locked",
         "@/locked/small.png could not be written: no permission to write in @/locked"},
        {"copy of a file that cannot be read", TransferKind::Copy, "open/secret.png", "to",
         "@/open/secret.png could not be read: permission denied"},
        {"move out of a folder that cannot be written", TransferKind::Move, "fixed/kept.png", "to",
         "@/fixed/kept.png could not be taken out of its folder: no permission to write in @/fixed"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s;
        for (const char* folder : {"open", "locked", "to", "fixed"}) {
            ::mkdir((s / folder).c_str(), 0777);
            ::chmod((s / folder).c_str(), 0777); // whatever the umask took away
        }
        // The files are written before the modes are tightened, because without root nothing could
        // be created in a folder with mode 0555.
        writeText(s / "open/small.png", "png");
        writeText(s / "open/secret.png", "secret");
        writeText(s / "fixed/kept.png", "kept");
        ::chmod((s / "open/small.png").c_str(), 0666);
        ::chmod((s / "open/secret.png").c_str(), 0000);
        ::chmod((s / "locked").c_str(), 0555);
        ::chmod((s / "fixed").c_str(), 0555);
        std::string expected = c.expected;
        // The search starts from the beginning each time. It ends because the scratch path that is
        // put in contains no "@" itself.
        for (std::size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
            expected.replace(at, 1, s.path());
        // The code tells the outcomes apart: 0 for the expected text, 1 for a different text and 2
        // for a wrong number of failures. The texts go to stderr, as a GoogleTest message from the
        // child would not count in the parent.
        const int code = test::runUnprivileged([&] {
            const TransferRun run = transfer(c.kind, {s / c.source}, s / c.folder, {});
            if (run.failed.size() != 1) return 2;
            const std::string said = describe(run.failed[0]);
            if (said == expected) return 0;
            std::fprintf(stderr, "said:     %s\nexpected: %s\n", said.c_str(), expected.c_str());
            return 1;
        });
        EXPECT_EQ(code, 0);
        // Checked in the parent after the child has ended, and for the copies as well as the
        // moves.
        EXPECT_TRUE(exists(s / c.source)) << "the source stays";
    }
}

} // namespace
} // namespace quorvane::fileops

// The dispatch table over a folder with one file per case, read by the real readers.
#include "scan/name_pattern.h"
#include "scan/scan_dispatch.h"
#include "scan_test_util.h"
#include "support/ff_fixtures.h"
#include "support/ff_text_fixtures.h"
#include "support/pe_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quorvane {
namespace {

using namespace fixtures;
using scan::CatalogueRow;
using scantest::TempTree;

enum class At { None, Known, UserType }; // CategoryOffset 0, > 0, -1

// One file of the folder and the rows it must give, in order. A file that must give none, such as
// Notes.txt, has no entry, and the count at the end of the test catches a row from it.
struct Expected {
    std::string file;
    std::vector<std::pair<std::string, std::string>> rows; // category, name
    At at = At::None;
};

// 4000 zero bytes holding nothing but a video resource at 102, so the name "MyVideo" can come from
// that resource alone.
std::string premiereVideo() {
    std::string f(4000, '\0');
    putVideo(f, 102, "MyVideo");
    return f;
}

class DispatchTable : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each TEST_F and runs this first, so files that one test
    // adds are not seen by the next. The 15 files here give 15 rows: Notes.txt and Readme.doc give
    // none, Multi.8bf gives three.
    void SetUp() override {
        const PiplFilter soft("Soft", "Blur");
        tree.write("Pipl.8bf", makePiplPlugin({soft}).bytes);
        tree.write("Pipl._bf", makePiplPlugin({soft}).bytes);
        tree.write("Pipl_8bf", makePiplPlugin({soft}).bytes);
        tree.write("Effect.aex", makePiplPlugin({soft}, true).bytes);
        // "Blur" and "blur" differ only in case, and both must come out as written.
        tree.write("Multi.8bf", makePiplPlugin({{"One", "Blur"}, {"Two", "Noise"}, {"Three", "blur"}}).bytes);
        tree.write("Old.8bf", makePimiPlugin({{"Stylize", "Old Emboss"}}).bytes);
        tree.write("Premiere.prm", makePiplPlugin({soft}).bytes);
        tree.write("Video.prm", premiereVideo());
        FFContent mac = sentinelContent(FFKind::Mac99712);
        tree.write("Mac.bin", makeFFPlugin(FFKind::Mac99712, mac));
        SourceContent src;
        tree.write("Source.afs", afsSource(src));
        tree.write("Notes.txt", "just some notes\n");
        // With no version resource to read, the row's name comes from the file name without its
        // ending: Blur.8bi gives "Blur" and Glow_8bi gives "Glow", both under the user type's name
        // in brackets.
        tree.write("Blur.8bi", "no version resource here");
        tree.write("Glow_8bi", "no version resource here");
        // Starts like an executable but has nothing more to read. It must still give a row,
        // "[Unknown]" with the full file name, rather than vanish from the list.
        tree.write("Broken.8bf", "MZ broken");
        tree.write("Readme.doc", "not a plug-in");
        macTitle = mac.title;
        macCategory = mac.category;
    }

    // Scans the fixture's tree with the real readers. The 8bi ending has to be given twice: in
    // options.types, which names the category, and in the pattern, which decides the files the
    // walk takes. The pattern's second argument goes with includeSources in the same way.
    scantest::Collected scan(bool onlyFF) {
        scan::ScanJob job;
        job.root = tree.root();
        job.options.includeSources = true;
        job.options.onlyFF = onlyFF;
        job.options.types = {{"My Filters", "8bi", 3}};
        job.pattern = scan::scanPattern(";*.8bi;*_8bi", true);
        return scantest::runScan(job, scan::defaultScanReaders());
    }

    TempTree tree;
    std::string macTitle, macCategory;
};

// The order of the table is part of the test, since the rows are read with one running index. A
// missing, extra or misplaced row shifts the ones after it, and the path check then names the file
// where that began.
TEST_F(DispatchTable, EachCaseGivesItsRowsInWalkOrder) {
    const std::vector<Expected> table = {
        {"Blur.8bi", {{"[My Filters]", "Blur"}}, At::UserType},
        {"Broken.8bf", {{"[Unknown]", "Broken.8bf"}}, At::None},
        {"Effect.aex", {{"Blur", "Soft"}}, At::Known},
        {"Glow_8bi", {{"[My Filters]", "Glow"}}, At::UserType},
        {"Mac.bin", {{macCategory, macTitle}}, At::None},
        {"Multi.8bf", {{"Blur", "One"}, {"Noise", "Two"}, {"blur", "Three"}}, At::Known},
        {"Old.8bf", {{"Stylize", "Old Emboss"}}, At::Known},
        {"Pipl.8bf", {{"Blur", "Soft"}}, At::Known},
        {"Pipl._bf", {{"Blur", "Soft"}}, At::Known},
        {"Pipl_8bf", {{"Blur", "Soft"}}, At::Known},
        {"Premiere.prm", {{"Blur", "Soft"}}, At::Known},
        {"Source.afs", {{"Cat", "Title (.afs)"}}, At::None},
        {"Video.prm", {{"[Premiere Video]", "MyVideo"}}, At::Known},
    };
    const scantest::Collected got = scan(false);
    ASSERT_FALSE(got.outcome.cancelled);
    std::size_t i = 0;
    for (const Expected& e : table) {
        for (const auto& [category, name] : e.rows) {
            // Ends the test when rows run out, before the index reads past the end of the vector.
            ASSERT_LT(i, got.rows.size()) << e.file;
            const CatalogueRow& r = got.rows[i++];
            EXPECT_EQ(r.PluginPath, tree.root() + "/" + e.file);
            EXPECT_EQ(r.PluginCategory, category) << e.file;
            EXPECT_EQ(r.PluginName, name) << e.file;
            switch (e.at) {
            case At::None: EXPECT_EQ(r.CategoryOffset, 0) << e.file; break;
            case At::Known: EXPECT_GT(r.CategoryOffset, 0) << e.file; break;
            case At::UserType: EXPECT_EQ(r.CategoryOffset, -1) << e.file; break;
            }
        }
    }
    EXPECT_EQ(i, got.rows.size()) << "a file without a row in the table gave one (a text with no title?)";
}

TEST_F(DispatchTable, SeveralReadingThreadsGiveTheRowsOfOneInTheSameOrder) {
    // Spreads 40 plug-ins over three subfolders, so the order must hold across folders too. For i
    // = 7 the file is sub1/p7.8bf, with title P7 and category C2.
    for (int i = 0; i < 40; ++i) tree.write("sub" + std::to_string(i % 3) + "/p" + std::to_string(i) + ".8bf",
                                           makePiplPlugin({{"P" + std::to_string(i), "C" + std::to_string(i % 5)}}).bytes);
    scan::ScanJob job;
    job.root = tree.root();
    job.options.includeSources = true;
    job.options.types = {{"My Filters", "8bi", 3}};
    job.pattern = scan::scanPattern(";*.8bi;*_8bi", true);
    const auto one = scantest::runScan(job, scan::defaultScanReaders());
    // The same job is run again with only this field changed, so a difference in the rows can come
    // only from reading in parallel.
    job.threads = 4;
    const auto four = scantest::runScan(job, scan::defaultScanReaders());
    // Comparing the vectors checks the order as well: rows listed as the threads finish would fail
    // here. The count below is the 40 new files plus the fixture's 15 rows, and keeps two equally
    // short results from passing.
    EXPECT_EQ(four.rows, one.rows);
    EXPECT_EQ(four.rows.size(), 40u + 15u);
}

// The option also drops what the other settings let in: Source.afs goes although includeSources is
// set, and so do the 8bi files of the user type.
TEST_F(DispatchTable, FilterFactoryOnlyKeepsTheirSizesAlone) {
    tree.write("Made.8bf", makeFFPlugin(FFKind::W57344, sentinelContent(FFKind::W57344)));
    const scantest::Collected got = scan(true);
    std::vector<std::string> paths;
    for (const CatalogueRow& r : got.rows) paths.push_back(r.PluginPath.substr(tree.root().size() + 1));
    EXPECT_EQ(paths, (std::vector<std::string>{"Mac.bin", "Made.8bf"}));
}

// Rows of readers standing in for the real ones, to pin the rules on the readers' results.
struct FakeCase {
    const char* name;
    std::uint64_t size;
    plugins::PluginEntriesResult com8bf;
    std::vector<CatalogueRow> expected; // path left out
};

// With ok false the status is Incomplete but the entries are still passed on, so a case can check
// that a failed read's entries are not listed.
plugins::PluginEntriesResult entries(std::vector<plugins::PluginEntry> e, bool ok = true) {
    return {ok ? plugins::PluginReadStatus::Ok : plugins::PluginReadStatus::Incomplete, {std::move(e)}};
}

// In a and b the size and position together mark a factory plug-in, so the position becomes 0; in
// b the room 300 keeps its low byte, 44. In c the size is no factory size and 31065 stays. In h
// the second entry has an empty category and is listed as "[Unknown]" under the file's name, yet
// keeps its position 9, while the failed read in g loses both numbers.
TEST(RowsForFile, PositionsOfFilterFactoryAndPremiereFactoriesBecomeZeroOrVirtual) {
    const std::vector<FakeCase> cases = {
        {"a.8bf", 57344, entries({{"Cat", "Made", 31064, 91}}), {{"", "Cat", "Made", 0, 91}}},
        {"b.8bf", 53760, entries({{"Cat", "Made", 30404, 300}}), {{"", "Cat", "Made", 0, 300 & 0xFF}}},
        {"c.8bf", 1000, entries({{"Cat", "Own", 31065, 5}}), {{"", "Cat", "Own", 31065, 5}}},
        {"d.prm", 50176, entries({{"Cat", "FF", 29107, 9}}), {{"", "[Premiere FF]", "FF", 0, 9}}},
        {"e.prm", 50176, entries({{"Cat", "TF", 39075, 9}}), {{"", "[Premiere TF]", "TF", 0, 9}}},
        // The Premiere branch keeps the positions only the Photoshop branch clears.
        {"f.prm", 57344, entries({{"Cat", "P", 31064, 9}}), {{"", "Cat", "P", 31064, 9}}},
        // A failed read leaves one row under the file's name; an entry without a name too.
        {"g.8bf", 10, entries({{"Cat", "", 7, 1}}, false), {{"", "[Unknown]", "g.8bf", 0, 0}}},
        {"h.aex", 10, entries({{"Cat", "One", 7, 1}, {"", "Two", 9, 1}}),
         {{"", "Cat", "One", 7, 1}, {"", "[Unknown]", "h.aex", 9, 1}}},
    };
    for (const FakeCase& c : cases) {
        scan::ScanReaders r;
        // No file exists on disk: the size is passed in and this reader returns the case's result
        // whatever path it gets. Capturing by reference is fine because r does not outlive the
        // loop pass.
        r.com8bf = [&](const std::string&, const std::string&) { return c.com8bf; };
        r.comprm = [](const std::string&, const std::string&) { return plugins::PluginEntryResult{}; };
        std::vector<CatalogueRow> got = scan::rowsForFile("/x/", c.name, c.size, {}, r);
        for (CatalogueRow& row : got) {
            EXPECT_EQ(row.PluginPath, std::string("/x/") + c.name);
            // The path has just been checked, and is emptied so that the whole row can be compared
            // with an expected row that leaves it out.
            row.PluginPath.clear();
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Plug-ins made by Premiere's Filter Factory and Transition Factory hold their title in a video
// filter resource ("tlFV") or a transition resource ("XFPS"): the pattern search of the Premiere
// reader finds it there. Through the scan's own readers each size and shift is listed under the
// factory that made it, not as an ordinary Premiere plug-in.
TEST_F(DispatchTable, PremiereFactoryPluginsAreListedByTheirFactory) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* category;
    };
    const PremiereContent content;
    // The title's first byte (1-based) is at 29107 + d in a Filter Factory plug-in and at 29171 + d
    // in a Transition Factory plug-in; the resource's key stands 8 bytes before it.
    const auto ff = [&](PrmVariant v, std::uint32_t size) {
        std::string f = makePremiereFF(v, content, size);
        // The resource is written over the finished plug-in. Taking 1 turns the 1-based position
        // into an index and taking 8 steps back to the key: with a shift of 0 the title starts at
        // index 29106 and the key at 29098.
        putVideo(f, 29107 + prmShift(v) - 1 - 8, content.title);
        return f;
    };
    const auto tf = [&](TfVariant v, std::uint32_t size) {
        std::string f = makeTransitionFactory(v, content, size);
        // The last argument and the title's length add up to 255, so a title of 10 characters
        // gives 245. A title longer than 255 would wrap the unsigned subtraction.
        putTransition(f, 29171 + tfShift(v) - 1 - 8, content.title, content.extra, 256 - content.title.size() - 1);
        return f;
    };
    // A filter and a transition plug-in are both built with size 50688 but belong to different
    // categories, so the size alone cannot decide the factory.
    const Case cases[] = {
        {"ff50176.prm", ff(PrmVariant::Five, 50176), "[Premiere FF]"},
        {"ff50688.prm", ff(PrmVariant::SmallE, 50688), "[Premiere FF]"},
        {"ff53248.prm", ff(PrmVariant::X202R, 53248), "[Premiere FF]"},
        {"tf50688.prm", tf(TfVariant::Two, 50688), "[Premiere TF]"},
        {"tf51200.prm", tf(TfVariant::N139, 51200), "[Premiere TF]"},
        {"tf51200far.prm", tf(TfVariant::NP, 51200), "[Premiere TF]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        tree.write(c.file, c.bytes);
        const std::vector<CatalogueRow> rows =
            scan::rowsForFile(tree.root() + "/", c.file, c.bytes.size(), {}, scan::defaultScanReaders());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].PluginCategory, c.category);
        EXPECT_EQ(rows[0].CategoryOffset, 0);
        // Only the start of the name is compared, so text after the title does not matter here.
        EXPECT_EQ(rows[0].PluginName.substr(0, content.title.size()), content.title);
    }
}

TEST(RowsForFile, AMacintoshPluginOf99840BytesTakesTheFilterFactoryRoute) {
    scan::ScanReaders r;
    r.com8bf = [](const std::string&, const std::string&) { return plugins::PluginEntriesResult{}; };
    r.filterFactory = [](const std::string&, const std::string&) -> std::optional<scan::RecordNames> {
        return scan::RecordNames{"Mac cat", "Mac title"};
    };
    const auto rows = scan::rowsForFile("/x/", "m.8bf", 99840, {}, r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].PluginCategory, "Mac cat");
    // The length of "Mac cat", the category returned by the reader above.
    EXPECT_EQ(rows[0].CategoryRoom, 7);
}

TEST(ScanPattern, LongerThan256CharactersTakesEveryFile) {
    const std::size_t base = scan::kPluginPattern.size();
    struct Case { std::size_t typeLength; bool sources; bool all; };
    // Lengths are counted from the built-in pattern, so the cases stay at the limit if that
    // pattern changes. A total of 256 characters is still used as it is; 257 turns into the
    // pattern for all files.
    const Case cases[] = {
        {255 - base, false, false}, {256 - base, false, false}, {257 - base, false, true},
        // The sources' suffix is held to the same rule after it is added.
        {256 - base - scan::kSourcePattern.size(), true, false}, {257 - base - scan::kSourcePattern.size(), true, true},
    };
    for (const Case& c : cases) {
        // The prefix ";*." takes 3 characters, so the whole suffix is exactly typeLength long.
        const std::string types = ";*." + std::string(c.typeLength - 3, 'q');
        const std::string pattern = scan::scanPattern(types, c.sources);
        const scan::NamePattern p(pattern);
        EXPECT_EQ(p.all(), c.all) << c.typeLength << " " << c.sources;
        EXPECT_EQ(p.matches("Readme"), c.all) << "a name without a dot under *.*";
        EXPECT_TRUE(p.matches("BLUR.8BF"));
    }
}

TEST(ScanPattern, WildcardsCompareWithoutCaseAndQuestionMarkIsOneCharacter) {
    const scan::NamePattern p(scan::kPluginPattern);
    for (const char* yes : {"a.8bf", "A.8BF", "x.prm", "x_prm", "x.pr-", "é.aex", "x._ex", "x.BIN"})
        EXPECT_TRUE(p.matches(yes)) << yes;
    // "prm" has no character before its ending, and "x.8bf.txt" and "x.8bfx" show that the match
    // must reach the end of the name.
    for (const char* no : {"prm", "x._rm", "x.8bf.txt", "x.8bfx", "x.txt"}) EXPECT_FALSE(p.matches(no)) << no;
}

// A plain ending after "*" is tested as an ending; the result is that of the general match, which
// the same ending behind "*?" or "**" still takes.
TEST(ScanPattern, APlainEndingMatchesAsTheGeneralMatchDoes) {
    const struct {
        const char* name;
        bool yes;
    } rows[] = {
        {"x.8bf", true}, {".8bf", true}, {"X.8BF", true}, {"8bf", false}, {"x.8bf ", false}, {"x8bf", false},
        {"é.8Bf", true}, {"x.8bé", false}, {"a.8bf.8bf", true}, {"", false}, {"x.8bfé", false},
    };
    // Both objects get the same names, so the quick test of the ending and the general match are
    // held to one table. "8bf" is shorter than the ending, and "é" takes more than one byte in
    // UTF-8, which a comparison counted from the end must cope with.
    const scan::NamePattern plain("*.8bf;*.TXT"), general("**.8bf;**.TXT");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(plain.matches(r.name), r.yes);
        EXPECT_EQ(general.matches(r.name), r.yes);
    }
    EXPECT_TRUE(plain.matches("Notes.Txt"));
    EXPECT_FALSE(plain.matches("Notes.txt2"));
}

} // namespace
} // namespace quorvane

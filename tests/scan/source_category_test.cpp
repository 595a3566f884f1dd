// The category line of Filter Factory text sources: only that line changes.
#include "scan/source_category.h"
#include "scan_test_util.h"
#include "support/ff_text_fixtures.h"
#include "ffformats/filter_record.h"
#include "ffformats/readers.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SourceCategory, OnlyTheCategoryLineChanges) {
    struct Case {
        const char* what;
        std::string text, expected; // expected "" : refused
    };
    const Case cases[] = {
        {"free layout, CR LF, comments and presets kept",
         "// my wave\r\nTitle: Wave\r\n  CATEGORY:Distort\r\nR: r+1 // red\r\nset[0]: 1,2,3\r\n",
         "// my wave\r\nTitle: Wave\r\n  CATEGORY: Blur\r\nR: r+1 // red\r\nset[0]: 1,2,3\r\n"},
        {"only the first category line", "Category: A\nCategory: B\n", "Category: Blur\nCategory: B\n"},
        {"no category line: one is put first", "Title: Wave\r\nR: r\r\n", "Category: Blur\r\nTitle: Wave\r\nR: r\r\n"},
        {"no line end at the end", "Category: Old", "Category: Blur"},
        {"information layout: the line after the heading",
         "Filter Factory Plugin Information:\r\nCATEGORY:\r\nnot this one\r\nFILENAME:\r\nx.8bf\r\nCATEGORY:\r\nOld\r\nTITLE:\r\nT\r\n",
         "Filter Factory Plugin Information:\r\nCATEGORY:\r\nnot this one\r\nFILENAME:\r\nx.8bf\r\nCATEGORY:\r\nBlur\r\nTITLE:\r\nT\r\n"},
        {"information layout without a category", "Filter Factory Plugin Information:\r\nFILENAME:\r\nx\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = scan::patchTextCategory(c.text, "Blur");
        if (c.expected.empty()) EXPECT_FALSE(out.has_value());
        else EXPECT_EQ(out.value_or("<refused>"), c.expected);
    }
}

// The "Filename:" line names a plug-in; the source is still written under its own name.
TEST(SourceCategory, WrittenBackUnderItsOwnNameOnly) {
    scantest::TempTree tree;
    const std::string mine = "Filename: Wave.8bf\nCategory: Old\n// note\nset[1]: 4,5\n";
    const std::string path = tree.write("Mine.TXT", mine);
    const std::string wave = tree.write("Wave.txt", "Category: Untouched\n");
    std::string error;
    ASSERT_EQ(scan::changeTextCategory(path, "Blur", error), scan::CategoryPatchStatus::Ok) << error;
    std::ifstream a(path, std::ios::binary), b(wave, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), "Filename: Wave.8bf\nCategory: Blur\n// note\nset[1]: 4,5\n");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "Category: Untouched\n");
    EXPECT_EQ(scan::changeTextCategory(path, "Blur \xE2\x98\x83", error), scan::CategoryPatchStatus::NotWindows1252);
}

// Whether the change writes into a source, and how much, decided on the file before any category
// is looked at: one line of up to 255 characters where the source has a category line to change;
// for a file that is no text (a 0 byte in it) or has no such line, nothing, with the reason. A
// refused file stays byte for byte.
TEST(SourceCategory, TheRoomIsDecidedOnTheFileAndKeptToByTheChange) {
    fixtures::SourceContent titled;
    titled.category = "Old";
    fixtures::SourceContent untitled = titled;
    untitled.titleBlock = false;
    struct Case {
        const char* what;
        std::string name, bytes;
        scan::CategoryPatchStatus decision;
        const char* reason; // the refusal in the user's words; null for Ok
    };
    const Case cases[] = {
        {"an .afs with its title block", "ripple.afs", fixtures::afsSource(titled, fixtures::LineEnd::CRLF),
         scan::CategoryPatchStatus::Ok, nullptr},
        {"a filter text", "glow.txt", "Category: Old\r\nTitle: Glow\r\nR: r\r\nG: g\r\nB: b\r\n",
         scan::CategoryPatchStatus::Ok, nullptr},
        {"binary data named .afs", "junk.afs", fixtures::pngStart(),
         scan::CategoryPatchStatus::NotSource, "the file holds binary data, not text, so it is no Filter Factory source"},
        {"binary data named .txt", "junk.txt", std::string("MZ\x90\0\x03\0\0\0", 8), scan::CategoryPatchStatus::NotSource,
         "the file holds binary data, not text, so it is no Filter Factory source"},
        {"an .afs without its title block", "plain.afs", fixtures::afsSource(untitled),
         scan::CategoryPatchStatus::NoCategoryLine, "the source has no category line that can be changed safely"},
    };
    scantest::TempTree tree;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tree.write(c.name, c.bytes);
        std::string text;
        const scan::CategoryRoom room = scan::sourceCategoryRoom(path, text);
        EXPECT_EQ(room.refusal, c.decision);
        std::string error;
        if (c.decision != scan::CategoryPatchStatus::Ok) {
            EXPECT_EQ(scan::changeTextCategory(path, "Blur", error), c.decision);
            EXPECT_EQ(error, c.reason);
            EXPECT_EQ(scan::categoryRefusal(room.refusal, 0, room.maxChars, {}), c.reason);
            EXPECT_TRUE(readAll(path) == c.bytes) << "a refused change altered the file";
            continue;
        }
        EXPECT_EQ(room.maxChars, 255u);
        EXPECT_EQ(scan::changeTextCategory(path, std::string(256, 'k'), error), scan::CategoryPatchStatus::TooLong);
        EXPECT_EQ(error, "the new category has 256 characters, but this file holds at most 255");
        EXPECT_TRUE(readAll(path) == c.bytes);
        EXPECT_EQ(scan::changeTextCategory(path, std::string(255, 'k'), error), scan::CategoryPatchStatus::Ok) << error;
    }
}

// A category of blanks only names no category: a source refuses it as blank and stays as it was,
// as a plug-in does.
TEST(SourceCategory, ABlankCategoryIsRefusedAsBlank) {
    scantest::TempTree tree;
    const std::string text = "Category: Old\nTitle: Glow\nR: r\nG: g\nB: b\n";
    const std::string path = tree.write("Glow.txt", text);
    std::string error;
    EXPECT_EQ(scan::changeTextCategory(path, "   ", error), scan::CategoryPatchStatus::Blank);
    EXPECT_EQ(error, "the new category is blank");
    EXPECT_EQ(readAll(path), text);
}

} // namespace
} // namespace quorvane

namespace quorvane {
namespace {

TEST(SourceCategory, AfsCategoryParagraphInEveryLineEnd) {
    fixtures::SourceContent c;
    c.category = "Old";
    fixtures::SourceContent expected = c;
    expected.category = "Blur";
    for (fixtures::LineEnd e : fixtures::kAllLineEnds) {
        SCOPED_TRACE(fixtures::lineEndName(e));
        EXPECT_EQ(scan::patchAfsCategory(fixtures::afsSource(c, e), "Blur").value_or("<refused>"),
                  fixtures::afsSource(expected, e));
    }
    // A category typed over two lines becomes one.
    fixtures::SourceContent twoLines = c;
    twoLines.category = "Old\nMore";
    EXPECT_EQ(scan::patchAfsCategory(fixtures::afsSource(twoLines), "Blur").value_or("<refused>"),
              fixtures::afsSource(expected));
    // The reader takes the new category and everything else as before.
    scantest::TempTree tree;
    const std::string path = tree.write("Ripple.AFS", fixtures::afsSource(c, fixtures::LineEnd::CRLF));
    std::string error;
    ASSERT_EQ(scan::changeTextCategory(path, "Blur", error), scan::CategoryPatchStatus::Ok) << error;
    ff::FilterRecord rec;
    ASSERT_TRUE(ff::ReadAFS(tree.root() + "/", "Ripple.AFS", rec, {}));
    EXPECT_EQ(rec.Category, "Blur");
    EXPECT_EQ(rec.Title, c.title);
    EXPECT_EQ(rec.Author, c.author);
    EXPECT_EQ(rec.CtlLabel[2], "Angle");
    fixtures::SourceContent noTitle = c;
    noTitle.titleBlock = false;
    EXPECT_FALSE(scan::patchAfsCategory(fixtures::afsSource(noTitle), "Blur").has_value());
    EXPECT_FALSE(scan::patchAfsCategory(std::string("%RGB-1.0\r\0\r", 11), "Blur").has_value());
}

} // namespace
} // namespace quorvane

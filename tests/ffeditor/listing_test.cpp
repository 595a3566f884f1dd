/*
 * Pins down the text lines listed for a filter and their split into pages. listingLines turns a
 * ListingSource into lines in a fixed order: headings, the A, R, G and B code, names, then values;
 * listingPages cuts that list up. codeBlock picks the R part out of a listing, so that wrapping
 * can be tested by itself.
 */
#include "ffeditor/model/listing.h"

#include <gtest/gtest.h>

namespace quorvane::ffeditor {
namespace {

std::vector<std::string> codeBlock(const std::string& code) {
    ListingSource s;
    s.code[1] = code;
    const std::vector<std::string> all = listingLines(s);
    // The A box's two lines come first, after the seven heading lines.
    std::vector<std::string> out;
    // The first empty line ends the R block; a line of three blanks is not empty and stays in.
    for (std::size_t i = 9; i < all.size() && !all[i].empty(); ++i) out.push_back(all[i]);
    return out;
}

TEST(ListingTest, CodeWrapsAtSixtyCharacters) {
    const std::string a60(60, 'a'), b60(60, 'b'), c10(10, 'c');
    struct Case { std::string code; std::vector<std::string> lines; };
    const Case cases[] = {
        {a60 + b60 + c10, {"   R: " + a60, "   " + b60, "   " + c10}},
        {a60, {"   R: " + a60}}, // then a line of three blanks, which is not empty
        {"r", {"   R: r"}},
        {"r+\r\ng", {"   R: r+", "   g"}},
        // Characters, not bytes: 60 accented letters fill one line.
        {std::string(60 * 2, 'x').replace(0, 120, [] { std::string s; for (int i = 0; i < 60; ++i) s += "\xC3\xA9"; return s; }()),
         {"   R: " + [] { std::string s; for (int i = 0; i < 60; ++i) s += "\xC3\xA9"; return s; }()}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got = codeBlock(c.code);
        // Sizes are in bytes: 60 is one full line of plain letters, 120 is 60 accented letters of
        // two bytes each. Both fill a line exactly and so leave a bare continuation line, checked
        // and dropped here. The 130-byte case ends in a part line and has none.
        if (c.code.size() == 60 || c.code.size() == 120) {
            ASSERT_EQ(got.size(), 2u) << c.code;
            EXPECT_EQ(got[1], "   ");
            got.pop_back();
        }
        EXPECT_EQ(got, c.lines) << c.code;
    }
}

TEST(ListingTest, WholeListingOfNamedSlidersAndMaps) {
    ListingSource s;
    s.info = {"Blur.8bf", "Cat", "Title", "Me", "(c)"};
    s.code = {"a", "r", "g", "b"};
    // Map 0 takes sliders 0 and 1, so its name stands once while both values are listed. Names 3
    // and 7 each bring a ctl and a val line; unnamed sliders such as 2 stay out.
    s.mapOn = {true, false, false, false};
    s.names = {"Map one", "", "", "Three", "", "", "", "Eight"};
    s.values = {"1", "2", "3", "4", "5", "6", "7", "8"};
    const std::vector<std::string> expected{
        "", "   Category: Cat", "   Title: Title", "   Copyright: (c)", "   Author: Me", "   Filename: Blur.8bf", "",
        "   A: a", "", "   R: r", "", "   G: g", "", "   B: b", "",
        "   map[0]: Map one", "   ctl[3]: Three", "   ctl[7]: Eight", "",
        "   val[0]: 1", "   val[1]: 2", "   val[3]: 4", "   val[7]: 8"};
    EXPECT_EQ(listingLines(s), expected);
    s.names[0].clear(); // a map without a name lists nothing
    const std::vector<std::string> lines = listingLines(s);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "   val[0]: 1"), 0);
}

TEST(ListingTest, PagesKeepEveryLine) {
    ListingSource s;
    for (std::string& c : s.code) c = std::string(1000, 'x');
    const std::vector<std::string> lines = listingLines(s);
    // 0 and -3 count as one line a page, hence the max(1, per) below.
    for (int per : {1, 7, 50, 1000, 0, -3}) {
        const auto pages = listingPages(lines, per);
        std::vector<std::string> joined;
        for (const auto& p : pages) {
            EXPECT_LE(p.size(), static_cast<std::size_t>(std::max(1, per)));
            EXPECT_FALSE(p.empty());
            joined.insert(joined.end(), p.begin(), p.end());
        }
        EXPECT_EQ(joined, lines) << per;
    }
    EXPECT_GT(listingPages(lines, 50).size(), 1u);
    EXPECT_TRUE(listingPages({}, 50).empty());
}

} // namespace
} // namespace quorvane::ffeditor

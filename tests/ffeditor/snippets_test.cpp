/*
 * Checks how snippet text is split into code and title, and that the shipped list is usable. Small
 * texts written in place pin down the line forms first, including lines that yield nothing. The
 * shipped file is then read through the same readSnippets, and each code found is compiled by the
 * filter engine.
 */
#include "ffeditor/model/snippets.h"

#include "ffengine/ffengine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quorvane::ffeditor {
namespace {

TEST(SnippetsTest, LineForms) {
    // Nine lines give seven snippets, as the comment and the blank line are dropped. The line
    // without ";" is still listed, as a title lacking its first character, and is the one counted
    // in linesWithoutCode.
    const SnippetFile f = readSnippets("# comment\r\n\r\nr/2; Darker\r\n;\r\nb;Swapped\r\n255-r; Invert\r\n"
                                       "255-r; Invert\r\nno code here\r\nlast; unterminated");
    ASSERT_EQ(f.snippets.size(), 7u);
    EXPECT_EQ(f.snippets[0].code, "r/2");
    EXPECT_EQ(f.snippets[0].title, "Darker");
    EXPECT_EQ(f.snippets[1].code, "");      // ";" alone: empty code, empty title
    EXPECT_EQ(f.snippets[1].title, "");
    EXPECT_EQ(f.snippets[2].title, "wapped"); // no blank after ";": the first character goes
    EXPECT_EQ(f.snippets[3].title, f.snippets[4].title); // duplicates both listed
    EXPECT_EQ(f.snippets[5].title, "o code here");
    EXPECT_EQ(f.snippets[5].code, "");
    EXPECT_EQ(f.snippets[6].title, "unterminated");
    EXPECT_EQ(f.linesWithoutCode, 1);
    EXPECT_EQ(readSnippets("last; unterminated").snippets.at(0).title, "unterminated");
}

TEST(SnippetsTest, CommentsOnlyAndEmptyFilesGiveNoSnippetsAndNoError) {
    for (const char* text : {"", "# one\r\n#two\r\n\r\n", "\n\n"}) {
        const SnippetFile f = readSnippets(text);
        EXPECT_TRUE(f.snippets.empty()) << text;
        EXPECT_EQ(f.linesWithoutCode, 0) << text;
    }
}

TEST(SnippetsTest, EveryShippedSnippetCompilesWithOurEngine) {
    const char* data = std::getenv("QUORVANE_DATA");
    // Building a std::string from a null pointer is undefined, so the test must stop here when the
    // variable is unset.
    ASSERT_NE(data, nullptr);
    // Binary mode hands the line ends to the reader exactly as they are stored.
    std::ifstream in(std::string(data) + "/Snipets.db", std::ios::binary);
    ASSERT_TRUE(in) << "Snipets.db is shipped";
    std::stringstream bytes;
    bytes << in.rdbuf();
    const SnippetFile f = readSnippets(bytes.str());
    EXPECT_GE(f.snippets.size(), 20u);
    EXPECT_LE(f.snippets.size(), 40u);
    EXPECT_EQ(f.linesWithoutCode, 0);
    for (const Snippet& s : f.snippets) {
        EXPECT_FALSE(s.title.empty()) << s.code;
        // A snippet goes into any of the colour boxes.
        const ffengine::Filter filter({s.code, s.code, s.code, ""});
        EXPECT_TRUE(filter.ok()) << s.title << ": " << s.code << ": " << filter.error().message;
    }
}

} // namespace
} // namespace quorvane::ffeditor

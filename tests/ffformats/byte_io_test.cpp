#include "ffformats/byte_io.h"

#include <gtest/gtest.h>

using namespace quorvane::ff;
using namespace std::string_literals;

TEST(ByteReaders, StoredTexts) {
    struct Case {
        std::string bytes;
        bool expression; // bytes2string, else bytes2string2
        std::size_t room;
        std::string expected;
    } cases[] = {
        // A comment and its line end vanish; the next line is joined directly.
        {"r+g//blue\r\n*2\0"s, true, 1024, "r+g*2"},
        // An empty stored expression is one character 0, and reading does not go on.
        {"\0\0"s, true, 1024, "\0"s},
        {"\0stale"s, true, 1024, "\0"s},
        // An empty name is empty, never the old text behind its first byte.
        {"\0ntitled"s, false, 51, ""},
        {"a\rb\r\nc\0"s, false, 51, "abc"},
        {"a//b\0"s, false, 51, "a//b"},        // names have no comments
        {"a/b\0"s, true, 1024, "a/b"},         // a single slash is text
        {"a//cut\0more"s, true, 1024, "a"},    // a 0 inside a comment ends the text
        {"a//x\rb\0"s, true, 1024, "ab"},      // CR ends the comment, is dropped
        // Every line end ends a comment and joins the lines: LF as the editor's code box gives
        // it, CR LF as Windows writes it.
        {"r+10 // brighten\n+g\0"s, true, 1024, "r+10 +g"},
        {"r+10 // brighten\r\n+g\0"s, true, 1024, "r+10 +g"},
        {"r+1\n\n// a line of its own\n+g\0"s, true, 1024, "r+1+g"},
        {"abcdef"s, false, 4, "abcd"},         // bounded by the room
        {"abc"s, true, 1024, "abc"},           // and by the end of the file
        {"ab//cd"s, true, 4, "ab"},
    };
    for (const auto& c : cases) {
        const ByteView v(c.bytes);
        const std::string got = c.expression ? bytes2string(v, 1, c.room) : bytes2string2(v, 1, c.room);
        EXPECT_EQ(got, c.expected) << "input " << testing::PrintToString(c.bytes);
    }
}

TEST(ByteReaders, ReadAtPositionOutsideTheFile) {
    const std::string bytes = "abc";
    EXPECT_EQ(bytes2string2(ByteView(bytes), 3, 10), "c");
    EXPECT_EQ(bytes2string2(ByteView(bytes), 4, 10), "");
    EXPECT_EQ(bytes2string(ByteView(bytes), 4000000000u, 1024), "");
    EXPECT_EQ(bytes2string2(ByteView(bytes), 0, 10), ""); // position 0 does not exist
}

TEST(ByteReaders, LineReaders) {
    {
        const std::string b = "abc\rdef\r\rghi";
        ByteStream in{ByteView(b)};
        EXPECT_EQ(ReadtoDD(in), "abcdef");
        EXPECT_EQ(in.next, 10u); // at "ghi"
        EXPECT_EQ(ReadtoDD(in), "ghi");
        EXPECT_TRUE(in.atEnd());
    }
    {
        const std::string b = "ab\r\ncd";
        ByteStream in{ByteView(b)};
        EXPECT_EQ(Byt2str(in), "ab");
        EXPECT_EQ(Byt2str(in), "cd");
        EXPECT_TRUE(in.atEnd());
    }
    {
        const std::string b = "\nab\rx";
        ByteStream in{ByteView(b)};
        EXPECT_EQ(ReadtoD(in), "\nab"); // LF is data
        EXPECT_EQ(ReadtoD(in), "x");
        EXPECT_EQ(ReadtoD(in), "");
    }
    {
        // CR LF ends a paragraph (LF is 13 or less), a trailing CR ends the file's last line.
        const std::string b = "a\r\nb\r";
        ByteStream in{ByteView(b)};
        EXPECT_EQ(ReadtoDD(in), "a");
        EXPECT_EQ(ReadtoDD(in), "b");
        EXPECT_TRUE(in.atEnd());
    }
    {
        const std::string b = "ab\r"; // CR at the end: Byt2str consumes nothing beyond the file
        ByteStream in{ByteView(b)};
        EXPECT_EQ(Byt2str(in), "ab");
        EXPECT_EQ(in.next, 4u);
    }
}

TEST(ByteWriters, WritesStayInsideTheBuffer) {
    std::string f(8, 'x');
    ByteBuffer b(f);
    EXPECT_TRUE(string2bytes(b, "abc", 1));
    EXPECT_EQ(f, "abc\0xxxx"s);
    EXPECT_TRUE(string2bytes(b, "", 8));
    EXPECT_EQ(f, "abc\0xxx\0"s);
    EXPECT_FALSE(string2bytes(b, "abc", 6)); // the 0 would land at position 9
    EXPECT_EQ(f, "abc\0xxx\0"s);
    EXPECT_FALSE(b.putLE32(6, 1));
    EXPECT_FALSE(b.putByte(0, 1));
    EXPECT_TRUE(b.putLE32(5, 0x01020304));
    EXPECT_EQ(f.substr(4), "\x04\x03\x02\x01");
    EXPECT_TRUE(b.putBE32(5, 0x01020304));
    EXPECT_EQ(f.substr(4), "\x01\x02\x03\x04");
    EXPECT_TRUE(b.putLE16(1, 0xFFFF));
    EXPECT_EQ(f.substr(0, 2), "\xFF\xFF");
}

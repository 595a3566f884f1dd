#include "ff_test_util.h"
#include "ffformats/afs.h"
#include "ffformats/dispatch.h"
#include "ffformats/readers.h"
#include "support/ff_text_fixtures.h"

#include <gtest/gtest.h>

using namespace quorvane::ff;
using namespace quorvane::fftest;
namespace fx = quorvane::fixtures;

namespace {

// The record whose .afs is the sample below, byte for byte.
FilterRecord sampleRecord() {
    FilterRecord r;
    r.FileName = "Blur.8bf";
    r.Category = "Cat";
    r.Title = "Title";
    r.Author = "Me";
    r.Copyright = "(c) Me";
    r.CtlLabel = {"Amount", "", "Angle", "", "", "", "", "Max"};
    r.CtlValue = {10, 0, 3, 0, 0, 0, 0, 255};
    r.CodeR = "r";
    r.CodeG = "g";
    r.CodeB = "b";
    r.CodeA = "a";
    return r;
}

const std::string kSampleAfs = std::string("%RGB-1.0\r") + "10\r" + "0\r" + "3\r" + "0\r" + "0\r" + "0\r" + "0\r" +
                               "255\r" + "r\r\r" + "g\r\r" + "b\r\r" + "a\r\r" + "Cat\r\r" + "Title\r\r" + "Me\r\r" +
                               "(c) Me\r\r" + "1: Amount\r\r" + "2: \r\r" + "3: Angle\r\r" + "4: \r\r" + "5: \r\r" +
                               "6: \r\r" + "7: \r\r" + "8: Max\r\r";

} // namespace

TEST(Writeafspff, WritesTheExactBytesAndReadsThemBack) {
    TempFolder dir;
    FilterRecord rec = sampleRecord();
    EXPECT_EQ(afsBytes(rec), kSampleAfs);
    const WriteResult w = Writeafspff(rec, dir.path(), 0);
    ASSERT_TRUE(w.ok()) << w.message;
    EXPECT_EQ(w.targetPath, dir.file("Blur.afs"));
    EXPECT_EQ(readFile(dir.file("Blur.afs")), kSampleAfs);

    FilterRecord back;
    ASSERT_TRUE(ReadAFS(dir.path(), "Blur.afs", back, {}));
    EXPECT_EQ(back.FileName, "Blur.8bf");
    EXPECT_EQ(back.Title, "Title");
    EXPECT_EQ(back.Category, "Cat");
    EXPECT_EQ(back.Author, "Me");
    EXPECT_EQ(back.Copyright, "(c) Me");
    EXPECT_EQ(back.CtlLabel, rec.CtlLabel); // "1: Amount" loses exactly "1: "
    EXPECT_EQ(back.CtlValue, rec.CtlValue);
    EXPECT_EQ(back.CodeR, "r");
    EXPECT_EQ(back.CodeA, "a");
    EXPECT_TRUE(back.pFlag);
    EXPECT_TRUE(ReadFFfile(dir.file("Blur.afs"), back, {})); // it has a title of its own
}

TEST(Writeafspff, ZeroesHiddenSlidersInTheFileOnlyAndKeepsTheSlidersOfAUsedMap) {
    TempFolder dir;
    FilterRecord rec = sampleRecord();
    rec.CtlValue[1] = 7;        // hidden: no label, no map
    rec.MapLabel[2] = "Curve";  // map 3 stands for sliders 5 and 6, whose labels are empty
    rec.CtlValue[4] = 40;
    rec.CtlValue[5] = 50;
    ASSERT_TRUE(Writeafspff(rec, dir.path(), 0).ok());
    const std::string file = readFile(dir.file("Blur.afs"));
    EXPECT_TRUE(file.starts_with("%RGB-1.0\r10\r0\r3\r0\r40\r50\r0\r255\r")) << file;
    EXPECT_EQ(rec.CtlValue[1], 7); // the record is not changed
    FilterRecord back;
    ASSERT_TRUE(ReadAFS(dir.path(), "Blur.afs", back, {}));
    EXPECT_EQ(back.CtlValue[4], 40);
    EXPECT_EQ(back.CtlValue[5], 50);
}

TEST(Writeafspff, NamesCodeOverSeveralLinesAndUnusableTargets) {
    TempFolder dir;
    FilterRecord rec = sampleRecord();
    rec.FileName = "Blur";
    rec.Title = "Two\r\nLines";
    rec.CodeR = "r+\r\ng // green\r\n\r\n\t*2";
    ASSERT_TRUE(Writeafspff(rec, dir.path(), 0).ok());
    EXPECT_EQ(rec.FileName, "Blur.afs");
    FilterRecord back;
    ASSERT_TRUE(ReadAFS(dir.path(), "Blur.afs", back, {}));
    EXPECT_EQ(back.CodeR, "r+g*2"); // the lines join again; the comment did not swallow them
    EXPECT_EQ(back.CodeG, "g");
    EXPECT_EQ(back.Title, "Two  Lines");
    EXPECT_EQ(back.Author, "Me");

    rec.FileName = "../../evil.8bf"; // a name from inside a file stays inside the target folder
    ASSERT_TRUE(Writeafspff(rec, dir.path(), 0).ok());
    EXPECT_TRUE(exists(dir.file("evil.afs")));

    writeFile(dir.file("plain"), "x");
    const WriteResult w = Writeafspff(rec, dir.file("plain"), 0); // a file is no folder
    EXPECT_EQ(w.status, WriteStatus::Failed);
    EXPECT_FALSE(w.message.empty());
    rec.FileName = "a.b";
    EXPECT_EQ(Writeafspff(rec, dir.path(), 0).error, WriteError::BadFileName);
    EXPECT_EQ(Writeafspff(rec, dir.path(), 1).status, WriteStatus::Skipped); // .pff: nothing
}

TEST(ReadAFS, EveryLineEndGivesTheSameRecord) {
    const fx::SourceContent c;
    FilterRecord cr;
    ASSERT_TRUE(ReadAFSBytes(fx::afsSource(c, fx::LineEnd::CR), "Blur.afs", cr, {}));
    for (fx::LineEnd e : fx::kAllLineEnds) {
        FilterRecord rec;
        ASSERT_TRUE(ReadAFSBytes(fx::afsSource(c, e), "Blur.afs", rec, {})) << fx::lineEndName(e);
        EXPECT_EQ(rec, cr) << fx::lineEndName(e);
    }
    EXPECT_EQ(cr.Title, "Title");
    EXPECT_EQ(cr.CodeB, "b");
    EXPECT_EQ(cr.CtlLabel[7], "Max");
}

// An expression typed over several lines with comments, in a source another program wrote: each
// comment ends at its line's end, whatever the line ends are, and the lines are joined.
TEST(ReadAFS, ACommentEndsAtItsLinesEnd) {
    fx::SourceContent c;
    c.codeR = "r+10 // brighten\n+g";
    c.codeB = "b\n// darker\n-ctl(0)/2";
    c.codeA = "a//alpha as it is";
    for (fx::LineEnd e : fx::kAllLineEnds) {
        FilterRecord rec;
        ASSERT_TRUE(ReadAFSBytes(fx::afsSource(c, e), "Blur.afs", rec, {})) << fx::lineEndName(e);
        EXPECT_EQ(rec.CodeR, "r+10+g") << fx::lineEndName(e);
        EXPECT_EQ(rec.CodeG, "g") << fx::lineEndName(e);
        EXPECT_EQ(rec.CodeB, "b-ctl(0)/2") << fx::lineEndName(e);
        EXPECT_EQ(rec.CodeA, "a") << fx::lineEndName(e);
        EXPECT_EQ(rec.Category, "Cat") << fx::lineEndName(e);
    }
}

TEST(ReadAFS, PlainFormTakesItsNameAsTitleAndIsNoConversionSource) {
    TempFolder dir;
    fx::SourceContent c;
    c.titleBlock = false;
    for (fx::LineEnd e : fx::kAllLineEnds) {
        writeFile(dir.file("name.afs"), fx::afsSource(c, e) + (e == fx::LineEnd::LF ? "\n" : ""));
        FilterRecord rec;
        ASSERT_TRUE(ReadAFS(dir.path(), "name.afs", rec, {}));
        EXPECT_EQ(rec.Title, "name.8bf") << fx::lineEndName(e);
        EXPECT_EQ(rec.Category, "Synthetic");
        EXPECT_EQ(rec.CtlLabel[0], "Slider 1");
        EXPECT_EQ(rec.CtlLabel[1], ""); // a value of 0 gives no label
        EXPECT_EQ(rec.CtlLabel[2], "Slider 3");
        EXPECT_EQ(ReadFFfile(dir.file("name.afs"), rec, {}).status, ReadStatus::NoOwnTitle);
        // The editor opens it all the same.
        EXPECT_TRUE(LoadIt(dir.file("name.afs"), rec, {}));
        EXPECT_EQ(rec.FileName, "name.afs");
    }
}

// Why the conversion refuses a source: a plain one lacks the title Filter Factory never saves (the
// reason says only that; what it means depends on the target); a file holding binary data (a
// picture given the ending, noise) is not recognised, and told as no source at all. Text, however
// odd, is never called that. Every file is still read as before: the editor opens what the
// conversion refuses.
TEST(ReadAFS, ReasonsTellAPlainSourceFromAFileThatIsNoSource) {
    fx::SourceContent plain;
    plain.titleBlock = false;
    const std::string kPlain = "this source has no filter title (Filter Factory does not save one in its .afs and .pff "
                               "files)";
    const std::string kNoSource = "not a Filter Factory source: the file holds binary data, not text";
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        ReadStatus status;
        std::string reason;
        bool opens; // LoadIt reads it
    };
    const Case cases[] = {
        {"plain .afs", fx::afsSource(plain), "a.afs", ReadStatus::NoOwnTitle, kPlain, true},
        {"plain .pff", fx::pffSource(plain, fx::LineEnd::CRLF), "a.pff", ReadStatus::NoOwnTitle, kPlain, true},
        {"odd text", "%RGB-1.0\rhello\rworld\r", "a.afs", ReadStatus::NoOwnTitle, kPlain, true},
        {"text with a value out of range", "%RGB-1.0\r999\r", "a.afs", ReadStatus::NotRecognised,
         "the value of slider 1 lies outside 0 to 255", false},
        {"picture renamed .afs", fx::pngStart(), "a.afs", ReadStatus::NotRecognised, kNoSource, true},
        {"picture renamed .pff", fx::pngStart(), "a.pff", ReadStatus::NotRecognised, kNoSource, true},
        {"noise", fx::noiseBytes(3000, 7), "a.afs", ReadStatus::NotRecognised, kNoSource, true},
        {"binary with a value out of range", std::string("%RGB-1.0\r999\r\0", 15), "a.afs", ReadStatus::NotRecognised,
         kNoSource, false},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        writeFile(dir.file(c.name), c.bytes);
        FilterRecord rec;
        const ReadResult r = ReadFFfile(dir.file(c.name), rec, {});
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.reason, c.reason) << c.what;
        EXPECT_EQ(LoadIt(dir.file(c.name), rec, {}).ok(), c.opens) << c.what;
    }
}

TEST(ReadAFS, ValueLines) {
    struct Case {
        const char* line;
        bool ok;
        int value;
    };
    for (const Case& t : {Case{"", true, 0}, Case{"  7abc", true, 7}, Case{"2.5", true, 2}, Case{"3.5", true, 4},
                          Case{"255.4", true, 255}, Case{"255.5", false, 0}, Case{"256", false, 0},
                          Case{"-1", false, 0}, Case{"-0.4", true, 0}, Case{"1e999", false, 0}}) {
        fx::SourceContent c;
        c.valueLines[3] = t.line;
        FilterRecord rec;
        const ReadResult r = ReadAFSBytes(fx::afsSource(c), "x.afs", rec, {});
        EXPECT_EQ(r.ok(), t.ok) << t.line;
        if (t.ok) {
            EXPECT_EQ(rec.CtlValue[3], t.value) << t.line;
        }
    }
}

TEST(ReadPFF, ReadsBlueFirstAndItsExpressionsAreRewrittenOnceWhenWrittenAsAfs) {
    TempFolder dir;
    fx::SourceContent c;
    c.codeR = "mix(r,g,p,P)+M";
    c.codeG = "g+1";
    c.codeB = "b+2";
    for (fx::LineEnd e : fx::kAllLineEnds) {
        FilterRecord rec;
        ASSERT_TRUE(ReadPFFBytes(fx::pffSource(c, e), "Glow.pff", rec, {})) << fx::lineEndName(e);
        EXPECT_EQ(rec.CodeR, "mix(r,g,p,P)+M");
        EXPECT_EQ(rec.CodeG, "g+1");
        EXPECT_EQ(rec.CodeB, "b+2");
        EXPECT_EQ(rec.CtlValue[7], 255);
        EXPECT_EQ(rec.Title, "Title");
        EXPECT_FALSE(rec.pFlag);
    }
    writeFile(dir.file("Glow.pff"), fx::pffSource(c));
    FilterRecord rec;
    ASSERT_TRUE(ReadFFfile(dir.file("Glow.pff"), rec, {}));
    ASSERT_TRUE(Writeafspff(rec, dir.path(), 0).ok());
    EXPECT_EQ(rec.CodeR, "mix(g,r,z,Z)+(M/2)");
    EXPECT_TRUE(rec.pFlag);
    ASSERT_TRUE(Writeafspff(rec, dir.path(), 0).ok()); // a second write rewrites nothing
    FilterRecord back;
    ASSERT_TRUE(ReadAFS(dir.path(), "Glow.afs", back, {}));
    EXPECT_EQ(back.CodeR, "mix(g,r,z,Z)+(M/2)");
}

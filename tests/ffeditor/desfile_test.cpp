#include "ffeditor/model/desfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane::ffeditor {
namespace {

std::vector<std::string> fields(std::string_view text) {
    DesFields f(text);
    std::vector<std::string> out;
    while (auto field = f.text()) out.push_back(*field);
    return out;
}

TEST(DesFieldsTest, FieldKinds) {
    struct Case { const char* text; std::vector<std::string> expected; };
    const Case cases[] = {
        {"a,b\r\nc", {"a", "b", "c"}},
        {"  lead,trail   ,x", {"lead", "trail", "x"}},
        {"\"with, comma\",next", {"with, comma", "next"}},
        {"\"quoted\" junk,next", {"quoted", "next"}},
        {"\"unclosed, to the end", {"unclosed, to the end"}},
        {"a,,b", {"a", "", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"last,\r\n\r\n  \r\n", {"last"}}, // nothing after the last comma but line ends
        {"", {}},
        {"   \r\n", {}},
        // Each line end ends a field, so blank lines between fields are empty fields.
        {"a\n\n\n  \nb\n \r\n\t", {"a", "", "", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(fields(c.text), c.expected) << c.text;
}

TEST(DesFieldsTest, NumbersRoundHalfEvenAndFitSixteenBits) {
    DesFields f("12.5, 13.5,  1 2 ,abc,-32768,32767.4,32768,");
    EXPECT_EQ(f.number(), 12);
    EXPECT_EQ(f.number(), 14);
    EXPECT_EQ(f.number(), 12); // blanks inside a number are ignored
    EXPECT_EQ(f.number(), 0);
    EXPECT_EQ(f.number(), -32768);
    EXPECT_EQ(f.number(), 32767);
    EXPECT_EQ(f.number(), std::nullopt); // does not fit
    EXPECT_EQ(f.number(), std::nullopt); // end
}

constexpr const char* kTwoRects = "\"My skin\",back.bmp,2,400,300,"
                                  "Rect,0,0,200,300,0,0,Rect,100,0,400,150,0,0,RGN_OR\r\n";

TEST(DesReaderTest, MinimalFileTakesTheEndDefaults) {
    const SkinDescription s = readDes(kTwoRects);
    EXPECT_EQ(s.title, "My skin");
    EXPECT_EQ(s.picture, "back.bmp");
    EXPECT_EQ(s.width, 400);
    EXPECT_EQ(s.height, 300);
    EXPECT_EQ(s.first.kind, ShapeKind::Rect);
    ASSERT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps[0].mode, CombineMode::Or);
    EXPECT_FALSE(s.steps[0].wholeWindow);
    EXPECT_EQ(s.sliderSet, -1);
    EXPECT_TRUE(s.mailAtEnd);
    EXPECT_TRUE(s.codeBoxesAtEnd);
    EXPECT_FALSE(s.truncated);
}

TEST(DesReaderTest, OptionalSections) {
    const std::string full = std::string(kTwoRects) +
                             "GraphSlider2\r\nMailto,10,20,60,40,someone@example.org,\"Hello, skin fans\"\r\n"
                             "CodeWindows,5,6,105,206\r\n";
    const SkinDescription s = readDes(full);
    EXPECT_EQ(s.sliderSet, 2);
    ASSERT_TRUE(s.mail);
    EXPECT_EQ(s.mail->x1, 10);
    EXPECT_EQ(s.mail->y2, 40);
    EXPECT_EQ(s.mail->address, "someone@example.org");
    EXPECT_EQ(s.mail->toolTip, "Hello, skin fans");
    ASSERT_TRUE(s.codeBoxes);
    EXPECT_EQ(s.codeBoxes->x1, 5);
    EXPECT_EQ(s.codeBoxes->y2, 206);
    EXPECT_FALSE(s.codeBoxesAtEnd);

    // Without a slider style, "Mailto" is used up as the style and the spot is not set.
    const SkinDescription skipped = readDes(std::string(kTwoRects) + "Mailto,1,2,3,4,a@b.c,tip\r\n");
    EXPECT_EQ(skipped.sliderSet, -1);
    EXPECT_FALSE(skipped.mail);
    EXPECT_FALSE(skipped.mailAtEnd);
}

TEST(DesReaderTest, SliderStyles) {
    struct Case { const char* field; int set; };
    const Case cases[] = {{"GraphSlider0", 0}, {"GraphSlider1", 1}, {"GraphSlider2", 2}, {"GraphSlider", -1},
                          {"GraphSlider3", -1}, {"graphslider1", -1}, {"GraphSliders1", 1}, {"Scroll", -1}};
    for (const Case& c : cases) EXPECT_EQ(readDes(std::string(kTwoRects) + c.field).sliderSet, c.set) << c.field;
}

TEST(DesReaderTest, BadKindsAndModes) {
    auto steps = [](const std::string& records, int n) {
        return readDes("t,p.bmp," + std::to_string(n) + ",100,100," + records).steps;
    };
    // A bad kind in record 1 or 2: the first combination gives the whole window.
    EXPECT_TRUE(steps("Box,0,0,5,5,0,0,Rect,0,0,5,5,0,0,RGN_OR", 2).at(0).wholeWindow);
    EXPECT_TRUE(steps("Rect,0,0,5,5,0,0,rect,0,0,5,5,0,0,RGN_OR", 2).at(0).wholeWindow);
    // No valid mode read yet: whole window; a later valid mode is used from then on.
    const auto noMode = steps("Rect,0,0,5,5,0,0,Rect,0,0,5,5,0,0,RGN_or,Rect,1,1,2,2,0,0,RGN_AND", 3);
    EXPECT_TRUE(noMode.at(0).wholeWindow);
    EXPECT_FALSE(noMode.at(1).wholeWindow);
    EXPECT_EQ(noMode.at(1).mode, CombineMode::And);
    // An unknown later mode keeps the one before it.
    const auto kept = steps("Rect,0,0,5,5,0,0,Rect,0,0,5,5,0,0,RGN_XOR,Rect,1,1,2,2,0,0,NONE", 3);
    EXPECT_EQ(kept.at(1).mode, CombineMode::Xor);
    // A later record of no valid kind combines the shape made last once more.
    const auto again = steps("Ellipse,0,0,9,9,0,0,Rect,0,0,5,5,0,0,RGN_OR,Oval,1,1,2,2,0,0,RGN_DIFF", 3);
    EXPECT_EQ(again.at(1).shape.kind, ShapeKind::Ellipse);
    EXPECT_EQ(again.at(1).shape.x2, 9);
    // N below 2 still reads records 1 and 2 and the first mode.
    EXPECT_EQ(steps("Rect,0,0,5,5,0,0,Rect,0,0,5,5,0,0,RGN_AND,GraphSlider1", 1).size(), 1u);
    EXPECT_EQ(readDes("t,p,0,10,10,Rect,0,0,5,5,0,0,Rect,0,0,5,5,0,0,RGN_AND,GraphSlider1").sliderSet, 1);
}

TEST(DesReaderTest, EndOfFileAtEachPoint) {
    const std::string full = std::string(kTwoRects) +
                             "GraphSlider1,Mailto,1,2,3,4,a@b.cd,tip,CodeWindows,1,2,3,4";
    // Cut the file after every field: the reader never reads past its end and never fails.
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        const SkinDescription s = readDes(full.substr(0, cut));
        ASSERT_FALSE(s.steps.empty()) << cut;
        if (s.truncated) {
            EXPECT_TRUE(s.steps.back().wholeWindow) << cut;
        }
        if (cut < full.size()) {
            EXPECT_FALSE(s.codeBoxes) << cut;
        }
    }
    EXPECT_TRUE(readDes(full).codeBoxes);
    EXPECT_TRUE(readDes("title,pic,2,10").truncated);
    EXPECT_TRUE(readDes("title,pic,2,10,10,Rect,0,0,1,1,0,0,Rect,0,0").truncated);
    EXPECT_FALSE(readDes("title,pic,2,10,10,Rect,0,0,1,1,0,0,Rect,0,0,1,1,0,0,RGN_OR").truncated);
    // A record cut off after the first two keeps the outline built so far.
    const SkinDescription cutRecord = readDes("t,p,3,10,10,Rect,0,0,1,1,0,0,Rect,0,0,1,1,0,0,RGN_OR,Rect,0,0");
    EXPECT_FALSE(cutRecord.truncated);
    EXPECT_EQ(cutRecord.steps.size(), 1u);
    EXPECT_TRUE(cutRecord.codeBoxesAtEnd);
    // A number that does not fit ends the reading like the end of the file.
    EXPECT_TRUE(readDes("t,p,2,99999,10,Rect,0,0,1,1,0,0,Rect,0,0,1,1,0,0,RGN_OR").truncated);
}

TEST(DesReaderTest, HostilePictureNamesAreRefused) {
    struct Case { const char* name; const char* kept; };
    const Case cases[] = {
        {"back.png", "back.png"},          {"../../etc/passwd", ""},  {"/etc/passwd", ""},
        {"..", ""},                         {"sub\\\\back.bmp", ""},  {"skins/back.bmp", ""},
        {"\"name with, comma.png\"", "name with, comma.png"},
    };
    for (const Case& c : cases) {
        const SkinDescription s = readDes(std::string("t,") + c.name + ",2,10,10,Rect,0,0,1,1,0,0,Rect,0,0,1,1,0,0,RGN_OR");
        EXPECT_EQ(s.picture, c.kept) << c.name;
        EXPECT_EQ(s.pictureRefused, std::string(c.kept).empty()) << c.name;
    }
}

TEST(DesReaderTest, SizesAndRecordCountsAreBounded) {
    const SkinDescription big = readDes("t,p,32767,3000,-5,Rect,0,0,1,1,0,0,Rect,0,0,1,1,0,0,RGN_OR");
    EXPECT_EQ(big.width, kMaxSkinSide);
    EXPECT_EQ(big.height, 0);
    std::string many = "t,p,32767,10,10,Rect,0,0,1,1,0,0,Rect,0,0,1,1,0,0,RGN_OR";
    for (int i = 0; i < 2000; ++i) many += ",Rect,0,0,1,1,0,0,RGN_OR";
    EXPECT_LE(readDes(many).steps.size(), 512u);
}

TEST(DesReaderTest, LongRunsOfBlankLinesAreEmptyFields) {
    // A skin of three records with blank lines and a word after its second record: each blank line
    // is one empty field, so the third record (kind, six numbers, mode) is made of the blank lines
    // and maybe the word; a record of empty fields repeats the kept shape by the mode read last.
    const std::string head = "t,p,3,100,80,Rect,0,0,50,50,0,0,Rect,10,10,90,70,0,0,RGN_OR,";
    const struct {
        std::size_t blanks;
        std::size_t steps;
        int sliderSet;
    } cases[] = {
        {0, 1, -1},      // the word is the kind, then the file ends: the record is cut off
        {6, 1, -1},      // the word is the sixth number, the mode is missing
        {7, 2, -1},      // the word is the mode (none known: the one before stays)
        {8, 2, 2},       // the record is all blank, the word is the slider style
        {200000, 2, -1}, // the style, mail and code box fields are blank too
    };
    for (const auto& c : cases) {
        const SkinDescription s = readDes(head + std::string(c.blanks, '\n') + "GraphSlider2\r\n\r\n");
        SCOPED_TRACE(c.blanks);
        EXPECT_FALSE(s.truncated);
        ASSERT_EQ(s.steps.size(), c.steps);
        EXPECT_EQ(s.sliderSet, c.sliderSet);
        if (c.steps == 2) {
            EXPECT_EQ(s.steps[1].shape.kind, ShapeKind::Rect);
            EXPECT_EQ(s.steps[1].shape.x2, 50); // the first record's: the second one's is not kept
            EXPECT_EQ(s.steps[1].mode, CombineMode::Or);
            EXPECT_FALSE(s.steps[1].wholeWindow);
        }
    }
}

TEST(DesReaderTest, MailAddresses) {
    for (const char* good : {"a@b.c", "first.last+skin@mail.example.org", "x_y@host-1.net"})
        EXPECT_TRUE(isMailAddress(good)) << good;
    for (const char* bad : {"", "@b.c", "a@", "a@@b.c", "a b@c.d", "a@b c", "a@b.c?subject=x", "a@.b", "a@b.",
                            "a@b..c", "a@b.c&body=x", "javascript:x@y.z", "a@b/c", "\x01@b.c"})
        EXPECT_FALSE(isMailAddress(bad)) << bad;
    const SkinDescription s = readDes(std::string(kTwoRects) + "GraphSlider1,Mailto,1,2,3,4,evil@x.y?cc=z,tip");
    ASSERT_TRUE(s.mail);
    EXPECT_EQ(s.mail->address, "");
}

} // namespace
} // namespace quorvane::ffeditor

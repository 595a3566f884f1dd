#include "ff_test_util.h"
#include "ffformats/expressions.h"
#include "ffformats/field_rooms.h"
#include "ffformats/readers.h"
#include "ffformats/templates.h"
#include "ffformats/text_helpers.h"
#include "ffformats/write8bf.h"
#include "support/ff_fixtures.h"
#include "support/pe_fixtures.h"

#include <gtest/gtest.h>

using namespace quorvane::ff;
using namespace quorvane::fftest;
namespace fx = quorvane::fixtures;

namespace {

// A record with every field, map 1 in use (it hides sliders 1 and 2) and sliders 3, 6 and 8 labelled.
FilterRecord sampleRecord() {
    FilterRecord r;
    r.FileName = "Sample.afs";
    r.Title = "Soft Glow 2.0";
    r.Category = "Quorvane Tests";
    r.Copyright = "(c) 2024 nobody";
    r.Author = "Caf\xE9 Author"; // a Windows-1252 letter
    r.MapLabel[0] = "Curve";
    r.CtlLabel[0] = "Hidden by the map";
    r.CtlLabel[2] = "Amount";
    r.CtlLabel[5] = "Horizontal Offset";
    r.CtlLabel[7] = "Radius:";
    r.CtlValue = {1, 2, 3, 4, 5, 128, 254, 255};
    r.CodeR = "src(x,y,0)+ctl(2)";
    r.CodeG = "g";
    r.CodeB = "put(ctl(5),0),b";
    r.CodeA = "a";
    return r;
}

// What reading the written plug-in gives back.
FilterRecord expectedReadBack(FilterRecord r, bool mac, const std::string& fileName) {
    r.FileName = fileName;
    if (mac) RemoveChars(r.Title);
    r.CtlLabel[0] = r.CtlLabel[1] = ""; // the map stands for its pair of sliders
    if (mac) {
        for (auto& l : r.MapLabel)
            if (l.size() > 10) l = RemoveVocals(l);
        for (auto& l : r.CtlLabel)
            if (l.size() > 10) l = RemoveVocals(l);
    }
    return r;
}

class WriterTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(installTemplates(program.path(), error)) << error;
        ctx.programFolder = program.path();
        ctx.randomFraction = [] { return 0.5; };
    }
    std::string userTemplate(fx::FFKind kind, bool dirty = true) {
        fx::FFContent c = fx::sentinelContent(kind);
        c.showDialog = 1; // as a stock template would hold it
        const std::string path = program.file(std::string("user") + fx::row(kind).name + ".8bf");
        writeFile(path, fx::makeFFPlugin(kind, c, dirty));
        return path;
    }
    WriteResult write(FilterRecord& rec, const WriterOptions& o, bool preview = false, bool ffyEditor = false) {
        return Write8bf(rec, target.path(), preview, o, ctx, ffyEditor);
    }
    FilterRecord readBack(const std::string& path) {
        FilterRecord r;
        const auto slash = path.rfind('/');
        EXPECT_TRUE(Read8bf(path.substr(0, slash), path.substr(slash + 1), false, false, r, {}));
        return r;
    }

    TempFolder program;
    TempFolder target;
    WriterContext ctx;
};

struct Layout {
    const char* name;
    int usedFF;
    fx::FFKind userKind; // for usedFF 2
    std::uint32_t size;
    int shift;
    bool mac;
};
const Layout kLayouts[] = {
    {"stand-in 57344", 0, fx::FFKind::W57344, 57344, 0, false},
    {"stand-in 49152", 1, fx::FFKind::W49152, 49152, -7168, false},
    {"user 57344", 2, fx::FFKind::W57344, 57344, 0, false},
    {"user 49152", 2, fx::FFKind::W49152, 49152, -7168, false},
    {"user 49664", 2, fx::FFKind::W49664, 49664, -4668, false},
    {"user Mac 99712", 2, fx::FFKind::Mac99712, 99712, 19308, true},
    {"user Mac 99840", 2, fx::FFKind::Mac99840, 99840, 19308, true},
    // "Macintosh FF (Mac Binary)" writes from the MacBinary plug-in chosen as the user's template.
    {"Macintosh option, Mac 99712", 3, fx::FFKind::Mac99712, 99712, 19308, true},
};

struct Options {
    const char* name;
    WriterOptions o;
    bool ffyEditor;
};
const Options kOptions[] = {
    {"defaults", {}, false},
    {"all modes", {.allModes = true}, false},
    {"editor plug-in", {.editorPlugin = true}, false},
    {"editor mode by the caller", {}, true},
    {"no dialog", {.noDialog = true}, false},
    {"demo", {.demoPlugin = true}, false},
};

} // namespace

TEST_F(WriterTest, RoundTripEveryTemplateAndOption) {
    for (const Layout& lay : kLayouts) {
        for (const Options& opt : kOptions) {
            SCOPED_TRACE(std::string(lay.name) + ", " + opt.name);
            WriterOptions o = opt.o;
            o.usedFF = lay.usedFF;
            if (lay.usedFF >= 2) o.pluginTemplate = userTemplate(lay.userKind);
            FilterRecord rec = sampleRecord();
            const WriteResult w = write(rec, o, false, opt.ffyEditor);
            ASSERT_TRUE(w.ok()) << w.message;
            const std::string name = lay.mac ? "Sample.bin" : "Sample.8bf";
            EXPECT_EQ(w.targetPath, target.file(name));

            FilterRecord expected = expectedReadBack(sampleRecord(), lay.mac, name);
            if (o.demoPlugin && !lay.mac) expected.Title += " Demo...";
            EXPECT_EQ(readBack(w.targetPath), expected);

            const std::string f = readFile(w.targetPath);
            ASSERT_EQ(f.size(), lay.size); // no "Encrypted": the size stays
            const fx::Parm p{static_cast<std::uint32_t>(31253 + lay.shift)};
            auto number = [&](std::uint32_t pos) { return lay.mac ? fx::be32At(f, pos) : fx::le32At(f, pos); };
            EXPECT_EQ(number(p.standalone()), (o.editorPlugin || opt.ffyEditor) ? 0u : 1u);
            EXPECT_EQ(number(p.showDialog()), o.noDialog ? 0u : 1u);
            EXPECT_EQ(number(p.value(7)), 255u);
            for (int c = 0; c < 4; ++c) {
                const std::string& code = expected.code(c);
                EXPECT_EQ(f.substr(p.code(c) - 1, code.size() + 4), code + std::string(4, '\0'));
            }
            if (!lay.mac) {
                const std::uint32_t mode = lay.size == 49664 ? 35071 : 31155 + lay.shift;
                EXPECT_EQ(fx::le16At(f, mode), o.allModes ? 65535 : 16);
            } else {
                EXPECT_EQ(fx::byteAt(f, 2), 10); // the MacBinary name: "SoftGlow20"
                EXPECT_EQ(f.substr(2, 10), "SoftGlow20");
            }
            if (lay.size == 49664) {
                EXPECT_EQ(fx::utf16At(f, 42335, 70), "Caf\xE9 Author ((c) 2024 nobody)");
            }
        }
    }
}

TEST_F(WriterTest, MacintoshNameLabelsAndFlags) {
    WriterOptions o{.usedFF = 2, .pluginTemplate = userTemplate(fx::FFKind::Mac99712), .editorPlugin = true,
                    .noDialog = true};
    FilterRecord rec = sampleRecord();
    rec.MapLabel[0] = "Horizontal Offset"; // 17 characters: shortened
    rec.CtlLabel[2] = "Saturation!";      // 11 characters: shortened
    ASSERT_TRUE(write(rec, o).ok());
    EXPECT_EQ(rec.Title, "SoftGlow20"); // the record shows the cleaned title
    EXPECT_EQ(rec.MapLabel[0], "Horizontal Offset"); // labels are shortened in the file only
    const std::string f = readFile(target.file("Sample.bin"));
    EXPECT_EQ(fx::byteAt(f, 2), 10);
    EXPECT_EQ(f.substr(2, 11), std::string("SoftGlow20") + '\0');
    EXPECT_EQ(fx::byteAt(f, 49853), 10);
    EXPECT_EQ(fx::byteAt(f, 50921), 10); // the block's title too
    // The length byte says what was written.
    EXPECT_EQ(fx::byteAt(f, 51689), 11);
    EXPECT_EQ(f.substr(51689, 12), std::string("Hori. Offs.") + '\0');
    const std::uint32_t slider2 = 52713 + 2 * 256;
    EXPECT_EQ(fx::byteAt(f, slider2), 6);
    EXPECT_EQ(f.substr(slider2, 7), std::string("Strtn!") + '\0');
    // A label of 10 characters or fewer keeps four 0 after it (and the writer's own).
    const std::uint32_t slider7 = 52713 + 7 * 256;
    EXPECT_EQ(fx::byteAt(f, slider7), 7);
    EXPECT_EQ(f.substr(slider7, 12), std::string("Radius:") + std::string(5, '\0'));
    // Whole big-endian flags: the template held 1 in both, both are now 0 in every byte.
    EXPECT_EQ(fx::be32At(f, 50561 + 4), 0u);
    EXPECT_EQ(fx::be32At(f, 50561 + 40), 0u);
    EXPECT_EQ(fx::be32At(f, 50620 - 3), 1u); // map 0 used
}

TEST_F(WriterTest, DirtyTemplateReadsBackExactly) {
    // Every field of the template held longer text: empty and short texts must not show it.
    const fx::FFKind kinds[] = {fx::FFKind::W57344, fx::FFKind::W49152, fx::FFKind::W49664, fx::FFKind::Mac99840};
    for (fx::FFKind kind : kinds) {
        std::string written;
        for (const char* title : {"T", ""}) {
            SCOPED_TRACE(std::string(fx::row(kind).name) + " title '" + title + "'");
            WriterOptions o{.usedFF = 2, .pluginTemplate = userTemplate(kind, true)};
            FilterRecord rec;
            rec.FileName = "d";
            rec.Title = title;
            rec.Category = "Ca";
            rec.CodeR = "r";
            rec.CodeG = "g";
            rec.CodeB = "b";
            rec.CodeA = "a";
            const WriteResult w = write(rec, o);
            if (!*title) {
                // A plug-in without a title would be listed under "[Unknown]": it is refused.
                EXPECT_FALSE(w.ok());
                EXPECT_NE(w.message.find("no title"), std::string::npos) << w.message;
                EXPECT_EQ(readFile(w.targetPath), written) << "the plug-in written before was changed";
                continue;
            }
            ASSERT_TRUE(w.ok()) << w.message;
            written = readFile(w.targetPath);
            const FilterRecord back = readBack(w.targetPath);
            EXPECT_EQ(back.Title, title);
            EXPECT_EQ(back.Category, "Ca");
            EXPECT_EQ(back.Copyright, "");
            EXPECT_EQ(back.Author, "");
            for (const auto& l : back.MapLabel) EXPECT_EQ(l, "");
            for (const auto& l : back.CtlLabel) EXPECT_EQ(l, "");
            EXPECT_EQ(back.CodeR, "r");
            if (kind == fx::FFKind::W49664) {
                const std::string f = readFile(w.targetPath);
                EXPECT_EQ(fx::utf16At(f, 42335, 70), " ()"); // terminated: no old 'Z' after it
            }
        }
    }
}

TEST_F(WriterTest, AboutTextLengths) {
    struct Case {
        std::size_t author, copyright;
        std::string expected;
    } cases[] = {
        {50, 9, std::string(50, 'A') + " (" + std::string(9, 'C') + ")"},   // 62 characters
        {50, 10, std::string(50, 'A') + " (" + std::string(5, 'C') + "..."}, // cut to 57 and "..."
        {0, 0, " ()"},
    };
    for (const auto& c : cases) {
        WriterOptions o{.usedFF = 2, .pluginTemplate = userTemplate(fx::FFKind::W49664, true)};
        FilterRecord rec = sampleRecord();
        rec.Author = std::string(c.author, 'A');
        rec.Copyright = std::string(c.copyright, 'C');
        ASSERT_TRUE(write(rec, o).ok());
        const std::string f = readFile(target.file("Sample.8bf"));
        EXPECT_EQ(fx::utf16At(f, 42335, 70), c.expected);
        EXPECT_EQ(fx::le16At(f, static_cast<std::uint32_t>(42335 + 2 * c.expected.size())), 0);
    }
    // Windows-1252 letters above U+00FF are written as their UTF-16 code unit.
    WriterOptions o{.usedFF = 2, .pluginTemplate = userTemplate(fx::FFKind::W49664, true)};
    FilterRecord rec = sampleRecord();
    rec.Author = "\x80";
    rec.Copyright = "";
    ASSERT_TRUE(write(rec, o).ok());
    EXPECT_EQ(fx::le16At(readFile(target.file("Sample.8bf")), 42335), 0x20AC);
}

TEST_F(WriterTest, RecordChangesOnlyWhatTheUserSees) {
    FilterRecord rec = sampleRecord();
    rec.FileName = "Blur";
    rec.Category = "[Premiere FF]";
    rec.pFlag = false;
    rec.CodeR = "M";
    rec.CodeB = "mix(a,b,n,d)";
    WriterOptions o{.demoPlugin = true};
    ASSERT_TRUE(write(rec, o).ok());
    EXPECT_EQ(rec.FileName, "Blur.8bf");
    EXPECT_EQ(rec.Category, "Premiere(converted)");
    EXPECT_EQ(rec.Title, "Soft Glow 2.0 Demo...");
    EXPECT_EQ(rec.CodeR, "(M/2)");
    EXPECT_EQ(rec.CodeB, "mix(b,a,n,d)");
    EXPECT_TRUE(rec.pFlag);
    EXPECT_EQ(rec.CtlLabel[7], "Radius:");
    // Writing the same record again neither doubles " Demo..." nor rewrites the code again.
    ASSERT_TRUE(write(rec, o).ok());
    EXPECT_EQ(rec.Title, "Soft Glow 2.0 Demo...");
    EXPECT_EQ(rec.CodeR, "(M/2)");
    FilterRecord back = readBack(target.file("Blur.8bf"));
    EXPECT_EQ(back.Title, "Soft Glow 2.0 Demo...");
    EXPECT_EQ(back.Category, "Premiere(converted)");
    EXPECT_EQ(back.CodeR, "(M/2)");
}

TEST_F(WriterTest, TargetNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Blur", "Blur.8bf"},
        {"Blur_8bf", "Blur.8bf"},
        {"Blur_8BF", "Blur.8bf"},
        {"Blur.afs", "Blur.8bf"},
        {"My.Filter.8bf", "My.Filter.8bf"},
        {"..\\..\\etc\\Evil.txt", "Evil.8bf"}, // a name from inside a file never leaves the folder
        {"../up.8bf", "up.8bf"},
    };
    for (const auto& [fileName, expected] : cases) {
        FilterRecord rec = sampleRecord();
        rec.FileName = fileName;
        const WriteResult w = write(rec, {});
        ASSERT_TRUE(w.ok()) << fileName << ": " << w.message;
        EXPECT_EQ(w.targetPath, target.file(expected)) << fileName;
        EXPECT_TRUE(exists(target.file(expected))) << fileName;
    }
}

TEST_F(WriterTest, FailuresLeaveNothing) {
    struct Case {
        const char* name;
        WriterOptions options;
        std::function<void(FilterRecord&)> change;
        WriteStatus status;
        WriteError error;
    };
    const std::string wrongSize = program.file("odd.8bf");
    writeFile(wrongSize, std::string(50000, '\0'));
    const std::string noSignature = program.file("nosig.8bf");
    writeFile(noSignature, std::string(57344, '\0'));
    const std::string blank = program.file("blank.8bf");
    writeFile(blank, fx::makeFFPlugin(fx::FFKind::W49152Blank, fx::sentinelContent(fx::FFKind::W49152Blank)));
    const Case cases[] = {
        {"big preview", {.bigPreview = true}, {}, WriteStatus::Failed, WriteError::InvalidValue},
        {"mega preview", {.usedFF = 1, .megaPreview = true}, {}, WriteStatus::Failed, WriteError::InvalidValue},
        {"Macintosh without template", {.usedFF = 3}, {}, WriteStatus::Failed, WriteError::InvalidValue},
        {"Macintosh with a Windows template", {.usedFF = 3, .pluginTemplate = userTemplate(fx::FFKind::W57344)}, {},
         WriteStatus::Failed, WriteError::InvalidValue},
        {"user template of 50000 bytes", {.usedFF = 2, .pluginTemplate = wrongSize}, {}, WriteStatus::Skipped,
         WriteError::None},
        {"user template without signature", {.usedFF = 2, .pluginTemplate = noSignature}, {}, WriteStatus::Failed,
         WriteError::InvalidValue},
        {"user template with the blank signature", {.usedFF = 2, .pluginTemplate = blank}, {}, WriteStatus::Failed,
         WriteError::InvalidValue},
        {"user template missing", {.usedFF = 2, .pluginTemplate = program.file("none.8bf")}, {}, WriteStatus::Failed,
         WriteError::TemplateMissing},
        {"encrypted with the built-in template", {.encrypt = true}, {}, WriteStatus::Failed, WriteError::InvalidValue},
        {"expression of 1021", {}, [](FilterRecord& r) { r.CodeA = std::string(1021, 'a'); }, WriteStatus::Failed,
         WriteError::InvalidValue},
        {"title of 51", {}, [](FilterRecord& r) { r.Title = std::string(51, 't'); }, WriteStatus::Failed,
         WriteError::InvalidValue},
        {"title of 48 with demo", {.demoPlugin = true}, [](FilterRecord& r) { r.Title = std::string(48, 't'); },
         WriteStatus::Failed, WriteError::InvalidValue},
        {"category of 91", {}, [](FilterRecord& r) { r.Category = std::string(91, 'c'); }, WriteStatus::Failed,
         WriteError::InvalidValue},
        {"author of 256", {}, [](FilterRecord& r) { r.Author = std::string(256, 'c'); }, WriteStatus::Failed,
         WriteError::InvalidValue},
        {"slider label of 256", {}, [](FilterRecord& r) { r.CtlLabel[3] = std::string(256, 'c'); },
         WriteStatus::Failed, WriteError::InvalidValue},
        {"Macintosh title of 64", {.usedFF = 2, .pluginTemplate = userTemplate(fx::FFKind::Mac99712)},
         [](FilterRecord& r) { r.Title = std::string(64, 't'); }, WriteStatus::Failed, WriteError::InvalidValue},
        {"name too short to lose an ending", {}, [](FilterRecord& r) { r.FileName = "a.b"; }, WriteStatus::Failed,
         WriteError::BadFileName},
        {"name with nothing left", {}, [](FilterRecord& r) { r.FileName = "..\\.."; }, WriteStatus::Failed,
         WriteError::BadFileName},
    };
    const std::string existing = target.file("Sample.8bf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(existing, "old content");
        writeFile(target.file("Sample.bin"), "old content");
        FilterRecord rec = sampleRecord();
        if (c.change) c.change(rec);
        const FilterRecord before = rec;
        const WriteResult w = write(rec, c.options);
        EXPECT_EQ(w.status, c.status) << w.message;
        EXPECT_EQ(w.error, c.error) << w.message;
        if (c.status == WriteStatus::Failed) {
            EXPECT_FALSE(w.message.empty());
        }
        EXPECT_EQ(rec, before); // the record is untouched too
        EXPECT_EQ(readFile(existing), "old content");
        EXPECT_EQ(readFile(target.file("Sample.bin")), "old content");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.path()), {}), 2);
        // What the options alone refuse is known before any filter, in the same words; what the
        // filter is refused for is not.
        const std::optional<WriteResult> options = pluginTemplateRefusal(c.options, ctx);
        if (c.change) {
            EXPECT_FALSE(options.has_value()) << options->message;
            continue;
        }
        ASSERT_TRUE(options.has_value());
        EXPECT_EQ(options->status, w.status);
        EXPECT_EQ(options->message, w.message);
    }
}

TEST_F(WriterTest, RoomBoundariesAreWritten) {
    FilterRecord rec = sampleRecord();
    rec.CodeA = std::string(1020, 'a');
    rec.Title = std::string(50, 't');
    rec.Category = std::string(90, 'c');
    rec.Author = std::string(255, 'u');
    const WriteResult w = write(rec, {});
    ASSERT_TRUE(w.ok()) << w.message;
    const std::string f = readFile(w.targetPath);
    EXPECT_EQ(f.substr(38525 - 1 + 1020, 4), std::string(4, '\0'));
    EXPECT_EQ(f.size(), 57344u);
    EXPECT_EQ(fx::byteAt(f, 31063), 90);     // the category's length byte after a full name
    EXPECT_EQ(fx::le16At(f, 31155), 16);     // the mode word after a full category
    const FilterRecord back = readBack(w.targetPath);
    EXPECT_EQ(back.CodeA, rec.CodeA);
    EXPECT_EQ(back.Title, rec.Title);
    EXPECT_EQ(back.Category, rec.Category);
    EXPECT_EQ(back.Author, rec.Author);
}

// An expression typed over several lines is stored as Filter Factory's own plug-ins store it: each
// line end CR LF in a Windows plug-in and CR in the Macintosh form, whatever the record holds, and
// its length is checked in that stored form. 25 lines of 39 characters are 999 characters as typed
// but 1023 in a Windows plug-in: refused, saying so and by how much to shorten it; 996 as typed take
// 1020 there and are written. In the Macintosh form the 999 take 999.
TEST_F(WriterTest, MultiLineExpressionsAreStoredAndMeasuredWithTheFormatsLineEnds) {
    const auto lines = [](std::size_t count, std::size_t width, std::string_view end) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += (i ? std::string(end) : "") + std::string(width, 'r');
        return text;
    };
    const std::string macTemplate = userTemplate(fx::FFKind::Mac99712);
    struct Case {
        const char* what;
        bool mac;
        std::string code;    // as the record holds it
        std::string stored;  // "" when refused
        const char* refusal; // the message when refused
    };
    const Case cases[] = {
        {"999 as typed, 1023 with CR LF", false, lines(25, 39, "\n"), "",
         "The red expression is longer than the 1020 characters its field holds: in the plug-in it takes 1023 "
         "characters (999 as typed), because each of its 24 line ends is stored there as two characters. Shorten it "
         "by 3 characters."},
        {"the same typed with CR LF", false, lines(25, 39, "\r\n"), "",
         "The red expression is longer than the 1020 characters its field holds: in the plug-in it takes 1023 "
         "characters (999 as typed), because each of its 24 line ends is stored there as two characters. Shorten it "
         "by 3 characters."},
        {"1020 with CR LF, typed with every kind of line end", false, lines(22, 39, "\n") + "\r" + lines(3, 38, "\r\n"),
         lines(22, 39, "\r\n") + "\r\n" + lines(3, 38, "\r\n"), ""},
        {"1020 as typed over two lines, 1021 with CR LF", false, std::string(510, 'r') + "\n" + std::string(509, 'r'), "",
         "The red expression is longer than the 1020 characters its field holds: in the plug-in it takes 1021 "
         "characters (1020 as typed), because its line end is stored there as two characters. Shorten it by 1 "
         "character."},
        {"one line of 1021", false, std::string(1021, 'r'), "",
         "The red expression is longer than the 1020 characters its field holds (1021 characters)."},
        {"999 in the Macintosh form", true, lines(25, 39, "\r\n"), lines(25, 39, "\r"), ""},
        {"1021 in the Macintosh form", true, lines(26, 38, "\n") + "rrrrrrrr", "",
         "The red expression is longer than the 1020 characters its field holds (1021 characters)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(target.file("Sample.8bf"));
        std::filesystem::remove(target.file("Sample.bin"));
        FilterRecord rec = sampleRecord();
        rec.CodeR = c.code;
        const WriterOptions o = c.mac ? WriterOptions{.usedFF = 2, .pluginTemplate = macTemplate} : WriterOptions{};
        const WriteResult w = write(rec, o);
        if (c.stored.empty()) {
            EXPECT_EQ(w.status, WriteStatus::Failed);
            EXPECT_EQ(w.message, c.refusal);
            continue;
        }
        ASSERT_TRUE(w.ok()) << w.message;
        const std::string f = readFile(w.targetPath);
        const FFLayout* l = layoutForSize(f.size());
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(f.substr(l->codePos(0) - 1, c.stored.size() + 4), c.stored + std::string(4, '\0'));
    }
}

// A plug-in made by Filter Factory 3.0 as the user's template: its name and category properties
// hold 34 characters each. A text that fits is written inside its property and every property
// header stays as it was; a longer one is refused, naming the field and its limit, and nothing is
// written.
TEST_F(WriterTest, ARealFilterFactoryTemplateTakesTheRoomsOfItsProperties) {
    const fx::FF30File made = fx::makeFilterFactory30({"Template title", "Template", "", "ic"});
    const std::string path = program.file("real30.8bf");
    writeFile(path, made.pe.bytes);
    const WriterOptions o{.usedFF = 2, .pluginTemplate = path};
    EXPECT_EQ(templateTextRooms(made.pe.bytes, *templateLayout(made.pe.bytes)).title.maxChars, 34u);
    struct Case {
        const char* what;
        std::size_t title, category;
        bool written;
    };
    const Case cases[] = {
        {"title of 34", 34, 8, true},   {"category of 34", 13, 34, true},   {"title of 35", 35, 8, false},
        {"title of 45", 45, 8, false},  {"category of 35", 13, 35, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(target.file("Sample.8bf"));
        FilterRecord rec = sampleRecord();
        rec.Title = std::string(c.title, 't');
        rec.Category = std::string(c.category, 'c');
        const WriteResult w = write(rec, o);
        if (!c.written) {
            EXPECT_EQ(w.status, WriteStatus::Failed);
            EXPECT_EQ(w.error, WriteError::InvalidValue);
            const std::string field = c.title > 34 ? "title" : "category";
            EXPECT_NE(w.message.find("The " + field + " is longer than the 34 characters"), std::string::npos) << w.message;
            EXPECT_FALSE(exists(target.file("Sample.8bf")));
            continue;
        }
        ASSERT_TRUE(w.ok()) << w.message;
        const std::string f = readFile(w.targetPath);
        ASSERT_EQ(f.size(), fx::kFF30Size);
        // The property list: only the name's and the category's data and the mode word changed.
        std::string expected = made.pe.bytes.substr(made.pipl, 286);
        const auto keep = [&](std::size_t at, std::size_t n) { expected.replace(at - made.pipl, n, f.substr(at, n)); };
        keep(made.nameData, fx::kFF30TextData);
        keep(made.categoryData, fx::kFF30TextData);
        keep(31155 - 1, 2); // the mode word, the first bytes of the "mode" property's data
        EXPECT_TRUE(f.substr(made.pipl, 286) == expected) << "the writer wrote past a property";
        EXPECT_EQ(f.substr(made.nameData, c.title + 2), std::string(1, char(c.title)) + rec.Title + '\0');
        EXPECT_EQ(f.substr(made.categoryData, c.category + 2), std::string(1, char(c.category)) + rec.Category + '\0');
        const FilterRecord back = readBack(w.targetPath);
        EXPECT_EQ(back.Title, rec.Title);
        EXPECT_EQ(back.Category, rec.Category);
    }

    // A library whose category is no property where Filter Factory keeps it: its room is unknown.
    std::string spoiled = made.pe.bytes;
    spoiled.replace(made.categoryData - 12, 4, "xxxx");
    writeFile(path, spoiled);
    FilterRecord rec = sampleRecord();
    const WriteResult w = write(rec, o);
    EXPECT_EQ(w.status, WriteStatus::Failed);
    EXPECT_FALSE(exists(target.file("Sample.8bf")));
}

// The preview plug-in made from a genuine "Photo30.dll": it runs from its parameter block, so a
// long title is cut to the name property and the preview goes on.
TEST_F(WriterTest, APreviewFromARealFilterFactoryTemplateCutsTheNameToItsProperty) {
    const fx::FF30File made = fx::makeFilterFactory30();
    writeFile(program.file("Photo30.dll"), made.pe.bytes);
    FilterRecord rec = sampleRecord();
    rec.Title = std::string(45, 't');
    const WriteResult w = write(rec, {}, true);
    ASSERT_TRUE(w.ok()) << w.message;
    const std::string f = readFile(program.file("temp.dll"));
    EXPECT_EQ(f.substr(made.nameData, fx::kFF30TextData), std::string(1, '\x22') + std::string(34, 't') + '\0');
    EXPECT_EQ(f.substr(made.categoryData - 16, 16), made.pe.bytes.substr(made.categoryData - 16, 16));
    EXPECT_EQ(readBack(program.file("temp.dll")).Title.size(), 34u);
}

// A template whose whole property list gives the category 100 bytes: the field still ends at the
// mode word, where the readers stop, so the writer takes at most 90 characters there.
TEST_F(WriterTest, ACategoryPropertyLongerThanItsFieldTakesWhatTheFieldHolds) {
    fx::FilterFactory30 content;
    content.categoryData = 100;
    const std::string path = program.file("long.8bf");
    writeFile(path, fx::makeFilterFactory30(content).pe.bytes);
    for (const std::size_t letters : {std::size_t{91}, std::size_t{90}}) {
        SCOPED_TRACE(std::to_string(letters) + " letters");
        FilterRecord rec = sampleRecord();
        rec.Category = std::string(letters, 'c');
        const WriteResult w = write(rec, {.usedFF = 2, .pluginTemplate = path});
        if (letters > 90) {
            EXPECT_EQ(w.status, WriteStatus::Failed);
            EXPECT_NE(w.message.find("longer than the 90 characters"), std::string::npos) << w.message;
            continue;
        }
        ASSERT_TRUE(w.ok()) << w.message;
        EXPECT_EQ(readBack(w.targetPath).Category, rec.Category);
    }
}

// A damaged plug-in as the user's template or as "Photo30.dll": one length of Filter Factory
// 3.0's property list changed, so the list around the name and category is no longer whole. Its
// lengths would let a long text run over the properties that follow; the write is refused with
// the reason and nothing is written, and the preview leaves the property list as it was.
TEST_F(WriterTest, ATemplateWithADamagedPropertyListIsRefused) {
    const fx::FF30File made = fx::makeFilterFactory30();
    for (const fx::FF30Damage& d : fx::ff30Damages(made)) {
        SCOPED_TRACE(d.what);
        const std::string damaged = fx::damagedCopy(made, d);
        const std::string path = program.file("damaged.8bf");
        writeFile(path, damaged);
        std::filesystem::remove(target.file("Sample.8bf"));
        // Texts that the damaged length would have let in.
        FilterRecord rec = sampleRecord();
        if (d.at == made.nameData - 4) rec.Title = std::string(120, 't');
        if (d.at == made.categoryData - 4) rec.Category = std::string(d.value - 2, 'c');
        const WriteResult w = write(rec, {.usedFF = 2, .pluginTemplate = path});
        EXPECT_EQ(w.status, WriteStatus::Failed);
        EXPECT_NE(w.message.find("is damaged"), std::string::npos) << w.message;
        EXPECT_FALSE(exists(target.file("Sample.8bf")));

        writeFile(program.file("Photo30.dll"), damaged);
        std::filesystem::remove(program.file("temp.dll"));
        ASSERT_TRUE(write(rec, {}, true).ok());
        const std::string preview = readFile(program.file("temp.dll"));
        EXPECT_TRUE(preview.substr(made.pipl, 286) == damaged.substr(made.pipl, 286)) << "the preview wrote into the list";
    }
}

// A field whose room cannot be known is named with the reason; the other field's room is still
// measured, and the preview writes that field within it and leaves the unknown one as it is.
TEST_F(WriterTest, APreviewWritesTheFieldWhoseRoomItKnows) {
    const fx::FF30File made = fx::makeFilterFactory30();
    std::string noCategory = made.pe.bytes;
    noCategory.replace(made.categoryData - 12, 4, "xxxx"); // the key: no "catg" property there
    writeFile(program.file("Photo30.dll"), noCategory);
    FilterRecord rec = sampleRecord();
    rec.Title = std::string(45, 't');
    ASSERT_TRUE(write(rec, {}, true).ok());
    const std::string f = readFile(program.file("temp.dll"));
    EXPECT_EQ(f.substr(made.nameData, fx::kFF30TextData), std::string(1, '\x22') + std::string(34, 't') + '\0');
    EXPECT_TRUE(f.substr(made.categoryData - 16, 16 + fx::kFF30TextData) ==
                noCategory.substr(made.categoryData - 16, 16 + fx::kFF30TextData));

    writeFile(program.file("user.8bf"), noCategory);
    rec.Title = "Short";
    const WriteResult w = write(rec, {.usedFF = 2, .pluginTemplate = program.file("user.8bf")});
    EXPECT_EQ(w.status, WriteStatus::Failed);
    EXPECT_NE(w.message.find("the category is not kept where Filter Factory keeps it"), std::string::npos) << w.message;
}

// A Macintosh template measures its two rooms each on its own: the "name" and "catg" properties
// of the resource fork's property list where the list is whole, the layout's 254 characters in a
// file that holds no property list at all. A field that is no property of a whole list has no
// room the writer can know, whatever the other field holds: the write is refused naming that
// field and why, and nothing is written. Written, only the fields change.
TEST_F(WriterTest, AMacintoshTemplateTakesTheRoomsItCanMeasure) {
    const fx::MacFFFile made = fx::makeMacFilterFactory();
    std::string onlyName = made.bytes;
    onlyName.replace(made.categoryData - 12, 4, "catx");
    std::string onlyCategory = made.bytes;
    onlyCategory.replace(made.nameData - 12, 4, "namx");
    const std::string layoutOnly = fx::makeFFPlugin(fx::FFKind::Mac99712, fx::sentinelContent(fx::FFKind::Mac99712));
    // A name property's header in a file without a resource fork: no list says how long it is.
    std::string loneHeader = layoutOnly;
    loneHeader.replace(made.nameData - 16, 12, std::string("8BIMname") + std::string(4, '\0'));
    fx::putBE32(loneHeader, static_cast<std::uint32_t>(made.nameData - 4 + 1), 256);
    struct Case {
        const char* what;
        const std::string& bytes;
        std::size_t category;
        const char* refusal; // nullptr: written
    };
    const Case cases[] = {
        {"both properties, a category of 254", made.bytes, 254, nullptr},
        {"both properties, a category of 255", made.bytes, 255, "The category is longer than the 254 characters"},
        {"only the name property", onlyName, 20, "the category is not kept where Filter Factory keeps it"},
        {"only the category property", onlyCategory, 20, "the title is not kept where Filter Factory keeps it"},
        {"a name header outside any list", loneHeader, 20, "the property list around the title is damaged"},
        {"no property list", layoutOnly, 254, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = program.file("mac.bin");
        writeFile(path, c.bytes);
        std::filesystem::remove(target.file("Sample.bin"));
        FilterRecord rec = sampleRecord();
        rec.Category = std::string(c.category, 'c');
        const WriteResult w = write(rec, {.usedFF = 2, .pluginTemplate = path});
        if (c.refusal) {
            EXPECT_EQ(w.status, WriteStatus::Failed);
            EXPECT_NE(w.message.find(c.refusal), std::string::npos) << w.message;
            EXPECT_FALSE(exists(target.file("Sample.bin")));
            continue;
        }
        ASSERT_TRUE(w.ok()) << w.message;
        const std::string f = readFile(w.targetPath);
        const FilterRecord back = readBack(w.targetPath);
        EXPECT_EQ(back.Title, "SoftGlow20");
        EXPECT_EQ(back.Category, rec.Category);
        if (&c.bytes != &made.bytes) continue;
        // Only the MacBinary name, the two properties' data and the parameter block changed.
        std::string expected = made.bytes;
        const auto keep = [&](std::size_t at, std::size_t n) { expected.replace(at, n, f.substr(at, n)); };
        keep(1, 64);
        keep(made.nameData, fx::kMacFFTextData);
        keep(made.categoryData, fx::kMacFFTextData);
        keep(made.parm, 8296);
        EXPECT_TRUE(f == expected) << "the writer wrote outside its fields";
    }
}

// "Encrypted" pads the plug-in with up to 2048 zero bytes. A padding that would give the size of
// another layout (a 49152-byte template padded by 512 is 49664 bytes, with the signature at the
// same place) would make the readers read that layout's empty fields: such a size is never
// written, and every reader either refuses the file or reads the filter written.
TEST_F(WriterTest, EncryptedNeverLandsOnTheSizeOfALayout) {
    // Every size a part of the program takes for a plug-in layout.
    const std::uint32_t layoutSizes[] = {57344, 53760, 49664, 49152, 50176, 99712, 99840, 50688, 51200, 53248};
    // The writer pads only templates made by Filter Factory, and none of 49152 or 49664 bytes is
    // at hand: the padding is applied to plug-ins of those layouts as the writer applies it.
    struct Template {
        const char* what;
        std::string bytes;
        std::uint32_t size;
    };
    const auto written = [&](const WriterOptions& o) {
        FilterRecord rec = sampleRecord();
        EXPECT_TRUE(write(rec, o).ok());
        return readFile(target.file("Sample.8bf"));
    };
    const Template templates[] = {
        {"photo304.dll", written({.usedFF = 1}), 49152},
        {"user template of 49152", written({.usedFF = 2, .pluginTemplate = userTemplate(fx::FFKind::W49152)}), 49152},
        {"user template of 49664", written({.usedFF = 2, .pluginTemplate = userTemplate(fx::FFKind::W49664)}), 49664},
    };
    int landings = 0;
    for (const Template& t : templates) {
        ASSERT_EQ(t.bytes.size(), t.size);
        for (const std::uint32_t other : layoutSizes) {
            if (other <= t.size || other > t.size + 2048) continue;
            ++landings;
            SCOPED_TRACE(std::string(t.what) + " padded to " + std::to_string(other));
            std::string f = t.bytes;
            RandomFileSize(f, double(other - t.size) / 2048.0);
            writeFile(target.file("Sample.8bf"), f);
            EXPECT_EQ(f.size(), other + 1u);
            for (const std::uint32_t size : layoutSizes) EXPECT_NE(f.size(), size);
            FilterRecord back;
            EXPECT_EQ(Read8bf(target.path(), "Sample.8bf", false, false, back, {}).status, ReadStatus::NotRecognised);
        }
    }
    EXPECT_EQ(landings, 11); // 49664, 50176, 50688 and 51200 from each 49152; 50176, 50688 and 51200 from 49664
}

TEST_F(WriterTest, UnwritableTargetLeavesNothing) {
    FilterRecord rec = sampleRecord();
    WriteResult w = Write8bf(rec, target.file("no/such/folder"), false, {}, ctx);
    EXPECT_EQ(w.status, WriteStatus::Failed);
    EXPECT_EQ(w.error, WriteError::PathAccess);
    writeFile(target.file("afile"), "x");
    w = Write8bf(rec, target.file("afile"), false, {}, ctx);
    EXPECT_EQ(w.error, WriteError::PathAccess);
    EXPECT_EQ(readFile(target.file("afile")), "x");

    w = Write8bf(rec, "", false, {}, ctx);
    EXPECT_EQ(w.error, WriteError::PathAccess);

    TempFolder empty; // no templates at all
    WriterContext bare{.programFolder = empty.path()};
    w = Write8bf(rec, target.path(), false, {}, bare);
    EXPECT_EQ(w.error, WriteError::TemplateMissing);
    EXPECT_FALSE(exists(target.file("Sample.8bf")));
}

TEST_F(WriterTest, TemplatesAreFoundWithoutRegardToCase) {
    std::filesystem::rename(program.file("Photo30.dll"), program.file("PHOTO30.DLL"));
    FilterRecord rec = sampleRecord();
    EXPECT_TRUE(write(rec, {}).ok());
}

// "Encrypted" with a plug-in made by Filter Factory as the template: up to 2048 zero bytes after it.
TEST_F(WriterTest, Encrypted) {
    const std::string ff30 = program.file("ff30.8bf");
    writeFile(ff30, fx::makeFilterFactory30().pe.bytes);
    const WriterOptions encrypted{.usedFF = 2, .pluginTemplate = ff30, .encrypt = true};
    for (double f : {0.0, 0.5, 0.99999}) {
        ctx.randomFraction = [f] { return f; };
        FilterRecord rec = sampleRecord();
        ASSERT_TRUE(write(rec, encrypted).ok());
        const std::string file = readFile(target.file("Sample.8bf"));
        EXPECT_EQ(file.size(), 57344u + static_cast<std::size_t>(f * 2048 + 0.5)) << f;
        EXPECT_EQ(fx::byteAt(file, 57344), 0);
    }
    ctx.randomFraction = nullptr; // the writer's own generator
    FilterRecord rec = sampleRecord();
    ASSERT_TRUE(write(rec, encrypted).ok());
    const auto size = readFile(target.file("Sample.8bf")).size();
    EXPECT_GE(size, 57344u);
    EXPECT_LE(size, 59392u);
}

// Our own templates hold the fields and no library whose resources list the plug-in: padded, the
// plug-in would be read back by nothing (not listed, not opened, not converted). "Encrypted" with
// one of them is refused with what to do instead, and nothing is written. The preview plug-in is
// never padded and is written as always.
TEST_F(WriterTest, EncryptedIsRefusedWithOurOwnTemplates) {
    const struct {
        const char* what;
        WriterOptions options;
    } cases[] = {
        {"Photo30.dll", {.encrypt = true}},
        {"photo304.dll", {.usedFF = 1, .encrypt = true}},
        {"our 57344-byte form named as the user's template",
         {.usedFF = 2, .pluginTemplate = program.file("Photo30.dll"), .encrypt = true}},
        {"a 49664-byte layout without a library as the user's template",
         {.usedFF = 2, .pluginTemplate = userTemplate(fx::FFKind::W49664), .encrypt = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FilterRecord rec = sampleRecord();
        const FilterRecord before = rec;
        const WriteResult w = write(rec, c.options);
        EXPECT_EQ(w.status, WriteStatus::Failed);
        EXPECT_EQ(w.error, WriteError::InvalidValue);
        EXPECT_EQ(w.message, kEncryptedNeedsFFTemplate);
        EXPECT_NE(w.message.find("switch off \"Encrypted\""), std::string::npos);
        EXPECT_FALSE(exists(target.file("Sample.8bf")));
        EXPECT_EQ(rec.Title, before.Title);
        // The same options without "Encrypted" write the plug-in.
        WriterOptions plain = c.options;
        plain.encrypt = false;
        EXPECT_TRUE(write(rec, plain).ok());
        std::filesystem::remove(target.file("Sample.8bf"));
    }
    FilterRecord rec = sampleRecord();
    const WriteResult preview = write(rec, {.encrypt = true}, true);
    ASSERT_TRUE(preview.ok()) << preview.message;
    EXPECT_EQ(readFile(preview.targetPath).size(), 57344u);
}

TEST_F(WriterTest, PreviewPatchesTempDll) {
    FilterRecord rec = sampleRecord();
    rec.MapLabel[1] = "Second map";
    WriterOptions o{.allModes = true, .demoPlugin = true, .noDialog = false, .bigPreview = true};
    WriteResult w = write(rec, o, true);
    ASSERT_TRUE(w.ok()) << w.message; // no dialog layout in a preview: Big Preview does not matter
    EXPECT_EQ(w.targetPath, program.file("temp.dll"));
    EXPECT_FALSE(exists(target.file("Sample.8bf")));
    std::string f = readFile(w.targetPath);
    EXPECT_EQ(f.size(), 57344u);
    EXPECT_EQ(fx::le32At(f, 31293), 0u);  // no dialog in a preview
    EXPECT_EQ(fx::le32At(f, 31257), 1u);
    EXPECT_EQ(fx::le16At(f, 31155), 16);   // the mode word is not touched in a preview
    FilterRecord back = readBack(w.targetPath);
    EXPECT_EQ(back.Title, "Soft Glow 2.0 Demo...");
    EXPECT_EQ(back.MapLabel[1], "Second map");

    // The next preview patches the same file: flags follow the new filter, old label text stays.
    FilterRecord plain = sampleRecord();
    w = write(plain, {}, true, true);
    ASSERT_TRUE(w.ok());
    f = readFile(w.targetPath);
    EXPECT_EQ(fx::le32At(f, 31257), 0u); // editor mode
    EXPECT_EQ(fx::le32At(f, 31309 + 4), 0u);
    EXPECT_EQ(f.substr(32381 + 256 - 1, 10), "Second map");
    EXPECT_EQ(readBack(w.targetPath).MapLabel[1], "");

    // A damaged temp.dll is made again from the template.
    writeFile(program.file("temp.dll"), "broken");
    ASSERT_TRUE(write(plain, {}, true).ok());
    EXPECT_EQ(readFile(program.file("temp.dll")).size(), 57344u);

    // A preview folder of its own.
    TempFolder own;
    ctx.previewFolder = own.path();
    ASSERT_TRUE(write(plain, {}, true).ok());
    EXPECT_TRUE(exists(own.file("temp.dll")));
}

TEST_F(WriterTest, PremiereSourceIsRewrittenOnceForThePreview) {
    // As after reading a .pff source: Premiere syntax and pFlag false.
    FilterRecord rec = sampleRecord();
    rec.pFlag = false;
    rec.CodeR = "M*P";
    rec.CodeG = "mix(r,g,p,P)";
    std::string once = rec.CodeR;
    Correctprmcode(once);
    ASSERT_TRUE(write(rec, {}, true).ok());
    ASSERT_TRUE(write(rec, {}, true).ok()); // a second preview of the same record
    const FilterRecord back = readBack(program.file("temp.dll"));
    EXPECT_EQ(back.CodeR, once);
    EXPECT_EQ(back.CodeR, "(M/2)*Z");
    EXPECT_EQ(back.CodeG, "mix(g,r,z,Z)");
}

TEST_F(WriterTest, TemplateCheckOfThePreferences) {
    EXPECT_NE(templateLayoutOfFile(userTemplate(fx::FFKind::W49664)), nullptr);
    EXPECT_NE(templateLayoutOfFile(userTemplate(fx::FFKind::Mac99840)), nullptr);
    EXPECT_NE(templateLayoutOfFile(program.file("photo304.dll")), nullptr);
    EXPECT_EQ(templateLayoutOfFile(userTemplate(fx::FFKind::W53760)), nullptr); // a plug-in, but no template size
    EXPECT_EQ(templateLayoutOfFile(userTemplate(fx::FFKind::W49152Blank)), nullptr);
    writeFile(program.file("zeros.8bf"), std::string(57344, '\0')); // the right size is not enough
    EXPECT_EQ(templateLayoutOfFile(program.file("zeros.8bf")), nullptr);
    EXPECT_EQ(templateLayoutOfFile(program.file("none.8bf")), nullptr);
    EXPECT_TRUE(writesMacForm({.usedFF = 2, .pluginTemplate = userTemplate(fx::FFKind::Mac99712)}));
    EXPECT_FALSE(writesMacForm({.usedFF = 0, .pluginTemplate = userTemplate(fx::FFKind::Mac99712)}));
    EXPECT_FALSE(writesMacForm({.usedFF = 2, .pluginTemplate = userTemplate(fx::FFKind::W57344)}));
}

TEST_F(WriterTest, NoDialogOverridesTheTemplate) {
    WriterOptions o{.usedFF = 2, .pluginTemplate = userTemplate(fx::FFKind::W57344), .noDialog = true};
    FilterRecord rec = sampleRecord();
    ASSERT_TRUE(write(rec, o).ok());
    EXPECT_EQ(fx::le32At(readFile(target.file("Sample.8bf")), 31293), 0u);
}

TEST(ToggleFFUI, WritesOnlyTheShowDialogFlag) {
    TempFolder dir;
    struct Case {
        fx::FFKind kind;
        std::uint32_t pos; // 0: the file must not change
    } cases[] = {
        {fx::FFKind::W57344, 31293}, {fx::FFKind::W49664, 26625}, {fx::FFKind::W49152, 24125},
        {fx::FFKind::W53760, 0},     {fx::FFKind::W50176, 0},     {fx::FFKind::W49152Blank, 0},
        {fx::FFKind::Mac99712, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fx::row(c.kind).name);
        const std::string path = dir.file("t.8bf");
        const std::string before = fx::makeFFPlugin(c.kind, fx::sentinelContent(c.kind));
        writeFile(path, before);
        EXPECT_EQ(ToggleFFUI(path, true), c.pos != 0);
        const std::string after = readFile(path);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] == after[i]) continue;
            EXPECT_EQ(i + 1, c.pos) << "changed at " << i + 1;
        }
        if (c.pos) {
            EXPECT_EQ(fx::byteAt(after, c.pos), 1);
            EXPECT_TRUE(ToggleFFUI(path, false));
            EXPECT_EQ(readFile(path), before);
        }
    }
    EXPECT_FALSE(ToggleFFUI(dir.file("missing.8bf"), true));
    EXPECT_FALSE(exists(dir.file("missing.8bf")));
}

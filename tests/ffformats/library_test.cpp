#include "ff_test_util.h"
#include "ffformats/dispatch.h"
#include "ffformats/filter_text.h"
#include "ffformats/library.h"
#include "ffformats/overwrite.h"
#include "ffformats/readers.h"
#include "ffformats/source_text.h"
#include "ffformats/templates.h"
#include "support/ff_text_fixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

using namespace quorvane::ff;
using namespace quorvane::fftest;
namespace fx = quorvane::fixtures;

// ---- .ffx ---------------------------------------------------------------------------------------

TEST(ReadFFX, ReadsEveryFieldWithTheWholeLengthAndNoCleanUp) {
    fx::FfxContent c;
    c.codeR = std::string(290, '1') + "+r+ctl(0)"; // 299 bytes: the length needs more than one byte
    c.codeR += "1";
    c.codeG = "g + 1";
    ASSERT_EQ(c.codeR.size(), 300u);
    for (const char* tag : {"FFX1", "FFX1.0", "FFX2"}) {
        c.tag = tag;
        FilterRecord rec;
        rec.pFlag = false;
        ASSERT_TRUE(ReadFFXBytes(fx::makeFfx(c), "x.ffx", rec)) << tag;
        EXPECT_EQ(rec.FileName, "x.ffx");
        EXPECT_EQ(rec.Title, "Title");
        EXPECT_EQ(rec.Category, "Cat");
        EXPECT_EQ(rec.Author, "Me");
        EXPECT_EQ(rec.Copyright, "(c) Me");
        EXPECT_EQ(rec.CodeR, c.codeR);
        EXPECT_EQ(rec.CodeG, "g + 1"); // read as it stands
        EXPECT_EQ(rec.CodeA, "a");
        EXPECT_EQ(rec.CtlLabel, c.labels);
        EXPECT_EQ(rec.CtlValue, c.values);
        EXPECT_TRUE(rec.pFlag);
    }
}

TEST(ReadFFX, RefusesOtherTagsTruncationsAndHugeLengths) {
    fx::FfxContent c;
    FilterRecord rec;
    for (const char* tag : {"XFF", "FF", ""}) {
        c.tag = tag;
        EXPECT_EQ(ReadFFXBytes(fx::makeFfx(c), "x.ffx", rec).status, ReadStatus::NotRecognised) << tag;
    }
    c.tag = "FFX1";
    const std::string whole = fx::makeFfx(c);
    for (std::size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(ReadFFXBytes(whole.substr(0, n), "x.ffx", rec)) << n;
    for (std::uint32_t huge : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u}) {
        std::string file = fx::ffxField("FFX1") + fx::ffxField("Title");
        file += std::string{static_cast<char>(huge & 0xFF), static_cast<char>((huge >> 8) & 0xFF),
                            static_cast<char>((huge >> 16) & 0xFF), static_cast<char>(huge >> 24)};
        file += "Cat";
        EXPECT_FALSE(ReadFFXBytes(file, "x.ffx", rec)) << huge;
    }
}

TEST(ReadFFX, AFileWithoutATitleOfItsOwnIsNoConversionSource) {
    TempFolder dir;
    fx::FfxContent c;
    c.title = "x.ffx";
    writeFile(dir.file("x.ffx"), fx::makeFfx(c));
    FilterRecord rec;
    EXPECT_EQ(ReadFFfile(dir.file("x.ffx"), rec, {}).status, ReadStatus::NoOwnTitle);
    EXPECT_TRUE(LoadIt(dir.file("x.ffx"), rec, {}));
    EXPECT_EQ(ReadFFX(dir.path(), "gone.ffx", rec, {}).status, ReadStatus::Missing);
}

// ---- .ffl ---------------------------------------------------------------------------------------

namespace {

// The three entries of the sample library.
std::vector<fx::FflEntry> sampleEntries() {
    fx::FflEntry soft;
    soft.fileName = "Soft.8bf";
    soft.title = "Soft";
    soft.copyright = "\xA9" "2000 Me";
    soft.mapLabels = {"Radius", "", "", ""};
    soft.ctlLabels = {"", "", "Amount", "", "", "", "", ""};
    soft.values = {"10", "20", "29.5", "0", "0", "0", "0", "255"};
    soft.codeR = "r+ctl(2)";
    soft.codeG = "\"";
    soft.codeB = "\"";
    fx::FflEntry blur;
    blur.fileName = "//Blur.8bf";
    blur.title = "Blur";
    fx::FflEntry glow;
    glow.fileName = "Glow.prm";
    glow.title = "Glow";
    glow.codeR = "mix(r,g,p,P)";
    return {soft, blur, glow};
}

// Scripted answers to the overwrite question.
class ScriptedPrompt : public IOverwritePrompt {
public:
    int ask(const std::string& orig, const std::string& over) override {
        asked.push_back(orig + " -> " + over);
        if (answers.empty()) return OverwriteCancel;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<int> answers;
    std::vector<std::string> asked;
};

struct LibraryRun {
    ScriptedPrompt prompt;
    OverwriteChecker checker{prompt};
    std::vector<std::pair<long long, long long>> progress;
    std::vector<std::string> failures;
    bool goOnAfterFailure = true;
    int escAfter = -1; // Esc is down from this entry on
    LibraryConvertSettings settings;

    LibraryConvertResult run(const std::string& ffly, const std::string& destdir, int destType, FilterRecord& rec) {
        LibraryConvertHooks hooks;
        hooks.escPressed = [this] { return escAfter >= 0 && static_cast<int>(progress.size()) >= escAfter; };
        hooks.overwriteCheck = [this](const std::string& l, const std::string& t) { return checker.OverwriteCheck(l, t); };
        hooks.progress = [this](long long n, long long m) { progress.emplace_back(n, m); };
        hooks.writeFailed = [this](const WriteResult& w) {
            failures.push_back(w.message);
            return goOnAfterFailure;
        };
        OverwriteSession session(checker);
        return Convertffl(ffly, destdir, destType, rec, settings, hooks);
    }
};

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(ReadFFLEntry, QuoteLinesCopyrightAndPremiereEntries) {
    const std::string lib = fx::makeFfl(sampleEntries());
    ByteStream in{ByteView(lib), 1};
    readLineAny(in);
    readLineAny(in);
    FilterRecord rec;
    rec.TFExtra = "kept";
    ASSERT_TRUE(ReadFFLEntry(in, rec));
    EXPECT_EQ(rec.FileName, "Soft.8bf");
    EXPECT_EQ(rec.Copyright, "Copyright \xA9" "2000 Me");
    EXPECT_EQ(rec.CodeG, "r+ctl(2)");
    EXPECT_EQ(rec.CodeB, "r+ctl(2)"); // B copies G, which copied R
    EXPECT_EQ(rec.CtlValue, (std::array<std::uint8_t, 8>{10, 20, 30, 0, 0, 0, 0, 255}));
    EXPECT_EQ(rec.MapLabel[0], "Radius");
    EXPECT_EQ(rec.CtlLabel[2], "Amount");
    EXPECT_TRUE(rec.pFlag);
    EXPECT_EQ(rec.TFExtra, "kept");
    ASSERT_TRUE(ReadFFLEntry(in, rec));
    ASSERT_TRUE(ReadFFLEntry(in, rec));
    EXPECT_EQ(rec.FileName, "Glow.prm");
    EXPECT_FALSE(rec.pFlag);
    int error = 0;
    EXPECT_FALSE(ReadFFLEntry(in, rec, &error));
    EXPECT_EQ(error, 62);
}

TEST(ReadFFLEntry, TheLibraryViewReadsAnEntryAtItsPosition) {
    TempFolder dir;
    const std::string lib = fx::makeFfl(sampleEntries(), "FFL1.0", {}, fx::LineEnd::CRLF);
    writeFile(dir.file("Pack.ffl"), lib);
    // Entry 3 starts after the two header lines and 58 entry lines.
    std::size_t pos = 0;
    for (int l = 0; l < 2 + 58; ++l) pos = lib.find("\r\n", pos) + 2;
    FilterRecord rec;
    ASSERT_TRUE(LoadItLibraryEntry(dir.file("Pack.ffl"), static_cast<FilePos>(pos + 1), rec, {}));
    EXPECT_EQ(rec.Title, "Glow");
}

TEST(Convertffl, ConvertsTheSampleToTextFilesSkippingDeletedEntries) {
    for (fx::LineEnd e : fx::kAllLineEnds) {
        SCOPED_TRACE(fx::lineEndName(e));
        TempFolder dir;
        writeFile(dir.file("Pack.ffl"), fx::makeFfl(sampleEntries(), "FFL1.1", {}, e) + "\r\n\r\n");
        LibraryRun run;
        FilterRecord rec;
        const LibraryConvertResult r = run.run(dir.file("Pack.ffl"), dir.file("out"), DestText, rec);
        EXPECT_EQ(r.outcome, LibraryOutcome::Done) << r.reason;
        EXPECT_EQ(r.entries, 3);
        EXPECT_EQ(r.written, 2);
        EXPECT_EQ(run.progress, (std::vector<std::pair<long long, long long>>{{1, 3}, {2, 3}, {3, 3}}));
        EXPECT_EQ(filesIn(dir.file("out")), (std::vector<std::string>{"Glow.txt", "Soft.txt"}));
        FilterRecord soft, glow;
        ASSERT_TRUE(ReadTXT(dir.file("out"), "Soft.txt", false, false, soft, {}));
        EXPECT_EQ(soft.CodeB, "r+ctl(2)");
        EXPECT_EQ(soft.Copyright, "Copyright \xA9" "2000 Me");
        EXPECT_EQ(soft.CtlValue[0], 10); // a used map's sliders keep their values
        ASSERT_TRUE(ReadTXT(dir.file("out"), "Glow.txt", false, false, glow, {}));
        EXPECT_EQ(glow.CodeR, "mix(g,r,z,Z)"); // rewritten from Premiere syntax, once
        EXPECT_TRUE(run.prompt.asked.empty());
    }
}

TEST(Convertffl, NamesFromEntriesStayInsideAndRepeatedNamesAreAskedAbout) {
    TempFolder dir;
    auto entries = sampleEntries();
    entries[0].fileName = "../../evil.8bf";
    entries[2].fileName = "C:\\PLUGINS\\evil.prm";
    writeFile(dir.file("Pack.ffl"), fx::makeFfl(entries));
    LibraryRun run;
    run.prompt.answers = {IgnoreOne};
    FilterRecord rec;
    const LibraryConvertResult r = run.run(dir.file("Pack.ffl"), dir.file("out"), DestAFS, rec);
    EXPECT_EQ(r.outcome, LibraryOutcome::Done);
    EXPECT_EQ(filesIn(dir.file("out")), std::vector<std::string>{"evil.afs"});
    ASSERT_EQ(run.prompt.asked.size(), 1u);
    EXPECT_EQ(run.prompt.asked[0], dir.file("Pack.ffl") + " -> " + dir.file("out/evil.afs"));
    EXPECT_FALSE(exists(dir.file("evil.afs")));
    FilterRecord back;
    ASSERT_TRUE(ReadAFS(dir.file("out"), "evil.afs", back, {}));
    EXPECT_EQ(back.Title, "Soft"); // the second one was ignored
}

TEST(Convertffl, FilterNamesAndTheirFallback) {
    TempFolder dir;
    auto entries = sampleEntries();
    entries[0].title = "Soft Glow 2.0";
    entries[2].title = "...";
    writeFile(dir.file("Pack.ffl"), fx::makeFfl(entries));
    LibraryRun run;
    run.settings.useFilterName = true;
    FilterRecord rec;
    ASSERT_EQ(run.run(dir.file("Pack.ffl"), dir.file("out"), DestAFS, rec).outcome, LibraryOutcome::Done);
    // The deleted entry stays deleted although its title would name a file.
    EXPECT_EQ(filesIn(dir.file("out")), (std::vector<std::string>{"-NoName.afs", "Soft Glow 20.afs"}));
}

TEST(Convertffl, HeaderErrorsEscCancelAndFailures) {
    TempFolder dir;
    FilterRecord rec;
    {
        writeFile(dir.file("Bad.ffl"), fx::makeFfl(sampleEntries(), "FFL2.0"));
        LibraryRun run;
        EXPECT_EQ(run.run(dir.file("Bad.ffl"), dir.file("bad"), DestText, rec).outcome, LibraryOutcome::NotALibrary);
        EXPECT_FALSE(exists(dir.file("bad")));
    }
    {
        std::string lib = fx::makeFfl(sampleEntries());
        lib.resize(lib.rfind("\r\n", lib.size() - 3) + 2); // the last entry loses its last line
        writeFile(dir.file("Short.ffl"), lib);
        LibraryRun run;
        const LibraryConvertResult r = run.run(dir.file("Short.ffl"), dir.file("short"), DestText, rec);
        EXPECT_EQ(r.outcome, LibraryOutcome::Failed);
        EXPECT_EQ(r.errorNumber, 62);
        EXPECT_EQ(filesIn(dir.file("short")), std::vector<std::string>{"Soft.txt"}); // written before stays
    }
    {
        auto entries = sampleEntries();
        entries[0].values[4] = "300";
        writeFile(dir.file("Big.ffl"), fx::makeFfl(entries, "FFL1.0", "  12"));
        LibraryRun run;
        const LibraryConvertResult r = run.run(dir.file("Big.ffl"), dir.file("big"), DestText, rec);
        EXPECT_EQ(r.outcome, LibraryOutcome::Failed);
        EXPECT_EQ(r.errorNumber, 6);
    }
    writeFile(dir.file("Pack.ffl"), fx::makeFfl(sampleEntries(), "FFL1.0", "  12"));
    {
        LibraryRun run;
        run.escAfter = 1;
        const LibraryConvertResult r = run.run(dir.file("Pack.ffl"), dir.file("esc"), DestText, rec);
        EXPECT_EQ(r.outcome, LibraryOutcome::Done);
        EXPECT_TRUE(r.stoppedByEsc);
        EXPECT_EQ(run.progress, (std::vector<std::pair<long long, long long>>{{1, 12}}));
        EXPECT_EQ(filesIn(dir.file("esc")), std::vector<std::string>{"Soft.txt"});
    }
    {
        LibraryRun run; // an existing target, and Cancel
        run.prompt.answers = {OverwriteCancel};
        const LibraryConvertResult r = run.run(dir.file("Pack.ffl"), dir.file("esc"), DestText, rec);
        EXPECT_EQ(r.outcome, LibraryOutcome::Cancelled);
        EXPECT_EQ(r.written, 0);
    }
    // From here on the library holds as many entries as its count line states.
    writeFile(dir.file("Pack.ffl"), fx::makeFfl(sampleEntries()));
    {
        std::filesystem::create_directories(dir.file("fail/Soft.txt")); // a folder where the file would go
        LibraryRun run;
        run.goOnAfterFailure = true;
        LibraryConvertResult r = run.run(dir.file("Pack.ffl"), dir.file("fail"), DestText, rec);
        EXPECT_EQ(r.outcome, LibraryOutcome::Done);
        EXPECT_EQ(run.failures.size(), 1u);
        EXPECT_EQ(r.written, 1);
        run.failures.clear();
        run.goOnAfterFailure = false;
        r = run.run(dir.file("Pack.ffl"), dir.file("fail"), DestText, rec);
        EXPECT_EQ(r.outcome, LibraryOutcome::Cancelled);
    }
    for (int destType : {DestPremiere, DestTransition, DestPFF}) {
        LibraryRun run;
        EXPECT_EQ(run.run(dir.file("Pack.ffl"), dir.file("none"), destType, rec).outcome, LibraryOutcome::NotSupported);
    }
    EXPECT_FALSE(exists(dir.file("none")));
}

TEST(Convertffl, WritesPluginsThatReadBack) {
    TempFolder dir;
    std::string error;
    std::filesystem::create_directories(dir.file("program"));
    ASSERT_TRUE(installTemplates(dir.file("program"), error)) << error;
    writeFile(dir.file("Pack.ffl"), fx::makeFfl(sampleEntries()));
    LibraryRun run;
    run.settings.writers.context.programFolder = dir.file("program");
    FilterRecord rec;
    ASSERT_EQ(run.run(dir.file("Pack.ffl"), dir.file("out"), DestPlugin, rec).outcome, LibraryOutcome::Done);
    EXPECT_EQ(filesIn(dir.file("out")), (std::vector<std::string>{"Glow.8bf", "Soft.8bf"}));
    FilterRecord back;
    ASSERT_TRUE(Read8bf(dir.file("out"), "Soft.8bf", false, false, back, {}));
    EXPECT_EQ(back.MapLabel[0], "Radius");
    EXPECT_EQ(back.CtlValue[1], 20);
    EXPECT_EQ(back.CodeB, "r+ctl(2)");
}

// ---- a library that ends before its count ------------------------------------------------------

namespace {

// A library of three filters as its count line names them, cut after its first `lines` lines
// (header and count included); every line ended by the line end.
std::string cutLibrary(std::size_t lines, fx::LineEnd e) {
    std::vector<fx::FflEntry> entries(3);
    entries[0].fileName = "A.8bf";
    entries[1].fileName = "B.8bf";
    entries[2].fileName = "C.8bf";
    const std::string whole = fx::makeFfl(entries, "FFL1.1", "3", fx::LineEnd::LF);
    std::size_t end = 0;
    for (std::size_t k = 0; k < lines && end != std::string::npos; ++k) end = whole.find('\n', end) + 1;
    return fx::withLineEnds(whole.substr(0, end), e);
}

struct CutCase {
    const char* form;
    std::size_t lines;        // kept of the library's 2 + 3 x 29 lines
    const char* tail;         // what follows them
    LibraryOutcome outcome;
    long long entries;        // whole entries read
    const char* reason;       // empty: none
    std::vector<std::string> written;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.form; }

class ConvertfflCut : public ::testing::TestWithParam<CutCase> {};

} // namespace

// However a library ends before the count its second line states, the converter says so with
// the classic error number, and the entries before the cut stay written; a folder it made for
// them and left empty is not left behind.
TEST_P(ConvertfflCut, EndsBeforeItsCountIsAnErrorWithWhatWasWritten) {
    const CutCase& c = GetParam();
    for (fx::LineEnd e : fx::kAllLineEnds) {
        SCOPED_TRACE(fx::lineEndName(e));
        TempFolder dir;
        writeFile(dir.file("Cut.ffl"), cutLibrary(c.lines, e) + fx::withLineEnds(c.tail, e));
        LibraryRun run;
        FilterRecord rec;
        const LibraryConvertResult r = run.run(dir.file("Cut.ffl"), dir.file("out"), DestText, rec);
        EXPECT_EQ(r.outcome, c.outcome) << r.reason;
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.errorNumber, c.outcome == LibraryOutcome::Failed ? 62 : 0);
        EXPECT_EQ(r.count, 3);
        EXPECT_EQ(r.entries, c.entries);
        EXPECT_EQ(r.written, static_cast<long long>(c.written.size()));
        if (c.written.empty()) {
            EXPECT_FALSE(exists(dir.file("out"))) << "the folder made for the library was left behind empty";
        } else {
            ASSERT_TRUE(exists(dir.file("out")));
            EXPECT_EQ(filesIn(dir.file("out")), c.written);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ConvertfflCut,
    ::testing::Values(
        CutCase{"whole", 2 + 3 * 29, "", LibraryOutcome::Done, 3, "", {"A.txt", "B.txt", "C.txt"}},
        CutCase{"whole, blank lines after", 2 + 3 * 29, "\n\n", LibraryOutcome::Done, 3, "",
                {"A.txt", "B.txt", "C.txt"}},
        CutCase{"cut inside entry 3", 2 + 2 * 29 + 3, "", LibraryOutcome::Failed, 2,
                "Input past end of file: the library ends inside an entry", {"A.txt", "B.txt"}},
        CutCase{"cut inside entry 1", 2 + 10, "", LibraryOutcome::Failed, 0,
                "Input past end of file: the library ends inside an entry", {}},
        CutCase{"cut cleanly after entry 2", 2 + 2 * 29, "", LibraryOutcome::Failed, 2,
                "Input past end of file: the library ends after 2 whole entries", {"A.txt", "B.txt"}},
        CutCase{"cut cleanly after entry 1, blank lines after", 2 + 29, "\n \n", LibraryOutcome::Failed, 1,
                "Input past end of file: the library ends after 1 whole entry", {"A.txt"}},
        CutCase{"cut right after the count line", 2, "", LibraryOutcome::Failed, 0,
                "Input past end of file: the library ends after its count line", {}},
        CutCase{"cut right after the count line, a blank line after", 2, "\n", LibraryOutcome::Failed, 0,
                "Input past end of file: the library ends after its count line", {}}));

// Only a folder the converter made itself goes again when nothing was written into it; one that
// was there before stays.
TEST(Convertffl, RemovesOnlyTheEmptyFoldersItMade) {
    TempFolder dir;
    writeFile(dir.file("Cut.ffl"), cutLibrary(2, fx::LineEnd::CRLF));
    FilterRecord rec;
    {
        LibraryRun run;
        const LibraryConvertResult r = run.run(dir.file("Cut.ffl"), dir.file("made/deeper"), DestText, rec);
        EXPECT_EQ(r.outcome, LibraryOutcome::Failed);
        EXPECT_FALSE(exists(dir.file("made"))) << "every folder made for the library goes";
    }
    {
        std::filesystem::create_directories(dir.file("there"));
        LibraryRun run;
        run.run(dir.file("Cut.ffl"), dir.file("there/made"), DestText, rec);
        EXPECT_TRUE(exists(dir.file("there"))) << "a folder that was there before stays";
        EXPECT_FALSE(exists(dir.file("there/made")));
        run.run(dir.file("Cut.ffl"), dir.file("there"), DestText, rec);
        EXPECT_TRUE(exists(dir.file("there")));
    }
    {
        // Esc before the first entry: nothing written, the folder made for it goes too.
        writeFile(dir.file("Pack.ffl"), fx::makeFfl(sampleEntries()));
        LibraryRun run;
        run.escAfter = 0;
        const LibraryConvertResult r = run.run(dir.file("Pack.ffl"), dir.file("esc"), DestText, rec);
        EXPECT_TRUE(r.stoppedByEsc);
        EXPECT_FALSE(exists(dir.file("esc")));
    }
}

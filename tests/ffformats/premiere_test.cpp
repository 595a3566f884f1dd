#include "ff_test_util.h"
#include "ffformats/dispatch.h"
#include "ffformats/premiere.h"
#include "ffformats/readers.h"
#include "support/ff_fixtures.h"
#include "support/ff_text_fixtures.h"

#include <gtest/gtest.h>

using namespace quorvane::ff;
using namespace quorvane::fftest;
namespace fx = quorvane::fixtures;

namespace {

// Every channel with its own text, so a channel read from the wrong slot shows.
fx::PremiereContent channelSentinels() {
    fx::PremiereContent c;
    c.codeR = "r+1";
    c.codeG = "g+2";
    c.codeB = "b+3";
    c.codeA = "a+4";
    return c;
}

void expectFields(const FilterRecord& rec, const fx::PremiereContent& c) {
    EXPECT_EQ(rec.Copyright, c.copyright);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(rec.CtlValue[k], c.value[k]) << "slider " << k;
    // A flag of 0 keeps the label empty even with text in the slot (map 1, slider 4).
    EXPECT_EQ(rec.MapLabel, (std::array<std::string, 4>{"Radius", "", "", ""}));
    EXPECT_EQ(rec.CtlLabel, (std::array<std::string, 8>{"", "", "Angle", "Depth", "", "", "", "Max"}));
    EXPECT_EQ(rec.CodeR, c.codeR);
    EXPECT_EQ(rec.CodeG, c.codeG);
    EXPECT_EQ(rec.CodeB, c.codeB);
    EXPECT_EQ(rec.CodeA, c.codeA);
    EXPECT_FALSE(rec.pFlag);
}

} // namespace

TEST(Readprm, EveryVariantReadsEveryFieldAtItsShift) {
    const fx::PremiereContent c = channelSentinels();
    for (fx::PrmVariant v : fx::kAllPrmVariants) {
        SCOPED_TRACE(fx::prmVariantName(v));
        int d = 99;
        const std::string file = fx::makePremiereFF(v, c);
        ASSERT_TRUE(premiereFFShift(file, d));
        EXPECT_EQ(d, fx::prmShift(v));
        FilterRecord rec;
        ASSERT_TRUE(ReadprmBytes(file, "Soft.prm", false, false, rec, {}));
        EXPECT_EQ(rec.FileName, "Soft.prm");
        // Read four bytes too far up, the -4 variant would give category "" and title "Soft".
        EXPECT_EQ(rec.Category, "Blur");
        EXPECT_EQ(rec.Title, "Soft");
        expectFields(rec, c);
    }
}

TEST(Readprm, OnlyTheThreeSizesAndListedMarkersAreTaken) {
    const fx::PremiereContent c;
    FilterRecord rec;
    for (std::uint32_t size : {50176u, 50688u, 53248u})
        EXPECT_TRUE(ReadprmBytes(fx::makePremiereFF(fx::PrmVariant::Five, c, size), "x.prm", false, false, rec, {})) << size;
    for (std::uint32_t size : {50177u, 50175u, 49152u})
        EXPECT_EQ(ReadprmBytes(fx::makePremiereFF(fx::PrmVariant::Five, c, size), "x.prm", false, false, rec, {}).status,
                  ReadStatus::NotRecognised)
            << size;
    std::string file = fx::makePremiereFF(fx::PrmVariant::Five, c);
    fx::putByte(file, 29021, '6');
    EXPECT_EQ(ReadprmBytes(file, "x.prm", false, false, rec, {}).status, ReadStatus::NotRecognised);
}

TEST(Readprm, TitleSplitsAtTheFirstColonAndItsBlank) {
    struct Case {
        const char* stored;
        const char* category;
        const char* title;
    };
    for (const Case& t : {Case{"Blur: Soft", "Blur", "Soft"}, Case{"Blur:Soft", "Blur", "Soft"},
                          Case{"No colon", "[Premiere FF]", "No colon"}, Case{"A: B: C", "A", "B: C"},
                          Case{": Bare", "[Premiere FF]", "Bare"}}) {
        fx::PremiereContent c;
        c.title = t.stored;
        FilterRecord rec;
        ASSERT_TRUE(ReadprmBytes(fx::makePremiereFF(fx::PrmVariant::Five, c), "x.prm", false, false, rec, {}));
        EXPECT_EQ(rec.Category, t.category) << t.stored;
        EXPECT_EQ(rec.Title, t.title) << t.stored;
    }
}

TEST(Readprm, SilentReadsNamesOnlyAndEmptySlotsFollowTheOptimizeChoice) {
    fx::PremiereContent c;
    c.codeA = "";
    const std::string file = fx::makePremiereFF(fx::PrmVariant::SmallE, c);
    FilterRecord rec;
    ASSERT_TRUE(ReadprmBytes(file, "x.prm", true, false, rec, {}));
    EXPECT_EQ(rec.Title, "Soft");
    EXPECT_EQ(rec.Copyright, "");
    EXPECT_EQ(rec.CodeR, "");
    EXPECT_EQ(rec.CtlValue[0], 0);

    ASSERT_TRUE(ReadprmBytes(file, "x.prm", false, false, rec, {}));
    EXPECT_EQ(rec.CodeA, std::string(1, '\0')); // an empty slot is one character of code 0
    ASSERT_TRUE(ReadprmBytes(file, "x.prm", false, true, rec, {}));
    EXPECT_EQ(rec.CodeA, "");
}

TEST(ReadTF, EveryVariantReadsEveryFieldAndTheSecondName) {
    const fx::PremiereContent c = channelSentinels();
    for (fx::TfVariant v : fx::kAllTfVariants) {
        SCOPED_TRACE(fx::tfVariantName(v));
        const std::string file = fx::makeTransitionFactory(v, c);
        TFVariant variant;
        ASSERT_TRUE(transitionVariant(file, variant));
        EXPECT_EQ(variant.d, fx::tfShift(v));
        EXPECT_EQ(variant.dPrime, fx::tfShiftAfter(v));
        FilterRecord rec;
        rec.TFExtra = "old";
        ASSERT_TRUE(ReadTFBytes(file, "Fade.prm", false, rec, ReaderOptions{true}));
        EXPECT_EQ(rec.Title, c.title); // no category split: a transition has none
        EXPECT_EQ(rec.Category, "[Premiere TF]");
        EXPECT_EQ(rec.TFExtra, c.extra);
        expectFields(rec, c);
    }
}

TEST(ReadTF, ASignatureOffByOneCharacterOrAnUnlistedMarkerIsRefused) {
    const fx::PremiereContent c;
    for (fx::TfVariant v : fx::kAllTfVariants) {
        const std::uint32_t sig = fx::tfSignaturePos(v);
        if (!sig) continue;
        std::string file = fx::makeTransitionFactory(v, c);
        fx::putByte(file, sig + 26, 'Y'); // "...Factorv"
        FilterRecord rec;
        EXPECT_EQ(ReadTFBytes(file, "x.prm", false, rec, {}).status, ReadStatus::NotRecognised) << fx::tfVariantName(v);
    }
    std::string file = fx::makeTransitionFactory(fx::TfVariant::Two, c);
    fx::putByte(file, 29081, '3');
    FilterRecord rec;
    EXPECT_FALSE(ReadTFBytes(file, "x.prm", false, rec, {}));
    // Too short to hold the marker at all.
    EXPECT_FALSE(ReadTFBytes(std::string(100, 'n'), "x.prm", false, rec, {}));
}

// A Premiere plug-in neither reader takes: the reason says whether its size is none the readers
// know or its marks are of no kind Filter Factory made, not merely that the last reader tried
// did not take it.
TEST(PremiereFiles, AFileNeitherReaderTakesIsRefusedWithItsOwnReason) {
    TempFolder dir;
    std::string unmarked = fx::makePremiereFF(fx::PrmVariant::Five, fx::PremiereContent{});
    fx::putByte(unmarked, 29021, 'Q'); // no variant's marker
    // A Premiere 4 plug-in of a kind no reader knows: 63,488 bytes.
    writeFile(dir.file("Premiere4.prm"), std::string(63488, '\x01'));
    writeFile(dir.file("Unmarked.prm"), unmarked);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"Premiere4.prm", "its size, 63488 bytes, is not one of the sizes the readers know (50176, 50688 or 53248 bytes)"},
        {"Unmarked.prm", "not a Premiere plug-in of a kind Filter Factory made"},
    };
    for (const auto& c : cases) {
        FilterRecord rec;
        const ReadResult loaded = LoadIt(dir.file(c.name), rec, {});
        EXPECT_EQ(loaded.status, ReadStatus::NotRecognised) << c.name;
        EXPECT_EQ(loaded.reason, c.reason);
        const ReadResult converted = ReadFFfile(dir.file(c.name), rec, {});
        EXPECT_EQ(converted.status, ReadStatus::NotRecognised) << c.name;
        EXPECT_EQ(converted.reason, c.reason);
    }
    // A missing file is missing, whatever the reader.
    FilterRecord rec;
    EXPECT_EQ(LoadIt(dir.file("gone.prm"), rec, {}).status, ReadStatus::Missing);
}

TEST(PremiereFiles, LoadItTriesTransitionFactoryAfterAWrongSizeAndRewritesTheSyntax) {
    TempFolder dir;
    // One byte longer than a Premiere Filter Factory plug-in, but a Transition Factory plug-in.
    writeFile(dir.file("Fade.PRM"), fx::makeTransitionFactory(fx::TfVariant::O, fx::PremiereContent{}, 50177));
    writeFile(dir.file("Soft.prm"), fx::makePremiereFF(fx::PrmVariant::X202C, fx::PremiereContent{}));
    FilterRecord rec;
    ASSERT_TRUE(LoadIt(dir.file("Fade.PRM"), rec, {}));
    EXPECT_EQ(rec.Category, "[Premiere TF]");
    ASSERT_TRUE(LoadIt(dir.file("Soft.prm"), rec, {}));
    EXPECT_EQ(rec.Category, "Blur");
    EXPECT_EQ(rec.CodeR, "mix(g,r,z,Z)+(M/2)");
    // The conversion reads without rewriting; the writer rewrites, guided by pFlag.
    ASSERT_TRUE(ReadFFfile(dir.file("Soft.prm"), rec, {}));
    EXPECT_EQ(rec.CodeR, "mix(r,g,p,P)+M");
    EXPECT_FALSE(rec.pFlag);
    EXPECT_EQ(Readprm(dir.path(), "gone.prm", false, true, rec, {}).status, ReadStatus::Missing);
    EXPECT_EQ(ReadTF(dir.path(), "gone.prm", false, rec, {}).status, ReadStatus::Missing);
}

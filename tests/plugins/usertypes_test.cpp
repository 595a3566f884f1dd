/*
 * Checks the texts taken from a version resource and the catalogue entry made for a plug-in of a
 * user-defined type. The text tests run on bytes in memory and search by key, not by way of the PE
 * headers, as the test with bare version entries shows. The entry test writes real files into a
 * temporary folder, because there the file's name and kind matter as well as its bytes. Both take
 * their library from the same helper, so a text proven in the first tests explains a name expected
 * in the last.
 */
#include "plugin_test_util.h"
#include "plugins/usertypes.h"
#include "support/pe_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quorvane::plugins;
using namespace quorvane::plugintest;
namespace fx = quorvane::fixtures;

namespace {

// The three texts that can be asked for all differ, so a mix-up of keys shows in the result.
const fx::VersionStrings kStrings = {
    {"CompanyName", "Example Software"}, {"FileDescription", "Soft Blur Filter"}, {"FileVersion", "1.0"},
    {"InternalName", "softblur"},        {"ProductName", "Blur Suite"},
};

// A library whose only resource is its version resource.
std::string library(const std::vector<fx::VersionStrings>& blocks) {
    fx::PeRecipe recipe;
    // 16 is the standard type number of a version resource. The blocks share one resource, one
    // block for each language.
    recipe.types = {{"", 16, {{1, "", fx::makeVersionInfo(blocks)}}}};
    return fx::makePe(recipe).bytes;
}

// The chunk size is a parameter so that tests can move the borders between reads; the text must
// not depend on it.
std::string text(VersionText which, const std::string& bytes, std::size_t chunk = kDefaultChunkSize) {
    MemorySource src(bytes);
    return ReadVersionRessource(src, which, chunk).text;
}

} // namespace

TEST(ReadVersionRessource, FindsEachTextByItsKey) {
    // Longer than both cuts, 134 and 138, so the expected texts end at the cut and not at the
    // value's end.
    const std::string longer(200, 'L');
    const struct {
        const char* name;
        std::string bytes;
        VersionText which;
        std::string text;
    } rows[] = {
        {"description", library({kStrings}), VersionText::FileDescription, "Soft Blur Filter"},
        {"internal name", library({kStrings}), VersionText::InternalName, "softblur"},
        {"product name", library({kStrings}), VersionText::ProductName, "Blur Suite"},
        {"two language blocks are joined", library({kStrings, {{"ProductName", "Weichzeichner"}}}),
         VersionText::ProductName, "Blur SuiteWeichzeichner"},
        {"a key that is not there", library({{{"CompanyName", "x"}}}), VersionText::InternalName, ""},
        // 300 bytes from the key: the value from byte 34 gives 134 characters, from byte 26 138.
        {"a long description is cut", library({{{"FileDescription", longer}}}), VersionText::FileDescription,
         longer.substr(0, 134)},
        {"a long internal name is cut", library({{{"InternalName", longer}}}), VersionText::InternalName,
         longer.substr(0, 138)},
        {"Windows-1252 letters", library({{{"ProductName", "Gr\xfc\xdf" "e"}}}), VersionText::ProductName,
         "Gr\xfc\xdf" "e"},
        {"no library at all", std::string(1000, 'x'), VersionText::FileDescription, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text(row.which, row.bytes), row.text);
        // Small chunks split keys and values across reads. Odd sizes also shift the even offsets:
        // with 3, the second chunk starts at file offset 3, so evenness has to be counted from the
        // file's start.
        for (std::size_t chunk : {1, 2, 3, 301, 4096}) {
            SCOPED_TRACE(chunk);
            EXPECT_EQ(text(row.which, row.bytes, chunk), row.text);
        }
    }
}

TEST(ReadVersionRessource, KeysOnlyAtEvenOffsetsAndTheTextStopsAtTheFileEnd) {
    std::string f = library({{{"FileDescription", "Soft"}}});
    // The length 9 is needed because the literal holds zeros. "FileD" is enough to tell this key
    // from "FileVersion".
    const std::size_t key = f.find(std::string("F\0i\0l\0e\0D", 9));
    ASSERT_NE(key, std::string::npos);
    ASSERT_EQ(key % 2, 0u);
    // One byte in front moves the key to an odd offset, where it does not count.
    EXPECT_EQ(text(VersionText::FileDescription, std::string(1, 'x') + f), "");
    // Cut inside the key: no match. Cut in the middle of the value: what is in the file is taken.
    EXPECT_EQ(text(VersionText::FileDescription, f.substr(0, key + 20)), "");
    // The value starts 34 bytes after the key's start: 15 letters and the closing 0 take 32, and 2
    // more align it to four bytes. Another 2 * 2 bytes hold the letters "So".
    EXPECT_EQ(text(VersionText::FileDescription, f.substr(0, key + 34 + 2 * 2)), "So");
}

TEST(ReadVersionRessource, ManyPlacesStopAtTheCap) {
    // A file made of nothing but description entries.
    const std::string one = fx::makeVersionInfo({{{"FileDescription", std::string(100, 'd')}}});
    std::string f;
    while (f.size() < 200000) f += one;
    // Further entries would lengthen the joined text, so the size must come out at exactly the
    // cap.
    EXPECT_EQ(text(VersionText::FileDescription, f).size(), kMaxVersionText);
}

TEST(ReadOther8b, CategoryFromTheTypeAndNameFromItsSource) {
    TempFolder dir;
    // Most files share these bytes, so differing names come from the type's name source and not
    // from the content.
    const std::string withVersion = library({kStrings});
    writeFile(dir.file("blur.8bi"), withVersion);
    writeFile(dir.file("blur_8bi"), withVersion);
    writeFile(dir.file("BLUR.8BI"), withVersion);
    writeFile(dir.file("soft.glow.8bi"), withVersion);
    writeFile(dir.file("plain.8bi"), std::string(500, 'x'));
    writeFile(dir.file("shape.8be"), withVersion);
    writeFile(dir.file("product.8ba"), withVersion);
    writeFile(dir.file("effect"), "x");
    writeFile(dir.file("under_score"), "x");
    writeFile(dir.file("blur8bi"), withVersion);
    writeFile(dir.file("\xc3\xa9t\xc3\xa9.atn"), "x"); // "été" in the file system's UTF-8
    writeFile(dir.file(".hidden.atn"), "x");
    // A plain open of a pipe without a writer waits for one, so a reader that tried it would hang
    // here instead of returning Missing.
    makeFifo(dir.file("pipe.8bi"));
    // The last number is the name source: 0 the file description, 1 the internal name, 2 the
    // product name, 3 the file name. "ATN" matches ".atn", so case does not count.
    const std::vector<UserPluginType> types = {
        {"Unchecked", "", 0},
        {"My Filters", "8bi", 0},
        {"Export", "8be", 1},
        {"Import", "8ba", 2},
        {"Actions", "ATN", 3},
    };
    // An ending counts after a dot or an underscore, so "blur8bi" matches no type. A name made
    // from the file name stops at the first of these and gets a capital: "under_score" gives
    // "Under". It is turned into Windows-1252, where "é" is the one byte E9. Nothing stands before
    // the dot in ".hidden.atn", hence the empty name and Incomplete.
    const struct {
        const char* file;
        PluginReadStatus status;
        std::string category, name;
    } rows[] = {
        {"blur.8bi", PluginReadStatus::Ok, "[My Filters]", "Soft Blur Filter"},
        {"blur_8bi", PluginReadStatus::Ok, "[My Filters]", "Soft Blur Filter"},
        {"BLUR.8BI", PluginReadStatus::Ok, "[My Filters]", "Soft Blur Filter"},
        {"shape.8be", PluginReadStatus::Ok, "[Export]", "softblur"},
        {"product.8ba", PluginReadStatus::Ok, "[Import]", "Blur Suite"},
        {"soft.glow.8bi", PluginReadStatus::Ok, "[My Filters]", "Soft Blur Filter"},
        {"plain.8bi", PluginReadStatus::Ok, "[My Filters]", "Plain"},
        {"\xc3\xa9t\xc3\xa9.atn", PluginReadStatus::Ok, "[Actions]", "\xc9t\xe9"},
        {"effect", PluginReadStatus::Ok, "[Other Plugins]", "Effect"},
        {"under_score", PluginReadStatus::Ok, "[Other Plugins]", "Under"},
        {"blur8bi", PluginReadStatus::Ok, "[Other Plugins]", "Blur8bi"},
        {".hidden.atn", PluginReadStatus::Incomplete, "[Actions]", ""},
        {"pipe.8bi", PluginReadStatus::Missing, "", ""},
        {"absent.8bi", PluginReadStatus::Missing, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const PluginEntryResult r = ReadOther8b(dir.file(row.file), types);
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(r.entry.EntryCategory, row.category);
        EXPECT_EQ(r.entry.EntryName, row.name);
        EXPECT_EQ(r.entry.EntryCategoryPos, 0);
    }
    // The file name alone serves when the name source is the file name.
    const std::vector<UserPluginType> byName = {{"My Filters", "8bi", 3}};
    // With name source 0 the same file was listed as "Soft Blur Filter".
    EXPECT_EQ(ReadOther8b(dir.file("soft.glow.8bi"), byName).entry.EntryName, "Soft");
    EXPECT_EQ(ReadOther8b(dir.file("blur.8bi"), {}).entry.EntryCategory, "[Other Plugins]");
}

#include "plugin_test_util.h"
#include "plugins/com8bf.h"
#include "support/pe_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace quorvane::plugins;
using namespace quorvane::plugintest;
namespace fx = quorvane::fixtures;

namespace {

struct Case {
    std::string bytes;
    PluginReadStatus status;
    std::vector<PluginEntry> entries;
};

// The entry a property list gives: the category's text position (1-based) and its room, the text
// and the zero bytes up to the next property or the end of the list.
PluginEntry piplEntry(const fx::PeFile& pe, std::size_t i, const fx::PiplFilter& f) {
    PluginEntry e{f.category.value_or(""), f.name.value_or(""), 0, 0};
    if (f.category) {
        e.EntryCategoryPos = pe.layout.types[0].data[i] + fx::piplCategoryLengthAt(f) + 2;
        const std::size_t zeros = f.categoryZeros.value_or((1 + f.category->size() + 3) / 4 * 4 - 1 - f.category->size());
        e.EntryCategoryRoom = static_cast<std::int32_t>(f.category->size() + zeros);
    }
    return e;
}

Case pipl(const std::vector<fx::PiplFilter>& filters, bool pe32plus = false) {
    const fx::PeFile pe = fx::makePiplPlugin(filters, pe32plus);
    Case c{pe.bytes, PluginReadStatus::Ok, {}};
    for (std::size_t i = 0; i < filters.size(); ++i) c.entries.push_back(piplEntry(pe, i, filters[i]));
    return c;
}

// A "PIMI" of 64 bytes: the category from its second byte, room 64 - 19.
PluginEntry pimiEntry(const fx::PeFile& pe, std::size_t type, std::size_t i, std::string cat, std::string name) {
    return {std::move(cat), std::move(name), static_cast<std::int64_t>(pe.layout.types[type].data[i]) + 2, 45};
}

fx::PeResourceType type(std::string name, std::vector<std::string> data) {
    fx::PeResourceType t{std::move(name), 0, {}};
    for (std::size_t i = 0; i < data.size(); ++i) t.resources.push_back({static_cast<std::uint16_t>(16000 + i), "", data[i]});
    return t;
}

void expectCase(const PluginEntriesResult& r, const Case& c) {
    EXPECT_EQ(r.status, c.status);
    ASSERT_EQ(r.list.entries.size(), c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_EQ(r.list.entries[i].EntryCategory, c.entries[i].EntryCategory);
        EXPECT_EQ(r.list.entries[i].EntryName, c.entries[i].EntryName);
        EXPECT_EQ(r.list.entries[i].EntryCategoryPos, c.entries[i].EntryCategoryPos);
        EXPECT_EQ(r.list.entries[i].EntryCategoryRoom, c.entries[i].EntryCategoryRoom);
    }
}

} // namespace

TEST(ReadCom8bf, ReadsEveryKindOfPluginLibrary) {
    const struct {
        const char* name;
        std::function<Case()> make;
    } rows[] = {
        {"one filter", [] { return pipl({{"Soft", "Blur"}}); }},
        {"one filter, 64-bit", [] { return pipl({{"Soft", "Blur"}}, true); }},
        {"three filters with their own names and categories",
         [] { return pipl({{"Soft", "Blur"}, {"Twirl", "Distort"}, {"Grain", "Noise"}}); }},
        {"name stored before the category", [] { return pipl({{"Soft", "Blur", std::nullopt, true}}); }},
        {"category followed by 251 zero bytes", [] { return pipl({{"Soft", "Blur", 251}}); }},
        {"category as the last property: its room ends with the list",
         [] { return pipl({{"Soft", "Sharpen", 248, true}}); }},
        {"two category properties: joined, position and room of the second", [] {
             fx::PiplFilter f{"Soft", "Blur"};
             f.secondCategory = "Extra";
             Case c = pipl({f});
             // The first property holds "Blur" and 3 zero bytes (24 bytes in all); the second
             // "Extra" and the 2 zero bytes of its padding.
             c.entries[0].EntryCategory = "BlurExtra";
             c.entries[0].EntryCategoryPos += 24;
             c.entries[0].EntryCategoryRoom = 7;
             return c;
         }},
        {"empty category text", [] {
             Case c = pipl({{"Soft", ""}});
             c.status = PluginReadStatus::Incomplete;
             return c;
         }},
        {"entry 1 without a category", [] {
             Case c = pipl({{"Soft", std::nullopt}, {"Twirl", "Distort"}});
             c.status = PluginReadStatus::Incomplete;
             return c;
         }},
        {"a later entry without a name", [] { return pipl({{"Soft", "Blur"}, {std::nullopt, "Distort"}}); }},
        {"PIMI and _8BFM",
         [] {
             const fx::PeFile pe = fx::makePimiPlugin({{"Blur", "Soft"}, {"Noise", "Grain"}});
             return Case{pe.bytes, PluginReadStatus::Ok,
                         {pimiEntry(pe, 0, 0, "Blur", "Soft"), pimiEntry(pe, 0, 1, "Noise", "Grain")}};
         }},
        {"PIMI and _8BFM, 64-bit",
         [] {
             const fx::PeFile pe = fx::makePimiPlugin({{"Blur", "Soft"}}, true);
             return Case{pe.bytes, PluginReadStatus::Ok, {pimiEntry(pe, 0, 0, "Blur", "Soft")}};
         }},
        {"_8BFM stored before PIMI",
         [] {
             fx::PeRecipe recipe;
             recipe.types = {type("_8BFM", {fx::make8bfm("Soft")}), type("PIMI", {fx::makePimi("Blur")})};
             const fx::PeFile pe = fx::makePe(recipe);
             return Case{pe.bytes, PluginReadStatus::Ok, {pimiEntry(pe, 1, 0, "Blur", "Soft")}};
         }},
        {"more _8BFM names than PIMI filters",
         [] {
             fx::PeRecipe recipe;
             recipe.types = {type("PIMI", {fx::makePimi("Blur")}),
                           type("_8BFM", {fx::make8bfm("Soft"), fx::make8bfm("Extra")})};
             const fx::PeFile pe = fx::makePe(recipe);
             return Case{pe.bytes, PluginReadStatus::Ok, {pimiEntry(pe, 0, 0, "Blur", "Soft")}};
         }},
        {"PIMI without names",
         [] {
             fx::PeRecipe recipe;
             recipe.types = {type("PIMI", {fx::makePimi("Blur")})};
             const fx::PeFile pe = fx::makePe(recipe);
             return Case{pe.bytes, PluginReadStatus::Incomplete, {pimiEntry(pe, 0, 0, "Blur", "")}};
         }},
        {"_8BFM alone names one entry",
         [] {
             fx::PeRecipe recipe;
             recipe.types = {type("_8BFM", {fx::make8bfm("Soft"), fx::make8bfm("Grain")})};
             return Case{fx::makePe(recipe).bytes, PluginReadStatus::Incomplete, {{"", "Soft", 0, 0}}};
         }},
        {"PIPL wins over PIMI stored before it",
         [] {
             fx::PeRecipe recipe;
             const fx::PiplFilter f{"Soft", "Blur"};
             recipe.types = {type("PIPL", {fx::makePipl(f)}), type("PIMI", {fx::makePimi("Old")})};
             const fx::PeFile pe = fx::makePe(recipe);
             return Case{pe.bytes, PluginReadStatus::Ok, {piplEntry(pe, 0, f)}};
         }},
        {"filters under names rather than numbers",
         [] {
             fx::PeRecipe recipe;
             const fx::PiplFilter a{"Soft", "Blur"}, b{"Twirl", "Distort"};
             recipe.types = {{"PIPL", 0, {{0, "SOFTBLUR", fx::makePipl(a)}, {0, "TWIRL", fx::makePipl(b)}}}};
             const fx::PeFile pe = fx::makePe(recipe);
             return Case{pe.bytes, PluginReadStatus::Ok, {piplEntry(pe, 0, a), piplEntry(pe, 1, b)}};
         }},
        {"a type named like PIPL but longer",
         [] {
             fx::PeRecipe recipe;
             recipe.types = {type("PIPLX", {fx::makePipl({"Soft", "Blur"})})};
             return Case{fx::makePe(recipe).bytes, PluginReadStatus::NotPlugin, {{}}};
         }},
        {"numbered types only",
         [] {
             fx::PeRecipe recipe;
             recipe.types = {{"", 16, {{1, "", fx::makeVersionInfo({{{"FileDescription", "x"}}})}}}};
             return Case{fx::makePe(recipe).bytes, PluginReadStatus::NotPlugin, {{}}};
         }},
        {"a library without resources",
         [] { return Case{fx::makePe({}).bytes, PluginReadStatus::NotPlugin, {{}}}; }},
        {"no library at all", [] { return Case{std::string(5000, 'x'), PluginReadStatus::NotPlugin, {{}}}; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Case c = row.make();
        MemorySource src(c.bytes);
        expectCase(ReadCom8bf(src), c);
    }
}

TEST(ReadCom8bf, AFilterFactoryMadePluginHasItsCategoryAtTheKnownPlace) {
    // A 57344-byte plug-in laid out as Filter Factory lays out its own: the category's text at the
    // 1-based position 31064, which the catalogue recognises.
    const fx::PiplFilter f{"Untitled", "Filter Factory"};
    fx::PeRecipe recipe;
    recipe.types = {type("PIPL", {fx::makePipl(f)})};
    const fx::PeFile probe = fx::makePe(recipe);
    const std::uint32_t inSection = probe.layout.types[0].data[0] - probe.layout.resourceSection;
    recipe.resourceOffset = static_cast<std::uint32_t>(31064 - 2 - fx::piplCategoryLengthAt(f) - inSection);
    recipe.fileSize = 57344;
    const fx::PeFile pe = fx::makePe(recipe);
    ASSERT_EQ(pe.bytes.size(), 57344u);
    ASSERT_EQ(pe.bytes.substr(31063, 14), "Filter Factory");
    MemorySource src(pe.bytes);
    const PluginEntriesResult r = ReadCom8bf(src);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.list.entries.size(), 1u);
    EXPECT_EQ(r.list.entries[0].EntryCategoryPos, 31064);
}

// Damaged and hostile libraries: each ends in a status, keeps what was read before the damage and
// never reads outside the file.
TEST(ReadCom8bf, DamagedLibrariesEndInAStatus) {
    const fx::PiplFilter a{"Soft", "Blur"}, b{"Twirl", "Distort"};
    const fx::PeFile two = fx::makePiplPlugin({a, b});
    const fx::PeLayout& l = two.layout;
    const auto& t = l.types[0];
    const std::uint32_t root = l.resourceSection;
    const PluginEntry first = piplEntry(two, 0, a);
    using Edit = std::function<void(std::string&)>;
    const struct {
        const char* name;
        Edit edit;
        PluginReadStatus status;
        std::vector<PluginEntry> entries;
    } rows[] = {
        {"type directory leads back to the root",
         [&](std::string& f) { fx::setU32(f, t.rootEntry + 4, 0x80000000u); }, PluginReadStatus::Malformed, {{}}},
        {"filter leads back to the root",
         [&](std::string& f) { fx::setU32(f, t.directory + 16 + 4, 0x80000000u); }, PluginReadStatus::Malformed,
         {{}, {}}},
        {"second filter leads to the first one's directory",
         [&](std::string& f) { fx::setU32(f, t.directory + 24 + 4, 0x80000000u | (t.languageDirectory[0] - root)); },
         PluginReadStatus::Ok, {first, {}}},
        {"data entry of the language directory is the directory itself",
         [&](std::string& f) { fx::setU32(f, t.languageDirectory[0] + 20, t.languageDirectory[0] - root); },
         PluginReadStatus::Malformed, {{}, {}}},
        {"first data beyond the section",
         [&](std::string& f) { fx::setU32(f, t.dataEntry[0], l.resourceAddress + 0x7FFF0000u); },
         PluginReadStatus::Malformed, {{}, {}}},
        {"first data before the section", [&](std::string& f) { fx::setU32(f, t.dataEntry[0], 0x10); },
         PluginReadStatus::Malformed, {{}, {}}},
        {"first data size 4 GiB", [&](std::string& f) { fx::setU32(f, t.dataEntry[0] + 4, 0xFFFFFFFFu); },
         PluginReadStatus::Malformed, {{}, {}}},
        {"second data size 4 GiB", [&](std::string& f) { fx::setU32(f, t.dataEntry[1] + 4, 0xFFFFFFFFu); },
         PluginReadStatus::Ok, {first, {}}},
        {"65535 + 65535 filters claimed", [&](std::string& f) { fx::setU32(f, t.directory + 12, 0xFFFFFFFFu); },
         PluginReadStatus::Malformed, {{}}},
        {"65535 resource types claimed", [&](std::string& f) { fx::setU16(f, root + 12, 0xFFFF); },
         PluginReadStatus::Malformed, {{}}},
        {"type name beyond the section", [&](std::string& f) { fx::setU32(f, t.rootEntry, 0xFFFFFFFFu); },
         PluginReadStatus::Malformed, {{}}},
        {"type name 65535 characters long",
         [&](std::string& f) {
             const std::uint32_t nameAt = (static_cast<std::uint8_t>(f[t.rootEntry]) | (static_cast<std::uint8_t>(f[t.rootEntry + 1]) << 8));
             fx::setU16(f, root + nameAt, 0xFFFF);
         },
         PluginReadStatus::NotPlugin, {{}}},
        {"language directory without entries", [&](std::string& f) { fx::setU32(f, t.languageDirectory[0] + 12, 0); },
         PluginReadStatus::Malformed, {{}, {}}},
        {"file cut in the second filter's data", [&](std::string& f) { f.resize(t.data[1] + 8); },
         PluginReadStatus::Ok, {first, {}}},
        {"file cut in the first filter's data", [&](std::string& f) { f.resize(t.data[0] + 30); },
         PluginReadStatus::Malformed, {{}, {}}},
        {"file cut in the type directory", [&](std::string& f) { f.resize(t.directory + 20); },
         PluginReadStatus::Malformed, {{}}},
        {"file cut in the headers", [&](std::string& f) { f.resize(l.sectionTable + 20); },
         PluginReadStatus::NotPlugin, {{}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string f = two.bytes;
        row.edit(f);
        MemorySource src(f);
        expectCase(ReadCom8bf(src), Case{f, row.status, row.entries});
    }
}

TEST(ReadCom8bf, ReadsTheHeadersTablesAndPropertyListsOnly) {
    // A 4 MiB resource of another type (a picture, say) beside the filter is never read.
    fx::PeRecipe recipe;
    recipe.types = {type("PIPL", {fx::makePipl({"Soft", "Blur"})}), {"", 2, {{1, "", std::string(4 << 20, '\x55')}}}};
    const fx::PeFile pe = fx::makePe(recipe);
    CountingSource src(pe.bytes);
    ASSERT_TRUE(ReadCom8bf(src).ok());
    EXPECT_LT(src.bytes, 1500u);
    EXPECT_LT(src.reads, 16u);
}

// Entries of a resource directory may all name one block of data, as in a 99 KB plug-in with
// 1,024 property-list entries pointing at one 64 KB list. Each distinct block is read and searched
// once and gives every entry that names it the same filter; the reader reads the 64 KB once, not
// once per entry (64 MB). The older resources share their blocks the same way.
TEST(ReadCom8bf, ABlockNamedByManyEntriesIsReadOnce) {
    constexpr std::size_t kEntries = 1024;
    // Every data entry of type `t` after the first points at the first one's data.
    const auto share = [](fx::PeFile& pe, std::size_t t, std::size_t size) {
        const fx::PeLayout& l = pe.layout;
        for (std::size_t i = 1; i < l.types[t].dataEntry.size(); ++i) {
            fx::setU32(pe.bytes, l.types[t].dataEntry[i], l.resourceAddress + (l.types[t].data[0] - l.resourceSection));
            fx::setU32(pe.bytes, l.types[t].dataEntry[i] + 4, static_cast<std::uint32_t>(size));
        }
    };
    std::string list = fx::makePipl({"Soft", "Blur"});
    list.resize(kMaxResourceBytes, '\0');
    fx::PeRecipe pipl;
    pipl.types = {type("PIPL", std::vector<std::string>(kEntries, "x"))};
    pipl.types[0].resources[0].data = list;
    fx::PeFile piplFile = fx::makePe(pipl);
    share(piplFile, 0, list.size());

    const std::string pimiData = fx::makePimi("Noise", kMaxResourceBytes);
    std::string bfmData = fx::make8bfm("Grain");
    bfmData.resize(kMaxResourceBytes, '\0');
    fx::PeRecipe older;
    older.types = {type("PIMI", std::vector<std::string>(kEntries, "x")), type("_8BFM", std::vector<std::string>(kEntries, "x"))};
    older.types[0].resources[0].data = pimiData;
    older.types[1].resources[0].data = bfmData;
    fx::PeFile olderFile = fx::makePe(older);
    share(olderFile, 0, pimiData.size());
    share(olderFile, 1, bfmData.size());

    const struct {
        const char* what;
        const fx::PeFile& pe;
        std::string category, name;
        std::uint64_t blockBytes; // what reading each block once costs
    } cases[] = {
        {"one property list", piplFile, "Blur", "Soft", list.size()},
        {"one PIMI and one _8BFM", olderFile, "Noise", "Grain", pimiData.size() + bfmData.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CountingSource src(c.pe.bytes);
        const PluginEntriesResult r = ReadCom8bf(src);
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r.list.entries.size(), kEntries);
        for (const PluginEntry& e : r.list.entries) {
            EXPECT_EQ(e.EntryCategory, c.category);
            EXPECT_EQ(e.EntryName, c.name);
            EXPECT_EQ(e, r.list.entries.front());
        }
        // The blocks once, and the directories: 48 bytes per entry and type at most.
        EXPECT_LT(src.bytes, c.blockBytes + 2 * kEntries * 48 + 4096);
    }
}

// Entries may also name blocks that overlap without being the same, as in a plug-in whose 1,024
// property-list entries each name the shared 64 KB list starting 4 bytes further in: read once
// per entry that was 64 MB for a file of about 120 KB. What one file has read stays within a small
// multiple of its size: the entries end before the block that would take more. The entries read
// are the filter the list holds; entry 1 is always read.
TEST(ReadCom8bf, OverlappingBlocksCostASmallMultipleOfTheFile) {
    constexpr std::size_t kEntries = 1024;
    std::string list = fx::makePipl({"Soft", "Blur"});
    // The filter's properties at the list's end, so that every block holds them whole (the reader
    // searches a list for the keys).
    const std::string properties = list.substr(10);
    list.resize(kMaxResourceBytes - properties.size(), '\0');
    list += properties;
    fx::PeRecipe recipe;
    recipe.types = {type("PIPL", std::vector<std::string>(kEntries, "x"))};
    recipe.types[0].resources[0].data = list + std::string(4 * kEntries, '\0');
    fx::PeFile pe = fx::makePe(recipe);
    const fx::PeLayout& l = pe.layout;
    for (std::size_t i = 1; i < kEntries; ++i) {
        fx::setU32(pe.bytes, l.types[0].dataEntry[i],
                   static_cast<std::uint32_t>(l.resourceAddress + (l.types[0].data[0] - l.resourceSection) + 4 * i));
        fx::setU32(pe.bytes, l.types[0].dataEntry[i] + 4, static_cast<std::uint32_t>(kMaxResourceBytes));
    }
    CountingSource src(pe.bytes);
    const PluginEntriesResult r = ReadCom8bf(src);
    ASSERT_TRUE(r.ok());
    EXPECT_LE(src.bytes, 3 * pe.bytes.size());
    ASSERT_GE(r.list.entries.size(), 1u);
    EXPECT_LT(r.list.entries.size(), kEntries);
    for (const PluginEntry& e : r.list.entries) {
        EXPECT_EQ(e.EntryCategory, "Blur");
        EXPECT_EQ(e.EntryName, "Soft");
    }
}

TEST(ReadCom8bf, FilesOnDiskByNameAndSize) {
    TempFolder dir;
    const std::string lib = writeFile(dir.file("Soft.8bf"), fx::makePiplPlugin({{"Soft", "Blur"}}).bytes);
    writeFile(dir.file("mac.8bf"), std::string(kMacFilterFactorySize, 'M'));
    writeFile(dir.file("Old.BIN"), std::string(100, 'x'));
    makeFifo(dir.file("pipe.8bf"));
    std::filesystem::create_directory(dir.file("folder.8bf"));
    std::vector<std::string> asked;
    const FilterFactoryReader ff = [&](const std::string& path) -> std::optional<FilterFactoryNames> {
        asked.push_back(path);
        if (path.ends_with("mac.8bf")) return FilterFactoryNames{"Distort", "Twist"};
        return std::nullopt;
    };
    const struct {
        const char* name;
        PluginReadStatus status;
        std::vector<PluginEntry> entries;
        bool handedOver;
    } rows[] = {
        {"Soft.8bf", PluginReadStatus::Ok, {{"Blur", "Soft", 0, 7}}, false},
        {"mac.8bf", PluginReadStatus::Ok, {{"Distort", "Twist", 0, 7}}, true},
        {"Old.BIN", PluginReadStatus::NotPlugin, {}, true},
        {"absent.bin", PluginReadStatus::NotPlugin, {}, true},
        {"absent.8bf", PluginReadStatus::Missing, {}, false},
        {"pipe.8bf", PluginReadStatus::Missing, {}, false},
        {"folder.8bf", PluginReadStatus::Missing, {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        asked.clear();
        const PluginEntriesResult r = ReadCom8bf(dir.file(row.name), ff);
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(asked, row.handedOver ? std::vector<std::string>{dir.file(row.name)} : std::vector<std::string>{});
        ASSERT_EQ(r.list.entries.size(), row.entries.size());
        for (std::size_t i = 0; i < row.entries.size(); ++i) {
            EXPECT_EQ(r.list.entries[i].EntryCategory, row.entries[i].EntryCategory);
            EXPECT_EQ(r.list.entries[i].EntryName, row.entries[i].EntryName);
            if (row.handedOver) {
                EXPECT_EQ(r.list.entries[i], row.entries[i]);
            }
        }
    }
    // Without a Filter Factory reader, a Macintosh plug-in gives nothing.
    EXPECT_EQ(ReadCom8bf(dir.file("mac.8bf"), {}).status, PluginReadStatus::NotPlugin);
}

namespace {

// A plug-in made by Filter Factory 3.0: the category's room is its property's 36 bytes less the
// length byte, whatever a template left after the text's 0.
TEST(ReadCom8bfRoom, AFilterFactoryPluginsRoomIsItsCategoryProperty) {
    for (const bool leftover : {false, true}) {
        SCOPED_TRACE(leftover ? "leftover bytes" : "zeros");
        fx::FilterFactory30 content;
        content.category = "Simple";
        if (leftover) content.categoryLeftover = "ic";
        const fx::FF30File made = fx::makeFilterFactory30(content);
        ASSERT_EQ(made.pe.bytes.size(), fx::kFF30Size);
        MemorySource src(made.pe.bytes);
        const PluginEntriesResult r = ReadCom8bf(src);
        ASSERT_EQ(r.status, PluginReadStatus::Ok);
        ASSERT_EQ(r.list.entries.size(), 1u);
        const PluginEntry& e = r.list.entries[0];
        EXPECT_EQ(e.EntryCategory, "Simple");
        EXPECT_EQ(e.EntryName, content.title);
        EXPECT_EQ(e.EntryCategoryPos, fx::kFF30CategoryLengthPos + 1);
        EXPECT_EQ(e.EntryCategoryRoom, 35);
    }
}

// A "PIMI" whose declared size runs past the end of the file (the file was cut short): its
// category room stays inside the bytes that are there.
TEST(ReadCom8bfRoom, APimiCutShortByTheFileEndKeepsItsRoomInsideTheFile) {
    const fx::PeFile pe = fx::makePimiPlugin({{"Blur", "Soft"}});
    std::string bytes = pe.bytes;
    const std::size_t data = pe.layout.types[0].data[0];
    bytes.resize(data + 30); // 30 of the resource's 64 bytes are left
    MemorySource src(bytes);
    const PluginEntriesResult r = ReadCom8bf(src);
    for (const PluginEntry& e : r.list.entries)
        if (e.EntryCategoryPos > 0) {
            EXPECT_LE(static_cast<std::uint64_t>(e.EntryCategoryPos) - 1 + static_cast<std::uint64_t>(e.EntryCategoryRoom),
                      bytes.size());
        }
}

} // namespace

namespace {

// Two filters' property lists stored one after the other; the first filter has no name and its
// category is joined from two properties, the second of them followed only by zero bytes to the
// end of its resource.
// The room measured at the first property (200 bytes of text and 247 zero bytes) must not be
// carried to the second, where only 300 bytes are left: a category written there would run into
// the next filter's resource.
TEST(ReadCom8bfRoom, AJoinedCategoryKeepsItsRoomInsideItsOwnResource) {
    fx::PiplFilter first{std::nullopt, std::string(200, 'C'), 247};
    first.secondCategory = "";
    std::string list = fx::makePipl(first);
    list.append(297, '\0'); // with the second property's 3 bytes of padding: 300 zero bytes
    fx::PeRecipe recipe;
    recipe.types = {type("PIPL", {list, fx::makePipl({"Twirl", "Distort"})})};
    const fx::PeFile pe = fx::makePe(recipe);
    MemorySource src(pe.bytes);
    const PluginEntriesResult r = ReadCom8bf(src);
    ASSERT_EQ(r.list.entries.size(), 2u);
    const PluginEntry& e = r.list.entries[0];
    EXPECT_EQ(e.EntryCategory, std::string(200, 'C'));
    const std::uint64_t end = pe.layout.types[0].data[0] + list.size(); // 0-based, one past the last byte
    EXPECT_EQ(static_cast<std::uint64_t>(e.EntryCategoryPos) - 1, end - 300);
    EXPECT_EQ(e.EntryCategoryRoom, 300);
    EXPECT_EQ(r.list.entries[1].EntryCategory, "Distort");
}

// A category property whose length byte is the last byte of the resource has no text: it neither
// moves the category's position past the resource nor takes away the room found before it. (The
// filter has no name, so the search goes on after its first category.)
TEST(ReadCom8bfRoom, ACategoryPropertyCutAfterItsLengthByteIsPassedOver) {
    const fx::PiplFilter filter{std::nullopt, "Blur"};
    std::string list = fx::makePipl(filter);
    const std::size_t at = list.size();
    fx::setBytes(list, at, "MIB8gtac");
    fx::setU32(list, at + 8, 0);
    fx::setU32(list, at + 12, 1);
    fx::setU8(list, at + 16, 0); // the length byte, and the resource ends
    fx::PeRecipe recipe;
    recipe.types = {type("PIPL", {list})};
    const fx::PeFile pe = fx::makePe(recipe);
    MemorySource src(pe.bytes);
    const PluginEntriesResult r = ReadCom8bf(src);
    ASSERT_EQ(r.list.entries.size(), 1u);
    const PluginEntry& e = r.list.entries[0];
    EXPECT_EQ(e.EntryCategory, "Blur");
    EXPECT_EQ(e.EntryCategoryPos, static_cast<std::int64_t>(pe.layout.types[0].data[0] + fx::piplCategoryLengthAt(filter) + 2));
    EXPECT_EQ(e.EntryCategoryRoom, 7); // "Blur" and the three zero bytes of its padding
}

} // namespace

/*
 * Checks the Premiere plugin reader against files built in memory, and the function that picks
 * which parts of a file it searches. A shared table pairs each built file with the status and
 * entry expected from it. One test runs the table with the default chunk size; a second repeats it
 * with chunks down to a single byte and once from disk, so that a key or text cut by a chunk
 * border must give the same result. The remaining tests cover paths that are not regular files,
 * and the search windows with their rounding, up to the largest 64-bit length.
 */
#include "plugin_test_util.h"
#include "plugins/comprm.h"
#include "support/pe_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace quorvane::plugins;
using namespace quorvane::plugintest;
namespace fx = quorvane::fixtures;

namespace {

// Holds a whole input file and the result the reader must give for it. The entry is filled in the
// order category, name, category position, category room.
struct Case {
    std::string bytes;
    PluginReadStatus status;
    PluginEntry entry;
};

// Offsets into the built strings count from 0, while the reader reports positions from 1; a
// position of 0 is thus left free to go with an entry that has no category.
std::int64_t position(std::size_t offset) { return static_cast<std::int64_t>(offset) + 1; }

// A file of zero bytes with a category property and a name property after it; the category's
// room is its text and the zero bytes before the name's "MIB8".
Case properties(std::size_t size, std::size_t at, std::string cat = "Audio FX", std::string name = "Echo") {
    std::string f(size, '\0');
    const std::size_t text = fx::putProperty(f, at, "gtac", cat, 3);
    // The 3 here must equal the count of zero bytes given to the category property above: the name
    // has to begin exactly where the expected room ends.
    fx::putProperty(f, text + cat.size() + 3, "eman", name);
    // The room counts the text and the zero bytes after it, so "Audio FX" gives 8 + 3 = 11. With
    // the property at 199002 its text begins 17 bytes on, at 199019, and the expected position is
    // 199020.
    return {f, PluginReadStatus::Ok, {cat, name, position(text), static_cast<std::int32_t>(cat.size() + 3)}};
}

using Put = std::function<std::size_t(std::string&)>;
// Builds the case for a plugin found by its kind of key, not by a category property. The category
// is then a fixed label in brackets, the room is 0, and the position comes from the offset that
// the put function returns.
Case classed(const char* kind, std::string name, const Put& put) {
    std::string f(20000, '\0');
    // This has to run before the return, which copies the string into the case; bytes written
    // later would not reach the reader.
    const std::size_t text = put(f);
    return {f, PluginReadStatus::Ok, {kind, std::move(name), position(text), 0}};
}

// The expected entry is wholly empty, so a reader that leaves half-found text behind when it
// reports NotPlugin fails the row.
Case nothing(std::string f) { return {std::move(f), PluginReadStatus::NotPlugin, {}}; }

// Keeps a function rather than a finished case, so a file of up to 1200000 bytes exists only while
// its row is being run.
struct Row {
    const char* name;
    std::function<Case()> make;
};

// The table is built on the first call and shared by the tests that walk it. Each call of make
// builds its bytes afresh.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"property list in the first 7000 bytes of the resources",
         [] {
             // The list under a numbered type, where the resource reader does not look.
             fx::PeRecipe recipe;
             const fx::PiplFilter filter{"Wave", "Premiere Effects"};
             recipe.types = {{"", 300, {{1, "", fx::makePipl(filter)}}}};
             const fx::PeFile pe = fx::makePe(recipe);
             // The category is stored with a length byte before it; the 1 steps over that byte to
             // the first letter. The expected room of 19 is the 16 letters of "Premiere Effects"
             // and 3 bytes after them.
             const std::size_t text = pe.layout.types[0].data[0] + fx::piplCategoryLengthAt(filter) + 1;
             return Case{pe.bytes, PluginReadStatus::Ok, {"Premiere Effects", "Wave", position(text), 19}};
         }},
        {"properties in the last 2 percent", [] { return properties(200000, 199002); }},
        {"properties in the slice from 48 to 65 percent", [] { return properties(200000, 110002); }},
        {"properties in the first 11 percent of a large file", [] { return properties(1200000, 50002); }},
        {"the slices nearer the end are searched first",
         [] {
             // In 1200000 bytes the last 2 percent begin at 1176000 and hold this pair. The pair
             // added below lies within the first 11 percent, which end at 132000, and that window
             // comes one stage later.
             Case c = properties(1200000, 1190002, "Late", "Found");
             fx::putProperty(c.bytes, 50002, "gtac", "Early", 3);
             fx::putProperty(c.bytes, 50030, "eman", "Ignored");
             return c;
         }},
        {"a category property 60 bytes before the first window's end lengthens it",
         [] {
             // The window covers the 1-based positions 3 to 6999; the key lies at 6939, its text
             // at 6956, the zero bytes and the name property reach past 7000.
             std::string f(20000, '\0');
             // The text begins at offset 6955. Its 6 letters and 53 zero bytes make the room of 59
             // and lead to 7014, where the name property is put, beyond the normal end of the
             // window.
             const std::size_t text = fx::putProperty(f, 6938, "gtac", "Keying", 53);
             fx::putProperty(f, 7014, "eman", "Chroma Key");
             return Case{f, PluginReadStatus::Ok, {"Keying", "Chroma Key", position(text), 59}};
         }},
        {"a category whose room spans the 8-bit limit",
         [] {
             std::string f(20000, '\0');
             // 3 + 256 bytes: the room keeps its low 8 bits, 3.
             const std::size_t text = fx::putProperty(f, 1002, "gtac", "Mix", 256);
             fx::putProperty(f, text + 3 + 256, "eman", "Blend");
             return Case{f, PluginReadStatus::Ok, {"Mix", "Blend", position(text), 3}};
         }},
        {"two category properties: joined, position and room of the second", [] {
             std::string f(20000, '\0');
             fx::putProperty(f, 1002, "gtac", "Au", 1);
             // The first property takes 17 bytes before its text, 2 letters and 1 zero byte, so
             // this one follows it directly at 1022. Its own text starts at 1039, and 3 letters
             // with 4 zero bytes give the room of 7.
             const std::size_t text = fx::putProperty(f, 1022, "gtac", "dio", 4);
             fx::putProperty(f, 1046, "eman", "Echo");
             return Case{f, PluginReadStatus::Ok, {"Audio", "Echo", position(text), 7}};
         }},
        {"a name without a category", [] {
             std::string f(20000, '\0');
             fx::putProperty(f, 1002, "eman", "Lonely");
             // A name alone is enough to leave NotPlugin but not to reach Ok. Position and room
             // stay 0 because both describe the category.
             return Case{f, PluginReadStatus::Incomplete, {"", "Lonely", 0, 0}};
         }},
        {"video filter", [] {
             return classed("[Premiere Video]", "Color Balance",
                            [](std::string& f) { return fx::putVideo(f, 1002, "Color Balance"); });
         }},
        {"video filter with its name further on", [] {
             return classed("[Premiere Video]", "Color Balance",
                            [](std::string& f) { return fx::putVideo(f, 1002, "Color Balance", true); });
         }},
        {"audio filter", [] {
             return classed("[Premiere Audio]", "Reverb", [](std::string& f) { return fx::putAudio(f, 5002, "Reverb"); });
         }},
        {"transition: the shorter of its two texts", [] {
             // "Dissolve" has 8 letters against 25 in the first text, so it becomes the name. The
             // expected position is still the one putTransition returns, whichever of the texts
             // wins.
             return classed("[Premiere Transition]", "Dissolve", [](std::string& f) {
                 return fx::putTransition(f, 1002, "Cross Dissolve Transition", "Dissolve");
             });
         }},
        {"transition: a first text shorter than the second", [] {
             return classed("[Premiere Transition]", "Wipe", [](std::string& f) {
                 return fx::putTransition(f, 1002, "Wipe", "Wipe from the left");
             });
         }},
        {"transition: a second text of three letters is joined to the next", [] {
             return classed("[Premiere Transition]", "abIris", [](std::string& f) {
                 const std::size_t at = fx::putTransition(f, 1002, "Iris Round Transition", "ab");
                 // 22 is the first text's 21 letters with its closing zero, and 3 is "ab" with its
                 // own; 8 and 6 are the gaps after them. The zero is appended to a std::string
                 // because one written inside the literal would be lost in the conversion. The
                 // joined "abIris" is still shorter than the first text, so it is the name.
                 fx::setBytes(f, at + 22 + 8 + 3 + 6, std::string("Iris") + '\0');
                 return at;
             });
         }},
        {"transition without a second text", [] {
             std::string f(20000, '\0');
             fx::putTransition(f, 1002, "Lonely", "");
             return nothing(f);
         }},
        {"transition whose first text has no end", [] {
             std::string f(20000, '\0');
             fx::putTransition(f, 1002, std::string(300, 'x'), "Second");
             return nothing(f);
         }},
        {"video key followed by MI is part of something else", [] {
             std::string f(20000, '\0');
             fx::putVideo(f, 1002, "Not Me");
             // Overwrites the two bytes straight after the four-byte key at 1002. The rest of the
             // filter stays in place, so these two bytes alone turn a readable plugin into no
             // match.
             fx::setBytes(f, 1006, "MI");
             return nothing(f);
         }},
        {"a key at an offset the search passes over", [] {
             std::string f(20000, '\0');
             fx::putVideo(f, 1002, "Color");
             // One extra byte moves the key from 1002 to 1003. The offsets handed to the put
             // helpers in this table all leave 2 when divided by 4; a new row should keep to that
             // unless it means to be missed.
             f.insert(1000, 1, '\0');
             // Cuts the file back to 20000 bytes, so the windows, which depend on the length, stay
             // those of the neighbouring rows.
             return nothing(f.substr(0, 20000));
         }},
        {"category properties beyond the text cap: the first 1024 characters", [] {
             std::string f(20000, '\0');
             std::string joined;
             std::size_t text = 0;
             for (int k = 0; k < 6; ++k) {
                 const std::string part(200, static_cast<char>('a' + k));
                 // Each property fills 17 + 200 + 3 = 220 bytes, so the six stand end to end.
                 // Together they hold 1200 letters, 176 more than the cap lets through.
                 text = fx::putProperty(f, 1002 + 220 * k, "gtac", part, 3);
                 joined += part;
             }
             // The last text has no byte in use within reach after it: the room stays the one
             // before, 200 characters and 3 zero bytes.
             return Case{f, PluginReadStatus::Incomplete, {joined.substr(0, 1024), "", position(text), 203}};
         }},
        {"a run of transition keys whose first text never ends", [] {
             std::string f(20000, '\0');
             // Near the end of the run the first text does stop, at the zero bytes from 19002 on,
             // but no second text follows there, so those keys give no plugin either.
             for (std::size_t at = 1002; at < 19002; at += 4) fx::setBytes(f, at, "XFPS");
             return nothing(f);
         }},
        {"a run of transition keys before a second text", [] {
             // Each key of the run takes the keys after it as its first text and "Dissolve" as the
             // next: the name grows by it until it is longer than the first text, which then
             // replaces it; the last key's first text is empty.
             std::string f(20000, '\0');
             for (std::size_t at = 1002; at < 1122; at += 4) fx::setBytes(f, at, "XFPS");
             fx::setBytes(f, 1130, std::string("Dissolve") + '\0');
             // The last of the 30 keys lies at 1118 and its text 8 bytes on, at 1126, among the
             // zero bytes. The position is therefore that of the last key, and the empty name
             // makes the result Incomplete.
             return Case{f, PluginReadStatus::Incomplete, {"[Premiere Transition]", "", position(1126), 0}};
         }},
        {"no pattern", [] { return nothing(std::string(30000, 'x')); }},
        {"empty file", [] { return nothing(""); }},
        {"three bytes", [] { return nothing("MIB"); }},
    };
    return table;
}

// Compares field by field, so a failure names the field that differs; the row's name comes from
// the trace set by the caller.
void expectEntry(const PluginEntryResult& r, const Case& c) {
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.entry.EntryCategory, c.entry.EntryCategory);
    EXPECT_EQ(r.entry.EntryName, c.entry.EntryName);
    EXPECT_EQ(r.entry.EntryCategoryPos, c.entry.EntryCategoryPos);
    EXPECT_EQ(r.entry.EntryCategoryRoom, c.entry.EntryCategoryRoom);
}

} // namespace

TEST(ReadComprm, ReadsEveryKindOfPremierePlugin) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        const Case c = row.make();
        MemorySource src(c.bytes);
        expectEntry(ReadComprm(src), c);
    }
}

TEST(ReadComprm, TheResultDoesNotDependOnTheChunkSize) {
    TempFolder dir;
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        const Case c = row.make();
        const std::string path = writeFile(dir.file("p.prm"), c.bytes);
        // The whole file in one chunk is the reference.
        MemorySource whole(c.bytes);
        // For the empty file the chunk size is kComprmReach alone.
        const PluginEntryResult reference = ReadComprm(whole, c.bytes.size() + kComprmReach);
        expectEntry(reference, c);
        // Sizes 1 and 3 are shorter than a four-byte key, and 7 and 4093 are odd, so their borders
        // drift through keys and texts. 65536 splits only the large files and takes the others
        // whole.
        for (std::size_t chunk : {1, 3, 4, 7, 100, 4093, 65536}) {
            SCOPED_TRACE(chunk);
            MemorySource src(c.bytes);
            const PluginEntryResult r = ReadComprm(src, chunk);
            EXPECT_EQ(r.status, reference.status);
            EXPECT_EQ(r.entry, reference.entry);
        }
        // The path overload must agree with the reading from memory, again with a chunk small
        // enough to cut keys and texts.
        const PluginEntryResult onDisk = ReadComprm(path, 5);
        EXPECT_EQ(onDisk.status, reference.status);
        EXPECT_EQ(onDisk.entry, reference.entry);
    }
}

TEST(ReadComprm, OnlyOrdinaryFiles) {
    TempFolder dir;
    // Opening a pipe for reading normally waits for a writer, and none comes here. A reader that
    // did not turn it away first would hang the test instead of failing it.
    EXPECT_EQ(ReadComprm(makeFifo(dir.file("pipe.prm"))).status, PluginReadStatus::Missing);
    EXPECT_EQ(ReadComprm(dir.file("absent.prm")).status, PluginReadStatus::Missing);
    EXPECT_EQ(ReadComprm(dir.path()).status, PluginReadStatus::Missing);
}

TEST(ComprmWindow, StagesByFileLength) {
    using W = std::optional<ComprmWindow>;
    // Windows are listed by stage. Stage 0 is 7000 bytes from the resources, not cut to the file's
    // length. Stage 1 starts at 98 percent, and stages 3 to 6 step down through 85, 75, 65 and 48.
    // Stage 2, the first 11 percent, exists only for the long file; stage 7 then starts where it
    // ends, and at 1 otherwise.
    const struct {
        std::uint64_t length;
        std::uint64_t resources;
        W windows[kComprmStages];
    } rows[] = {
        {500000, 1024,
         {ComprmWindow{1024, 8024}, ComprmWindow{490000, 500000}, std::nullopt, ComprmWindow{425000, 490000},
          ComprmWindow{375000, 425000}, ComprmWindow{325000, 375000}, ComprmWindow{240000, 325000},
          ComprmWindow{1, 240000}}},
        {2000000, 0,
         {ComprmWindow{0, 7000}, ComprmWindow{1960000, 2000000}, ComprmWindow{1, 220000},
          ComprmWindow{1700000, 1960000}, ComprmWindow{1500000, 1700000}, ComprmWindow{1300000, 1500000},
          ComprmWindow{960000, 1300000}, ComprmWindow{220000, 960000}}},
        // Halves go to the even number: 25 * 0.98 = 24.5, 75 * 0.98 = 73.5, 50 * 0.11 = 5.5.
        {25, 0, {ComprmWindow{0, 7000}, ComprmWindow{24, 25}, std::nullopt, ComprmWindow{21, 24},
                 ComprmWindow{19, 21}, ComprmWindow{16, 19}, ComprmWindow{12, 16}, ComprmWindow{1, 12}}},
        {75, 0, {ComprmWindow{0, 7000}, ComprmWindow{74, 75}, std::nullopt, ComprmWindow{64, 74},
                 ComprmWindow{56, 64}, ComprmWindow{49, 56}, ComprmWindow{36, 49}, ComprmWindow{1, 36}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.length);
        for (int stage = 0; stage < kComprmStages; ++stage) {
            SCOPED_TRACE(stage);
            EXPECT_EQ(comprmWindow(stage, row.length, row.resources), row.windows[stage]);
        }
    }
    // No overflow at the largest lengths.
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // Works out the percentage in 128 bits, since the product with 98 does not fit in 64, and
    // rounds halves to even. For 75 and 98 the product is 7350: whole is 73, rest is 50, and the
    // odd 73 goes up to 74.
    const auto exact = [](std::uint64_t length, unsigned p) {
        const unsigned __int128 n = static_cast<unsigned __int128>(length) * p;
        std::uint64_t whole = static_cast<std::uint64_t>(n / 100);
        const unsigned rest = static_cast<unsigned>(n % 100);
        return whole + ((rest > 50 || (rest == 50 && whole % 2)) ? 1 : 0);
    };
    // At 98 percent these lengths leave remainders of 70, 44 and 90, so both directions of
    // rounding occur. A double has too few digits to hold such results exactly and would show up
    // as a difference.
    for (std::uint64_t length : {most, most - 37, most / 3}) {
        EXPECT_EQ(comprmWindow(1, length, 0)->start, exact(length, 98));
        EXPECT_EQ(comprmWindow(6, length, 0)->start, exact(length, 48));
        EXPECT_EQ(comprmWindow(7, length, 0)->start, exact(length, 11));
    }
}

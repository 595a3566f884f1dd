// Every file the program writes, read back by every reader the program has: the editor's and the
// conversion's readers (through their dispatchers), the Plugin View's row, "Plugin Information"
// and Change Category. One table of writers (each built-in template, the user's templates,
// Encrypted, the Macintosh form, .afs, .txt) against what each reader must give, field by field;
// the expressions are also run by the filter engine, since a text can differ and still compute
// the same, or look alike and not.
#include "ffengine/ffengine.h"
#include "ffformats/afs.h"
#include "ffformats/dispatch.h"
#include "ffformats/filter_text.h"
#include "ffformats/templates.h"
#include "ffformats/write8bf.h"
#include "scan/category_patch.h"
#include "scan/plugin_info.h"
#include "scan/scan_dispatch.h"
#include "scan/source_category.h"
#include "scan_test_util.h"
#include "support/ff_fixtures.h"
#include "support/pe_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quorvane {
namespace {

using scantest::TempTree;
namespace fx = fixtures;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The filter as the editor hands it to a writer: a code box's lines end in LF, with comments
// after an expression and on a line of their own; map 2 stands for sliders 3 and 4.
ff::FilterRecord editorFilter() {
    ff::FilterRecord r;
    r.FileName = "Soft.8bf";
    r.Title = "Soft Glow";
    r.Category = "Glows";
    r.Author = "Ann";
    r.Copyright = "(c) 2024 Ann";
    r.CtlLabel[0] = "Radius";
    r.CtlLabel[1] = "Amount";
    r.MapLabel[1] = "Curve";
    r.CtlValue = {40, 200, 7, 9, 0, 0, 0, 0};
    r.CodeR = "r+10 // brighten\n+g/4";
    r.CodeG = "g*ctl(0)/255+map(1,r)/8";
    r.CodeB = "b\n// darker by the amount\n-ctl(1)/2";
    r.CodeA = "a";
    return r;
}

// The expressions as every reader gives them back: lines joined, comments gone, blanks removed.
constexpr const char* kReadCodes[4] = {"r+10+g/4", "g*ctl(0)/255+map(1,r)/8", "b-ctl(1)/2", "a"};

// What the engine makes of a filter on a small picture of every kind of pixel.
std::vector<std::uint8_t> run(const ff::FilterRecord& r) {
    constexpr int w = 8, h = 8;
    std::vector<std::uint8_t> src(w * h * 4), dst(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 37 + 11);
    ffengine::Filter f({r.CodeR, r.CodeG, r.CodeB, r.CodeA}, r.CtlValue);
    ffengine::Image in{src.data(), w, h, w * 4, 4}, out{dst.data(), w, h, w * 4, 4};
    EXPECT_EQ(f.run(in, out), ffengine::Status::Ok) << f.error().message;
    return dst;
}

enum class Writer { Photo30, Photo304, UserFF30, User49664, UserMac, EncryptedPhoto30, EncryptedFF30, Afs, Txt, TxtPresets };
enum class Change { Patched, Source, Refused };

struct WriterCase {
    const char* name;
    Writer writer;
    const char* file;            // the file it writes
    bool filterRead;             // the editor and the conversion read it as a filter
    // The Plugin View's row (category, name) and room.
    const char* rowCategory;
    const char* rowName;
    int rowRoom;
    // "Plugin Information": its type and room lines ("" for an unknown file).
    const char* infoType;
    const char* infoRoomAndPlace;
    // Change Category to "Warped Things", and the category field it may change (1-based length
    // byte and the field's bytes from it).
    Change change;
    std::uint32_t fieldPos = 0, fieldBytes = 0;
    // A writer that refuses: words of its reason; nothing is written.
    const char* refusal = nullptr;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kNote = "This file isn't a Filter Factory plugin";

const WriterCase kWriters[] = {
    {"built-in template 3.0", Writer::Photo30, "Soft.8bf", true, "Glows", "Soft Glow", 91,
     "Photoshop Filter Factory 3.0", "Max. Category Name: 90 letters\nCategory at &H7957\n", Change::Patched, 31063, 92},
    {"built-in template 3.04", Writer::Photo304, "Soft.8bf", true, "Glows", "Soft Glow", 91,
     "Photoshop Filter Factory 3.04", "Max. Category Name: 90 letters\nCategory at &H5D57\n", Change::Patched, 23895, 92},
    {"a Filter Factory 3.0 plug-in as the user's template", Writer::UserFF30, "Soft.8bf", true, "Glows", "Soft Glow", 35,
     "Photoshop Filter Factory 3.0", "Max. Category Name: 34 letters\nCategory at &H7957\n", Change::Patched, 31063, 36},
    {"a 49,664-byte layout as the user's template", Writer::User49664, "Soft.8bf", true, "Glows", "Soft Glow", 91,
     "Varnell's FF Design (FF 3.04)", "Max. Category Name: 90 letters\nCategory at &H88A3\n", Change::Patched, 34979, 92},
    {"the Macintosh form", Writer::UserMac, "Soft.bin", true, "Glows", "SoftGlow", 0, "Macintosh Filter Factory Plugin", "",
     Change::Refused},
    // Encrypted: the size no longer tells a Filter Factory plug-in, which is what the option is
    // for. The library's own resources still list it, but Change Category takes no category for a
    // file of no layout's size, so "Plugin Information" promises no room. The built-in templates
    // hold no resources: padded, their plug-in would be a file nothing reads back (listed as
    // "[Unknown]", read by neither the editor nor the conversion), so the writer refuses it.
    {"built-in template 3.0, Encrypted", Writer::EncryptedPhoto30, "Soft.8bf", false, "", "", 0, "", "",
     Change::Refused, 0, 0, "Choose a plug-in made by Filter Factory as the template"},
    {"a Filter Factory 3.0 plug-in as template, Encrypted", Writer::EncryptedFF30, "Soft.8bf", false, "Glows", "Soft Glow",
     0, "Photoshop Filter Plugin",
     "The category can't be changed here: Quorvane changes the category only inside Windows plug-ins made by Filter "
     "Factory and inside .afs and .txt sources.\nCategory at &H7957\n",
     Change::Refused},
    {".afs", Writer::Afs, "Soft.afs", true, "Glows", "Soft Glow (.afs)", 0, "", "", Change::Source},
    {".txt", Writer::Txt, "Soft.txt", true, "Glows", "Soft Glow (.txt)", 0, "", "", Change::Source},
    {".txt with presets (the editor's save)", Writer::TxtPresets, "Soft.txt", true, "Glows", "Soft Glow (.txt)", 0, "", "",
     Change::Source},
};

class RoundTrip : public ::testing::TestWithParam<WriterCase> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ff::installTemplates(program.dir("program"), error)) << error;
        context.programFolder = program.root() + "/program";
        context.randomFraction = [] { return 0.25; }; // 512 bytes of padding
        fx::FilterFactory30 ff30;
        ff30.title = "Template";
        ff30.category = "Templates";
        ff30Template = program.write("templates/ff30.8bf", fx::makeFilterFactory30(ff30).pe.bytes);
        layout49664 = program.write("templates/varnell.8bf",
                                    fx::makeFFPlugin(fx::FFKind::W49664, fx::sentinelContent(fx::FFKind::W49664)));
        macTemplate = program.write("templates/mac.bin",
                                    fx::makeFFPlugin(fx::FFKind::Mac99712, fx::sentinelContent(fx::FFKind::Mac99712)));
    }

    ff::WriteResult write(Writer w, ff::FilterRecord& rec, const std::string& folder) {
        ff::WriterOptions o;
        switch (w) {
        case Writer::Photo30: break;
        case Writer::Photo304: o.usedFF = 1; break;
        case Writer::UserFF30: o.usedFF = 2; o.pluginTemplate = ff30Template; break;
        case Writer::User49664: o.usedFF = 2; o.pluginTemplate = layout49664; break;
        case Writer::UserMac: o.usedFF = 2; o.pluginTemplate = macTemplate; break;
        case Writer::EncryptedPhoto30: o.encrypt = true; break;
        case Writer::EncryptedFF30: o.usedFF = 2; o.pluginTemplate = ff30Template; o.encrypt = true; break;
        case Writer::Afs: return ff::Writeafspff(rec, folder, 0);
        case Writer::Txt: return ff::WriteTXT(rec, folder);
        case Writer::TxtPresets: {
            ff::PresetSpots spots{};
            spots[3] = true;
            return ff::WriteTXT(rec, folder, &spots);
        }
        }
        return ff::Write8bf(rec, folder, false, o, context);
    }

    // What the editor (LoadIt) or the conversion (ReadFFfile) must read back from a written file.
    static ff::FilterRecord expected(const WriterCase& c, ff::FilterRecord r, bool editor) {
        r.FileName = editor ? c.file : c.writer == Writer::UserMac ? "Soft.bin" : "Soft.8bf";
        for (int ch = 0; ch < 4; ++ch) r.code(ch) = kReadCodes[ch];
        if (c.writer == Writer::UserMac) r.Title = "SoftGlow"; // the Macintosh name takes no blanks
        if (c.writer == Writer::Afs) {
            // An .afs holds no maps: the map's sliders come back as sliders of their own.
            r.MapLabel[1].clear();
            r.CtlLabel[2] = "Slider 3";
            r.CtlLabel[3] = "Slider 4";
        }
        if (!(c.writer == Writer::TxtPresets && editor)) r.Presets = {};
        return r;
    }

    TempTree program, out;
    ff::WriterContext context;
    std::string ff30Template, layout49664, macTemplate;
};

TEST_P(RoundTrip, EveryReaderGivesTheFilterBack) {
    const WriterCase& c = GetParam();
    ff::FilterRecord rec = editorFilter();
    rec.Presets[ff::FilterRecord::presetIndex(3, 0)] = 12;
    rec.Presets[ff::FilterRecord::presetIndex(3, 7)] = 250;
    const ff::FilterRecord original = rec;
    const std::string folder = out.dir("out");
    const ff::WriteResult w = write(c.writer, rec, folder);
    const std::string path = folder + "/" + c.file;
    if (c.refusal) {
        EXPECT_FALSE(w.ok());
        EXPECT_NE(w.message.find(c.refusal), std::string::npos) << w.message;
        EXPECT_FALSE(std::filesystem::exists(path)) << "a refused write left " << c.file;
        EXPECT_EQ(rec.Title, original.Title);
        return;
    }
    ASSERT_TRUE(w.ok()) << w.message;
    ASSERT_TRUE(std::filesystem::exists(path)) << "nothing written under " << c.file;
    const std::uint64_t size = std::filesystem::file_size(path);

    // The editor's and the conversion's readers: every field, and the same pictures.
    for (const bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "the editor's reader" : "the conversion's reader");
        ff::FilterRecord got;
        const ff::ReadResult r = editor ? ff::LoadIt(path, got, {}) : ff::ReadFFfile(path, got, {});
        if (!c.filterRead) {
            EXPECT_FALSE(r.ok());
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.reason;
        const ff::FilterRecord want = expected(c, original, editor);
        EXPECT_EQ(got.FileName, want.FileName);
        EXPECT_EQ(got.Title, want.Title);
        EXPECT_EQ(got.Category, want.Category);
        EXPECT_EQ(got.Author, want.Author);
        EXPECT_EQ(got.Copyright, want.Copyright);
        EXPECT_EQ(got.MapLabel, want.MapLabel);
        EXPECT_EQ(got.CtlLabel, want.CtlLabel);
        EXPECT_EQ(got.CtlValue, want.CtlValue);
        for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(got.code(ch), want.code(ch)) << "channel " << ch;
        EXPECT_EQ(got.Presets, want.Presets);
        EXPECT_TRUE(got.pFlag);
        EXPECT_EQ(run(got), run(original)) << "the filter read back computes another picture";
    }

    // The Plugin View's row.
    scan::ScanOptions options;
    options.includeSources = true;
    const std::vector<scan::CatalogueRow> rows = scan::rowsForFile(folder + "/", c.file, size, options, scan::defaultScanReaders());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].PluginPath, path);
    EXPECT_EQ(rows[0].PluginCategory, c.rowCategory);
    EXPECT_EQ(rows[0].PluginName, c.rowName);
    EXPECT_EQ(rows[0].CategoryOffset, 0);
    EXPECT_EQ(rows[0].CategoryRoom, c.rowRoom);

    // "Plugin Information".
    const scan::PluginInfo info = scan::pluginInfo(folder + "/", c.file, size, {}, scan::defaultScanReaders());
    EXPECT_EQ(info.typeLabel, c.infoType);
    if (*c.infoType) {
        const std::string text = scan::pluginInfoText(info, [](const std::string& s) { return int(s.size()); });
        const std::string listed = std::string(c.rowCategory) + ": " + c.rowName + "\n";
        EXPECT_EQ(text.substr(0, listed.size()), listed) << text;
        EXPECT_NE(text.find(std::string("Type: ") + c.infoType + "\n" + c.infoRoomAndPlace), std::string::npos) << text;
        EXPECT_EQ(text.find(kNote) != std::string::npos, c.writer == Writer::EncryptedFF30) << text;
    }

    // Change Category, from the row the Plugin View shows.
    const std::string before = readAll(path);
    std::string error;
    const scan::CategoryPatchStatus s = c.change == Change::Source ? scan::changeTextCategory(path, "Warped Things", error)
                                                                   : scan::changeFFCategory(rows[0], 1, "Warped Things", error);
    if (c.change == Change::Refused) {
        EXPECT_EQ(s, scan::CategoryPatchStatus::NotFilterFactory) << error;
        EXPECT_EQ(readAll(path), before);
        return;
    }
    ASSERT_EQ(s, scan::CategoryPatchStatus::Ok) << error;
    const std::string after = readAll(path);
    if (c.change == Change::Patched) {
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] != after[i]) {
                ASSERT_TRUE(i + 1 >= c.fieldPos && i + 1 < c.fieldPos + c.fieldBytes) << "byte " << i + 1 << " changed";
            }
        }
    }
    ff::FilterRecord got;
    ASSERT_TRUE(ff::LoadIt(path, got, {}));
    ff::FilterRecord want = expected(c, original, true);
    want.Category = "Warped Things";
    EXPECT_EQ(got, want);
    const std::vector<scan::CatalogueRow> again = scan::rowsForFile(folder + "/", c.file, after.size(), options, scan::defaultScanReaders());
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].PluginCategory, "Warped Things");
    EXPECT_EQ(again[0].PluginName, c.rowName);
}

INSTANTIATE_TEST_SUITE_P(Writers, RoundTrip, ::testing::ValuesIn(kWriters));

// A title or category the readers would not list as written is refused by every writer, with the
// reason, and nothing is written; what is written is listed under its own title and category.
TEST_F(RoundTrip, EveryWrittenFileIsListedUnderTheNamesItWasGiven) {
    struct Names {
        const char* title;
        const char* category;
        const char* refusedBy; // "": every writer writes it; "plug-ins": only the plug-in writers refuse
        const char* because;
    };
    const Names names[] = {
        {"", "Glows", "all", "no title"},
        {"   ", "Glows", "all", "no title"},
        {"Soft Glow", "", "all", "no category"},
        {"Soft Glow", "  ", "all", "no category"},
        // A plug-in whose category has fewer than two characters is listed under "Photoshop".
        {"Soft Glow", "X", "plug-ins", "is too short for a plug-in"},
        // The Macintosh name takes no ".", "\", "/", ":" or blanks: nothing would be left.
        {"...", "Glows", "mac", "no title"},
        {"Soft Glow", "Glows", "", ""},
    };
    const Writer writers[] = {Writer::Photo30, Writer::UserFF30, Writer::UserMac, Writer::Afs, Writer::Txt};
    int n = 0;
    for (const Names& nm : names) {
        for (const Writer w : writers) {
            const bool plugin = w != Writer::Afs && w != Writer::Txt;
            const std::string how(nm.refusedBy);
            const bool refused = how == "all" || (how == "plug-ins" && plugin) || (how == "mac" && w == Writer::UserMac);
            SCOPED_TRACE(std::string("title \"") + nm.title + "\", category \"" + nm.category + "\", writer " +
                         std::to_string(static_cast<int>(w)));
            const std::string folder = out.dir("names" + std::to_string(n++));
            ff::FilterRecord rec = editorFilter();
            rec.Title = nm.title;
            rec.Category = nm.category;
            const ff::WriteResult r = write(w, rec, folder);
            if (refused) {
                EXPECT_FALSE(r.ok());
                EXPECT_NE(r.message.find(nm.because), std::string::npos) << r.message;
                EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a refused filter left a file";
                continue;
            }
            ASSERT_TRUE(r.ok()) << r.message;
            const std::string file = std::filesystem::directory_iterator(folder)->path().filename().string();
            const std::string path = folder + "/" + file;
            ff::FilterRecord got;
            ASSERT_TRUE(ff::LoadIt(path, got, {}));
            EXPECT_EQ(got.Category, rec.Category);
            scan::ScanOptions options;
            options.includeSources = true;
            const auto rows = scan::rowsForFile(folder + "/", file, std::filesystem::file_size(path), options,
                                                scan::defaultScanReaders());
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].PluginCategory, rec.Category);
            EXPECT_EQ(rows[0].PluginName.substr(0, got.Title.size()), got.Title);
        }
    }
}

// A plug-in Filter Factory made with a category of one character: the editor, the Plugin View
// and "Plugin Information" all list it under "Photoshop", and Change Category takes it from
// there, but will not write a category it would be listed otherwise than as typed.
TEST_F(RoundTrip, AOneCharacterCategoryIsListedOneWayEverywhere) {
    fx::FilterFactory30 made;
    made.title = "Ripple";
    made.category = "X";
    const std::string folder = out.dir("made");
    const std::string path = out.write("made/Ripple.8bf", fx::makeFilterFactory30(made).pe.bytes);
    ff::FilterRecord rec;
    ASSERT_TRUE(ff::LoadIt(path, rec, {}));
    EXPECT_EQ(rec.Category, "Photoshop");
    const auto rows = scan::rowsForFile(folder + "/", "Ripple.8bf", fx::kFF30Size, {}, scan::defaultScanReaders());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].PluginCategory, "Photoshop");
    const scan::PluginInfo info = scan::pluginInfo(folder + "/", "Ripple.8bf", fx::kFF30Size, {}, scan::defaultScanReaders());
    ASSERT_EQ(info.lines.size(), 1u);
    EXPECT_EQ(info.lines[0], "Photoshop: Ripple");

    std::string error;
    const std::string before = readAll(path);
    for (const char* typed : {"Y", " Y "}) {
        EXPECT_NE(scan::changeFFCategory(rows[0], 1, typed, error), scan::CategoryPatchStatus::Ok);
        EXPECT_NE(error.find("listed under \"Photoshop\""), std::string::npos) << error;
        EXPECT_EQ(readAll(path), before);
    }
    ASSERT_EQ(scan::changeFFCategory(rows[0], 1, "Blur", error), scan::CategoryPatchStatus::Ok) << error;
    ASSERT_TRUE(ff::LoadIt(path, rec, {}));
    EXPECT_EQ(rec.Category, "Blur");
}

} // namespace
} // namespace quorvane

// The "Plugin Information" text by ending, size and reader result.
#include "ffformats/templates.h"
#include "ffformats/write8bf.h"
#include "scan/category_patch.h"
#include "scan/plugin_info.h"
#include "scan_test_util.h"
#include "support/pe_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quorvane {
namespace {

using plugins::PluginEntry;
using plugins::PluginReadStatus;

struct Fixture {
    std::vector<PluginEntry> entries; // the resource reader's entries (empty: it fails)
    PluginEntry prm;                  // the Premiere reader's entry (empty category: it fails)
};

scan::ScanReaders readersFor(const Fixture& f) {
    scan::ScanReaders r;
    r.com8bf = [f](const std::string&, const std::string&) {
        plugins::PluginEntriesResult res;
        res.status = f.entries.empty() ? PluginReadStatus::NotPlugin : PluginReadStatus::Ok;
        res.list.entries = f.entries;
        return res;
    };
    r.comprm = [f](const std::string&, const std::string&) {
        plugins::PluginEntryResult res;
        res.status = f.prm.EntryCategory.empty() ? PluginReadStatus::NotPlugin : PluginReadStatus::Ok;
        res.entry = f.prm;
        return res;
    };
    r.other8b = [](const std::string&, const std::string& name, std::span<const plugins::UserPluginType> types) {
        plugins::PluginEntryResult res;
        res.status = PluginReadStatus::Ok;
        res.entry.EntryCategory = "[" + types.front().label + "]";
        res.entry.EntryName = name;
        return res;
    };
    r.filterFactory = [](const std::string&, const std::string&) { return scan::RecordNames{"Mac", "Ripple"}; };
    return r;
}

int chars(const std::string& s) { return static_cast<int>(s.size()); }

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr char kNote[] = "\nThis file isn't a Filter Factory plugin\nand therefor can't be loaded\ninto the Filter Factory Editor.";

TEST(PluginInfo, LabelsPositionsAndTheEditorNoteByKindAndSize) {
    // The room the reader gives a Filter Factory-made plug-in's category: its 36-byte property
    // less the length byte. The box shows the letters it takes, the 0 left out.
    const PluginEntry ff{"Blur", "Soft", 31064, 35};
    const std::vector<plugins::UserPluginType> types = {{"Mine", "flt", 3}};
    struct Case {
        const char* name;
        std::uint64_t size;
        Fixture fixture;
        bool withTypes;
        std::string expected; // "" for an unknown file
    };
    const std::string sep4 = "----------";
    const Case cases[] = {
        {"Soft.8bf", 57344, {{ff}, {}}, false,
         "Blur: Soft\n" + sep4 + "\nType: Photoshop Filter Factory 3.0\nMax. Category Name: 34 letters\nCategory at &H7957\n"},
        {"Soft._bf", 49152, {{ff}, {}}, false,
         "Blur: Soft\n" + sep4 + "\nType: Photoshop Filter Factory 3.04\nMax. Category Name: 34 letters\nCategory at &H7957\n"},
        {"Soft.8BF", 49664, {{{"Blur", "Soft", 34980, 35}}, {}}, false,
         "Blur: Soft\n" + sep4 + "\nType: Varnell's FF Design (FF 3.04)\nMax. Category Name: 34 letters\nCategory at &H88A3\n"},
        {"Soft.8bf", 53760, {{{"Blur", "Soft", 0, 0}}, {}}, false,
         "Blur: Soft\n" + sep4 + "\nType: Photoshop Filter Plugin\n" + kNote},
        {"Mac.8bf", 99712, {{{"Blur", "Soft", 0, 0}}, {}}, false,
         "Blur: Soft\n" + sep4 + "\nType: Macintosh Filter Factory Plugin\n"},
        {"Three.8bf", 57344, {{{"A", "One", 10, 5}, {"Blur", "Two", 20, 5}, {"C", "Three", 30, 5}}, {}}, false,
         "A: One\nBlur: Two\nC: Three\n---------\nType: Photoshop Multiple Filter Plugin\nMax. Category Name: 4 letters\n" +
             std::string(kNote)},
        {"Bad.8bf", 57344, {{}, {}}, false, ""},
        {"Fx.aex", 1000, {{{"Blur", "Fx", 17, 0}}, {}}, false,
         "Blur: Fx\n--------\nType: After Effects Plugin\nCategory at &H10\n" + std::string(kNote)},
        {"V.prm", 53248, {{}, {"[Premiere Video]", "Wave", 256, 32}}, false,
         "[Premiere FF]: Wave\n-------------------\nType: Premiere Filter Factory\nMax. Category Name: 31 letters\n"
         "Plugin Name at &HFF\n"},
        {"T._rm", 51200, {{}, {"[Premiere Transition]", "Wipe", 2, 0}}, false,
         "[Premiere TF]: Wipe\n-------------------\nType: Premiere Transition Factory\nPlugin Name at &H1\n" +
             std::string(kNote)},
        {"A.prm", 51200, {{}, {"[Premiere Audio]", "Echo", 0, 0}}, false,
         "[Premiere Audio]: Echo\n----------------------\nType: Premiere 4.2 Audio Plugin\n" + std::string(kNote)},
        {"N.prm", 9000, {{}, {"Video", "Glow", 300, 0}}, false,
         "Video: Glow\n-----------\nType: Premiere 5.0 Plugin\nCategory at &H12B\n" + std::string(kNote)},
        {"R.bin", 99840, {}, false, "Mac: Ripple\n-----------\nType: Macintosh Filter Factory Plugin\n"},
        {"R.bin", 1000, {}, false, ""},
        {"G.flt", 10, {}, true, "[Mine]: G.flt\n-------------\nType: Mine\n" + std::string(kNote)},
        {"G.flt", 10, {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        const scan::PluginInfo info = scan::pluginInfo("/p/", c.name, c.size,
                                                       c.withTypes ? std::span(types) : std::span<const plugins::UserPluginType>(),
                                                       readersFor(c.fixture));
        if (c.expected.empty()) {
            EXPECT_EQ(info.typeLabel, "");
            continue;
        }
        EXPECT_EQ(scan::pluginInfoText(info, chars), c.expected);
    }
}

// A plug-in made by Filter Factory 3.0, read by the program's own readers: the box promises as
// many letters as Change Category then accepts, also when a template left bytes after the 0.
TEST(PluginInfo, TheRoomLineOfARealFilterFactoryPluginIsWhatChangeCategoryTakes) {
    scantest::TempTree tree;
    for (const bool leftover : {false, true}) {
        SCOPED_TRACE(leftover ? "leftover bytes" : "zeros");
        fixtures::FilterFactory30 content;
        content.category = "Simple";
        if (leftover) content.categoryLeftover = "ic";
        const std::string bytes = fixtures::makeFilterFactory30(content).pe.bytes;
        const std::string name = leftover ? "left.8bf" : "clean.8bf";
        tree.write(name, bytes);
        const scan::PluginInfo info = scan::pluginInfo(tree.root() + "/", name, bytes.size(), {}, scan::defaultScanReaders());
        const std::string text = scan::pluginInfoText(info, chars);
        EXPECT_NE(text.find("Type: Photoshop Filter Factory 3.0\nMax. Category Name: 34 letters\nCategory at &H7957\n"),
                  std::string::npos)
            << text;
        const ff::FFLayout* layout = ff::identifyFFPlugin(bytes, ff::SizeUser::CategoryChange);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(scan::categoryMaxChars(bytes, *layout, static_cast<std::size_t>(info.room)), 34u);
    }
}

// Filter Factory-made plug-ins whose category property the resource reader would measure
// otherwise than Change Category does: "Plugin Information" states the room Change Category
// keeps to (n letters taken, n + 1 refused), and where the change takes no category at all (a
// property list that is not whole), it states none.
TEST(PluginInfo, TheRoomStatedIsTheLongestCategoryChangeCategoryTakes) {
    scantest::TempTree tree;
    struct Case {
        std::string what;
        std::string bytes;
        int letters; // the room stated; 0: no room line, and every category refused
    };
    std::vector<Case> cases;
    const fixtures::FF30File whole = fixtures::makeFilterFactory30();
    cases.push_back({"Filter Factory 3.0, whole", whole.pe.bytes, 34});
    for (const fixtures::FF30Damage& d : fixtures::ff30Damages(whole))
        cases.push_back({std::string("Filter Factory 3.0, ") + d.what, fixtures::damagedCopy(whole, d), 0});
    fixtures::FilterFactory30 longer;
    longer.categoryData = 100; // a whole list, but the field still ends at the mode word
    cases.push_back({"a category property longer than its field", fixtures::makeFilterFactory30(longer).pe.bytes, 90});
    {
        std::string error;
        ASSERT_TRUE(ff::installTemplates(tree.dir("program"), error)) << error;
        ff::FilterRecord rec;
        rec.FileName = "Ours";
        rec.Title = "Soft Glow";
        rec.Category = "Glows";
        const ff::WriteResult w =
            ff::Write8bf(rec, tree.dir("written"), false, {}, ff::WriterContext{.programFolder = tree.root() + "/program"});
        ASSERT_TRUE(w.ok()) << w.message;
        cases.push_back({"our own template, as the writer writes it", readAll(w.targetPath), 90});
    }

    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "plugin" + std::to_string(n++) + ".8bf";
        const std::string path = tree.write(name, c.bytes);
        const std::string folder = tree.root() + "/";
        const scan::PluginInfo info = scan::pluginInfo(folder, name, c.bytes.size(), {}, scan::defaultScanReaders());
        const std::string text = scan::pluginInfoText(info, chars);
        const auto rows = scan::rowsForFile(folder, name, c.bytes.size(), {}, scan::defaultScanReaders());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].CategoryRoom, info.room);
        std::string error;
        if (c.letters == 0) {
            EXPECT_EQ(info.room, 0);
            EXPECT_EQ(text.find("Max. Category Name"), std::string::npos) << text;
            EXPECT_NE(scan::changeFFCategory(rows[0], "Blur", error), scan::CategoryPatchStatus::Ok);
            EXPECT_TRUE(readAll(path) == c.bytes);
            continue;
        }
        EXPECT_NE(text.find("Max. Category Name: " + std::to_string(c.letters) + " letters\n"), std::string::npos) << text;
        const auto letters = static_cast<std::size_t>(c.letters);
        EXPECT_EQ(scan::changeFFCategory(rows[0], std::string(letters + 1, 'k'), error), scan::CategoryPatchStatus::TooLong)
            << error;
        EXPECT_EQ(scan::changeFFCategory(rows[0], std::string(letters, 'k'), error), scan::CategoryPatchStatus::Ok) << error;
    }
}

TEST(PluginInfo, SeparatorIsTheShortestRunAsWideAsTheLines) {
    scan::PluginInfo info;
    info.typeLabel = "Photoshop Filter Factory 3.0";
    info.lines = {"Blur: Wide"};
    // Dashes are narrow in this font: three of them are as wide as one letter.
    const auto width = [](const std::string& s) {
        return s.find_first_not_of('-') == std::string::npos ? static_cast<int>(s.size()) : 3 * static_cast<int>(s.size());
    };
    EXPECT_EQ(scan::pluginInfoText(info, width), "Blur: Wide\n" + std::string(30, '-') + "\nType: Photoshop Filter Factory 3.0\n");
    info.lines.clear();
    EXPECT_EQ(scan::pluginInfoText(info, width).substr(0, 3), "\n-\n");
}

} // namespace
} // namespace quorvane

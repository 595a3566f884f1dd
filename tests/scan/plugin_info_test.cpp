// The "Plugin Information" text by ending, size and reader result.
#include "ffformats/templates.h"
#include "ffformats/write8bf.h"
#include "scan/category_patch.h"
#include "scan/plugin_info.h"
#include "scan_test_util.h"
#include "support/ff_fixtures.h"
#include "support/ff_text_fixtures.h"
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
// Why Change Category takes no category, as the box says it.
const std::string kNotFF = "The category can't be changed here: Quorvane changes the category only inside Windows plug-ins "
                           "made by Filter Factory and inside .afs and .txt sources.\n";

TEST(PluginInfo, LabelsPositionsAndTheEditorNoteByKindAndSize) {
    // The readers here are stand-ins and no file is there: the room is Change Category's, which
    // reads the file itself (the tables below read real files), so a Filter Factory-made row says
    // that its file is gone.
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
    const std::string gone = "The category can't be changed here: the file is no longer there.\n";
    const Case cases[] = {
        {"Soft.8bf", 57344, {{ff}, {}}, false,
         "Blur: Soft\n" + sep4 + "\nType: Photoshop Filter Factory 3.0\n" + gone + "Category at &H7957\n"},
        {"Soft._bf", 49152, {{ff}, {}}, false,
         "Blur: Soft\n" + sep4 + "\nType: Photoshop Filter Factory 3.04\n" + gone + "Category at &H7957\n"},
        {"Soft.8BF", 49664, {{{"Blur", "Soft", 34980, 35}}, {}}, false,
         "Blur: Soft\n" + sep4 + "\nType: Varnell's FF Design (FF 3.04)\n" + gone + "Category at &H88A3\n"},
        {"Soft.8bf", 53760, {{{"Blur", "Soft", 0, 0}}, {}}, false,
         "Blur: Soft\n" + sep4 + "\nType: Photoshop Filter Plugin\n" + gone + kNote},
        {"Mac.8bf", 99712, {{{"Blur", "Soft", 0, 0}}, {}}, false,
         "Blur: Soft\n" + sep4 + "\nType: Macintosh Filter Factory Plugin\n" + gone},
        {"Three.8bf", 57344, {{{"A", "One", 10, 5}, {"Blur", "Two", 20, 5}, {"C", "Three", 30, 5}}, {}}, false,
         "A: One\nBlur: Two\nC: Three\n---------\nType: Photoshop Multiple Filter Plugin\n"
         "The category can't be changed here: the file holds several filters; Quorvane changes the category only "
         "inside plug-ins made by Filter Factory, which hold one.\n" +
             std::string(kNote)},
        {"Bad.8bf", 57344, {{}, {}}, false, ""},
        {"Fx.aex", 1000, {{{"Blur", "Fx", 17, 0}}, {}}, false,
         "Blur: Fx\n--------\nType: After Effects Plugin\n" + kNotFF + "Category at &H10\n" + std::string(kNote)},
        {"V.prm", 53248, {{}, {"[Premiere Video]", "Wave", 256, 32}}, false,
         "[Premiere FF]: Wave\n-------------------\nType: Premiere Filter Factory\n" + kNotFF + "Plugin Name at &HFF\n"},
        {"T._rm", 51200, {{}, {"[Premiere Transition]", "Wipe", 2, 0}}, false,
         "[Premiere TF]: Wipe\n-------------------\nType: Premiere Transition Factory\n" + kNotFF +
             "Plugin Name at &H1\n" + std::string(kNote)},
        {"A.prm", 51200, {{}, {"[Premiere Audio]", "Echo", 0, 0}}, false,
         "[Premiere Audio]: Echo\n----------------------\nType: Premiere 4.2 Audio Plugin\n" + kNotFF + std::string(kNote)},
        {"N.prm", 9000, {{}, {"Video", "Glow", 300, 0}}, false,
         "Video: Glow\n-----------\nType: Premiere 5.0 Plugin\n" + kNotFF + "Category at &H12B\n" + std::string(kNote)},
        {"R.bin", 99840, {}, false, "Mac: Ripple\n-----------\nType: Macintosh Filter Factory Plugin\n" + kNotFF},
        {"R.bin", 1000, {}, false, ""},
        {"G.flt", 10, {}, true, "[Mine]: G.flt\n-------------\nType: Mine\n" + kNotFF + std::string(kNote)},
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
        EXPECT_EQ(info.categoryLetters, 34u);
    }
}

// Every kind of plug-in the fixtures build, read by the program's own readers as the Plugin View
// lists it and as "Plugin Information" shows it: where the box states a room of n letters, Change
// Category takes n letters and refuses n + 1; where Change Category refuses the file, the box
// states no room and gives the change's own reason in one line. A file the box does not know at
// all is refused by the change too.
TEST(PluginInfo, TheBoxAndChangeCategoryAgreeOnEveryKindOfPlugin) {
    scantest::TempTree tree;
    using scan::CategoryPatchStatus;
    namespace fx = fixtures;
    struct Case {
        std::string what;
        std::string file; // its name: the ending picks the reader
        std::string bytes;
        std::size_t letters;           // the room stated; 0: none, and every category refused
        CategoryPatchStatus refusal;   // the change's refusal where there is no room
        bool boxKnowsIt = true;        // false: "is an unknown file type or maybe damaged"
    };
    std::vector<Case> cases;
    const auto refused = [&](std::string what, std::string file, std::string bytes, CategoryPatchStatus why,
                             bool known = true) {
        cases.push_back({std::move(what), std::move(file), std::move(bytes), 0, why, known});
    };
    const auto room = [&](std::string what, std::string file, std::string bytes, std::size_t letters) {
        cases.push_back({std::move(what), std::move(file), std::move(bytes), letters, CategoryPatchStatus::Ok});
    };

    // Filter Factory 3.0 as it writes a plug-in, whole and with its property list damaged.
    const fx::FF30File whole = fx::makeFilterFactory30();
    room("Filter Factory 3.0, whole", "ff30.8bf", whole.pe.bytes, 34);
    for (const fx::FF30Damage& d : fx::ff30Damages(whole))
        refused(std::string("Filter Factory 3.0, ") + d.what, "ff30.8bf", fx::damagedCopy(whole, d),
                CategoryPatchStatus::ListDamaged);
    // A damaged copy whose counted category text holds a 0 as its third letter: listed as "Fi", as
    // the readers read it, and changed as any other.
    std::string zero = whole.pe.bytes;
    zero[whole.categoryData + 3] = '\0';
    room("Filter Factory 3.0 whose counted category holds a 0", "zero.8bf", zero, 34);
    // A whole list whose category property holds 3 bytes: room for one letter, fewer than a
    // category needs.
    fx::FilterFactory30 tiny;
    tiny.category = "X";
    tiny.categoryData = 3;
    refused("a category property of 3 bytes", "tiny.8bf", fx::makeFilterFactory30(tiny).pe.bytes,
            CategoryPatchStatus::FieldTooSmall);
    fx::FilterFactory30 longer;
    longer.categoryData = 100; // a whole list, but the field still ends at the mode word
    room("a category property longer than its field", "long.8bf", fx::makeFilterFactory30(longer).pe.bytes, 90);
    // Filter Factory's other sizes, holding the fields without a library around them.
    for (const fx::FFKind kind : {fx::FFKind::W57344, fx::FFKind::W53760, fx::FFKind::W49664, fx::FFKind::W49152})
        room(std::string("the layout of ") + fx::row(kind).name, "layout.8bf", fx::makeFFPlugin(kind, fx::sentinelContent(kind)),
             90);
    refused("the layout of 49152 bytes signed \" FilterFactory\" (no category field)", "blank.8bf",
            fx::makeFFPlugin(fx::FFKind::W49152Blank, fx::sentinelContent(fx::FFKind::W49152Blank)),
            CategoryPatchStatus::NotFilterFactory);
    refused("the 50176-byte layout, under a Photoshop ending", "w50176.8bf",
            fx::makeFFPlugin(fx::FFKind::W50176, fx::sentinelContent(fx::FFKind::W50176)),
            CategoryPatchStatus::NotFilterFactory, false);
    // Our own templates, as the writer writes them.
    {
        std::string error;
        ASSERT_TRUE(ff::installTemplates(tree.dir("program"), error)) << error;
        for (const int usedFF : {0, 1}) {
            ff::FilterRecord rec;
            rec.FileName = "Ours" + std::to_string(usedFF);
            rec.Title = "Soft Glow";
            rec.Category = "Glows";
            ff::WriterOptions options;
            options.usedFF = usedFF;
            const ff::WriteResult w = ff::Write8bf(rec, tree.dir("written"), false, options,
                                                   ff::WriterContext{.programFolder = tree.root() + "/program"});
            ASSERT_TRUE(w.ok()) << w.message;
            room("our own template " + std::to_string(usedFF), "ours.8bf", readAll(w.targetPath), 90);
        }
    }
    // Another Filter Factory-compatible builder's libraries: the resource reader finds a category
    // property of 16 bytes (room for 14 letters), which the change never writes into.
    for (const auto& [form, what] : {std::pair{fx::OtherBuilderForm::Library32CategoryFirst, "32-bit, category first"},
                                     std::pair{fx::OtherBuilderForm::Library32TitleFirst, "32-bit, title first"},
                                     std::pair{fx::OtherBuilderForm::Library64, "64-bit"}})
        refused(std::string("another builder's library, ") + what, "other.8bf",
                fx::makeOtherBuilderPlugin(form, "Soft Glow", "Filter Effects").bytes, CategoryPatchStatus::NotFilterFactory);
    refused("another builder's library of Filter Factory 3.0's size", "other.8bf",
            fx::makeOtherBuilderPlugin(fx::OtherBuilderForm::Library32CategoryFirst, "Soft Glow", "Filter Effects",
                                       fx::kFF30Size)
                .bytes,
            CategoryPatchStatus::NotFilterFactory);
    refused("a library of three filters", "three.8bf",
            fx::makePiplPlugin({{"One", "Blur"}, {"Two", "Blur"}, {"Three", "Blur"}}).bytes,
            CategoryPatchStatus::SeveralFilters);
    refused("an After Effects plug-in", "fx.aex", fx::makePiplPlugin({{"Fx", "Blur"}}).bytes,
            CategoryPatchStatus::NotFilterFactory);
    // The Macintosh form, under both endings.
    refused("the Macintosh form (.bin)", "mac.bin", fx::makeMacFilterFactory().bytes, CategoryPatchStatus::NotFilterFactory);
    refused("the Macintosh form (.8bf)", "mac.8bf", fx::makeMacFilterFactory().bytes, CategoryPatchStatus::NotFilterFactory);
    // Premiere plug-ins: one made by Premiere's Filter Factory, and one with a property list.
    {
        const fx::PremiereContent content;
        std::string prm = fx::makePremiereFF(fx::PrmVariant::Five, content, 50176);
        fx::putVideo(prm, 29107 + fx::prmShift(fx::PrmVariant::Five) - 1 - 8, content.title);
        refused("a Premiere Filter Factory plug-in", "wave.prm", prm, CategoryPatchStatus::NotFilterFactory);
        refused("a Premiere plug-in with a property list", "five.prm", fx::makePiplPlugin({{"Glow", "Video"}}).bytes,
                CategoryPatchStatus::NotFilterFactory);
    }

    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = tree.dir("kind" + std::to_string(n++)) + "/";
        const std::string path = tree.write(folder.substr(tree.root().size() + 1) + c.file, c.bytes);
        const scan::PluginInfo info = scan::pluginInfo(folder, c.file, c.bytes.size(), {}, scan::defaultScanReaders());
        const auto rows = scan::rowsForFile(folder, c.file, c.bytes.size(), {}, scan::defaultScanReaders());
        ASSERT_FALSE(rows.empty());
        std::string error;
        if (c.letters == 0) {
            EXPECT_EQ(scan::changeFFCategory(rows[0], rows.size(), "Blur", error), c.refusal) << error;
            EXPECT_TRUE(readAll(path) == c.bytes);
            if (!c.boxKnowsIt) {
                EXPECT_EQ(info.typeLabel, "");
                continue;
            }
            ASSERT_NE(info.typeLabel, "");
            const std::string text = scan::pluginInfoText(info, chars);
            EXPECT_EQ(text.find("Max. Category Name"), std::string::npos) << text;
            EXPECT_NE(text.find("\nThe category can't be changed here: " + error + ".\n"), std::string::npos) << text;
            continue;
        }
        ASSERT_NE(info.typeLabel, "");
        const std::string text = scan::pluginInfoText(info, chars);
        EXPECT_NE(text.find("\nMax. Category Name: " + std::to_string(c.letters) + " letters\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("can't be changed"), std::string::npos) << text;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(scan::changeFFCategory(rows[0], 1, std::string(c.letters + 1, 'k'), error), CategoryPatchStatus::TooLong)
            << error;
        EXPECT_TRUE(readAll(path) == c.bytes);
        EXPECT_EQ(scan::changeFFCategory(rows[0], 1, std::string(c.letters, 'k'), error), CategoryPatchStatus::Ok) << error;
    }
}

// Text sources (.afs, .txt) shown by the box as files of the Preferences' plug-in types: the
// category line is what Change Category does with a source. A source with a category line to
// change states the 255 letters the change takes; binary data under a source's ending, and an
// .afs without its title block, say why nothing is changed there.
TEST(PluginInfo, TheBoxStatesWhatChangeCategoryDoesWithASource) {
    const std::vector<plugins::UserPluginType> types = {{"Mine", "flt", 3}};
    fixtures::SourceContent titled;
    fixtures::SourceContent untitled;
    untitled.titleBlock = false;
    struct Case {
        const char* what;
        std::string name, bytes;
        std::string categoryLine; // the line the box gives the category change
    };
    const Case cases[] = {
        {"an .afs with its title block", "Ripple.afs", fixtures::afsSource(titled, fixtures::LineEnd::CRLF),
         "Max. Category Name: 255 letters\n"},
        {"a filter text", "Glow.txt", "Category: Glows\r\nTitle: Glow\r\nR: r\r\nG: g\r\nB: b\r\n",
         "Max. Category Name: 255 letters\n"},
        {"binary data named .afs", "Junk.afs", fixtures::pngStart(),
         "The category can't be changed here: the file holds binary data, not text, so it is no Filter Factory "
         "source.\n"},
        {"an .afs without its title block", "Plain.afs", fixtures::afsSource(untitled),
         "The category can't be changed here: the source has no category line that can be changed safely.\n"},
    };
    scantest::TempTree tree;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree.write(c.name, c.bytes);
        const scan::PluginInfo info =
            scan::pluginInfo(tree.root() + "/", c.name, c.bytes.size(), types, scan::defaultScanReaders());
        const std::string listed = "[Other Plugins]: " + c.name.substr(0, c.name.find('.'));
        EXPECT_EQ(scan::pluginInfoText(info, chars),
                  listed + "\n" + std::string(listed.size(), '-') + "\nType: Other Plugins\n" + c.categoryLine + kNote);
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

// The category change inside Filter Factory-made plug-ins on real files: the field and nothing
// else changes, and every file that is not the one the row describes stays byte for byte.
#include "ffformats/readers.h"
#include "scan/category_patch.h"
#include "scan/plugin_info.h"
#include "scan/scan_dispatch.h"
#include "scan_test_util.h"
#include "support/ff_fixtures.h"
#include "support/pe_fixtures.h"

#include <sys/resource.h>

#include <csignal>
#include <ostream>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using fixtures::FFKind;
using scan::CategoryPatchStatus;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A row as the scan makes it for a Filter Factory-made plug-in: no position of its own, and the
// room the reader measures for its category (the 36-byte property less the length byte). The
// layout fixtures hold no property list, so this room is all the change can go by.
scan::CatalogueRow rowFor(const std::string& path, const std::string& category, std::uint8_t room = 35) {
    return scan::CatalogueRow{path, category, "Name", 0, room};
}

TEST(CategoryPatch, EveryLayoutChangesOnlyItsField) {
    struct Case {
        FFKind kind;
        bool patched;
    };
    const Case cases[] = {
        {FFKind::W57344, true},  {FFKind::W53760, true},       {FFKind::W49664, true},
        {FFKind::W49152, true},  {FFKind::W50176, false},      {FFKind::W49152Blank, false},
        {FFKind::Mac99712, false}, {FFKind::Mac99840, false},
    };
    scantest::TempTree tree;
    for (const Case& c : cases) {
        const fixtures::FFRow& r = fixtures::row(c.kind);
        SCOPED_TRACE(r.name);
        const std::string original = fixtures::makeFFPlugin(c.kind, fixtures::sentinelContent(c.kind));
        const std::string path = tree.write(std::string("Sub/Mixed") + r.name + ".8BF", original);
        std::string error;
        const CategoryPatchStatus s =
            scan::changeFFCategory(rowFor(path, fixtures::sentinelContent(c.kind).category), 1, "Blur", error);
        const std::string after = readAll(path);
        if (!c.patched) {
            EXPECT_EQ(s, CategoryPatchStatus::NotFilterFactory);
            EXPECT_EQ(after, original);
            continue;
        }
        ASSERT_EQ(s, CategoryPatchStatus::Ok) << error;
        ASSERT_EQ(after.size(), original.size());
        const std::uint32_t at = r.catLenPos;
        // The length byte, the text, and zeros to the end of the room: no old letter is left.
        EXPECT_EQ(after.substr(at - 1, 36), std::string("\x04" "Blur", 5) + std::string(31, '\0'));
        std::string expected = original;
        expected.replace(at - 1, 36, after.substr(at - 1, 36));
        EXPECT_TRUE(after == expected) << "bytes outside the category field changed";
    }
}

TEST(CategoryPatch, RefusalsLeaveTheFileAsItWas) {
    scantest::TempTree tree;
    const fixtures::FFContent content = fixtures::sentinelContent(FFKind::W57344);
    const std::string plugin = fixtures::makeFFPlugin(FFKind::W57344, content);
    std::string noSignature = plugin;
    fixtures::fill(noSignature, fixtures::row(FFKind::W57344).sigPos, fixtures::row(FFKind::W57344).sigPos + 13, 'x');

    struct Case {
        const char* what;
        std::string name, bytes, rowCategory, category;
        std::uint8_t room;
        std::int32_t offset;
        CategoryPatchStatus expected;
    };
    const Case cases[] = {
        // Without a property list the reader's room is the field's: 12 bytes, 11 letters and the 0.
        {"longer than the reader's room", "a.8bf", plugin, content.category, std::string(12, 'x'), 12, 0,
         CategoryPatchStatus::TooLong},
        {"fills the reader's room", "c.8bf", plugin, content.category, std::string(11, 'x'), 12, 0,
         CategoryPatchStatus::Ok},
        {"no room known", "b.8bf", plugin, content.category, "Blur", 0, 0, CategoryPatchStatus::RoomUnknown},
        {"no signature", "d.8bf", noSignature, content.category, "Blur", 35, 0,
         CategoryPatchStatus::NotFilterFactory},
        {"another kind's ending", "e.aex", plugin, content.category, "Blur", 35, 0,
         CategoryPatchStatus::NotFilterFactory},
        {"a position of its own", "f.8bf", plugin, content.category, "Blur", 35, 31064,
         CategoryPatchStatus::NotFilterFactory},
        {"field holds another category", "g.8bf", plugin, "Noise", "Blur", 35, 0, CategoryPatchStatus::FieldMismatch},
        {"outside Windows-1252", "h.8bf", plugin, content.category, "Blur \xE2\x98\x83", 35, 0,
         CategoryPatchStatus::NotWindows1252},
        {"empty", "i.8bf", plugin, content.category, "", 35, 0, CategoryPatchStatus::Empty},
        {"blanks only, three of them", "j.8bf", plugin, content.category, "   ", 35, 0, CategoryPatchStatus::Blank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tree.write(c.name, c.bytes);
        scan::CatalogueRow row = rowFor(path, c.rowCategory, c.room);
        row.CategoryOffset = c.offset;
        std::string error;
        EXPECT_EQ(scan::changeFFCategory(row, 1, c.category, error), c.expected);
        if (c.expected != CategoryPatchStatus::Ok) {
            EXPECT_TRUE(readAll(path) == c.bytes);
            EXPECT_FALSE(error.empty()) << "a refusal says why";
        } else {
            EXPECT_EQ(readAll(path).substr(31063 - 1, 13), std::string("\x0B") + std::string(11, 'x') + '\0');
        }
    }
}

// A plug-in made by Filter Factory 3.0, as the scan lists it with its own readers: its category
// property holds 36 bytes, so the length byte, at most 34 letters and the 0. Whatever a template
// left after the 0 belongs to the property too. A category that fits changes the property's data
// and nothing else; a longer one is refused with the limit, and the file stays byte for byte.
TEST(CategoryPatch, ARealFilterFactoryPluginTakesAtMost34Letters) {
    scantest::TempTree tree;
    for (const bool leftover : {false, true}) {
        fixtures::FilterFactory30 content;
        content.category = "Simple";
        if (leftover) content.categoryLeftover = "ic";
        const fixtures::FF30File made = fixtures::makeFilterFactory30(content);
        for (const std::size_t letters : {std::size_t{34}, std::size_t{35}, std::size_t{40}}) {
            SCOPED_TRACE((leftover ? "leftover bytes, " : "") + std::to_string(letters) + " letters");
            const std::string name = "ff" + std::to_string(letters) + (leftover ? "l" : "") + ".8bf";
            const std::string path = tree.write(name, made.pe.bytes);
            const std::vector<scan::CatalogueRow> rows =
                scan::rowsForFile(tree.root() + "/", name, made.pe.bytes.size(), {}, scan::defaultScanReaders());
            ASSERT_EQ(rows.size(), 1u);
            ASSERT_EQ(rows[0].PluginCategory, "Simple");
            ASSERT_EQ(rows[0].CategoryOffset, 0);
            const std::string category(letters, 'k');
            std::string error;
            const CategoryPatchStatus s = scan::changeFFCategory(rows[0], 1, category, error);
            const std::string after = readAll(path);
            if (letters > fixtures::kFF30MaxText) {
                EXPECT_EQ(s, CategoryPatchStatus::TooLong);
                EXPECT_TRUE(after == made.pe.bytes) << "a refused category changed the file";
                EXPECT_NE(error.find("at most 34"), std::string::npos) << error;
                continue;
            }
            ASSERT_EQ(s, CategoryPatchStatus::Ok) << error;
            const std::size_t data = made.categoryData;
            EXPECT_EQ(data, fixtures::kFF30CategoryLengthPos - 1u);
            EXPECT_EQ(after.substr(data, fixtures::kFF30TextData),
                      std::string(1, static_cast<char>(letters)) + category + '\0');
            std::string expected = made.pe.bytes;
            expected.replace(data, fixtures::kFF30TextData, after.substr(data, fixtures::kFF30TextData));
            EXPECT_TRUE(after == expected) << "a byte outside the category's data changed";
        }
    }
}

// A plug-in made by Filter Factory 3.0 with one length of its property list changed, as a damaged
// or hostile file holds it: its "catg" declaring 255 bytes where it holds 36 would have the change
// clear the properties after it, the mode word and the parameter block's size. A list that is not
// whole gives no length to trust: the change is refused with the reason and the file stays byte
// for byte. The scan still lists the plug-in with its category.
TEST(CategoryPatch, APluginWithADamagedPropertyListIsRefused) {
    const fixtures::FF30File made = fixtures::makeFilterFactory30();
    scantest::TempTree tree;
    int n = 0;
    for (const fixtures::FF30Damage& d : fixtures::ff30Damages(made)) {
        SCOPED_TRACE(d.what);
        const std::string damaged = fixtures::damagedCopy(made, d);
        const std::string name = "damaged" + std::to_string(n++) + ".8bf";
        const std::string path = tree.write(name, damaged);
        const std::vector<scan::CatalogueRow> rows =
            scan::rowsForFile(tree.root() + "/", name, damaged.size(), {}, scan::defaultScanReaders());
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(rows[0].PluginCategory, "Filter Factory");
        std::string error;
        EXPECT_EQ(scan::changeFFCategory(rows[0], 1, "Blur", error), CategoryPatchStatus::ListDamaged);
        EXPECT_NE(error.find("property list around the category is damaged"), std::string::npos) << error;
        EXPECT_TRUE(readAll(path) == damaged) << "a refused change altered the file";
    }
}

// A whole list whose category property holds 100 bytes (not as Filter Factory 3.0 makes them):
// the field still ends at the mode word, where the readers stop, so it takes at most 90 letters;
// 90 fill it up to the mode word and read back whole, the 91st is refused.
TEST(CategoryPatch, ACategoryPropertyLongerThanItsFieldTakesWhatTheFieldHolds) {
    fixtures::FilterFactory30 content;
    content.categoryData = 100;
    const fixtures::FF30File made = fixtures::makeFilterFactory30(content);
    scantest::TempTree tree;
    for (const std::size_t letters : {std::size_t{91}, std::size_t{90}}) {
        SCOPED_TRACE(std::to_string(letters) + " letters");
        const std::string name = "long" + std::to_string(letters) + ".8bf";
        const std::string path = tree.write(name, made.pe.bytes);
        const auto rows = scan::rowsForFile(tree.root() + "/", name, made.pe.bytes.size(), {}, scan::defaultScanReaders());
        ASSERT_EQ(rows.size(), 1u);
        std::string error;
        const CategoryPatchStatus s = scan::changeFFCategory(rows[0], 1, std::string(letters, 'k'), error);
        if (letters > 90) {
            EXPECT_EQ(s, CategoryPatchStatus::TooLong);
            EXPECT_NE(error.find("at most 90"), std::string::npos) << error;
            EXPECT_TRUE(readAll(path) == made.pe.bytes);
            continue;
        }
        ASSERT_EQ(s, CategoryPatchStatus::Ok) << error;
        const std::string after = readAll(path);
        std::string expected = made.pe.bytes;
        expected.replace(made.categoryData, 92, after.substr(made.categoryData, 92));
        EXPECT_TRUE(after == expected) << "a byte past the mode word's place changed";
        const auto again = scan::rowsForFile(tree.root() + "/", name, after.size(), {}, scan::defaultScanReaders());
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].PluginCategory, std::string(90, 'k'));
    }
}

// A damaged copy of a plug-in made by Filter Factory 3.0: the third letter of its counted
// category text is a 0. The readers list the text before the 0 ("Fi"), and that is what the
// field is taken to hold: the change writes the new category over the whole field, and the file
// reads back with it. Nothing outside the field changes.
TEST(CategoryPatch, ACountedCategoryHoldingA0IsChangedAsTheReadersListIt) {
    const fixtures::FF30File made = fixtures::makeFilterFactory30();
    std::string damaged = made.pe.bytes;
    damaged[made.categoryData + 3] = '\0'; // "Fi\0ter Factory", still counted as 14 letters
    scantest::TempTree tree;
    const std::string path = tree.write("zero.8bf", damaged);
    const auto rows = scan::rowsForFile(tree.root() + "/", "zero.8bf", damaged.size(), {}, scan::defaultScanReaders());
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].PluginCategory, "Fi");
    std::string file;
    const scan::CategoryRoom room = scan::readCategoryRoom(rows[0], 1, file);
    EXPECT_EQ(room.refusal, CategoryPatchStatus::Ok);
    EXPECT_EQ(room.maxChars, fixtures::kFF30MaxText);

    std::string error;
    ASSERT_EQ(scan::changeFFCategory(rows[0], 1, "Blur", error), CategoryPatchStatus::Ok) << error;
    const std::string after = readAll(path);
    EXPECT_EQ(after.substr(made.categoryData, fixtures::kFF30TextData),
              std::string("\x04" "Blur", 5) + std::string(fixtures::kFF30TextData - 5, '\0'));
    std::string expected = damaged;
    expected.replace(made.categoryData, fixtures::kFF30TextData, after.substr(made.categoryData, fixtures::kFF30TextData));
    EXPECT_TRUE(after == expected) << "a byte outside the category's data changed";
    const auto again = scan::rowsForFile(tree.root() + "/", "zero.8bf", after.size(), {}, scan::defaultScanReaders());
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].PluginCategory, "Blur");
}

// Damaged copies of a plug-in made by Filter Factory 3.0 whose category field ("Transparency" in a
// property of 36 bytes, whose list stays whole) holds its text otherwise than its length byte says.
// Each is read one way wherever it is read: the Plugin View's row, the editor's reader, "Plugin
// Information" (its category line and the room it states) and Change Category. The box states 34
// letters, and the change takes 34 letters and "Blur" alike, changing the category's property and
// not a byte besides; 35 letters are refused with the limit, and the file stays byte for byte.
// Read again, the plug-in is listed under what was written.
struct DamagedField {
    const char* what;
    std::string category = "Transparency"; // the text as made, counted by its length byte
    std::string leftover;                  // bytes after the text's 0
    int lengthByte = -1;                   // the length byte put in its place (-1: as made)
    int zeroAt = -1;                       // a 0 put over this letter of the text (-1: none)
    const char* listed = "";               // what every reader lists
};

void PrintTo(const DamagedField& f, std::ostream* os) { *os << f.what; }

class DamagedCategoryField : public ::testing::TestWithParam<DamagedField> {};

TEST_P(DamagedCategoryField, IsListedStatedAndChangedOneWay) {
    const DamagedField& f = GetParam();
    fixtures::FilterFactory30 content;
    content.title = "Soft Glow";
    content.category = f.category;
    content.categoryLeftover = f.leftover;
    const fixtures::FF30File made = fixtures::makeFilterFactory30(content);
    std::string damaged = made.pe.bytes;
    if (f.lengthByte >= 0) damaged[made.categoryData] = static_cast<char>(f.lengthByte);
    if (f.zeroAt >= 0) damaged[made.categoryData + 1 + static_cast<std::size_t>(f.zeroAt)] = '\0';
    const std::size_t field = made.categoryData, fieldSize = fixtures::kFF30TextData;

    scantest::TempTree tree;
    const std::string folder = tree.root() + "/";
    const auto rowsOf = [&](const std::string& name, std::size_t size) {
        return scan::rowsForFile(folder, name, size, {}, scan::defaultScanReaders());
    };
    tree.write("listed.8bf", damaged);
    const auto rows = rowsOf("listed.8bf", damaged.size());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].PluginCategory, f.listed);
    EXPECT_EQ(rows[0].CategoryOffset, 0);
    ff::FilterRecord rec;
    ASSERT_TRUE(ff::Read8bfBytes(damaged, "listed.8bf", true, false, rec, {}));
    EXPECT_EQ(rec.Category, f.listed) << "the editor reads another category";
    const scan::PluginInfo info = scan::pluginInfo(folder, "listed.8bf", damaged.size(), {}, scan::defaultScanReaders());
    EXPECT_EQ(info.lines, std::vector<std::string>{std::string(f.listed) + ": Soft Glow"});
    EXPECT_EQ(info.categoryRefusal, "");
    EXPECT_EQ(info.categoryLetters, fixtures::kFF30MaxText);

    // The row as the Plugin View lists it, of a copy of the file under another name.
    const auto rowOf = [&](const std::string& path) {
        scan::CatalogueRow row = rows[0];
        row.PluginPath = path;
        return row;
    };
    std::string error;
    const std::string tooLong = tree.write("long.8bf", damaged);
    EXPECT_EQ(scan::changeFFCategory(rowOf(tooLong), 1, std::string(fixtures::kFF30MaxText + 1, 'k'), error),
              CategoryPatchStatus::TooLong)
        << error;
    EXPECT_NE(error.find("at most 34"), std::string::npos) << error;
    EXPECT_TRUE(readAll(tooLong) == damaged) << "a refused category changed the file";

    for (const std::string& category : {std::string(fixtures::kFF30MaxText, 'k'), std::string("Blur")}) {
        SCOPED_TRACE(category);
        const std::string name = "to" + std::to_string(category.size()) + ".8bf";
        const std::string path = tree.write(name, damaged);
        error.clear();
        EXPECT_EQ(scan::changeFFCategory(rowOf(path), 1, category, error), CategoryPatchStatus::Ok) << error;
        const std::string after = readAll(path);
        ASSERT_EQ(after.size(), damaged.size());
        std::string written = std::string(1, static_cast<char>(category.size())) + category;
        written.resize(fieldSize, '\0');
        EXPECT_TRUE(after.substr(field, fieldSize) == written) << "the category's property holds another text";
        std::string expected = damaged;
        expected.replace(field, fieldSize, written);
        EXPECT_TRUE(after == expected) << "a byte outside the category's property changed";
        const auto again = rowsOf(name, after.size());
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].PluginCategory, category);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CategoryPatch, DamagedCategoryField,
    // what, the text made, bytes after its 0, the length byte, a 0 over a letter, what is listed
    ::testing::Values(
        DamagedField{"the length byte is 0", "Transparency", "", 0, -1, "Transparency"},
        DamagedField{"an empty field: the length byte 0 and the 0 first", "", "", -1, -1, "Photoshop"},
        DamagedField{"a length running past the 0 into what a template left", "Transparency", "ic", 20, -1, "Transparency"},
        DamagedField{"a 0 inside the counted text", "Transparency", "", -1, 5, "Trans"},
        DamagedField{"a line break as a letter", "Trans\rparency", "", -1, -1, "Transparency"},
        DamagedField{"a control byte as a letter", "Trans\x01parency", "", -1, -1, "Trans\x01parency"},
        DamagedField{"a length past the field's room", "Transparency", "", 60, -1, "Transparency"},
        DamagedField{"a length that stops inside the text", "Transparency", "", 5, -1, "Transparency"}));

// The refusals that state a number say it in the right number: a field of one character, of none.
TEST(CategoryPatch, RefusalsCountInTheRightNumber) {
    struct Case {
        CategoryPatchStatus status;
        std::size_t chars, maxChars;
        const char* said;
    };
    const Case cases[] = {
        {CategoryPatchStatus::FieldTooSmall, 0, 1,
         "the category field of this file holds 1 character, and a category needs two or more"},
        {CategoryPatchStatus::FieldTooSmall, 0, 0,
         "the category field of this file holds 0 characters, and a category needs two or more"},
        {CategoryPatchStatus::TooLong, 35, 34, "the new category has 35 characters, but this file holds at most 34"},
    };
    for (const Case& c : cases) EXPECT_EQ(scan::categoryRefusal(c.status, c.chars, c.maxChars, {}), c.said);
}

TEST(CategoryPatch, Windows1252LettersAreOneByteEach) {
    scantest::TempTree tree;
    const fixtures::FFContent content = fixtures::sentinelContent(FFKind::W57344);
    const std::string path = tree.write("w.8bf", fixtures::makeFFPlugin(FFKind::W57344, content));
    std::string error;
    ASSERT_EQ(scan::changeFFCategory(rowFor(path, content.category), 1, "D\xC3\xA9j\xC3\xA0 \xE2\x82\xAC", error),
              CategoryPatchStatus::Ok);
    EXPECT_EQ(readAll(path).substr(31063 - 1, 8), std::string("\x06" "D\xE9j\xE0 \x80", 7) + '\0');
}

// A full disk while the new file is written: the old file stays whole and the failure is told.
TEST(CategoryPatch, FullDiskKeepsTheOldFile) {
    scantest::TempTree tree;
    const fixtures::FFContent content = fixtures::sentinelContent(FFKind::W57344);
    const std::string original = fixtures::makeFFPlugin(FFKind::W57344, content);
    const std::string path = tree.write("full.8bf", original);

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const CategoryPatchStatus s = scan::changeFFCategory(rowFor(path, content.category), 1, "Blur", error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(s, CategoryPatchStatus::WriteFailed);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(readAll(path) == original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.root()), {}), 1) << "a temporary file was left";
}

} // namespace
} // namespace quorvane

// Property lists read by the book, in the Windows library and the MacBinary resource fork of a
// plug-in made by Filter Factory: a whole list gives every property at its place; each damaged
// length or place gives a status, never a property whose length was not checked.
#include "plugin_test_util.h"
#include "plugins/property_list.h"
#include "support/pe_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvane::plugins;
using namespace quorvane::plugintest;
namespace fx = quorvane::fixtures;

namespace {

// Holds the results of both stages, finding the lists and reading the first one. The list status
// starts as Damaged, so a test that expects Whole cannot pass on a list that was not read.
struct Read {
    PropertyListsStatus lists = PropertyListsStatus::None;
    std::vector<ResourceData> found;
    PropertyListStatus list = PropertyListStatus::Damaged; // of the first list, when there is one
    std::vector<Property> properties;
};

// Finding comes first because reading needs the place and size it gives. Both use the same source
// and the same order; when nothing is found, the list status and the properties keep their
// starting values.
Read readAll(const std::string& bytes, PropertyOrder order) {
    Read r;
    MemorySource src(bytes);
    r.lists = findPropertyLists(src, order, r.found);
    if (!r.found.empty()) r.list = readPropertyList(src, r.found.front(), order, r.properties);
    return r;
}

// Macintosh numbers are stored high byte first: 300, which is 0x12C, becomes 00 00 01 2C. The
// caller must leave four bytes of room at the offset, as the string is not made longer.
void setBE32(std::string& f, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

} // namespace

TEST(PropertyList, AWholeListOfEitherFormGivesEachPropertyAtItsPlace) {
    const fx::FF30File windows = fx::makeFilterFactory30();
    const fx::MacFFFile mac = fx::makeMacFilterFactory();
    const struct {
        const char* what;
        // A reference and not a copy, so both fixture files have to outlive the table.
        const std::string& bytes;
        PropertyOrder order;
        std::size_t pipl, listSize, nameData, categoryData, textData;
        std::vector<std::string> keys;
    } cases[] = {
        {"Windows library", windows.pe.bytes, PropertyOrder::Windows, windows.pipl, 286, windows.nameData,
         windows.categoryData, fx::kFF30TextData,
         {"kind", "name", "catg", "vers", "prty", "mode", "host", "wx86", "fici"}},
        {"MacBinary resource fork", mac.bytes, PropertyOrder::Macintosh, mac.pipl, 720, mac.nameData,
         mac.categoryData, fx::kMacFFTextData,
         {"kind", "name", "catg", "vers", "prty", "mode", "host", "fici", "m68k"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = readAll(c.bytes, c.order);
        ASSERT_EQ(r.lists, PropertyListsStatus::Found);
        ASSERT_EQ(r.found.size(), 1u);
        EXPECT_EQ(r.found[0].fileOffset, c.pipl);
        EXPECT_EQ(r.found[0].size, c.listSize);
        ASSERT_EQ(r.list, PropertyListStatus::Whole);
        std::vector<std::string> keys;
        for (const Property& p : r.properties) {
            keys.push_back(p.key);
            EXPECT_EQ(p.vendor, "8BIM");
        }
        // The comparison covers number and order, and it gives the fixed indexes below their
        // meaning: in both rows "name" is at 1 and "catg" at 2.
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(r.properties[1].data(), c.nameData);
        // The length is that of the property's whole data, the same for name and category, and not
        // the number of letters in the text.
        EXPECT_EQ(r.properties[1].length, c.textData);
        EXPECT_EQ(r.properties[2].data(), c.categoryData);
        EXPECT_EQ(r.properties[2].length, c.textData);
    }
    // Each form's reading finds nothing in the other's file.
    EXPECT_EQ(readAll(mac.bytes, PropertyOrder::Windows).lists, PropertyListsStatus::None);
    // The answer is None and not Damaged: a file of the other form counts as one without a list,
    // not as one with a broken list.
    EXPECT_EQ(readAll(windows.pe.bytes, PropertyOrder::Macintosh).lists, PropertyListsStatus::None);
}

// Damage shows at one of two stages. A bad fork, map or reference spoils the finding, so the first
// status is Damaged; a bad count or length inside the list leaves it found and spoils the reading.
TEST(PropertyList, EachDamagedLengthOrPlaceIsTold) {
    const fx::FF30File windows = fx::makeFilterFactory30();
    const fx::MacFFFile mac = fx::makeMacFilterFactory();
    using Edit = std::function<void(std::string&)>;
    // The MacBinary header takes 128 bytes, and here the resource fork follows it directly. The
    // fork's length is at 87 in that header, and the map's offset at 4 in the fork. The map's own
    // header is 28 bytes, with the type list's offset at 24.
    const std::size_t fork = 128, map = fx::kMacFFSize - 110, typeList = map + 28;
    // The type list is a 2-byte count, four types of 8 bytes and then references of 12 bytes, the
    // first of which is skipped: 2 + 32 + 12 = 46. Byte 5 of a reference is the top byte of its
    // 3-byte data offset, so 0x7F there means at least 0x7F0000.
    const std::size_t piplRef = typeList + 2 + 4 * 8 + 12; // the second type's one reference
    // A property's length is in the 4 bytes before its data, and the list's count is at 6. The
    // Windows list holds nine properties: a count of 10 runs past its end, while 8 still reads as
    // Whole. A resource of 10 bytes ends right after the count, so none of the nine is left.
    const struct {
        const char* what;
        // Picks both the fixture to damage and the order to read it in, so the two cannot
        // disagree.
        bool macintosh;
        Edit edit;
        PropertyListsStatus lists;
        PropertyListStatus list; // of the first list found
    } cases[] = {
        {"category declares 255", false, [&](std::string& f) { fx::setU32(f, windows.categoryData - 4, 255); },
         PropertyListsStatus::Found, PropertyListStatus::Damaged},
        {"name declares 37", false, [&](std::string& f) { fx::setU32(f, windows.nameData - 4, 37); },
         PropertyListsStatus::Found, PropertyListStatus::Damaged},
        {"one property more than the list holds", false, [&](std::string& f) { fx::setU32(f, windows.pipl + 6, 10); },
         PropertyListsStatus::Found, PropertyListStatus::Damaged},
        {"a count of 2^32 - 1", false, [&](std::string& f) { fx::setU32(f, windows.pipl + 6, 0xFFFFFFFFu); },
         PropertyListsStatus::Found, PropertyListStatus::Damaged},
        {"the resource cut to its header", false,
         [&](std::string& f) { fx::setU32(f, windows.pe.layout.types[0].dataEntry[0] + 4, 10); },
         PropertyListsStatus::Found, PropertyListStatus::Damaged},
        {"one property fewer counted", false, [&](std::string& f) { fx::setU32(f, windows.pipl + 6, 8); },
         PropertyListsStatus::Found, PropertyListStatus::Whole},
        {"Macintosh name declares 252", true, [&](std::string& f) { setBE32(f, mac.nameData - 4, 252); },
         PropertyListsStatus::Found, PropertyListStatus::Damaged},
        {"Macintosh category declares 300", true, [&](std::string& f) { setBE32(f, mac.categoryData - 4, 300); },
         PropertyListsStatus::Found, PropertyListStatus::Damaged},
        {"resource fork past the file's end", true, [&](std::string& f) { setBE32(f, 87, fx::kMacFFSize); },
         PropertyListsStatus::Damaged, PropertyListStatus::Damaged},
        {"no resource fork", true, [&](std::string& f) { setBE32(f, 87, 0); }, PropertyListsStatus::None,
         PropertyListStatus::Damaged},
        {"map outside the fork", true, [&](std::string& f) { setBE32(f, fork + 4, 0x7FFFFFF0u); },
         PropertyListsStatus::Damaged, PropertyListStatus::Damaged},
        {"type list outside the map", true, [&](std::string& f) { f[map + 24] = '\x7F'; }, PropertyListsStatus::Damaged,
         PropertyListStatus::Damaged},
        {"property list's data outside the resource data", true,
         [&](std::string& f) { f[piplRef + 5] = '\x7F'; }, PropertyListsStatus::Damaged, PropertyListStatus::Damaged},
        {"property list's length past the resource data", true,
         [&](std::string& f) { setBE32(f, mac.pipl - 4, 0x01000000u); }, PropertyListsStatus::Damaged,
         PropertyListStatus::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, so one edit cannot hide another.
        std::string f = c.macintosh ? mac.bytes : windows.pe.bytes;
        c.edit(f);
        const Read r = readAll(f, c.macintosh ? PropertyOrder::Macintosh : PropertyOrder::Windows);
        EXPECT_EQ(r.lists, c.lists);
        // Where no list is found there is nothing to read, and the list status in those rows is
        // just a filler.
        if (c.lists == PropertyListsStatus::Found) {
            ASSERT_EQ(r.found.size(), 1u);
            EXPECT_EQ(r.list, c.list);
        }
    }
}

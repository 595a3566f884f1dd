/*
 * Checks how the resource section of a PE file is located and how the directory tree inside it is
 * walked. The tests build a plug-in in memory with the fixtures and use the layout offsets
 * recorded with it, either as the expected answer or as the place to damage. The header tests go
 * through find() and look at the status and the section's numbers. The walker tests need a fixed
 * order: first the section, then a walker made from the same source and section, then the root
 * directory at offset 0, whose entries lead to further directories, names and data.
 */
#include "plugin_test_util.h"
#include "plugins/pe_resources.h"
#include "support/pe_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvane::plugins;
using namespace quorvane::plugintest;
namespace fx = quorvane::fixtures;

namespace {

// One pair gives one property list, which the walker tests count on when they take types[0] and
// its data[0]; the flag picks the header format.
fx::PeFile onePipl(bool pe32plus) { return fx::makePiplPlugin({{"Soft", "Blur"}}, pe32plus); }

// The source lives just for this call, so what callers use of the section afterwards must not need
// it.
PeStatus find(const std::string& bytes, ResourceSection& out) {
    MemorySource src(bytes);
    return findResourceSection(src, out);
}

} // namespace

TEST(ResourceSection, FoundThroughTheHeadersOfBothFormats) {
    for (bool plus : {false, true}) {
        SCOPED_TRACE(plus ? "PE32+" : "PE32");
        const fx::PeFile pe = onePipl(plus);
        ResourceSection s;
        ASSERT_EQ(find(pe.bytes, s), PeStatus::Ok);
        EXPECT_EQ(s.rawOffset, pe.layout.resourceSection);
        EXPECT_EQ(s.root, pe.layout.resourceSection);
        EXPECT_EQ(s.virtualAddress, pe.layout.resourceAddress);
        // The fixture's resource section is the last thing in the file, so its end is the file's
        // size.
        EXPECT_EQ(s.end, pe.bytes.size());
    }
}

TEST(ResourceSection, TheDirectoryMayStartInsideItsSection) {
    // The data directory's address, not the section's start, is where the root lies.
    fx::PeFile pe = onePipl(false);
    std::string f(pe.bytes);
    // The section header still points at the old raw offset, so these 16 bytes become the
    // section's start and the directory lies 16 bytes further in.
    f.insert(pe.layout.resourceSection, 16, '\0');
    fx::setU32(f, pe.layout.resourceEntry, pe.layout.resourceAddress + 16);
    // Offset 8 of a section header is the virtual size; the large value keeps the moved address
    // within the section's range.
    fx::setU32(f, pe.layout.resourceSectionHeader + 8, 0x10000);
    ResourceSection s;
    ASSERT_EQ(find(f, s), PeStatus::Ok);
    EXPECT_EQ(s.rawOffset, pe.layout.resourceSection);
    EXPECT_EQ(s.root, pe.layout.resourceSection + 16);
}

// Each row spoils one header field or cuts the file; every one must end in a status, never a
// read outside the bytes.
TEST(ResourceSection, BrokenHeadersGiveAStatus) {
    // The rows write at fixed PE32 offsets: the number of data directories lies at 92 in this
    // optional header, but at 108 in a PE32+ one.
    const fx::PeFile pe = onePipl(false);
    const fx::PeLayout& l = pe.layout;
    using Edit = std::function<void(std::string&)>;
    // The helpers capture their numbers by value because the Edit they return is run later, in the
    // loop. Values are stored low byte first, so 0x4D5A in the "no MZ" row becomes "ZM".
    const auto cut = [](std::size_t n) { return Edit([n](std::string& f) { f.resize(n); }); };
    const auto u16 = [](std::size_t at, std::uint16_t v) { return Edit([=](std::string& f) { fx::setU16(f, at, v); }); };
    const auto u32 = [](std::size_t at, std::uint32_t v) { return Edit([=](std::string& f) { fx::setU32(f, at, v); }); };
    // Within this header, +8 is the virtual size, +16 the raw size and +20 the raw data's file
    // offset.
    const std::uint32_t rsrc = l.resourceSectionHeader;
    // An exaggerated count or size is no error by itself: the rows with 4 Gi directories, 65535
    // sections or a 4 GiB raw size still expect Ok, since the true entries are there to be found.
    // Two data directories leave out the resource entry, which is the third. The offsets near 4
    // GiB catch 32-bit sums: 0xFFFFFFF0 + 24 would wrap to 8, a place inside the file.
    const struct {
        const char* name;
        Edit edit;
        PeStatus status;
    } rows[] = {
        {"empty file", cut(0), PeStatus::NotPe},
        {"DOS header cut", cut(0x30), PeStatus::NotPe},
        {"no MZ", u16(0, 0x4D5A), PeStatus::NotPe},
        {"PE header beyond the file", u32(0x3C, 0xFFFFFFF0u), PeStatus::NotPe},
        {"PE header offset 4 GiB", u32(0x3C, 0xFFFFFFFFu), PeStatus::NotPe},
        {"no PE signature", u16(l.peHeader + 2, 0x0100), PeStatus::NotPe},
        {"cut in the file header", cut(l.peHeader + 10), PeStatus::NotPe},
        {"cut in the optional header", cut(l.optionalHeader + 100), PeStatus::NotPe},
        {"unknown magic", u16(l.optionalHeader, 0x107), PeStatus::NotPe},
        {"optional header too short for the directories", u16(l.peHeader + 20, 90), PeStatus::NotPe},
        {"optional header size 64 KiB", u16(l.peHeader + 20, 0xFFFF), PeStatus::NotPe},
        {"two data directories", u32(l.optionalHeader + 92, 2), PeStatus::NoResources},
        {"4 Gi data directories", u32(l.optionalHeader + 92, 0xFFFFFFFFu), PeStatus::Ok},
        {"no resource address", u32(l.resourceEntry, 0), PeStatus::NoResources},
        {"no resource size", u32(l.resourceEntry + 4, 0), PeStatus::NoResources},
        {"address in no section", u32(l.resourceEntry, 0x90000), PeStatus::NoResources},
        {"no sections", u16(l.peHeader + 6, 0), PeStatus::NoResources},
        {"65535 sections", u16(l.peHeader + 6, 0xFFFF), PeStatus::Ok},
        {"cut in the section table", cut(l.sectionTable + 50), PeStatus::NoResources},
        {"section raw data beyond the file", u32(rsrc + 20, 0x7FFFFFF0u), PeStatus::Outside},
        {"section raw data at 4 GiB", u32(rsrc + 20, 0xFFFFFFFFu), PeStatus::Outside},
        {"section raw size 4 GiB", u32(rsrc + 16, 0xFFFFFFFFu), PeStatus::Ok},
        {"section raw size 0", u32(rsrc + 16, 0), PeStatus::Outside},
        {"directory in the section's unstored part",
         [&](std::string& f) {
             // The section now covers the address 0x8000 bytes in, but its stored bytes end before
             // that. The address has a section and no file bytes, hence Outside and not
             // NoResources.
             fx::setU32(f, rsrc + 8, 0x10000);
             fx::setU32(f, l.resourceEntry, l.resourceAddress + 0x8000);
         },
         PeStatus::Outside},
        {"file cut before the section", cut(l.resourceSection), PeStatus::Outside},
        {"file cut in the root directory", cut(l.resourceSection + 8), PeStatus::Outside},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row, so that edits do not add up.
        std::string f = pe.bytes;
        row.edit(f);
        ResourceSection s;
        EXPECT_EQ(find(f, s), row.status);
        // Ok must also mean that the root's 16-byte directory header can be read, whatever sizes
        // the headers claim.
        if (row.status == PeStatus::Ok) {
            EXPECT_TRUE(s.holds(s.root, 16));
        }
    }
}

TEST(ResourceWalker, ADirectoryIsReadOnceSoALoopEndsTheWalk) {
    const fx::PeFile pe = onePipl(false);
    const auto& t = pe.layout.types[0];
    // A directory is a 16-byte header followed by 8-byte entries, whose second half is the target:
    // 16 + 4 is the first entry's target. The high bit marks a subdirectory, and the offset counts
    // from the root, hence the subtraction.
    std::string f = pe.bytes;
    // The filter's entry leads back to the type's own directory.
    fx::setU32(f, t.directory + 16 + 4, 0x80000000u | (t.directory - pe.layout.resourceSection));
    MemorySource src(f);
    ResourceSection s;
    ASSERT_EQ(findResourceSection(src, s), PeStatus::Ok);
    ResourceWalker walk(src, s);
    std::vector<DirectoryEntry> root, items;
    ASSERT_EQ(walk.directory(0, 16, root), WalkStatus::Ok);
    ASSERT_EQ(root.size(), 2u); // "PIPL" and the numbered version type
    EXPECT_TRUE(root[0].named());
    EXPECT_FALSE(root[1].named());
    ASSERT_EQ(walk.directory(root[0].targetOffset(), 16, items), WalkStatus::Ok);
    ResourceData data;
    EXPECT_EQ(walk.data(items[0], data), WalkStatus::Loop);
    // The walker remembers what it read from call to call, so even the undamaged root gives Loop
    // the second time.
    EXPECT_EQ(walk.directory(0, 16, root), WalkStatus::Loop);
}

TEST(ResourceWalker, NamesAndDataStayInsideTheSection) {
    const fx::PeFile pe = onePipl(true);
    MemorySource src(pe.bytes);
    ResourceSection s;
    ASSERT_EQ(findResourceSection(src, s), PeStatus::Ok);
    ResourceWalker walk(src, s);
    std::vector<DirectoryEntry> root, items;
    ASSERT_EQ(walk.directory(0, 16, root), WalkStatus::Ok);
    ResourceName name;
    ASSERT_EQ(walk.name(root[0], 8, name), WalkStatus::Ok);
    EXPECT_EQ(name.length, 4);
    EXPECT_EQ(name.lowBytes, "PIPL");
    // The second argument caps the letters taken, so "PIPL" comes back as "PI". Unlike a
    // directory, a name may be read again with the same walker.
    ASSERT_EQ(walk.name(root[0], 2, name), WalkStatus::Ok);
    EXPECT_EQ(name.lowBytes, "PI");
    ASSERT_EQ(walk.directory(root[0].targetOffset(), 16, items), WalkStatus::Ok);
    ResourceData data;
    ASSERT_EQ(walk.data(items[0], data), WalkStatus::Ok);
    EXPECT_EQ(data.fileOffset, pe.layout.types[0].data[0]);
    EXPECT_EQ(data.size, fx::makePipl({"Soft", "Blur"}).size());
    ByteBlock blob;
    // The limit of 6 is below the list's size, so the block holds just the first 6 bytes.
    ASSERT_EQ(walk.read(data, 6, blob), WalkStatus::Ok);
    EXPECT_EQ(blob.size(), 6u);

    // A name or directory offset past the section's end.
    const DirectoryEntry farName{0x80000000u | 0x7FFFFFF0u, 0};
    // The high bit marks a named entry; the other 31 bits are the name's offset, here 0x7FFFFFF0.
    EXPECT_EQ(walk.name(farName, 8, name), WalkStatus::Outside);
    std::vector<DirectoryEntry> none;
    EXPECT_EQ(walk.directory(0x7FFFFFF0u, 16, none), WalkStatus::Outside);
}

#include "support/pe_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quorvane::fixtures {

namespace {

// A fixture asked for something it cannot build stops the test program at once (assert is
// compiled out of the optimised builds the tests run in).
void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "pe_fixtures: %s\n", what);
    std::abort();
}

} // namespace

void setU8(std::string& f, std::size_t at, std::uint8_t v) {
    if (f.size() <= at) f.resize(at + 1, '\0');
    f[at] = static_cast<char>(v);
}

void setU16(std::string& f, std::size_t at, std::uint16_t v) {
    setU8(f, at, v & 0xFF);
    setU8(f, at + 1, v >> 8);
}

void setU32(std::string& f, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) setU8(f, at + i, (v >> (8 * i)) & 0xFF);
}

void setBytes(std::string& f, std::size_t at, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) setU8(f, at + i, static_cast<std::uint8_t>(bytes[i]));
}

namespace {

std::size_t align(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

void padTo(std::string& f, std::size_t to) { f.resize(align(f.size(), to), '\0'); }

// A text as 16-bit characters (each byte its own character) with a closing zero character.
std::string utf16z(std::string_view text) {
    std::string out;
    for (char c : text) {
        out.push_back(c);
        out.push_back('\0');
    }
    out.append(2, '\0');
    return out;
}

// One property of a property list: vendor "8BIM" and the key, both stored least significant byte
// first ("MIB8", "gtac" for 'catg'), the property number 0, the data's length, then the data padded
// with zeros to a multiple of four.
void property(std::string& list, std::string_view key, std::string_view data) {
    const std::size_t at = list.size();
    setBytes(list, at, "MIB8");
    setBytes(list, at + 4, key);
    setU32(list, at + 8, 0);
    setU32(list, at + 12, static_cast<std::uint32_t>(data.size()));
    setBytes(list, at + 16, data);
    list.resize(at + 16 + align(data.size(), 4), '\0');
}

// A length byte and the text.
std::string pascal(std::string_view text) {
    check(text.size() < 256, "text.size() < 256");
    return std::string(1, static_cast<char>(text.size())) + std::string(text);
}

std::size_t defaultCategoryZeros(std::string_view category) { return align(1 + category.size(), 4) - 1 - category.size(); }

} // namespace

// Windows property lists: a 16-bit 1 before the list, the list's version (0), the number of
// properties, the properties. The filter here has the kind '8BFF' (a filter, stored "FFB8"), the
// entry point of its x86 code 'wx86' ("68xw": the name "PluginMain" and a zero), then the
// category and the name as length byte and text.
std::string makePipl(const PiplFilter& filter) {
    std::string list;
    setU16(list, 0, 1);
    setU32(list, 2, 0);
    const std::uint32_t count = 2 + (filter.category ? 1 : 0) + (filter.name ? 1 : 0);
    setU32(list, 6, count);
    property(list, "dnik", "FFB8");
    property(list, "68xw", std::string("PluginMain") + '\0');
    const auto putName = [&] {
        if (filter.name) property(list, "eman", pascal(*filter.name));
    };
    if (filter.nameFirst) putName();
    if (filter.category) {
        const std::size_t zeros = filter.categoryZeros.value_or(defaultCategoryZeros(*filter.category));
        // The zeros are the property's own: its data ends on a multiple of four without padding.
        check((1 + filter.category->size() + zeros) % 4 == 0, "(1 + filter.category->size() + zeros) % 4 == 0");
        property(list, "gtac", pascal(*filter.category) + std::string(zeros, '\0'));
    }
    if (filter.secondCategory) property(list, "gtac", pascal(*filter.secondCategory));
    if (!filter.nameFirst) putName();
    return list;
}

std::size_t piplCategoryLengthAt(const PiplFilter& filter) {
    // Header (10 bytes), "kind" (16 + 4), "wx86" (16 + 12), then "name" when it comes first; the
    // category's length byte is 16 bytes into its property.
    std::size_t at = 10 + 20 + 28;
    if (filter.nameFirst && filter.name) at += 16 + align(1 + filter.name->size(), 4);
    return at + 16;
}

// As the catalogue reads it: one leading byte (1), then the category from the second byte,
// zero-filled to the resource's size.
std::string makePimi(std::string_view category, std::size_t size) {
    check(size >= category.size() + 2, "size >= category.size() + 2");
    std::string r(size, '\0');
    r[0] = 1;
    setBytes(r, 1, category);
    return r;
}

// One leading byte (1), the menu name from the second byte, a zero byte.
std::string make8bfm(std::string_view name) { return std::string(1, '\1') + std::string(name) + '\0'; }

namespace {

// A node of the version resource: its length, the length of its value, its type (1 text, 0
// binary), its key in 16-bit characters with a zero, zeros to a multiple of four, the value, zeros
// to a multiple of four, its children (each starting on a multiple of four). The node's length
// counts everything but the padding after its last child.
std::string versionNode(std::string_view key, std::uint16_t type, std::string_view value, std::uint16_t valueLength,
                        const std::vector<std::string>& children) {
    std::string n(6, '\0');
    setU16(n, 2, valueLength);
    setU16(n, 4, type);
    n += utf16z(key);
    padTo(n, 4);
    n += value;
    for (const std::string& c : children) {
        padTo(n, 4);
        n += c;
    }
    setU16(n, 0, static_cast<std::uint16_t>(n.size()));
    return n;
}

} // namespace

// VS_VERSIONINFO: the fixed part (VS_FIXEDFILEINFO: signature 0xFEEF04BD, structure version 1.0,
// file and product version 1.0.0.0, flag mask 0x3F, no flags, Windows NT 32-bit, a DLL, no date),
// "StringFileInfo" with one "040904b0" table per block (U.S. English, Unicode; the blocks after
// the first as "040704b0", German), and "VarFileInfo" with the translation 0x0409 / 1200.
std::string makeVersionInfo(const std::vector<VersionStrings>& blocks) {
    std::string fixed;
    setU32(fixed, 0, 0xFEEF04BDu);
    setU32(fixed, 4, 0x00010000u);
    setU32(fixed, 8, 0x00010000u);  // file version 1.0
    setU32(fixed, 12, 0);           //              .0.0
    setU32(fixed, 16, 0x00010000u); // product version 1.0
    setU32(fixed, 20, 0);
    setU32(fixed, 24, 0x3F);
    setU32(fixed, 28, 0);
    setU32(fixed, 32, 0x00040004u); // VOS_NT_WINDOWS32
    setU32(fixed, 36, 2);           // VFT_DLL
    setU32(fixed, 40, 0);
    setU32(fixed, 44, 0);
    setU32(fixed, 48, 0);
    std::vector<std::string> tables;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        std::vector<std::string> strings;
        for (const auto& [key, value] : blocks[b])
            strings.push_back(versionNode(key, 1, utf16z(value), static_cast<std::uint16_t>(value.size() + 1), {}));
        tables.push_back(versionNode(b == 0 ? "040904b0" : "040704b0", 1, "", 0, strings));
    }
    std::string translation;
    setU16(translation, 0, 0x0409);
    setU16(translation, 2, 1200);
    const std::string var = versionNode("Translation", 0, translation, 4, {});
    return versionNode("VS_VERSION_INFO", 0, fixed, 52,
                       {versionNode("StringFileInfo", 1, "", 0, tables), versionNode("VarFileInfo", 1, "", 0, {var})});
}

// The library:
//   0x000 "MZ"; the rest of the DOS header is 0 but for 0x3C, the offset of the PE header (0x80);
//         0x040 to 0x07F, where the DOS stub would be, is 0.
//   0x080 "PE\0\0", then the file header: machine (0x014C i386, 0x8664 x64), 2 sections, time
//         stamp, symbol table and symbol count 0, the optional header's size (224 or 240), the
//         characteristics (executable DLL: 0x2102, or 0x2022 for x64).
//   0x098 the optional header: magic 0x10B (PE32) or 0x20B (PE32+); section alignment 0x1000 at
//         +32, file alignment 0x200 at +36, the image size at +56, the headers' size 0x200 at +60,
//         subsystem 2 (Windows GUI) at +68; 16 data directories (count at +92, or +108 for PE32+),
//         all empty but the resource entry (the third): the section's address and content size.
//         Everything else (code sizes, entry point, image base, versions, stack and heap) is 0.
//   then the section table: ".text" (virtual size 1 at 0x1000, 0x200 bytes at 0x200, code,
//         executable, readable) and ".rsrc" (its content size at 0x2000, raw size rounded up to
//         0x200 at `resourceOffset`, initialised data, readable).
//   0x200 ".text": one "ret" (0xC3), the rest 0.
//   the resource section, every offset in it counted from its start:
//         the root directory, then each type's directory, then a language directory per resource
//         (one language, 0x0409), then a data entry per resource (its address, size, code page 1252,
//         0), then the names (a 16-bit length and 16-bit characters), then the data, each part on a
//         multiple of 8. A directory is 16 bytes (characteristics, time stamp, version 4.0 all 0
//         but the major version, the count of named entries at +12, of numbered ones at +14) and
//         then 8 bytes per entry: the name (the high bit and a name's offset) or number, and the
//         target (the high bit and a directory's offset, or a data entry's offset).
PeFile makePe(const PeRecipe& recipe) {
    constexpr std::uint32_t kPe = 0x80;
    constexpr std::uint32_t kSectionAlign = 0x1000, kFileAlign = 0x200;
    constexpr std::uint32_t kTextAddress = 0x1000, kResourceAddress = 0x2000;
    check(recipe.resourceOffset >= 0x400, "recipe.resourceOffset >= 0x400");
    PeFile out;
    PeLayout& lay = out.layout;
    std::string& f = out.bytes;
    const std::uint16_t optionalSize = recipe.pe32plus ? 240 : 224;
    lay.peHeader = kPe;
    lay.optionalHeader = kPe + 24;
    lay.sectionTable = lay.optionalHeader + optionalSize;
    lay.resourceSectionHeader = lay.sectionTable + 40;
    lay.resourceSection = recipe.resourceOffset;
    lay.resourceAddress = kResourceAddress;

    // The resource section's content.
    std::vector<std::size_t> order; // named types first, each group in the given order
    for (std::size_t t = 0; t < recipe.types.size(); ++t)
        if (!recipe.types[t].name.empty()) order.push_back(t);
    const std::size_t namedTypes = order.size();
    for (std::size_t t = 0; t < recipe.types.size(); ++t)
        if (recipe.types[t].name.empty()) order.push_back(t);

    std::string r;
    const std::size_t rootSize = 16 + 8 * recipe.types.size();
    std::size_t next = rootSize;
    lay.types.resize(recipe.types.size());
    for (std::size_t t : order) {
        lay.types[t].directory = static_cast<std::uint32_t>(next);
        next += 16 + 8 * recipe.types[t].resources.size();
    }
    for (std::size_t t : order)
        for (std::size_t i = 0; i < recipe.types[t].resources.size(); ++i) {
            lay.types[t].languageDirectory.push_back(static_cast<std::uint32_t>(next));
            next += 24;
        }
    for (std::size_t t : order)
        for (std::size_t i = 0; i < recipe.types[t].resources.size(); ++i) {
            lay.types[t].dataEntry.push_back(static_cast<std::uint32_t>(next));
            next += 16;
        }
    // Names.
    const auto putName = [&](std::string_view name) {
        const std::size_t at = next;
        setU16(r, at, static_cast<std::uint16_t>(name.size()));
        setBytes(r, at + 2, utf16z(name).substr(0, 2 * name.size()));
        next = align(at + 2 + 2 * name.size(), 8);
        return static_cast<std::uint32_t>(at);
    };
    std::vector<std::uint32_t> typeName(recipe.types.size(), 0);
    std::vector<std::vector<std::uint32_t>> resourceName(recipe.types.size());
    for (std::size_t t : order) {
        if (!recipe.types[t].name.empty()) typeName[t] = putName(recipe.types[t].name);
        for (const auto& res : recipe.types[t].resources) resourceName[t].push_back(res.name.empty() ? 0 : putName(res.name));
    }
    // Data.
    check(recipe.dataAlignment > 0 && recipe.dataStart % recipe.dataAlignment == 0 &&
              (recipe.dataStart == 0 || recipe.dataStart >= next),
          "dataStart on the data's alignment, after the names");
    if (recipe.dataStart) next = recipe.dataStart;
    for (std::size_t t : order)
        for (const auto& res : recipe.types[t].resources) {
            lay.types[t].data.push_back(static_cast<std::uint32_t>(next));
            setBytes(r, next, res.data);
            next = align(next + res.data.size(), recipe.dataAlignment);
        }
    r.resize(next, '\0');

    const auto directory = [&](std::size_t at, std::size_t named, std::size_t numbered) {
        setU32(r, at, 0);
        setU32(r, at + 4, 0);
        setU16(r, at + 8, 4);
        setU16(r, at + 10, 0);
        setU16(r, at + 12, static_cast<std::uint16_t>(named));
        setU16(r, at + 14, static_cast<std::uint16_t>(numbered));
    };
    constexpr std::uint32_t kHigh = 0x80000000u;
    directory(0, namedTypes, recipe.types.size() - namedTypes);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t t = order[k];
        const PeResourceType& type = recipe.types[t];
        PeLayout::Type& lt = lay.types[t];
        const std::size_t entry = 16 + 8 * k;
        lt.rootEntry = static_cast<std::uint32_t>(recipe.resourceOffset + entry);
        setU32(r, entry, type.name.empty() ? type.id : kHigh | typeName[t]);
        setU32(r, entry + 4, kHigh | lt.directory);
        // Named resources first.
        std::vector<std::size_t> items;
        for (std::size_t i = 0; i < type.resources.size(); ++i)
            if (!type.resources[i].name.empty()) items.push_back(i);
        const std::size_t named = items.size();
        for (std::size_t i = 0; i < type.resources.size(); ++i)
            if (type.resources[i].name.empty()) items.push_back(i);
        directory(lt.directory, named, items.size() - named);
        for (std::size_t k2 = 0; k2 < items.size(); ++k2) {
            const std::size_t i = items[k2];
            const PeResource& res = type.resources[i];
            const std::size_t e = lt.directory + 16 + 8 * k2;
            setU32(r, e, res.name.empty() ? res.id : kHigh | resourceName[t][i]);
            setU32(r, e + 4, kHigh | lt.languageDirectory[i]);
            directory(lt.languageDirectory[i], 0, 1);
            setU32(r, lt.languageDirectory[i] + 16, 0x0409);
            setU32(r, lt.languageDirectory[i] + 20, lt.dataEntry[i]);
            setU32(r, lt.dataEntry[i], kResourceAddress + lt.data[i]);
            setU32(r, lt.dataEntry[i] + 4, static_cast<std::uint32_t>(res.data.size()));
            setU32(r, lt.dataEntry[i] + 8, 1252);
            setU32(r, lt.dataEntry[i] + 12, 0);
        }
    }
    // From here on offsets are the file's.
    for (auto& lt : lay.types) {
        lt.directory += recipe.resourceOffset;
        for (auto* v : {&lt.languageDirectory, &lt.dataEntry, &lt.data})
            for (auto& o : *v) o += recipe.resourceOffset;
    }

    const std::uint32_t contentSize = static_cast<std::uint32_t>(r.size());
    const std::uint32_t rawSize = static_cast<std::uint32_t>(align(contentSize, kFileAlign));
    const std::uint32_t imageSize = static_cast<std::uint32_t>(kResourceAddress + align(contentSize, kSectionAlign));

    // DOS header.
    setBytes(f, 0, "MZ");
    setU32(f, 0x3C, kPe);
    // PE signature and file header.
    setBytes(f, kPe, std::string_view("PE\0\0", 4));
    setU16(f, kPe + 4, recipe.pe32plus ? 0x8664 : 0x014C);
    setU16(f, kPe + 6, 2);
    setU32(f, kPe + 8, 0);
    setU32(f, kPe + 12, 0);
    setU32(f, kPe + 16, 0);
    setU16(f, kPe + 20, optionalSize);
    setU16(f, kPe + 22, recipe.pe32plus ? 0x2022 : 0x2102);
    // Optional header.
    const std::uint32_t o = lay.optionalHeader;
    setU16(f, o, recipe.pe32plus ? 0x20B : 0x10B);
    setU32(f, o + 32, kSectionAlign);
    setU32(f, o + 36, kFileAlign);
    setU32(f, o + 56, imageSize);
    setU32(f, o + 60, 0x200);
    setU16(f, o + 68, 2);
    const std::uint32_t countField = o + (recipe.pe32plus ? 108 : 92);
    setU32(f, countField, 16);
    lay.resourceEntry = countField + 4 + 8 * 2;
    setU32(f, lay.resourceEntry, kResourceAddress);
    setU32(f, lay.resourceEntry + 4, contentSize);
    f.resize(lay.sectionTable, '\0'); // the remaining directories and fields are 0
    // Section table.
    const std::uint32_t s = lay.sectionTable;
    setBytes(f, s, std::string_view(".text\0\0\0", 8));
    setU32(f, s + 8, 1);
    setU32(f, s + 12, kTextAddress);
    setU32(f, s + 16, 0x200);
    setU32(f, s + 20, 0x200);
    setU32(f, s + 24, 0); // relocations, line numbers and their counts: none
    setU32(f, s + 28, 0);
    setU32(f, s + 32, 0);
    setU32(f, s + 36, 0x60000020u);
    const std::uint32_t h = lay.resourceSectionHeader;
    setBytes(f, h, std::string_view(".rsrc\0\0\0", 8));
    setU32(f, h + 8, contentSize);
    setU32(f, h + 12, kResourceAddress);
    setU32(f, h + 16, rawSize);
    setU32(f, h + 20, recipe.resourceOffset);
    setU32(f, h + 24, 0);
    setU32(f, h + 28, 0);
    setU32(f, h + 32, 0);
    setU32(f, h + 36, 0x40000040u);
    // .text.
    f.resize(0x200, '\0');
    setU8(f, 0x200, 0xC3);
    f.resize(recipe.resourceOffset, '\0');
    // The resource section, padded to its raw size, and the file to the size asked for.
    f += r;
    f.resize(recipe.resourceOffset + rawSize, '\0');
    if (recipe.fileSize) {
        check(recipe.fileSize >= f.size(), "recipe.fileSize >= f.size()");
        f.resize(recipe.fileSize, '\0');
    }
    return out;
}

PeFile makePiplPlugin(const std::vector<PiplFilter>& filters, bool pe32plus) {
    PeRecipe recipe;
    recipe.pe32plus = pe32plus;
    PeResourceType pipl{"PIPL", 0, {}};
    for (std::size_t i = 0; i < filters.size(); ++i)
        pipl.resources.push_back({static_cast<std::uint16_t>(16000 + i), "", makePipl(filters[i])});
    recipe.types.push_back(pipl);
    // Every library has a version resource (numbered type 16), stored after the named types.
    recipe.types.push_back({"", 16, {{1, "", makeVersionInfo({{{"FileDescription", "Filters"}}})}}});
    return makePe(recipe);
}

PeFile makeOtherBuilderPlugin(OtherBuilderForm form, const std::string& title, const std::string& category,
                              std::uint32_t fileSize) {
    PeRecipe recipe;
    recipe.pe32plus = form == OtherBuilderForm::Library64;
    recipe.fileSize = fileSize;
    PiplFilter filter(title, category);
    filter.nameFirst = form == OtherBuilderForm::Library32TitleFirst;
    std::string parm(8296, '\0');
    setBytes(parm, 104, category);
    setBytes(parm, 360, title);
    recipe.types.push_back({"PARM", 0, {{16, "", parm}}});
    recipe.types.push_back({"PIPL", 0, {{16000, "", makePipl(filter)}}});
    recipe.types.push_back({"", 16, {{1, "", makeVersionInfo({{{"FileDescription", title}}})}}});
    return makePe(recipe);
}

PeFile makePimiPlugin(const std::vector<std::pair<std::string, std::string>>& categoryAndName, bool pe32plus) {
    PeRecipe recipe;
    recipe.pe32plus = pe32plus;
    PeResourceType pimi{"PIMI", 0, {}}, bfm{"_8BFM", 0, {}};
    for (std::size_t i = 0; i < categoryAndName.size(); ++i) {
        const auto id = static_cast<std::uint16_t>(16000 + i);
        pimi.resources.push_back({id, "", makePimi(categoryAndName[i].first)});
        bfm.resources.push_back({id, "", make8bfm(categoryAndName[i].second)});
    }
    recipe.types = {pimi, bfm};
    return makePe(recipe);
}

namespace {

// A length byte, the text, a 0, the leftover bytes, zeros: `room` bytes in all.
std::string ff30Text(std::string_view text, std::string_view leftover, std::size_t size = kFF30TextData) {
    check(1 + text.size() + 1 + leftover.size() <= size, "a text and its leftover fit the property");
    std::string data = pascal(text) + '\0' + std::string(leftover);
    data.resize(size, '\0');
    return data;
}

std::string le32(std::uint32_t v) {
    std::string s;
    setU32(s, 0, v);
    return s;
}

} // namespace

FF30File makeFilterFactory30(const FilterFactory30& c) {
    std::string list;
    setU16(list, 0, 1); // the list's header: 1, version 0, nine properties
    setU32(list, 2, 0);
    setU32(list, 6, 9);
    property(list, "dnik", "MFB8");                      // kind: a filter ('8BFM')
    property(list, "eman", ff30Text(c.title, c.titleLeftover));
    property(list, "gtac", ff30Text(c.category, c.categoryLeftover, c.categoryData));
    property(list, "srev", le32(0x00040000));            // vers
    property(list, "ytrp", le32(0));                     // prty
    property(list, "edom", le32(16));                    // mode
    property(list, "tsoh", "MIB8");                      // host
    property(list, "68xw", std::string("ENTRYPOINT1") + '\0'); // wx86: the entry point's name
    std::string cases;                                   // fici: seven filter cases of 4 bytes
    for (int i = 0; i < 7; ++i) cases += std::string("\x01\x01\x00\x00", 4);
    property(list, "icif", cases);
    check(list.size() == 286 + align(c.categoryData, 4) - kFF30TextData, "the property list has 286 bytes");
    // The category's length byte: after the list's header (10), "kind" (16 + 4), "name" (16 + 36)
    // and the header of "catg" (16).
    constexpr std::size_t kCategoryInList = 10 + 20 + 52 + 16;

    // The parameter block: its own size, a finished filter, the category and title, the
    // expressions r, g, b, a.
    std::string parm(8296, '\0');
    setU32(parm, 0, 8296);
    setU32(parm, 4, 1);
    setBytes(parm, 104, c.category);
    setBytes(parm, 360, c.title);
    for (int ch = 0; ch < 4; ++ch) setBytes(parm, 4200 + 1024 * ch, std::string(1, "rgba"[ch]));

    FF30File out;
    out.pipl = kFF30CategoryLengthPos - 1 - kCategoryInList;
    // The section starts on the file's 0x200 alignment; the data on a multiple of four, the
    // property list at its place and the parameter block right after it.
    PeRecipe recipe;
    recipe.resourceOffset = static_cast<std::uint32_t>(out.pipl / 0x200 * 0x200);
    recipe.dataAlignment = 4;
    recipe.dataStart = static_cast<std::uint32_t>(out.pipl - recipe.resourceOffset);
    recipe.fileSize = kFF30Size;
    recipe.types = {{"PIPL", 0, {{16, "", list}}}, {"PARM", 0, {{16, "", parm}}}};
    out.pe = makePe(recipe);
    check(out.pe.layout.types[0].data[0] == out.pipl, "the property list at its place");
    out.nameData = out.pipl + 10 + 20 + 16;
    out.categoryData = out.pipl + kCategoryInList;
    out.parm = out.pe.layout.types[1].data[0];
    setBytes(out.pe.bytes, 28209 - 1, std::string("Filter Factory") + '\0');
    return out;
}

std::vector<FF30Damage> ff30Damages(const FF30File& made) {
    return {
        {"the name declares 255 bytes", made.nameData - 4, 255},
        {"the category declares 255 bytes", made.categoryData - 4, 255},
        {"the category declares 40 bytes, so no header follows it", made.categoryData - 4, 40},
        {"the list counts ten properties, it holds nine", made.pipl + 6, 10},
    };
}

std::string damagedCopy(const FF30File& made, const FF30Damage& damage) {
    std::string bytes = made.pe.bytes;
    setU32(bytes, damage.at, damage.value);
    return bytes;
}

namespace {

void setBE(std::string& f, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) setU8(f, at + i, (v >> (8 * (bytes - 1 - i))) & 0xFF);
}

// A Macintosh property: vendor "8BIM" and the key as written, number 0, the big-endian length,
// the data padded with zeros to a multiple of four.
void macProperty(std::string& list, std::string_view key, std::string_view data) {
    const std::size_t at = list.size();
    setBytes(list, at, "8BIM");
    setBytes(list, at + 4, key);
    setBE(list, at + 8, 0, 4);
    setBE(list, at + 12, static_cast<std::uint32_t>(data.size()), 4);
    setBytes(list, at + 16, data);
    list.resize(at + 16 + align(data.size(), 4), '\0');
}

std::string macText(std::string_view text) {
    std::string data = pascal(text) + '\0';
    data.resize(kMacFFTextData, '\0');
    return data;
}

} // namespace

MacFFFile makeMacFilterFactory(const MacFilterFactory& c) {
    constexpr std::size_t kFork = 128;            // no data fork: the resource fork follows the header
    constexpr std::size_t kData = kFork + 256;    // the resource data, as the Resource Manager places it
    MacFFFile out;
    // The property list: version 0, nine properties.
    std::string list;
    setBE(list, 0, 0, 4);
    setBE(list, 4, 9, 4);
    macProperty(list, "kind", "8BFM"); // a filter
    macProperty(list, "name", macText(c.title));
    macProperty(list, "catg", macText(c.category));
    std::string be4(4, '\0');
    setBE(be4, 0, 0x00040000, 4);
    macProperty(list, "vers", be4);
    macProperty(list, "prty", std::string(4, '\0'));
    setBE(be4, 0, 16, 4);
    macProperty(list, "mode", be4);
    macProperty(list, "host", "8BIM");
    std::string cases; // fici: seven filter cases of 4 bytes
    for (int i = 0; i < 7; ++i) cases += std::string("\x01\x01\x00\x00", 4);
    macProperty(list, "fici", cases);
    macProperty(list, "m68k", std::string("PiMI\x00\x10\x00\x00", 8)); // the code resource's type and id
    out.pipl = kMacFFNameLengthPos - 1 - 16 - (8 + 20);
    out.nameData = kMacFFNameLengthPos - 1;
    out.categoryData = kMacFFCategoryLengthPos - 1;
    out.parm = 50561 - 1;
    check(out.pipl + 8 + 20 + 16 + 256 + 16 == out.categoryData, "the category's data 272 bytes after the name's");
    check(out.pipl + list.size() + 4 <= out.parm, "the property list ends before the parameter block");

    std::string parm(8296, '\0');
    setBE(parm, 0, 8296, 4);
    setBE(parm, 4, 1, 4);
    setBytes(parm, 104, pascal(c.category));
    setBytes(parm, 360, pascal(c.title));
    for (int ch = 0; ch < 4; ++ch) setBytes(parm, 4200 + 1024 * ch, std::string(1, "rgba"[ch]));
    // The signature's resource starts right after the parameter block.
    const std::size_t strings = out.parm + parm.size();
    const std::string signature = std::string("Factory") + '\0';
    std::string text(59018 - 1 - (strings + 4) + signature.size(), '\0');
    setBytes(text, text.size() - signature.size(), signature);

    // The resources, each a 32-bit length and its data: the 68000 code from the start of the data
    // up to the property list, the list, the parameter block, the strings.
    struct Res {
        const char* type;
        std::size_t at; // the file offset of its length
        std::string data;
    };
    const std::vector<Res> resources = {
        {"PiMI", kData, std::string(out.pipl - 4 - (kData + 4), '\0')},
        {"PiPL", out.pipl - 4, list},
        {"PARM", out.parm - 4, parm},
        {"STR ", strings, text},
    };
    std::string& f = out.bytes;
    for (const Res& r : resources) {
        setBE(f, r.at, static_cast<std::uint32_t>(r.data.size()), 4);
        setBytes(f, r.at + 4, r.data);
    }
    // The map ends the fork, which MacBinary pads to a multiple of 128 bytes.
    constexpr std::size_t kMapLength = 28 + 2 + 4 * 8 + 4 * 12;
    const std::size_t forkLength = kMacFFSize - kFork;
    const std::size_t map = kFork + forkLength - kMapLength;
    check(map >= f.size(), "the map after the resource data");
    setBE(f, kFork, 256, 4);
    setBE(f, kFork + 4, static_cast<std::uint32_t>(map - kFork), 4);
    setBE(f, kFork + 8, static_cast<std::uint32_t>(map - kData), 4);
    setBE(f, kFork + 12, kMapLength, 4);
    for (int i = 0; i < 16; ++i) setU8(f, map + i, static_cast<std::uint8_t>(f[kFork + i]));
    setBE(f, map + 24, 28, 2);               // the type list
    setBE(f, map + 26, kMapLength, 2);        // the name list: empty, at the map's end
    const std::size_t types = map + 28;
    setBE(f, types, 4 - 1, 2);
    for (std::size_t t = 0; t < resources.size(); ++t) {
        const std::size_t entry = types + 2 + 8 * t;
        const std::size_t ref = 2 + 8 * resources.size() + 12 * t; // from the type list
        setBytes(f, entry, resources[t].type);
        setBE(f, entry + 4, 0, 2);           // one resource of the type
        setBE(f, entry + 6, static_cast<std::uint32_t>(ref), 2);
        setBE(f, types + ref, 16000, 2);     // its id
        setBE(f, types + ref + 2, 0xFFFF, 2); // no name
        setU8(f, types + ref + 4, 0);
        setBE(f, types + ref + 5, static_cast<std::uint32_t>(resources[t].at - kData), 3);
    }
    f.resize(kMacFFSize, '\0');
    // MacBinary header: the name, type and creator of a Photoshop filter, no data fork, the
    // resource fork's length.
    setU8(f, 1, static_cast<std::uint8_t>(std::min<std::size_t>(c.title.size(), 63)));
    setBytes(f, 2, c.title.substr(0, 63));
    setBytes(f, 65, "8BFM");
    setBytes(f, 69, "8BIM");
    setBE(f, 83, 0, 4);
    setBE(f, 87, static_cast<std::uint32_t>(forkLength), 4);
    return out;
}

std::size_t putProperty(std::string& f, std::size_t at, std::string_view key, std::string_view text,
                        std::size_t zerosAfter) {
    check(at % 4 == 2 && text.size() < 256, "at % 4 == 2 && text.size() < 256");
    setBytes(f, at, "MIB8");
    setBytes(f, at + 4, key);
    setU32(f, at + 8, 0);
    setU32(f, at + 12, static_cast<std::uint32_t>(1 + text.size() + zerosAfter));
    setU8(f, at + 16, static_cast<std::uint8_t>(text.size()));
    setBytes(f, at + 17, text);
    for (std::size_t z = 0; z < zerosAfter; ++z) setU8(f, at + 17 + text.size() + z, 0);
    return at + 17;
}

namespace {

// The four header bytes after a key: a 16-bit version 1 and a 16-bit 0 (anything but "MI").
void header(std::string& f, std::size_t at, std::string_view key) {
    check(at % 4 == 2, "at % 4 == 2");
    setBytes(f, at, key);
    setU16(f, at + 4, 1);
    setU16(f, at + 6, 0);
}

} // namespace

std::size_t putVideo(std::string& f, std::size_t at, std::string_view name, bool farName) {
    header(f, at, "tlFV");
    // A name starts with a byte above 2; a lead byte of 1 puts it 8 bytes further.
    if (farName) {
        setU8(f, at + 8, 1);
        for (std::size_t i = 9; i < 16; ++i) setU8(f, at + i, 0);
    }
    const std::size_t text = at + (farName ? 16 : 8);
    setBytes(f, text, std::string(name) + '\0');
    return text;
}

std::size_t putAudio(std::string& f, std::size_t at, std::string_view name) {
    header(f, at, "tlFA");
    setBytes(f, at + 8, std::string(name) + '\0');
    return at + 8;
}

std::size_t putTransition(std::string& f, std::size_t at, std::string_view first, std::string_view second,
                          std::size_t padding) {
    header(f, at, "XFPS");
    setBytes(f, at + 8, std::string(first) + '\0');
    const std::size_t gap = at + 8 + first.size() + 1;
    for (std::size_t i = 0; i < padding; ++i) setU8(f, gap + i, 0);
    setBytes(f, gap + padding, std::string(second) + '\0');
    return at + 8;
}

} // namespace quorvane::fixtures

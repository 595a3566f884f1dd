#pragma once
// Plug-in files of other programs built byte by byte for the tests: Windows libraries (PE32 and
// PE32+) with resource sections, the resources the catalogue reads (the plug-in property list
// "PIPL", the older "PIMI" and "_8BFM", the version resource), and the byte patterns of Premiere
// plug-ins. The layouts are written out here from the published formats (Microsoft's PE/COFF
// description, Adobe's plug-in property lists, the VS_VERSIONINFO structure), not taken from the
// program, so a reader that is off by a byte fails a test.
//
// Offsets here are 0-based file offsets unless a name says otherwise.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::fixtures {

// Little-endian writers on a file being built; a write past the end grows the file with zeros.
void setU8(std::string& f, std::size_t at, std::uint8_t v);
void setU16(std::string& f, std::size_t at, std::uint16_t v);
void setU32(std::string& f, std::size_t at, std::uint32_t v);
void setBytes(std::string& f, std::size_t at, std::string_view bytes);

// --- Resources -----------------------------------------------------------------------------

// One filter's property list. A text left out gives no property for it.
struct PiplFilter {
    PiplFilter(std::optional<std::string> name = {}, std::optional<std::string> category = {},
               std::optional<std::size_t> categoryZeros = {}, bool nameFirst = false)
        : name(std::move(name)), category(std::move(category)), categoryZeros(categoryZeros), nameFirst(nameFirst) {}
    std::optional<std::string> name;
    std::optional<std::string> category;
    // Zero bytes after the category text inside its property; by default the padding to four.
    std::optional<std::size_t> categoryZeros;
    bool nameFirst = false; // "name" stored before "catg" (by default "catg" comes first)
    // A second "catg" property right after the first (before the name).
    std::optional<std::string> secondCategory;
};
std::string makePipl(const PiplFilter& filter);
// Where the category's length byte lies in makePipl's bytes (the text follows it).
std::size_t piplCategoryLengthAt(const PiplFilter& filter);

// The older resources: a "PIMI" of `size` bytes holding the category from its second byte, and an
// "_8BFM" holding the menu name from its second byte.
std::string makePimi(std::string_view category, std::size_t size = 64);
std::string make8bfm(std::string_view name);

// A VS_VERSIONINFO with one string table per block, each a list of key and value texts.
using VersionStrings = std::vector<std::pair<std::string, std::string>>;
std::string makeVersionInfo(const std::vector<VersionStrings>& blocks);

// --- Libraries -----------------------------------------------------------------------------

struct PeResource {
    std::uint16_t id = 1;  // a numbered resource, unless it has a name
    std::string name;      // a named resource
    std::string data;
};
struct PeResourceType {
    std::string name;      // a named type ("PIPL"); empty for a numbered one
    std::uint16_t id = 0;  // the number of a numbered type (16: the version resource)
    std::vector<PeResource> resources;
};
struct PeRecipe {
    bool pe32plus = false;
    std::vector<PeResourceType> types; // stored in this order, named types before numbered ones
    std::uint32_t resourceOffset = 0x400; // file offset of the resource section
    std::uint32_t fileSize = 0;           // the file is padded with zeros to this size
    std::uint32_t dataAlignment = 8;      // each resource's data starts on a multiple of this
    std::uint32_t dataStart = 0;          // section offset of the first data (0: right after the names)
};

// Where the builder put the parts, for tests to check positions and to spoil them.
struct PeLayout {
    std::uint32_t peHeader = 0;         // "PE\0\0"
    std::uint32_t optionalHeader = 0;
    std::uint32_t resourceEntry = 0;    // the resource entry of the data directory: address, size
    std::uint32_t sectionTable = 0;
    std::uint32_t resourceSectionHeader = 0;
    std::uint32_t resourceSection = 0;  // the section's first byte: the root directory
    std::uint32_t resourceAddress = 0;  // the section's address once loaded
    struct Type {
        std::uint32_t rootEntry = 0;    // its entry in the root directory
        std::uint32_t directory = 0;    // its directory (names / numbers)
        std::vector<std::uint32_t> languageDirectory, dataEntry, data; // per resource
    };
    std::vector<Type> types;
};
struct PeFile {
    std::string bytes;
    PeLayout layout;
};
PeFile makePe(const PeRecipe& recipe);

// Photoshop filters: one "PIPL" resource per filter (numbered 16000, 16001, ...).
PeFile makePiplPlugin(const std::vector<PiplFilter>& filters, bool pe32plus = false);
// An older plug-in: "PIMI" and "_8BFM" resources, one pair per filter.
PeFile makePimiPlugin(const std::vector<std::pair<std::string, std::string>>& categoryAndName, bool pe32plus = false);

// --- Plug-ins of another Filter Factory-compatible builder ------------------------------------------
// Filters made by another program that builds Filter Factory-compatible plug-ins are libraries of
// their own size: a "PIPL" resource (16000) with the filter's category and title (each a length
// byte, the text and zeros to a multiple of four, so a 14-letter category holds 16 bytes) and
// the filter's parameter block as a "PARM" resource (16) of 8,296 bytes, the category at its byte
// 104 and the title at 360 as in Filter Factory's block. There is no "Filter Factory" signature at
// any layout's place. Its builds come as 32-bit libraries, with the category before the title or
// after it, and as 64-bit ones.
enum class OtherBuilderForm { Library32CategoryFirst, Library32TitleFirst, Library64 };
// `fileSize`: 0 for the library's own size, else padded to it (to stand at a layout's size).
PeFile makeOtherBuilderPlugin(OtherBuilderForm form, const std::string& title, const std::string& category,
                              std::uint32_t fileSize = 0);

// --- A plug-in made by Filter Factory 3.0 ---------------------------------------------------------
// The 57,344-byte library Filter Factory 3.0 writes, from what real ones hold. Its "PIPL" resource
// (id 16, language 1033, 286 bytes) has nine properties in this order, each a 16-byte header
// (vendor "8BIM", the key, attributes 0, the data's length; vendor and key stored least
// significant byte first) and its data: "kind" (4), "name" (36), "catg" (36), "vers" (4),
// "prty" (4), "mode" (4), "host" (4), "wx86" (12), "fici" (28). The name's and the category's data
// are a length byte, the text, a 0, then zeros, or first the bytes a template left there. The
// category's length byte is at 1-based position 31,063, so each text holds at most 34
// characters. The filter's parameter block ("PARM", 8296 bytes) follows the property list, and
// the signature "Filter Factory" is at 1-based position 28,209.
inline constexpr std::uint32_t kFF30Size = 57344;
inline constexpr std::uint32_t kFF30CategoryLengthPos = 31063; // 1-based
inline constexpr std::size_t kFF30TextData = 36;               // data bytes of "name" and of "catg"
inline constexpr std::size_t kFF30MaxText = 34;                // length byte, text and 0 in 36 bytes

struct FilterFactory30 {
    std::string title = "Soft Glow";
    std::string category = "Filter Factory";
    std::string titleLeftover;    // bytes after the title's 0
    std::string categoryLeftover; // bytes after the category's 0 ("ic" after "Simple" and its 0)
    // The category property's data; other than 36, the properties after it (and the parameter
    // block) move with it, so the list stays whole.
    std::size_t categoryData = kFF30TextData;
};
// The library and where its parts lie (0-based, as PeLayout).
struct FF30File {
    PeFile pe;
    std::size_t pipl = 0;         // the property list's first byte
    std::size_t nameData = 0;     // the "name" property's data (its length byte)
    std::size_t categoryData = 0; // the "catg" property's data (its length byte)
    std::size_t parm = 0;         // the parameter block
};
FF30File makeFilterFactory30(const FilterFactory30& content = {});

// One 32-bit number of the property list changed, as a damaged or hostile file holds it, so that
// the list is no longer whole: the name or the category declaring more data than it holds (255
// bytes, or 40 so that no header follows it), or a count of ten properties for the nine.
struct FF30Damage {
    const char* what;
    std::size_t at; // the number's first byte (0-based)
    std::uint32_t value;
};
std::vector<FF30Damage> ff30Damages(const FF30File& made);
std::string damagedCopy(const FF30File& made, const FF30Damage& damage);

// --- A Macintosh plug-in made by Filter Factory, in MacBinary ------------------------------------
// 99,712 bytes: the 128-byte MacBinary header (name, type "8BFM", creator "8BIM", no data fork),
// then the resource fork as Apple's Resource Manager lays it out (a 16-byte header, the resource
// data, each a 32-bit length and the bytes, the map with one reference per resource; big-endian).
// Filter Factory's places: the 'PiPL' resource's "name" data at 1-based position 49,853 and its
// "catg" data at 50,125 (the 272 bytes between them are the name's 256 bytes of data and the
// category's 16-byte header), the 'PARM' resource's parameter block at 50,561 and the text
// "Factory" at 59,018. The list holds, big-endian and as written: "kind" (4), "name" (256), "catg"
// (256), "vers", "prty", "mode", "host" (4 each), "fici" (28) and "m68k" (8). The category's
// 256 bytes and the properties after it follow Adobe's published list, as no real file says more.
inline constexpr std::uint32_t kMacFFSize = 99712;
inline constexpr std::uint32_t kMacFFNameLengthPos = 49853;     // 1-based
inline constexpr std::uint32_t kMacFFCategoryLengthPos = 50125; // 1-based
inline constexpr std::size_t kMacFFTextData = 256;              // data bytes of "name" and of "catg"

struct MacFilterFactory {
    std::string title = "Soft Glow";
    std::string category = "Filter Factory";
};
// The file and where its parts lie (0-based).
struct MacFFFile {
    std::string bytes;
    std::size_t pipl = 0;         // the property list's first byte
    std::size_t nameData = 0;     // the "name" property's data (its length byte)
    std::size_t categoryData = 0; // the "catg" property's data
    std::size_t parm = 0;         // the parameter block
};
MacFFFile makeMacFilterFactory(const MacFilterFactory& content = {});

// --- Premiere patterns ------------------------------------------------------------------------
// Premiere plug-ins are searched at the offsets that leave 2 when divided by 4; `at` must be such
// an offset. Each writer returns the offset of the text the reader takes.

// A property of a property list: "MIB8", the key ("eman" or "gtac"), number 0, length, text.
std::size_t putProperty(std::string& f, std::size_t at, std::string_view key, std::string_view text,
                        std::size_t zerosAfter = 3);
// A video filter resource: "tlFV", four bytes of header, then the name 8 bytes after the key,
// or (with `farName`) a lead byte of 1 there and the name 16 bytes after the key.
std::size_t putVideo(std::string& f, std::size_t at, std::string_view name, bool farName = false);
// An audio filter resource: "tlFA", four bytes of header, the name 8 bytes after the key.
std::size_t putAudio(std::string& f, std::size_t at, std::string_view name);
// A transition resource: "XFPS", four bytes of header, the first text 8 bytes after the key, zero
// padding, the second text.
std::size_t putTransition(std::string& f, std::size_t at, std::string_view first, std::string_view second,
                          std::size_t padding = 8);

} // namespace quorvane::fixtures

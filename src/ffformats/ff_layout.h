#pragma once
// The byte layout of plug-ins made by Filter Factory: the one table of sizes, shifts and positions
// that the reader, the writer, the show-dialog toggle, the catalogue and the category change use.
// Nothing outside this table writes a position by hand.
//
// Positions are 1-based, as Filter Factory's layout is usually described (the first byte of the
// file is position 1). ByteView and ByteBuffer (byte_io.h) are the only place that turns them into
// offsets.
//
// Every Windows layout is the 57344-byte layout moved by a constant shift; the Macintosh form
// (MacBinary) is the same block moved by +19308, with big-endian numbers and length-prefixed texts.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorvane::ff {

using FilePos = std::uint32_t; // 1-based position in a file

enum class FFForm { Windows, Macintosh };

// Who asks: each part of the program recognises its own subset of the sizes.
enum class SizeUser {
    Read8bf,             // 57344, 53760, 49664, 49152, 50176, 99712, 99840
    WriterTemplate,      // the writer's user-template check: 49152, 49664, 57344, 99712, 99840
    ToggleFFUI,          // 49152, 49664, 57344
    PreferencesTemplate, // the Preferences' "Browse" check: 49152, 49664, 57344, 99712, 99840
    CategoryChange,      // 49152, 49664, 53760, 57344
    ScanWindowsFF,       // the plug-in scan, as Filter Factory plug-ins: 57344, 49152, 53760, 49664, 99712, 99840
    ScanPremiereFF,      // the plug-in scan, as Premiere Filter Factory plug-ins: 50176, 50688, 51200, 53248
    PremiereReader,      // the Premiere reader: 50176, 50688, 53248
};

// The sizes one user recognises, in the order listed above.
std::span<const std::uint32_t> sizesFor(SizeUser user);
bool sizeRecognised(SizeUser user, std::uint64_t fileSize);
// True when any part of the program takes a file of this size for a plug-in layout.
bool sizeRecognisedByAny(std::uint64_t fileSize);

// Rooms of the text fields, in bytes after the length byte (where there is one), the closing 0
// included. A text fits when it is at most room - 1 bytes long, unless noted. The name and
// category rooms are those of our own templates, which hold the fields without a property list
// around them; in a plug-in made by Filter Factory each of the two is a property whose data
// length gives its room (field_rooms.h), far less than these.
inline constexpr std::size_t kNameRoom = 51;       // title in the name field: 50 characters + 0
inline constexpr std::size_t kCategoryRoom = 91;   // category field: 90 characters + 0
inline constexpr std::size_t kParmTextRoom = 256;  // category, title, copyright, author, labels
inline constexpr std::size_t kMacTextRoom = 255;   // Macintosh length-prefixed text after its length byte
inline constexpr std::size_t kCodeRoom = 1024;     // one expression slot
inline constexpr std::size_t kCodeMaxChars = 1020; // an expression is written with four 0 bytes
inline constexpr std::size_t kMacNameRoom = 63;    // MacBinary name: 63 characters (0 only when it fits)
inline constexpr std::size_t kSignatureRoom = 32;  // the signature is read no further than this
inline constexpr std::size_t kAboutTextMaxChars = 62; // UTF-16 about text of the 49664 layout

// The signatures of a Filter Factory-made plug-in. The Macintosh form holds "Factory" and the
// reader puts kMacSignaturePrefix in front of it before it compares.
inline constexpr std::string_view kSignatures[] = {"Filter Factory", "Filter-Factory", " FilterFactory"};
inline constexpr std::string_view kBlankSignature = " FilterFactory";
inline constexpr std::string_view kMacSignaturePrefix = "Filter ";

struct FFLayout {
    std::uint32_t fileSize;
    int shift;
    FFForm form;
    FilePos signaturePos;
    bool blankSignature;      // the row that only " FilterFactory" selects (shift -5096)
    FilePos nameLenPos;       // 0: no name field; the title lives only in the parameter block
    FilePos categoryLenPos;   // 0: no category field
    FilePos modeWordPos;      // 0: none; LE16, 144 bytes after the name's length byte
    FilePos aboutTextPos;     // 0: none; UTF-16LE author and copyright (49664 only)
    FilePos dialogBlockPos;   // 0: none; where a dialog layout block would go
    FilePos macNameLenPos;    // 0: none; MacBinary header name (length byte, then the text)

    bool mac() const { return form == FFForm::Macintosh; }
    FilePos nameTextPos() const { return nameLenPos ? nameLenPos + 1 : 0; }
    FilePos categoryTextPos() const { return categoryLenPos ? categoryLenPos + 1 : 0; }

    // The parameter block ("PARM"). The positions below are each field's first byte. Numbers are
    // 32-bit: little-endian in Windows layouts, big-endian in the Macintosh form; the reader takes
    // one byte of them, numberByte() says which. Macintosh texts are length-prefixed: the position
    // is the length byte and the text follows it.
    FilePos parmStart() const { return static_cast<FilePos>(31253 + shift); }
    FilePos parmEnd() const { return parmStart() + 8296 - 1; }
    FilePos standalonePos() const { return parmStart() + 4; }
    FilePos sliderValuePos(int k) const { return parmStart() + 8 + 4 * k; }   // k = 0..7
    FilePos showDialogPos() const { return parmStart() + 40; }
    FilePos mapFlagPos(int i) const { return parmStart() + 56 + 4 * i; }      // i = 0..3
    FilePos sliderFlagPos(int k) const { return parmStart() + 72 + 4 * k; }
    FilePos parmCategoryPos() const { return parmStart() + 104; }
    FilePos parmTitlePos() const { return parmStart() + 360; }
    FilePos copyrightPos() const { return parmStart() + 616; }
    FilePos authorPos() const { return parmStart() + 872; }
    FilePos mapLabelPos(int i) const { return parmStart() + 1128 + 256 * i; }
    FilePos sliderLabelPos(int k) const { return parmStart() + 2152 + 256 * k; }
    // Channel 0 red, 1 green, 2 blue, 3 alpha. Expressions are 0-ended in every form.
    FilePos codePos(int channel) const { return parmStart() + 4200 + 1024 * channel; }
    // The byte of a 32-bit number that the reader takes: the first (LE) or the last (BE).
    FilePos numberByte(FilePos field) const { return mac() ? field + 3 : field; }
};

// Every row of the table: 57344, 53760, 49664, 49152 and 50176 (shift -7168), 49152 and 50176
// with " FilterFactory" (shift -5096), 99712 and 99840 (Macintosh).
std::span<const FFLayout> FFPluginSizes();

// The layout a size selects before the signature is read (49152 and 50176 give -7168); null for a
// size not in the table.
const FFLayout* layoutForSize(std::uint64_t fileSize);

// The signature text at a layout's signature position, with "Filter " in front in the Macintosh
// form. Read like a name: to the first 0, bounded.
std::string readSignature(std::string_view file, const FFLayout& layout);
bool isFFSignature(std::string_view text);

// Size and signature test of a whole file: the layout the file has, or null when the file is no
// Filter Factory plug-in known to `user`. For 49152 and 50176 bytes the signature " FilterFactory"
// selects the -5096 row.
const FFLayout* identifyFFPlugin(std::string_view file, SizeUser user);

} // namespace quorvane::ff

#pragma once
// The category change of a Filter Factory-made plug-in: the category property holds a length
// byte, the text and a 0, in a field of fixed room. Only a file that is Filter Factory-made by
// size AND signature (the layout table) is patched, and only when the field still holds the
// category the catalogue shows, so an unrelated file of the same size is never written into.
// The room is the file's own: its "catg" property's data, never more.
#include "ffformats/ff_layout.h"
#include "ffformats/file_io.h"
#include "scan/catalogue_row.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::scan {

enum class CategoryPatchStatus {
    Ok,
    NotFilterFactory, // wrong ending, size or signature, or a layout without a category field
    FieldMismatch,    // the field does not hold the row's category: not the file the row describes
    Empty,
    Blank,            // blanks only: the category names nothing
    TooShort,         // fewer than two characters besides blanks: the plug-in would be listed under "Photoshop"
    NotWindows1252,   // a character the file's code page cannot hold
    TooLong,          // more than the field's room (or the length byte) can hold
    RoomUnknown,      // neither the file's property list nor the reader tells the field's room
    ListDamaged,      // the "catg" property's list is not whole: its length cannot be trusted
    FieldTooSmall,    // the field holds fewer than the two characters a category needs
    SeveralFilters,   // the file holds more than one filter: no plug-in made by Filter Factory
    NotSource,        // a .txt or .afs that holds binary data: no Filter Factory source
    SourceTooBig,     // a .txt or .afs too big for a source
    NoCategoryLine,   // a source without a category line (or paragraph) that can be changed safely
    Missing,          // the file is gone or no ordinary file
    Unreadable,
    WriteFailed,
};

// A category of blanks only, which names no category (an empty one is not blank but empty):
// every kind of file refuses it, and Change Category asks again.
bool blankCategory(std::string_view category);

// UTF-8 text as Windows-1252 bytes; false when a character has no byte in the code page.
bool encodeWindows1252(std::string_view utf8, std::string& out);

// Whether Change Category writes a category into a file, and how long it may be: the one rule
// that "Plugin Information" states and the change keeps to. Ok with `maxChars` (at least 2): a
// category of up to that many characters is written, one more is refused. Otherwise the refusal,
// for every category alike.
struct CategoryRoom {
    CategoryPatchStatus refusal = CategoryPatchStatus::Ok;
    std::size_t maxChars = 0;
    const ff::FFLayout* layout = nullptr; // the file's layout, when it is Filter Factory-made
};

// The decision, pure. `row` is the catalogue's row of the file: its path (by its ending), its
// category position (0: where Filter Factory keeps it) and the reader's room (`CategoryRoom`: the
// text and its 0), which is the field's room in a file without a property list. `filters` is how
// many filters the file holds. `read` says how reading the file went, with `file` its bytes:
// only a file no bigger than kMaxCategoryFile is read. In a plug-in with a property list the room
// is its "catg" property's data (the length byte, the text and the 0 fill it) where the list is
// whole, up to the layout's 90 characters; the reader's room is held to 255, what the length byte
// can count; neither runs past the file's end.
inline constexpr std::uint64_t kMaxCategoryFile = 57344; // the largest layout the change takes
CategoryRoom categoryRoom(const CatalogueRow& row, std::size_t filters, ff::FileReadStatus read, std::string_view file);

// The decision on the file as it is now: reads it (when it is small enough) into `file`.
CategoryRoom readCategoryRoom(const CatalogueRow& row, std::size_t filters, std::string& file);

// The patch in memory: `file` is the whole plug-in, `room` what categoryRoom decided for it (Ok),
// `current` the row's category, `category` the new one (both Windows-1252). The text and its 0
// are written, the rest of the field is cleared; nothing outside it changes.
CategoryPatchStatus patchFFCategory(std::string& file, const CategoryRoom& room, std::string_view current,
                                    std::string_view category);

// Reads the row's file, patches it and writes it back atomically (the old file stays whole on any
// failure). `filters` is how many filters the file holds (its rows in the catalogue);
// `categoryUtf8` is the text the user chose. On any other result than Ok, `error` says why in
// the user's words.
CategoryPatchStatus changeFFCategory(const CatalogueRow& row, std::size_t filters, std::string_view categoryUtf8,
                                     std::string& error);

// Why a category change was refused, in the user's words (UTF-8): `chars` is the new category's
// length and `maxChars` the field's room (for TooLong), `error` what the file system said (for
// WriteFailed).
std::string categoryRefusal(CategoryPatchStatus s, std::size_t chars, std::size_t maxChars, const std::string& error);

} // namespace quorvane::scan

#pragma once
// The category change of a Filter Factory-made plug-in: the category property holds a length
// byte, the text and a 0, in a field of fixed room. Only a file that is Filter Factory-made by
// size AND signature (the layout table) is patched, and only when the field still holds the
// category the catalogue shows, so an unrelated file of the same size is never written into.
// The room is the file's own: its "catg" property's data, never more.
#include "ffformats/ff_layout.h"
#include "scan/catalogue_row.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::scan {

enum class CategoryPatchStatus {
    Ok,
    NotFilterFactory, // wrong ending, size or signature, or a layout without a category field
    FieldMismatch,    // the field does not hold the row's category: not the file the row describes
    Empty,
    TooShort,         // fewer than two characters besides blanks: the plug-in would be listed under "Photoshop"
    NotWindows1252,   // a character the file's code page cannot hold
    TooLong,          // more than the field's room (or the length byte) can hold
    RoomUnknown,      // neither the file's property list nor the reader tells the field's room
    ListDamaged,      // the "catg" property's list is not whole: its length cannot be trusted
    Missing,          // the file is gone or no ordinary file
    WriteFailed,
};

// UTF-8 text as Windows-1252 bytes; false when a character has no byte in the code page.
bool encodeWindows1252(std::string_view utf8, std::string& out);

// The most characters the category field of a Filter Factory-made plug-in holds: as its "catg"
// property's data gives it (the length byte, the text and the 0 fill it) where the property list
// is whole, else, in a file without a property list, as the reader's room for the row (`rowRoom`:
// the text and its 0). 0 when neither is known: a library whose category is no property, or a
// damaged list. A property holds at most the layout's 90 characters, up to the mode word; the
// reader's room at most 255, what the length byte can count.
std::size_t categoryMaxChars(std::string_view file, const ff::FFLayout& layout, std::size_t rowRoom);

// The patch in memory: `file` is the whole plug-in, `current` the row's category, `category` the
// new one (both Windows-1252) and `rowRoom` the row's CategoryRoom. The text and its 0 are
// written, the rest of the field is cleared; nothing outside it changes. A damaged property list
// (ListDamaged) is refused before anything is measured: its lengths may point anywhere. `maxChars` is set to
// the field's room in characters once it is known.
CategoryPatchStatus patchFFCategory(std::string& file, std::string_view current, std::string_view category,
                                    std::size_t rowRoom, std::size_t& maxChars);

// Reads the row's file, patches it and writes it back atomically (the old file stays whole on any
// failure). `categoryUtf8` is the text the user chose. On any other result than Ok, `error` says
// why in the user's words.
CategoryPatchStatus changeFFCategory(const CatalogueRow& row, std::string_view categoryUtf8, std::string& error);

// Why a category change was refused, in the user's words (UTF-8): `chars` is the new category's
// length and `maxChars` the field's room (for TooLong), `error` what the file system said (for
// WriteFailed).
std::string categoryRefusal(CategoryPatchStatus s, std::size_t chars, std::size_t maxChars, const std::string& error);

} // namespace quorvane::scan

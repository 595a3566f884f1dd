#pragma once
// The category change of a Filter Factory-made plug-in: the category property holds a length
// byte, the text and a 0, in a field of fixed room. Only a file that is Filter Factory-made by
// size AND signature (the layout table) is patched, and only when the field still holds the
// category the catalogue shows, so an unrelated file of the same size is never written into.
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
    NotWindows1252,   // a character the file's code page cannot hold
    TooLong,          // more than the field's room (or the length byte) can hold
    Missing,          // the file is gone or no ordinary file
    WriteFailed,
};

// UTF-8 text as Windows-1252 bytes; false when a character has no byte in the code page.
bool encodeWindows1252(std::string_view utf8, std::string& out);

// The patch in memory: `file` is the whole plug-in, `current` the row's category and `category`
// the new one (both Windows-1252). The room is the layout's category field, whatever the
// category the file holds now.
CategoryPatchStatus patchFFCategory(std::string& file, std::string_view current, std::string_view category);

// Reads the row's file, patches it and writes it back atomically (the old file stays whole on any
// failure). `categoryUtf8` is the text the user chose; `error` says why a write failed.
CategoryPatchStatus changeFFCategory(const CatalogueRow& row, std::string_view categoryUtf8, std::string& error);

} // namespace quorvane::scan

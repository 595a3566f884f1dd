/*
 * Decides whether a new category fits into a plug-in file, puts it there and words the refusals.
 * changeFFCategory runs the whole path: one read of the file serves the room decision, the patch
 * in memory and the atomic write back. The patch takes its bounds from the room decided before it,
 * so both must work on the same bytes. Until the final write only the copy in memory is altered,
 * and a refusal before it leaves the file on disk as it was.
 */
#include "scan/category_patch.h"

#include "core/cp1252.h"
#include "core/wording.h"
#include "ffformats/ff_layout.h"
#include "ffformats/field_rooms.h"
#include "ffformats/file_io.h"
#include "ffformats/listed_names.h"
#include "ffformats/source_text.h"

#include <algorithm>

namespace quorvane::scan {
namespace {

// Letter case does not matter, and the switched-off endings "._bf" and "_8bf" count too, so a
// disabled plug-in can still have its category changed. The length test comes first because size()
// - 4 would wrap round on a shorter path.
bool photoshopFilterEnding(std::string_view path) {
    if (path.size() < 4) return false;
    const std::string tail = cp1252::lower(path.substr(path.size() - 4));
    return tail == ".8bf" || tail == "._bf" || tail == "_8bf";
}

CategoryPatchStatus refuse(CategoryPatchStatus s, std::size_t chars, std::size_t maxChars, std::string& error) {
    // The message is a new string, complete before it replaces error, so the old text can be
    // passed in as its source.
    error = categoryRefusal(s, chars, maxChars, error);
    return s;
}

} // namespace

bool blankCategory(std::string_view category) { return !category.empty() && ff::trimBlanks(category).empty(); }

bool encodeWindows1252(std::string_view utf8, std::string& out) {
    // out is filled even when the result is false, so a caller must test the result before using
    // the bytes.
    out = cp1252::fromUtf8(utf8);
    // Every byte of the code page comes back as itself, so a difference is a character it lacks
    // (or malformed input).
    return cp1252::isValidUtf8(utf8) && cp1252::toUtf8(out) == utf8;
}

CategoryRoom categoryRoom(const CatalogueRow& row, std::size_t filters, ff::FileReadStatus read, std::string_view file) {
    // The order of the tests picks the reason the user sees: a file with several filters gets that
    // reason even when it could not be read.
    if (filters > 1) return {CategoryPatchStatus::SeveralFilters};
    if (row.CategoryOffset != 0 || !photoshopFilterEnding(row.PluginPath)) return {CategoryPatchStatus::NotFilterFactory};
    switch (read) {
    case ff::FileReadStatus::Ok: break;
    // Bigger than the largest layout the change takes, so no layout could match it.
    case ff::FileReadStatus::TooBig: return {CategoryPatchStatus::NotFilterFactory};
    case ff::FileReadStatus::Missing: return {CategoryPatchStatus::Missing};
    case ff::FileReadStatus::Unreadable: return {CategoryPatchStatus::Unreadable};
    }
    const ff::FFLayout* layout = ff::identifyFFPlugin(file, ff::SizeUser::CategoryChange);
    // A position of 0 means the layout has no category field. It must stop here, since
    // patchFFCategory subtracts 1 from the position to get an offset.
    if (!layout || layout->mac() || layout->categoryLenPos == 0) return {CategoryPatchStatus::NotFilterFactory};
    const ff::FieldRoom room = ff::fieldRoom(file, *layout, ff::FFField::Category);
    std::size_t most = 0;
    switch (room.kind) {
    case ff::FieldRoomKind::Damaged: return {CategoryPatchStatus::ListDamaged, 0, layout};
    case ff::FieldRoomKind::NotProperty: return {CategoryPatchStatus::RoomUnknown, 0, layout};
    case ff::FieldRoomKind::Property:
        most = ff::maxCharsInProperty(room.dataLength, *layout, ff::FFField::Category);
        break;
    case ff::FieldRoomKind::NoList:
        // The reader's room counts the closing 0, so 32 leaves 31 characters. A room of 0 means
        // unknown and must not reach the subtraction, which would wrap round.
        if (row.CategoryRoom == 0) return {CategoryPatchStatus::RoomUnknown, 0, layout};
        most = row.CategoryRoom - 1u;
        break;
    }
    // The text and its 0 stay inside the file; the length byte counts at most 255.
    const std::size_t text = layout->categoryTextPos() - 1;
    // With the text at offset 100 of a 150-byte file, 49 characters and the 0 reach the end, so a
    // room of 90 drops to 49. An offset at or past the end gives 0 instead of a wrapped
    // difference.
    most = std::min<std::size_t>({most, 255, text < file.size() ? file.size() - text - 1 : 0});
    // The count goes back with the refusal because the message quotes it.
    if (most < 2) return {CategoryPatchStatus::FieldTooSmall, most, layout};
    return {CategoryPatchStatus::Ok, most, layout};
}

CategoryRoom readCategoryRoom(const CatalogueRow& row, std::size_t filters, std::string& file) {
    const ff::FileReadStatus read = ff::readWholeFile(row.PluginPath, kMaxCategoryFile, file);
    return categoryRoom(row, filters, read, file);
}

CategoryPatchStatus patchFFCategory(std::string& file, const CategoryRoom& room, std::string_view current,
                                    std::string_view category) {
    // All checks stand before the first write into the buffer, so a refused category leaves it
    // unchanged.
    if (room.refusal != CategoryPatchStatus::Ok || !room.layout) return room.refusal;
    if (category.empty()) return CategoryPatchStatus::Empty;
    if (blankCategory(category)) return CategoryPatchStatus::Blank;
    // Written, it must be listed as typed (the plug-in reader's rule for a short category).
    if (ff::listedPluginCategory(category) != category) return CategoryPatchStatus::TooShort;

    // The field holds the row's category as the scan lists it, read the one way every part of the
    // program reads it (a damaged length byte included); else the file changed since it was listed.
    if (ff::listedFieldCategory(file, *room.layout) != current) return CategoryPatchStatus::FieldMismatch;
    if (category.size() > room.maxChars) return CategoryPatchStatus::TooLong;

    // Layout positions count from 1, offsets from 0.
    const std::size_t len = room.layout->categoryLenPos - 1; // offset of the length byte
    const std::size_t text = len + 1;

    // categoryRoom holds maxChars to 255, so the cast to one byte loses nothing.
    file[len] = static_cast<char>(category.size());
    // As many bytes go out as come in, so the file keeps its size and what follows the field keeps
    // its offset. With room for 31 and a category of 5, the fill below then clears 31 + 1 - 5 = 27
    // bytes.
    file.replace(text, category.size(), category);
    // The 0 and the rest of the field: no old text stays behind the new one.
    std::fill(file.begin() + static_cast<std::ptrdiff_t>(text + category.size()),
              file.begin() + static_cast<std::ptrdiff_t>(text + room.maxChars + 1), '\0');
    return CategoryPatchStatus::Ok;
}

CategoryPatchStatus changeFFCategory(const CatalogueRow& row, std::size_t filters, std::string_view categoryUtf8,
                                     std::string& error) {
    std::string file;
    const CategoryRoom room = readCategoryRoom(row, filters, file);
    // The room is judged before the new text, so a file that cannot be changed gives its own
    // reason whatever the user typed.
    if (room.refusal != CategoryPatchStatus::Ok) return refuse(room.refusal, 0, room.maxChars, error);
    std::string category;
    if (!encodeWindows1252(categoryUtf8, category)) return refuse(CategoryPatchStatus::NotWindows1252, 0, 0, error);
    const CategoryPatchStatus s = patchFFCategory(file, room, row.PluginCategory, category);
    // Encoded, each character is one byte, so size() is the character count the TooLong message
    // needs.
    if (s != CategoryPatchStatus::Ok) return refuse(s, category.size(), room.maxChars, error);
    // On failure, any text in error becomes the tail of the WriteFailed message.
    if (!ff::writeFileAtomically(row.PluginPath, file, error)) return refuse(CategoryPatchStatus::WriteFailed, 0, 0, error);
    return CategoryPatchStatus::Ok;
}

std::string categoryRefusal(CategoryPatchStatus s, std::size_t chars, std::size_t maxChars, const std::string& error) {
    switch (s) {
    case CategoryPatchStatus::Ok: return {};
    case CategoryPatchStatus::NotFilterFactory:
        return "Quorvane changes the category only inside Windows plug-ins made by Filter Factory and inside .afs "
               "and .txt sources";
    case CategoryPatchStatus::FieldMismatch:
        return "the file no longer holds the category the list shows; refresh the Plugin View (Edit > Refresh, Ctrl+R) to read it anew";
    case CategoryPatchStatus::Empty: return "the new category is empty";
    case CategoryPatchStatus::Blank: return "the new category is blank";
    case CategoryPatchStatus::TooShort:
        return "a plug-in whose category has fewer than two characters is listed under \"" +
               std::string(ff::kShortCategoryListing) + "\"; type a category of two characters or more";
    case CategoryPatchStatus::NotWindows1252: return "the new category holds a letter that a plug-in cannot store";
    case CategoryPatchStatus::TooLong:
        return "the new category has " + std::to_string(chars) + " characters, but this file holds at most " +
               std::to_string(maxChars);
    case CategoryPatchStatus::RoomUnknown: return "the room for a category in this file is not known";
    case CategoryPatchStatus::ListDamaged: return ff::fieldRoomProblem(ff::FieldRoomKind::Damaged, ff::FFField::Category);
    case CategoryPatchStatus::FieldTooSmall:
        return "the category field of this file holds " +
               wording::counted(static_cast<long long>(maxChars), "character", "characters") +
               ", and a category needs two or more";
    case CategoryPatchStatus::SeveralFilters:
        return "the file holds several filters; Quorvane changes the category only inside plug-ins made by Filter "
               "Factory, which hold one";
    case CategoryPatchStatus::NotSource:
        return "the file holds binary data, not text, so it is no Filter Factory source";
    case CategoryPatchStatus::SourceTooBig: return "the file is too big for a Filter Factory source";
    case CategoryPatchStatus::NoCategoryLine: return "the source has no category line that can be changed safely";
    case CategoryPatchStatus::Missing: return ff::kFileGoneText;
    case CategoryPatchStatus::Unreadable: return ff::kFileUnreadableText;
    case CategoryPatchStatus::WriteFailed:
        return error.empty() ? std::string("the file could not be written") : "the file could not be written: " + error;
    }
    // Reached only by a value outside the enumeration, as each status returns above.
    return {};
}

} // namespace quorvane::scan

#pragma once
// How much room the name and the category field of a Filter Factory-made plug-in have. In a
// plug-in made by Filter Factory each of the two is a property of the plug-in's property list
// (its data: the length byte, the text, its 0 and whatever follows up to the next property), and
// the property's length is its room, but only where the list around it is whole: a length that
// runs into the next property or out of the list is a damaged file's, and trusting it would
// overwrite what follows. Our own templates hold the fields without a property list; there the
// layout's rooms apply (the caller knows them).
#include "ffformats/ff_layout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::ff {

enum class FFField { Title, Category };

enum class FieldRoomKind {
    Property,    // a property of a whole list: `dataLength` bytes
    NoList,      // the file holds no property list (and is no library): the layout's room applies
    NotProperty, // the file is a library or holds property lists, but no property stands at the field
    Damaged,     // a property stands at the field, but the list around it is not whole (or cannot be
                 // read), or the property is too short for even an empty text
};

struct FieldRoom {
    FieldRoomKind kind = FieldRoomKind::NoList;
    std::size_t dataLength = 0; // for Property
};

// The room of the layout's `field` in `file`. A layout without that field gives NoList.
FieldRoom fieldRoom(std::string_view file, const FFLayout& layout, FFField field);

// The most characters the layout's `field` takes when its property holds `dataLength` bytes: the
// length byte and the closing 0 take two of them, and the text never runs past the field's own
// place in the layout, where the readers stop (a Windows title before the category's length
// byte, a Windows category before the mode word, a Macintosh text within its 255 bytes).
std::size_t maxCharsInProperty(std::size_t dataLength, const FFLayout& layout, FFField field);

// Why the room of `field` is not known (NotProperty, Damaged), in the user's words: "the title's
// ..." or "the category's ...", without a capital or a full stop so callers can fit it in.
std::string fieldRoomProblem(FieldRoomKind kind, FFField field);

// The most characters the title and the category take in a template's or plug-in's name and
// category fields. In a plug-in made by Filter Factory the two fields are the "name" and "catg"
// properties of its property list, whose data lengths give the rooms (34 characters each in Filter
// Factory 3.0) where the list is whole; our own templates hold the fields without a property list
// and take the layout table's rooms. Each field's room on its own: the most characters, or why it
// is not known (a library whose field is no property where the layout puts it, or a damaged
// property list). A layout without name fields gives rooms of 0 (nothing is written there).
struct FieldTextRoom {
    std::optional<std::size_t> maxChars;
    std::string problem; // when not known, in the user's words (no capital, no full stop)
};
struct TemplateRooms {
    FieldTextRoom title;
    FieldTextRoom category;
};
TemplateRooms templateTextRooms(std::string_view file, const FFLayout& layout);

} // namespace quorvane::ff

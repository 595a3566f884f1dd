#include "ffformats/field_rooms.h"

#include "plugins/property_list.h"

#include <algorithm>
#include <vector>

namespace quorvane::ff {
namespace {

constexpr std::size_t kPropertyHeader = 16;

// True when the 16 bytes before the field look like the header of the field's own property:
// the vendor "8BIM" and the key, stored least significant byte first in a Windows library.
bool headerBytes(std::string_view file, std::size_t header, std::string_view key, FFForm form) {
    if (header > file.size() || file.size() - header < kPropertyHeader) return false;
    std::string vendor = "8BIM", stored(key);
    if (form == FFForm::Windows) {
        std::reverse(vendor.begin(), vendor.end());
        std::reverse(stored.begin(), stored.end());
    }
    return file.substr(header, 4) == vendor && file.substr(header + 4, 4) == stored;
}

} // namespace

FieldRoom fieldRoom(std::string_view file, const FFLayout& l, FFField field) {
    const FilePos lengthPos = field == FFField::Title ? l.nameLenPos : l.categoryLenPos;
    if (lengthPos == 0) return {};
    const std::string_view key = field == FFField::Title ? "name" : "catg";
    const auto order = l.mac() ? plugins::PropertyOrder::Macintosh : plugins::PropertyOrder::Windows;
    // Where the field's property header would stand.
    const std::size_t header = lengthPos - 1 >= kPropertyHeader ? lengthPos - 1 - kPropertyHeader : file.size();

    plugins::MemorySource src(file);
    std::vector<plugins::ResourceData> lists;
    switch (plugins::findPropertyLists(src, order, lists)) {
    case plugins::PropertyListsStatus::Found:
    case plugins::PropertyListsStatus::None: break;
    case plugins::PropertyListsStatus::Damaged:
    case plugins::PropertyListsStatus::Unreadable: return {FieldRoomKind::Damaged};
    }
    for (const plugins::ResourceData& list : lists) {
        if (header < list.fileOffset || header - list.fileOffset >= list.size) continue;
        std::vector<plugins::Property> properties;
        if (plugins::readPropertyList(src, list, order, properties) != plugins::PropertyListStatus::Whole)
            return {FieldRoomKind::Damaged};
        for (const plugins::Property& p : properties) {
            if (p.header != header) continue;
            if (p.vendor != "8BIM" || p.key != key) return {FieldRoomKind::NotProperty};
            // Even an empty text takes its length byte and its 0: a property of fewer bytes has no
            // room for them (the next property's header may follow at once).
            if (p.length < 2) return {FieldRoomKind::Damaged};
            return {FieldRoomKind::Property, p.length};
        }
        // Inside a list, but in the middle of another property.
        return {FieldRoomKind::NotProperty};
    }
    // A header that belongs to no list has no length to go by.
    if (headerBytes(file, header, key, l.form)) return {FieldRoomKind::Damaged};
    const bool library = !lists.empty() || (!l.mac() && file.starts_with("MZ"));
    return {library ? FieldRoomKind::NotProperty : FieldRoomKind::NoList};
}

std::size_t maxCharsInProperty(std::size_t dataLength, const FFLayout& l, FFField field) {
    const std::size_t inProperty = dataLength < 2 ? 0 : dataLength - 2;
    const std::size_t layoutRoom = l.mac() ? kMacTextRoom : field == FFField::Title ? kNameRoom : kCategoryRoom;
    return std::min(inProperty, layoutRoom - 1);
}

std::string fieldRoomProblem(FieldRoomKind kind, FFField field) {
    const std::string what = field == FFField::Title ? "title" : "category";
    switch (kind) {
    case FieldRoomKind::NotProperty:
        return "the " + what + " is not kept where Filter Factory keeps it, so its room is not known";
    case FieldRoomKind::Damaged:
        return "the property list around the " + what +
               " is damaged (a property's length runs past the next property or out of the list, or leaves no room "
               "for the length byte and the closing 0), so its room is not known";
    case FieldRoomKind::Property:
    case FieldRoomKind::NoList: break;
    }
    return {};
}

TemplateRooms templateTextRooms(std::string_view file, const FFLayout& l) {
    if (!l.nameLenPos) return {{0, {}}, {0, {}}};
    const auto measure = [&](FFField field, std::size_t layoutRoom) -> FieldTextRoom {
        const FieldRoom room = fieldRoom(file, l, field);
        switch (room.kind) {
        case FieldRoomKind::Property: return {maxCharsInProperty(room.dataLength, l, field), {}};
        case FieldRoomKind::NoList: return {l.mac() ? kMacTextRoom - 1 : layoutRoom - 1, {}};
        case FieldRoomKind::NotProperty:
        case FieldRoomKind::Damaged: break;
        }
        return {std::nullopt, fieldRoomProblem(room.kind, field)};
    };
    return {measure(FFField::Title, kNameRoom), measure(FFField::Category, kCategoryRoom)};
}

} // namespace quorvane::ff

#include "scan/category_patch.h"

#include "core/cp1252.h"
#include "ffformats/ff_layout.h"
#include "ffformats/file_io.h"

#include <algorithm>

namespace quorvane::scan {
namespace {

// The largest plug-in the category change recognises; nothing bigger is read.
constexpr std::uint64_t kMaxPatchedSize = 57344;

bool photoshopFilterEnding(std::string_view path) {
    if (path.size() < 4) return false;
    const std::string tail = cp1252::lower(path.substr(path.size() - 4));
    return tail == ".8bf" || tail == "._bf" || tail == "_8bf";
}

} // namespace

bool encodeWindows1252(std::string_view utf8, std::string& out) {
    out = cp1252::fromUtf8(utf8);
    // Every byte of the code page comes back as itself, so a difference is a character it lacks
    // (or malformed input).
    return cp1252::isValidUtf8(utf8) && cp1252::toUtf8(out) == utf8;
}

CategoryPatchStatus patchFFCategory(std::string& file, std::string_view current, std::string_view category) {
    const ff::FFLayout* layout = ff::identifyFFPlugin(file, ff::SizeUser::CategoryChange);
    if (!layout || layout->mac() || layout->categoryLenPos == 0) return CategoryPatchStatus::NotFilterFactory;
    if (category.empty()) return CategoryPatchStatus::Empty;
    const std::size_t room = ff::kCategoryRoom;
    if (category.size() > 255 || category.size() + 1 > room) return CategoryPatchStatus::TooLong;

    const std::size_t len = layout->categoryLenPos - 1; // offset of the length byte
    const std::size_t text = len + 1;
    if (text + room > file.size()) return CategoryPatchStatus::NotFilterFactory;
    const auto oldLength = static_cast<unsigned char>(file[len]);
    if (oldLength != current.size() || std::string_view(file).substr(text, oldLength) != current)
        return CategoryPatchStatus::FieldMismatch;

    file[len] = static_cast<char>(category.size());
    file.replace(text, category.size(), category);
    file[text + category.size()] = '\0';
    return CategoryPatchStatus::Ok;
}

CategoryPatchStatus changeFFCategory(const CatalogueRow& row, std::string_view categoryUtf8, std::string& error) {
    if (row.CategoryOffset != 0 || !photoshopFilterEnding(row.PluginPath)) return CategoryPatchStatus::NotFilterFactory;
    std::string category;
    if (!encodeWindows1252(categoryUtf8, category)) return CategoryPatchStatus::NotWindows1252;
    std::string file;
    switch (ff::readWholeFile(row.PluginPath, kMaxPatchedSize, file)) {
    case ff::FileReadStatus::Ok: break;
    case ff::FileReadStatus::TooBig: return CategoryPatchStatus::NotFilterFactory;
    case ff::FileReadStatus::Missing: return CategoryPatchStatus::Missing;
    case ff::FileReadStatus::Unreadable: error = "the file cannot be read"; return CategoryPatchStatus::WriteFailed;
    }
    const CategoryPatchStatus s = patchFFCategory(file, row.PluginCategory, category);
    if (s != CategoryPatchStatus::Ok) return s;
    if (!ff::writeFileAtomically(row.PluginPath, file, error)) return CategoryPatchStatus::WriteFailed;
    return CategoryPatchStatus::Ok;
}

} // namespace quorvane::scan

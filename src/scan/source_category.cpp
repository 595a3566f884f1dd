/*
 * Splits a source into lines by byte offset, finds the stretch that holds the category and
 * replaces it in a copy of the text. Two patchers do this on text alone, one for the .afs layout
 * and one for the rest. The room check reads the file and makes a trial patch with an empty
 * category. The change runs that check first, then tests the new category and patches the bytes
 * the check read, so the file is read once and written only after each test has passed.
 */
#include "scan/source_category.h"

#include "core/cp1252.h"
#include "ffformats/ff_layout.h"
#include "ffformats/file_io.h"
#include "ffformats/filter_text.h"
#include "ffformats/source_text.h"

#include <algorithm>
#include <vector>

namespace quorvane::scan {
namespace {

// Offsets rather than views, so that a line found in the text can be replaced at the same place in
// its copy.
struct Line {
    std::size_t begin, end; // [begin, end): the text without its line end
};

// Only LF ends a line here, and a CR just before it is dropped: "a\r\nb" gives [0,1) and [3,4). A
// closing line end adds no empty last line, and empty text gives no lines.
std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        const std::size_t stop = nl == std::string_view::npos ? text.size() : nl;
        std::size_t end = stop;
        // Without `end > at`, an empty line at the very start would look at the byte before the
        // text.
        if (end > at && text[end - 1] == '\r') --end;
        lines.push_back({at, end});
        at = nl == std::string_view::npos ? text.size() : nl + 1;
    }
    return lines;
}

// Lines ended by CR, LF or CR LF (the .afs readers take all three).
std::vector<Line> anyLinesOf(std::string_view text) {
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last line may have no line end; `min` then turns npos into the text's size.
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        lines.push_back({at, end});
        at = end;
        // CR LF must be stepped over as one, or each such line end would add an empty line, which
        // ends a paragraph in an .afs.
        if (at < text.size()) at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    }
    return lines;
}

// `key` must be given in lower case, as only `s` is lowered.
bool startsNoCase(std::string_view s, std::string_view key) {
    return s.size() >= key.size() && cp1252::lower(s.substr(0, key.size())) == key;
}

} // namespace

std::optional<std::string> patchTextCategory(std::string_view text, std::string_view category) {
    const std::vector<Line> lines = linesOf(text);
    auto lineText = [&](const Line& l) { return text.substr(l.begin, l.end - l.begin); };
    std::string out(text);
    if (!lines.empty() && lineText(lines.front()).starts_with(ff::kInfoLayoutHeading)) {
        bool pastFileName = false;
        // The value is on the line after its heading, so a heading on the last line has none and
        // does not count.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::string_view l = lineText(lines[i]);
            if (l.starts_with("FILENAME:")) pastFileName = true;
            if (pastFileName && l.starts_with("CATEGORY:")) {
                const Line& value = lines[i + 1];
                out.replace(value.begin, value.end - value.begin, category);
                return out;
            }
        }
        return std::nullopt;
    }
    for (const Line& l : lines) {
        std::string_view s = lineText(l);
        const std::size_t blanks = s.find_first_not_of(" \t");
        if (blanks == std::string_view::npos) continue;
        if (!startsNoCase(s.substr(blanks), "category:")) continue;
        // 9 is the length of "category:". In "  Category: Old" the value starts at 0 + 2 + 9 = 11,
        // so the indent and the key's own spelling stay.
        const std::size_t valueAt = l.begin + blanks + 9;
        out.replace(valueAt, l.end - valueAt, " " + std::string(category));
        return out;
    }
    // The new first line takes CR LF if the text has one anywhere, otherwise LF.
    const std::string_view lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    return "Category: " + std::string(category) + std::string(lineEnd) + out;
}

std::optional<std::string> patchAfsCategory(std::string_view text, std::string_view category) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    const std::vector<Line> lines = anyLinesOf(text);
    auto empty = [&](std::size_t i) { return lines[i].end == lines[i].begin; };
    // A line opening with a control character would end a paragraph in the middle of a line.
    auto plain = [&](std::size_t i) { return empty(i) || static_cast<unsigned char>(text[lines[i].begin]) > 13; };
    std::size_t i = 1 + 8; // the header line and the eight values
    if (lines.size() <= i) return std::nullopt;
    for (std::size_t k = 0; k < i; ++k)
        if (!plain(k)) return std::nullopt;
    // Each paragraph runs to the next empty line, which it takes with it.
    auto paragraph = [&](std::size_t& at) -> std::optional<std::pair<std::size_t, std::size_t>> {
        const std::size_t first = at;
        while (at < lines.size() && !empty(at)) {
            if (!plain(at)) return std::nullopt;
            ++at;
        }
        const std::pair<std::size_t, std::size_t> range{first, at};
        if (at < lines.size()) ++at;
        return range;
    };
    // A missing expression paragraph does not fail here; it leaves `i` at the end of the lines,
    // which the test below refuses.
    for (int code = 0; code < 4; ++code)
        if (!paragraph(i)) return std::nullopt;
    std::size_t titleAt = i;
    while (titleAt < lines.size() && empty(titleAt)) ++titleAt;
    // No title block, or the category paragraph is empty: nothing to replace safely.
    if (titleAt != i || i >= lines.size()) return std::nullopt;
    const auto range = paragraph(i);
    if (!range || range->first == range->second) return std::nullopt;
    // A category paragraph of several lines becomes one; the line end after its last line stays.
    const std::size_t from = lines[range->first].begin, to = lines[range->second - 1].end;
    std::string out(text);
    out.replace(from, to - from, category);
    return out;
}

namespace {

bool afsPath(const std::string& path) {
    return path.size() >= 4 && cp1252::lower(path.substr(path.size() - 4)) == ".afs";
}

// The trial and the real change both choose the patcher here, so they cannot disagree on the
// layout.
std::optional<std::string> patchSourceCategory(const std::string& path, std::string_view text, std::string_view category) {
    return afsPath(path) ? patchAfsCategory(text, category) : patchTextCategory(text, category);
}

} // namespace

CategoryRoom sourceCategoryRoom(const std::string& path, std::string& text) {
    switch (ff::readWholeFile(path, ff::kMaxSourceSize, text)) {
    case ff::FileReadStatus::Ok: break;
    case ff::FileReadStatus::Missing: return {CategoryPatchStatus::Missing};
    case ff::FileReadStatus::TooBig: return {CategoryPatchStatus::SourceTooBig};
    case ff::FileReadStatus::Unreadable: return {CategoryPatchStatus::Unreadable};
    }
    // A 0 byte is in no text: a picture or another binary file given a source's ending.
    if (text.find('\0') != std::string::npos) return {CategoryPatchStatus::NotSource};
    // Where the category goes does not depend on the category.
    if (!patchSourceCategory(path, text, {})) return {CategoryPatchStatus::NoCategoryLine};
    return {CategoryPatchStatus::Ok, ff::kParmTextRoom - 1};
}

CategoryPatchStatus changeTextCategory(const std::string& path, std::string_view categoryUtf8, std::string& error) {
    std::string text;
    const CategoryRoom room = sourceCategoryRoom(path, text);
    // `error` is also passed in, so whatever a failed write left there is at hand for the message.
    const auto refuse = [&](CategoryPatchStatus s, std::size_t chars = 0) {
        error = categoryRefusal(s, chars, room.maxChars, error);
        return s;
    };
    if (room.refusal != CategoryPatchStatus::Ok) return refuse(room.refusal);
    std::string category;
    if (!encodeWindows1252(categoryUtf8, category)) return refuse(CategoryPatchStatus::NotWindows1252);
    if (category.empty()) return refuse(CategoryPatchStatus::Empty);
    if (blankCategory(category)) return refuse(CategoryPatchStatus::Blank);
    // A line end would split the category's line.
    if (category.find_first_of("\r\n") != std::string::npos) {
        // The status is the one an overlong category gets; only `error` tells the two apart.
        error = "the new category holds a line break, but a source keeps its category on one line";
        return CategoryPatchStatus::TooLong;
    }
    // Counted after the conversion, where each character is one byte: "é" counts once, though it
    // takes two bytes in UTF-8.
    if (category.size() > room.maxChars) return refuse(CategoryPatchStatus::TooLong, category.size());
    const std::optional<std::string> patched = patchSourceCategory(path, text, category);
    if (!patched) return refuse(CategoryPatchStatus::NoCategoryLine);
    if (!ff::writeFileAtomically(path, *patched, error)) return refuse(CategoryPatchStatus::WriteFailed);
    return CategoryPatchStatus::Ok;
}

} // namespace quorvane::scan

// Writing the filter text.
#include "core/cp1252.h"
#include "ffformats/expressions.h"
#include "ffformats/file_io.h"
#include "ffformats/listed_names.h"
#include "ffformats/filter_text.h"
#include "ffformats/source_text.h"
#include "ffformats/text_helpers.h"

namespace quorvane::ff {
namespace {

void line(std::string& out, std::string_view text) {
    out += text;
    out += "\r\n";
}

// A continuation line the reader would take for the start of another block gets a blank in
// front (blanks mean nothing in an expression).
bool looksLikeStop(std::string_view l) {
    if (l.size() >= 2 && l[1] == ':' && (l[0] == 'R' || l[0] == 'G' || l[0] == 'B' || l[0] == 'A')) return true;
    return l.size() >= 3 && cp1252::lower(l.substr(0, 3)) == "ctl";
}

// "R:" and the expression; a code typed over several lines keeps its lines, without the empty
// ones that would end the block when read.
void expression(std::string& out, const char* key, const std::string& code) {
    out += key;
    if (code.find_first_of("\r\n") == std::string::npos) {
        line(out, code);
        return;
    }
    const std::vector<std::string> lines = expressionLines(code);
    if (lines.empty()) line(out, "");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && looksLikeStop(lines[i])) out.push_back(' ');
        line(out, lines[i]);
    }
}

std::string numbered(const char* key, int n) { return std::string(key) + "[" + std::to_string(n) + "]: "; }

} // namespace

std::string filterText(const FilterRecord& r, const PresetSpots* presets) {
    std::string out;
    line(out, "Category: " + oneLine(r.Category));
    line(out, "Title: " + oneLine(r.Title));
    line(out, "Copyright: " + oneLine(r.Copyright));
    line(out, "Author: " + oneLine(r.Author));
    line(out, "Filename: " + oneLine(r.FileName));
    line(out, "");
    static constexpr const char* kKeys[] = {"R:", "G:", "B:", "A:"};
    for (int c = 0; c < 4; ++c) {
        expression(out, kKeys[c], r.code(c));
        line(out, "");
    }
    for (int k = 0; k < 4; ++k) {
        if (!r.MapLabel[k].empty()) {
            line(out, numbered("map", k) + oneLine(r.MapLabel[k]));
            continue;
        }
        for (int s = 2 * k; s <= 2 * k + 1; ++s)
            if (!r.CtlLabel[s].empty()) line(out, numbered("ctl", s) + oneLine(r.CtlLabel[s]));
    }
    line(out, "");
    for (int k = 0; k < 4; ++k) {
        const bool mapUsed = !r.MapLabel[k].empty();
        for (int s = 2 * k; s <= 2 * k + 1; ++s)
            if (mapUsed || !r.CtlLabel[s].empty()) line(out, numbered("val", s) + std::to_string(r.CtlValue[s]));
    }
    line(out, "");
    if (presets) {
        for (int n = 0; n < 10; ++n) {
            if (!(*presets)[n]) continue;
            std::string values;
            for (int k = 0; k < 8; ++k) {
                if (k) values += ',';
                values += std::to_string(r.Presets[FilterRecord::presetIndex(n, k)]);
            }
            line(out, numbered("set", n) + values);
        }
    }
    return out;
}

WriteResult WriteTXT(FilterRecord& rec, const std::string& diry, const PresetSpots* presets) {
    return writePrepared(prepareTXT(rec, diry, presets, TargetCheck::AtWrite), rec);
}

PreparedWrite prepareTXT(const FilterRecord& rec, const std::string& diry, const PresetSpots* presets,
                         TargetCheck check) {
    PreparedWrite refused;
    if (diry.empty()) {
        refused.result = WriteResult::failed(WriteError::PathAccess, "No target folder was given.");
        return refused;
    }
    FilterRecord r = rec; // the shared record changes only when the file is written
    correctRecordCode(r);
    if (const std::optional<std::string> why = unlistedNamesReason(r, false)) {
        refused.result = WriteResult::failed(WriteError::InvalidValue, *why);
        return refused;
    }
    if (r.FileName.find('.') == std::string::npos) r.FileName += ".txt";
    const std::string name = GetFilname(DestText, r.FileName);
    if (name.empty()) {
        refused.result =
            WriteResult::failed(WriteError::BadFileName, "\"" + cp1252::toUtf8(r.FileName) + "\" is no usable file name.");
        return refused;
    }
    std::string text = filterText(r, presets);
    return preparedFile(joinPath(diry, fileNameToPath(name)), std::move(text), std::move(r), check);
}

} // namespace quorvane::ff

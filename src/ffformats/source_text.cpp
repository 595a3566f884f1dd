#include "ffformats/source_text.h"

#include "core/vb.h"

#include <cmath>

namespace quorvane::ff {

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string withLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out.push_back(c);
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += lineEnd;
    }
    return out;
}

std::string normalizeLineEnds(std::string_view text) { return withLineEnds(text, "\r"); }

std::string readLineAny(ByteStream& in, bool* ended) {
    std::string out;
    if (ended) *ended = false;
    while (!in.atEnd()) {
        const std::uint8_t b = in.file.byte(in.next++);
        if (b == '\r' || b == '\n') {
            if (b == '\r' && in.file.at(in.next) == '\n') ++in.next;
            if (ended) *ended = true;
            break;
        }
        out.push_back(static_cast<char>(b));
    }
    return out;
}

bool onlyBlankLinesRemain(const ByteStream& in) {
    for (std::uint64_t p = in.next; p <= in.file.size(); ++p) {
        const std::uint8_t b = in.file.byte(static_cast<FilePos>(p));
        if (b != '\r' && b != '\n' && b != ' ' && b != '\t') return false;
    }
    return true;
}

std::string trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

bool leadingWholeNumber(std::string_view text, long long lo, long long hi, long long& out) {
    const double v = vb::roundHalfEven(vb::val(text));
    // NaN and infinities fail both comparisons.
    if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi))) return false;
    out = static_cast<long long>(v);
    return true;
}

std::string oneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

std::vector<std::string> expressionLines(std::string_view code) {
    std::vector<std::string> out;
    for (std::string_view line : splitLines(code))
        if (!line.empty()) out.emplace_back(line);
    return out;
}

} // namespace quorvane::ff

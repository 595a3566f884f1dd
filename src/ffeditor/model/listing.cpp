/*
 * Lays out a filter as text lines and cuts them into pages. listingLines puts the captions first,
 * then the four code texts wrapped by codeLines, then the names and last the values of the
 * controls, with key supplying the numbered labels; listingPages works on any list of lines.
 */
#include "ffeditor/model/listing.h"

#include <algorithm>

namespace quorvane::ffeditor {

namespace {

// The length of the UTF-8 sequence a lead byte starts (a stray byte counts as one character).
std::size_t sequenceLength(unsigned char lead) {
    // Tested from the highest threshold down, since the lower ones also admit larger bytes: 0xE2
    // fails 0xF0 and gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

void codeLines(std::vector<std::string>& out, const std::string& prefix, const std::string& code) {
    std::string line = prefix;
    int count = 0;
    auto breakLine = [&] {
        out.push_back(line);
        line = "   ";
        count = 0;
    };
    for (std::size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one break.
            i += (c == '\r' && i + 1 < code.size() && code[i + 1] == '\n') ? 2 : 1;
            breakLine();
            continue;
        }
        // A sequence cut short by the end of the text is taken as far as it goes, so i never
        // passes the size.
        const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(c)), code.size() - i);
        line.append(code, i, n);
        i += n;
        // Characters are counted, not bytes, and the prefix is left out.
        if (++count == kListingCodeWidth) breakLine();
    }
    out.push_back(line);
    out.emplace_back();
}

std::string key(const char* name, int n) { return std::string("   ") + name + "[" + std::to_string(n) + "]: "; }

} // namespace

std::vector<std::string> listingLines(const ListingSource& s) {
    std::vector<std::string> out;
    out.emplace_back();
    out.push_back("   Category: " + s.info[1]);
    out.push_back("   Title: " + s.info[2]);
    out.push_back("   Copyright: " + s.info[4]);
    out.push_back("   Author: " + s.info[3]);
    out.push_back("   Filename: " + s.info[0]);
    out.emplace_back();
    static constexpr const char* kPrefixes[4] = {"   A: ", "   R: ", "   G: ", "   B: "};
    for (int j = 0; j < 4; ++j) codeLines(out, kPrefixes[j], s.code[j]);
    for (int k = 0; k < 4; ++k) {
        // A map stands for a pair of sliders under the first one's name: k = 1 prints map[1] from
        // names[2] when on, ctl[2] and ctl[3] when off.
        if (s.mapOn[k]) {
            if (!s.names[2 * k].empty()) out.push_back(key("map", k) + s.names[2 * k]);
            continue;
        }
        for (int j : {2 * k, 2 * k + 1})
            if (!s.names[j].empty()) out.push_back(key("ctl", j) + s.names[j]);
    }
    out.emplace_back();
    for (int k = 0; k < 4; ++k) {
        if (s.mapOn[k]) {
            // A named map gives both values, even if its second slider has no name.
            if (s.names[2 * k].empty()) continue;
            for (int j : {2 * k, 2 * k + 1}) out.push_back(key("val", j) + s.values[j]);
            continue;
        }
        for (int j : {2 * k, 2 * k + 1})
            if (!s.names[j].empty()) out.push_back(key("val", j) + s.values[j]);
    }
    return out;
}

std::vector<std::vector<std::string>> listingPages(const std::vector<std::string>& lines, int linesPerPage) {
    // A step of 0 would never end the loop. Ten lines at four a page give 4, 4 and 2; no lines
    // give no pages.
    const std::size_t per = static_cast<std::size_t>(std::max(1, linesPerPage));
    std::vector<std::vector<std::string>> pages;
    for (std::size_t i = 0; i < lines.size(); i += per)
        pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(i),
                           lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), i + per)));
    return pages;
}

} // namespace quorvane::ffeditor

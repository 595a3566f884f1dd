/*
 * Builds the ";"-separated pattern list of a scan and tests file names against such a list. The
 * NamePattern constructor lowers and sorts the parts once into a take-everything flag, plain
 * endings and general wildcards, and matches tries them in that order, cheapest first. Lowering
 * touches ASCII letters alone, so the bytes of other UTF-8 letters compare exactly, here and in
 * nameLess.
 */
#include "scan/name_pattern.h"

#include <algorithm>

namespace quorvane::scan {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool wildMatch(std::string_view p, std::string_view s) {
    // Iterative match with one backtrack point for the last "*": linear in practice.
    std::size_t pi = 0, si = 0, starP = std::string_view::npos, starS = 0;
    while (si < s.size()) {
        // The star is tested before the literal case, so a "*" that stands in the file name itself
        // can't use it up.
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && p[pi] == '?') {
            ++pi;
            // A sequence cut short by the end of the name counts as one character; without the
            // min, si would pass s.size().
            si += std::min(sequenceLength(static_cast<unsigned char>(s[si])), s.size() - si);
        } else if (pi < p.size() && p[pi] == lowerAscii(s[si])) {
            ++pi;
            ++si;
        } else if (starP != std::string_view::npos) {
            // The last star takes one byte more and the rest is tried again. "*?aex" on "myaex"
            // first gives "m" to "?", fails at "y", then lets the star take "m" and matches.
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

} // namespace

std::string scanPattern(std::string_view plugTypePattern, bool includeSources) {
    // Joined without a separator, so a non-empty plugTypePattern has to bring its own leading ";",
    // as kSourcePattern does.
    std::string pattern = std::string(kPluginPattern) + std::string(plugTypePattern);
    if (pattern.size() > kMaxPatternLength) pattern = "*.*";
    if (includeSources) {
        pattern += kSourcePattern;
        if (pattern.size() > kMaxPatternLength) pattern = "*.*";
    }
    return pattern;
}

NamePattern::NamePattern(std::string_view pattern) {
    std::size_t start = 0;
    // The "<=" admits one last empty part, for an empty pattern or a closing ";", which is then
    // dropped. After the last part start is size + 1, which ends the loop.
    while (start <= pattern.size()) {
        const std::size_t end = std::min(pattern.find(';', start), pattern.size());
        std::string part(pattern.substr(start, end - start));
        std::transform(part.begin(), part.end(), part.begin(), lowerAscii);
        if (part == "*" || part == "*.*") all_ = true;
        else if (part.size() > 1 && part[0] == '*' && part.find_first_of("*?", 1) == std::string::npos)
            endings_.push_back(part.substr(1));
        else if (!part.empty()) parts_.push_back(std::move(part));
        start = end + 1;
    }
}

bool NamePattern::matches(std::string_view name) const {
    if (all_) return true;
    for (const std::string& e : endings_) {
        if (name.size() < e.size()) continue;
        const std::string_view tail = name.substr(name.size() - e.size());
        if (std::equal(e.begin(), e.end(), tail.begin(), [](char p, char c) { return p == lowerAscii(c); })) return true;
    }
    return std::any_of(parts_.begin(), parts_.end(), [&](const std::string& p) { return wildMatch(p, name); });
}

bool nameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = lowerAscii(a[i]), y = lowerAscii(b[i]);
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not char is
        // signed.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

} // namespace quorvane::scan

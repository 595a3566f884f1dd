#pragma once
// The printed listing of a filter, as lines of text, and its pages. The listing is built from what
// the editor shows (the captions and code boxes), so it prints what the user sees.
#include <array>
#include <string>
#include <vector>

namespace quorvane::ffeditor {

struct ListingSource {
    std::array<std::string, 5> info;  // file name, category, filter name, author, copyright captions
    std::array<std::string, 4> code;  // A, R, G, B code boxes (UTF-8)
    std::array<bool, 4> mapOn{};      // the map switches
    std::array<std::string, 8> names; // slider names
    std::array<std::string, 8> values; // slider value captions
};

// Code is printed 60 characters to a line.
inline constexpr int kListingCodeWidth = 60;

// The listing's lines: the names, each code box behind its key ("   A: "; every 60 characters
// the line ends and the next starts with three blanks; a line break in the code does the same),
// then the names and values of the named sliders and maps.
std::vector<std::string> listingLines(const ListingSource& source);

// The lines cut into pages of `linesPerPage` lines (at least one line a page); no line is lost.
std::vector<std::vector<std::string>> listingPages(const std::vector<std::string>& lines, int linesPerPage);

} // namespace quorvane::ffeditor

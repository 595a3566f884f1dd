#pragma once
// Line handling shared by the text-like sources (.afs, .pff, .txt, .ffl) and their writers.
// Files come from Windows (CR LF), from old Macintosh tools (CR) and from Linux editors and the
// clipboard (LF); every reader takes all three.
#include "ffformats/byte_io.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::ff {

// Sources larger than this are not filters; they are refused before they are read.
inline constexpr std::uint64_t kMaxSourceSize = 16ull * 1024 * 1024;

// The lines of a text; a line ends at CR LF, CR or LF. A line end at the very end of the text
// does not start another (empty) line, so "a\r\n" is one line and "" none.
std::vector<std::string_view> splitLines(std::string_view text);

// The text with every line end as a single CR, the form the CR-separated readers expect.
std::string normalizeLineEnds(std::string_view text);

// The text with every line end (CR LF, CR or LF) written as `lineEnd`: the form a format's own
// files give a text of several lines.
std::string withLineEnds(std::string_view text, std::string_view lineEnd);

// One line from the stream: up to CR LF, CR or LF (consumed, not kept); the end of the file also
// ends it. `ended` tells whether a line end was found (false for a last line without one).
std::string readLineAny(ByteStream& in, bool* ended = nullptr);

// True when nothing but line ends, blanks and tabs is left after the stream's position.
bool onlyBlankLinesRemain(const ByteStream& in);

// Blanks trimmed at both ends (as the language's Trim does: blanks only).
std::string trimBlanks(std::string_view s);

// The leading decimal number of a text (blanks skipped, no number is 0) rounded half to even,
// when it lies in lo..hi.
bool leadingWholeNumber(std::string_view text, long long lo, long long hi, long long& out);

// A one-line field (a name or label) as it may be written into a line-based file: its line
// breaks become blanks, so that it cannot push every later field down by a line.
std::string oneLine(std::string_view text);

// The lines of a channel expression that may have been typed over several lines (the editor's
// code boxes keep the user's line breaks): its lines, without empty ones.
std::vector<std::string> expressionLines(std::string_view code);

} // namespace quorvane::ff
